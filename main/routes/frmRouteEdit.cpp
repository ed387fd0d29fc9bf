/*
 * Shows a route in an editable grid and sends all its points, or one marked point, to the GPS
 * receiver. setRoute ties the grid to the route's change event, and UpdateData refills it, or
 * notes the refill for the next showEvent while the window is hidden. Init needs setGPS before it,
 * as it fits the number fields and limits to the receiver type; Zeigen then shows the window in
 * the chosen form. Row and point index differ by one throughout: point 0 stands in row 1, below
 * the heading row.
 */
#include "main/routes/frmRouteEdit.h"

#include "gps/interfaces/IZRM3GpsShell.h"
#include "main/routes/RouteNumbers.h"
#include "main/routes/interfaces/IRouteShell.h"
#include "main/routes/modRouten.h"
#include "support/PrinterSeam.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <cmath>

namespace routes {

namespace {

// Section and keys of the settings file. Init reads under these names what cmdToGPS_Click stores,
// so both sides must keep using the same constants.
const QString kGPS = QStringLiteral("GPS");
const QString kOption = QStringLiteral("Routen-Option");
const QString kWPNr = QStringLiteral("Routen-WPNr");
const QString kRoutenNr = QStringLiteral("Routen-Nr");
constexpr int kNichtGesendet = 1721;

// At most n characters may be typed into the box.
void stellen(QLineEdit* box, int n)
{
    // Init can run again for another receiver type, so the previous validator is removed before
    // the new one is set. For n = 3 the pattern is "^.{0,3}$", which takes an empty box and up to
    // three characters of any kind.
    delete box->validator();
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^.{0,%1}$").arg(n)), box));
    // The limit is also kept as a property, because Stellen could not read it back from the
    // validator's pattern directly.
    box->setProperty("stellen", n);
}

}  // namespace

int Stellen(const QLineEdit* box)
{
    // A box that never went through stellen has no such property; the invalid QVariant then gives
    // -1.
    const QVariant n = box->property("stellen");
    return n.isValid() ? n.toInt() : -1;
}

frmRouteEdit::frmRouteEdit(const RouteDialogEnv& env, QWidget* parent)
    : RouteDialog(env, QStringLiteral("frmRouteEdit"), parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    fraRouten = new QGroupBox(text(551), this);
    fraRouten->setObjectName(QStringLiteral("fraRouten"));
    lblRoutenNr = new QLabel(text(688), fraRouten);
    lblRoutenNr->setGeometry(15, 30, 200, 24);
    dfRoutenNr = new QLineEdit(fraRouten);
    dfRoutenNr->setObjectName(QStringLiteral("dfRoutenNr"));
    dfRoutenNr->setGeometry(220, 28, 70, 26);
    lblWPStart = new QLabel(text(689), fraRouten);
    lblWPStart->setGeometry(15, 66, 200, 24);
    dfWPNr = new QLineEdit(fraRouten);
    dfWPNr->setObjectName(QStringLiteral("dfWPNr"));
    dfWPNr->setGeometry(220, 64, 70, 26);
    obNurWP[0] = new QRadioButton(text(690), fraRouten);
    obNurWP[0]->setGeometry(310, 28, 250, 26);
    obNurWP[1] = new QRadioButton(text(691), fraRouten);
    obNurWP[1]->setGeometry(310, 64, 250, 26);
    obNurWP[1]->setChecked(true);

    grid = new helmui::FlexGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // The one empty heading belongs to column 0, which holds the row number or the "***" mark; it
    // matches the 1 passed to SetupRouteGrid.
    QStringList texts{QString()};
    for (int id : kRoutenSpaltenTexte)
        texts << text(id);
    SetupRouteGrid(*grid, texts, 1);
    grid->SetEditable(true);

    cmdPrint = new helmui::ucZRMButton(this);
    cmdPrint->SetText(text(429));
    cmdToGPS = new helmui::ucZRMButton(this);
    cmdToGPS->SetText(text(411));
    cmdClose = new helmui::ucZRMButton(this);
    cmdClose->SetText(text(401));
    knoepfe({cmdPrint, cmdToGPS, cmdClose});
    cmdToGPS->hide();

    setWindowTitle(text(671));
    move(10, 10);
    formatieren();

    connect(cmdToGPS, &helmui::ucZRMButton::Click, this, &frmRouteEdit::cmdToGPS_Click);
    connect(cmdPrint, &helmui::ucZRMButton::Click, this, &frmRouteEdit::cmdPrint_Click);
    connect(cmdClose, &helmui::ucZRMButton::Click, this, &frmRouteEdit::cmdClose_Click);
    connect(dfWPNr, &QLineEdit::textChanged, this, &frmRouteEdit::dfWPNr_Change);
    connect(grid, &QAbstractItemView::clicked, this, &frmRouteEdit::gridClick);
    // An edit outside the name column moves there and starts with the point's name.
    connect(grid, &helmui::FlexGrid::StartEdit, this, [this](int row, int& col, QString& t) {
        // Both col and the text are references, so changing them here redirects the edit. Only
        // names can be changed, and the index of the point comes from the row's data.
        if (col != kNameSpalte && route_) {
            col = kNameSpalte;
            t = route_->PointName(grid->RowData(row).toInt());
        }
    });
    connect(grid, &helmui::FlexGrid::AfterEdit, this, [this](int row, int) {
        if (!route_)
            return;
        // Row 1 is point 0, hence row - 1. A route with an event source reports the new name
        // itself and UpdateData follows from that signal.
        route_->setPointName(row - 1, grid->TextMatrix(row, kNameSpalte).trimmed());
        // A route without its change event is filled here.
        if (!route_->eventSource())
            UpdateData();
    });
    Form_Activate();
}

void frmRouteEdit::setRoute(helmshell::IRoute* oRt)
{
    // The old route's signal is cut first; otherwise it would go on refilling the grid, and
    // setting the same route twice would connect it twice. The route is not owned, and the old one
    // must still exist here because its event source is asked for.
    if (route_ && route_->eventSource())
        disconnect(route_->eventSource(), nullptr, this, nullptr);
    route_ = oRt;
    // This connection is matched by name at run time, so renaming DataChanged or UpdateData breaks
    // it without a compile error.
    if (route_ && route_->eventSource())
        connect(route_->eventSource(), SIGNAL(DataChanged()), this, SLOT(UpdateData()));
    UpdateData();
}

void frmRouteEdit::setGPS(helmshell::IZRM3Gps* gps)
{
    gps_ = gps;
}

void frmRouteEdit::UpdateData()
{
    // Hidden windows only note the change, so many changes in a row cost one refill at the next
    // showing.
    if (!isVisible()) {
        gridStale_ = true;
        return;
    }
    // A refill during an edit would overwrite the cell being typed in, so it is skipped and
    // gridStale_ stays as it was.
    if (route_ && !grid->Editing()) {
        FillRouteGrid(*grid, *route_, env().objects.ka);
        gridStale_ = false;
    }
}

void frmRouteEdit::Init(bool blnInitToSend)
{
    blnSenden_ = blnInitToSend;
    cmdToGPS->setVisible(blnInitToSend);
    // The form is already chosen at this point, but without a receiver object none of the number
    // fields can be prepared.
    if (!gps_) {
        QMessageBox::Icon icon = QMessageBox::Warning;
        if (env().objects.message)
            env().objects.message(icon, QString(),
                                  QStringLiteral("Fehler bei der Initialisierung des Formulars 'Route-Edit'!"));
        return;
    }
    intEmpfaengerTyp_ = gps_->GPSTyp();
    const EmpfaengerRegel* r = Empfaenger(intEmpfaengerTyp_);
    if (!r)
        return;
    const QString ini = iniDatei();
    // The digits limit typing only: a longer number read from the settings is checked below.
    stellen(dfWPNr, r->wpStellen);
    // The limit has to be set before dfWPNr is filled below, because setText triggers
    // dfWPNr_Change, which compares with it.
    lngMaxWPNr_ = r->maxWPNr;
    if (r->optionTyp) {
        lblWPStart->setText(text(505));
        lblRoutenNr->hide();
        dfRoutenNr->hide();
        obNurWP[0]->show();
        obNurWP[1]->show();
        bool ok = false;
        const int option = modHVX::ReadIniString(ini, kGPS, kOption, QStringLiteral("0")).toInt(&ok);
        // Only 0 and 1 are indexes of obNurWP. A stored "7" or "abc" leaves the radio buttons as
        // they are; at first that is obNurWP[1], the whole route.
        if (ok && (option == 0 || option == 1))
            obNurWP[option]->setChecked(true);
    } else {
        lblRoutenNr->setText(text(506));
        lblWPStart->setText(text(507));
        obNurWP[0]->hide();
        obNurWP[1]->hide();
        lblRoutenNr->show();
        dfRoutenNr->show();
        stellen(dfRoutenNr, r->routenStellen);
        dfWPNr->setText(modHVX::ReadIniString(ini, kGPS, kWPNr, QStringLiteral("0")));
        dfRoutenNr->setText(modHVX::ReadIniString(ini, kGPS, kRoutenNr, QStringLiteral("1")));
    }
    // Called directly as well, since setText with an unchanged text sends no signal although the
    // limit may have become smaller.
    dfWPNr_Change();
    Form_Activate();
}

void frmRouteEdit::Zeigen()
{
    Form_Activate();
    // The send form blocks here until it is closed; the view form returns at once and is brought
    // to the front.
    if (blnSenden_) {
        exec();
    } else {
        show();
        raise();
        activateWindow();
    }
}

void frmRouteEdit::showEvent(QShowEvent* e)
{
    Form_Activate();
    RouteDialog::showEvent(e);
    // Qt already counts the window as visible during its show event, so UpdateData does fill the
    // grid here.
    if (gridStale_)
        UpdateData();
}

void frmRouteEdit::Form_Activate()
{
    layout_ = blnSenden_ ? RouteEditLayout::Senden() : RouteEditLayout::Ansehen();
    // Qt hides a visible window when its flags change. The constructor has already made this call,
    // so the flag is set before the first showing.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    move(3, 3);
    setFixedSize(layout_.fenster);
    fraRouten->setGeometry(layout_.rahmen);
    grid->setGeometry(layout_.grid);
    grid->raise();
    cmdPrint->setGeometry(layout_.drucken);
    cmdClose->setGeometry(layout_.zurueck);
    cmdToGPS->setGeometry(layout_.zumGPS);
    cmdToGPS->setVisible(layout_.zumGPSSichtbar);
    cmdPrint->SetEnabled(helmprint::PrinterVorhanden());
    // isVisibleTo tells whether the button would show once the window does; isVisible would be
    // false while the window itself is hidden.
    setWindowTitle(cmdToGPS->isVisibleTo(this) ? text(504) : text(671));
}

void frmRouteEdit::dfWPNr_Change()
{
    const std::optional<double> v = ZahlImText(dfWPNr->text());
    // Out of range becomes "0": with a limit of 99, "100" turns into "0". The setText calls this
    // method again, which ends there because 0 passes. Text that is no number is left alone.
    if (v && (*v > lngMaxWPNr_ || *v < 0))
        dfWPNr->setText(QStringLiteral("0"));
}

void frmRouteEdit::gridClick()
{
    const int row = grid->Row();
    if (grid->Rows() <= grid->FixedRows() || row < grid->FixedRows())
        return;
    const int alt = lngWPAuswahl_ + 1;
    // The earlier mark gets its row number back, provided the row still exists, as the route may
    // have become shorter. With point 0 marked, a click on row 4 restores "1" in row 1 and marks
    // point 3.
    if (alt >= grid->FixedRows() && alt < grid->Rows())
        grid->SetTextMatrix(alt, 0, QString::number(alt));
    lngWPAuswahl_ = row - 1;
    grid->SetTextMatrix(row, 0, QStringLiteral("***"));
}

void frmRouteEdit::autoSenden(qint32 nummer, qint32 index)
{
    if (env().lngWPNummerImmerSenden)
        *env().lngWPNummerImmerSenden = nummer;
    if (env().lngWPNummerZuletztGesendet)
        *env().lngWPNummerZuletztGesendet = index;
}

void frmRouteEdit::cmdToGPS_Click()
{
    if (!route_ || !gps_)
        return;
    const Sanduhr sanduhr;
    const std::optional<double> wp = ZahlImText(dfWPNr->text());
    if (!wp)
        return;
    // Halves go to the even neighbour in the default rounding mode, so 12.5 gives 12. The box is
    // rewritten to show the number really used.
    const qint32 ersteWPNr = static_cast<qint32>(std::nearbyint(*wp));
    dfWPNr->setText(QString::number(ersteWPNr));
    const std::optional<double> rn = ZahlImText(dfRoutenNr->text());
    const qint32 routenNr = rn ? static_cast<qint32>(std::nearbyint(*rn)) : 0;
    const EmpfaengerRegel* regel = Empfaenger(intEmpfaengerTyp_);
    if (!regel)
        return;

    // Both vectors grow together in punkt, so equal positions belong to the same point; x goes to
    // lg and y to bg.
    std::vector<double> bg, lg;
    const auto punkt = [&](qint32 i) {
        double x = 0, y = 0, rwk = 0, dist = 0;
        qint32 nr = 0;
        QString name;
        if (!route_->GetPointData(i, x, y, nr, name, rwk, dist))
            return false;
        bg.push_back(y);
        lg.push_back(x);
        return true;
    };
    const auto allePunkte = [&] {
        for (qint32 i = 0; i < route_->NoPoint(); ++i) {
            // The grid cursor moves along with the point being read.
            grid->SetCursor(i + 1, 1);
            punkt(i);
        }
    };

    if (regel->optionTyp) {
        if (ersteWPNr < 0) {
            melde(QMessageBox::Critical, 532, text(531));
            return;
        }
        // Either only the marked point goes out and automatic sending is armed with its number and
        // index, or the whole route goes out and automatic sending is switched off.
        if (obNurWP[0]->isChecked()) {
            GpsNummernSpeichern({{kOption, QStringLiteral("0")}, {kWPNr, dfWPNr->text()}});
            if (!punkt(lngWPAuswahl_)) {
                // The marked point is gone (the route was shortened or replaced): nothing is
                // sent and the automatic sending stays off.
                autoSenden(-1, -1);
                melde(QMessageBox::Critical, 529, text(kNichtGesendet));
                return;
            }
            autoSenden(ersteWPNr, lngWPAuswahl_);
        } else {
            GpsNummernSpeichern({{kOption, QStringLiteral("1")}, {kWPNr, dfWPNr->text()}});
            autoSenden(-1, -1);
            allePunkte();
        }
    } else {
        GpsNummernSpeichern({{kWPNr, dfWPNr->text()}, {kRoutenNr, dfRoutenNr->text()}});
        // Switched off before the check below, so a refused upload leaves it off too.
        autoSenden(-1, -1);
        if (const auto nein = PruefeRoutenUpload(intEmpfaengerTyp_, route_->NoPoint(), ersteWPNr, routenNr)) {
            melde(QMessageBox::Critical, nein->titelId, nein->textId ? text(nein->textId) : nein->text);
            return;
        }
        allePunkte();
    }

    // An empty route sends nothing.
    if (!bg.empty() && !gps_->SendWPLRoute(routenNr, ersteWPNr, bg, lg)) {
        // A failed upload must not look like success, nor leave the automatic sending armed.
        autoSenden(-1, -1);
        melde(QMessageBox::Critical, 529, text(kNichtGesendet));
    }
    // allePunkte has moved the cursor to the last row, so it returns to the marked point, in
    // column 1 at least.
    grid->SetCursor(lngWPAuswahl_ + 1, grid->Col() >= 1 ? grid->Col() : 1);
}

void frmRouteEdit::cmdPrint_Click()
{
    if (route_ && helmprint::PrinterVorhanden())
        route_->Drucken();
}

void frmRouteEdit::cmdClose_Click()
{
    // done() ends the exec() in Zeigen; the view form has no such loop and only needs hiding.
    if (isModal())
        done(QDialog::Rejected);
    hide();
}

void frmRouteEdit::closeEvent(QCloseEvent* e)
{
    // The user's close only hides the window; the main window's shut-down destroys it.
    e->ignore();
    cmdClose_Click();
}

}  // namespace routes
