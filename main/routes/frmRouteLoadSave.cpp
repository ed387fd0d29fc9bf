/*
 * Loads a stored route into the program's route, or stores that route under a new or existing
 * name, depending on the form Init selects. In the load form a click on the list reads the route
 * into the preview vorschau_ and shows it in the grid; only Load copies it into routeRef_. In the
 * save form the grid shows routeRef_ itself, and edited names go straight into it. Init must run
 * before the window is shown, because it fills the list, creates the preview and places the
 * buttons. The list is tied to the database by the ID kept in each entry.
 */
#include "main/routes/frmRouteLoadSave.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "main/routes/clsRoute.h"
#include "main/routes/interfaces/IRouteShell.h"
#include "main/routes/modRouten.h"
#include "support/FehlerGrund.h"
#include "support/PrinterSeam.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/OleColor.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>

namespace routes {

namespace {

constexpr int kKnopfW = 120;
constexpr int kKnopfH = 40;
// Both forms keep this row free: the grid ends at 260 + 150 = 410 in the save form and at 200 +
// 210 = 410 in the load form.
constexpr int kKnopfY = 425;
const QString kKeineRoute = QStringLiteral("Es ist keine Route ausgewählt!");

}  // namespace

frmRouteLoadSave::frmRouteLoadSave(const RouteDialogEnv& env, QWidget* parent)
    : RouteDialog(env, QStringLiteral("frmRouteLoadSave"), parent,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setFixedSize(700, 475);
    lblRouten = new QLabel(text(661), this);
    lblRouten->setGeometry(10, 68, 300, 20);
    lstRouten = new QListWidget(this);
    lstRouten->setObjectName(QStringLiteral("lstRouten"));
    lstRouten->setGeometry(10, 90, 300, 150);
    lblRoutenbeschreibung = new QLabel(text(658), this);
    lblRoutenbeschreibung->setGeometry(10, 8, 300, 20);
    txtRoutenbeschreibung = new QLineEdit(this);
    txtRoutenbeschreibung->setObjectName(QStringLiteral("txtRoutenbeschreibung"));
    txtRoutenbeschreibung->setGeometry(10, 30, 680, 26);
    txtRoutenbeschreibung->setMaxLength(50);
    fraBeschreibung = new QGroupBox(text(658), this);
    fraBeschreibung->setGeometry(330, 150, 360, 90);
    lblBeschreibung = new QLabel(fraBeschreibung);
    lblBeschreibung->setGeometry(12, 26, 270, 56);
    lblBeschreibung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chkUmkehren = new QCheckBox(text(660), this);
    chkUmkehren->setGeometry(330, 40, 360, 26);
    QFont bold = chkUmkehren->font();
    bold.setBold(true);
    chkUmkehren->setFont(bold);
    // Reversing needs a loaded preview, so the box stays locked until lstRouten_Click has one.
    chkUmkehren->setEnabled(false);

    grid = new helmui::FlexGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setGeometry(10, 260, 680, 150);
    // Five empty headings stand before the route columns, matching the 5 passed to SetupRouteGrid.
    QStringList texts{QString(), QString(), QString(), QString(), QString()};
    for (int id : kRoutenSpaltenTexte)
        texts << text(id);
    SetupRouteGrid(*grid, texts, 5);

    const auto knopf = [this](int id) {
        auto* b = new helmui::ucZRMButton(this);
        b->SetText(text(id));
        b->resize(kKnopfW, kKnopfH);
        return b;
    };
    cmdLoad = knopf(410);
    cmdLoadGPS = knopf(425);
    cmdSave = knopf(409);
    cmdOverwrite = knopf(416);
    cmdDelete = knopf(412);
    cmdDelete->SetForecolor(helmui::RGB(255, 0, 0));
    cmdPrint = knopf(429);
    cmdClose = knopf(401);
    knoepfe({cmdLoad, cmdLoadGPS, cmdSave, cmdOverwrite, cmdDelete, cmdPrint, cmdClose});
    cmdPrint->SetEnabled(helmprint::PrinterVorhanden());
    setWindowTitle(text(656));
    move(10, 10);
    formatieren();

    connect(lstRouten, &QListWidget::itemClicked, this, &frmRouteLoadSave::lstRouten_Click);
    connect(chkUmkehren, &QCheckBox::clicked, this, &frmRouteLoadSave::chkUmkehren_Click);
    connect(cmdLoad, &helmui::ucZRMButton::Click, this, &frmRouteLoadSave::cmdLoad_Click);
    connect(cmdLoadGPS, &helmui::ucZRMButton::Click, this, &frmRouteLoadSave::cmdLoadGPS_Click);
    connect(cmdSave, &helmui::ucZRMButton::Click, this, &frmRouteLoadSave::cmdSave_Click);
    connect(cmdOverwrite, &helmui::ucZRMButton::Click, this, &frmRouteLoadSave::cmdOverwrite_Click);
    connect(cmdDelete, &helmui::ucZRMButton::Click, this, &frmRouteLoadSave::cmdDelete_Click);
    connect(cmdPrint, &helmui::ucZRMButton::Click, this, &frmRouteLoadSave::cmdPrint_Click);
    connect(cmdClose, &helmui::ucZRMButton::Click, this, &frmRouteLoadSave::cmdClose_Click);
    // A description of blanks only counts as empty, the same rule that cmdSave_Click applies.
    // Clearing the box in Init runs through here too.
    connect(txtRoutenbeschreibung, &QLineEdit::textChanged, this, [this](const QString& t) {
        cmdSave->SetEnabled(!t.trimmed().isEmpty());
    });
    // Save form: only the name column may be edited; the edited text, as it stands, becomes
    // the name of the point the row carries.
    connect(grid, &helmui::FlexGrid::BeforeEdit, this, [](int, int col, bool& cancel) {
        cancel = col != kNameSpalte;
    });
    connect(grid, &helmui::FlexGrid::AfterEdit, this, [this](int row, int col) {
        // The point index comes from the row's data, not from the row number, and heading rows are
        // left out. In the load form the grid is not editable, so routeRef_ gets no names from the
        // preview.
        if (routeRef_ && col == kNameSpalte && row >= grid->FixedRows())
            routeRef_->setPointName(grid->RowData(row).toInt(), grid->TextMatrix(row, col));
    });
}

frmRouteLoadSave::~frmRouteLoadSave()
{
    // Only the load form creates a preview, so a window used for saving, or never initialised, has
    // none.
    if (vorschau_)
        vorschau_->Reset();
}

void frmRouteLoadSave::Init(int intFormulartyp, helmshell::IRoute* oRouteRef)
{
    // Any value other than Laden selects the save form.
    formular_ = intFormulartyp == Laden ? Laden : Speichern;
    routeRef_ = oRouteRef;
    blnLeereRoute_ = false;
    FillRouteList();
    lstRouten->clearSelection();
    // The current row is cleared as well as the selection, so that gewaehlteId reports no choice
    // until the user clicks.
    lstRouten->setCurrentRow(-1);
    lstRouten->show();
    fraBeschreibung->hide();
    const bool laden = formular_ == Laden;
    cmdLoad->setVisible(laden);
    cmdLoadGPS->hide();
    cmdDelete->setVisible(laden);
    chkUmkehren->setVisible(laden);
    cmdSave->setVisible(!laden);
    cmdOverwrite->setVisible(!laden);
    lblRoutenbeschreibung->setVisible(!laden);
    txtRoutenbeschreibung->setVisible(!laden);
    // Nothing chosen yet: the actions that need a choice wait for it.
    cmdOverwrite->SetEnabled(false);
    cmdDelete->SetEnabled(false);
    cmdLoad->SetEnabled(false);
    cmdLoadGPS->SetEnabled(false);
    if (laden) {
        setWindowTitle(text(659));
        // The load form has no description box, so everything moves up into its place. The frame
        // goes from y 150 to 90, the list ends level with it and so starts at 180 - 150 = 30, and
        // its label sits at 30 - 5 - 20 = 5. The shifts start from the constructor's positions, so
        // Init expects a newly made window.
        fraBeschreibung->move(fraBeschreibung->x(), fraBeschreibung->y() - 60);
        lstRouten->move(lstRouten->x(), fraBeschreibung->geometry().bottom() + 1 - lstRouten->height());
        lblRouten->move(lblRouten->x(), lstRouten->y() - 5 - lblRouten->height());
        // The grid moves up by 60 and grows by 60, so its lower edge stays at 410, above the
        // buttons.
        grid->setGeometry(grid->x(), grid->y() - 60, grid->width(), grid->height() + 60);
        // The preview is a route object of its own, so browsing the list leaves routeRef_ as it is
        // until Load is pressed.
        auto r = std::make_unique<clsRoute>(env().objects);
        r->setConDB(env().con);
        r->Create(2, QStringLiteral("SEE"), false);
        vorschau_ = std::move(r);
        grid->SetEditable(false);
    } else {
        setWindowTitle(text(656));
        txtRoutenbeschreibung->clear();
        cmdSave->SetEnabled(false);
        grid->SetEditable(true);
        // An empty route is reported here, and the flag makes showEvent close the window again.
        // The closing cannot happen here, since the window is not shown yet.
        if (routeRef_ && routeRef_->NoPoint() == 0) {
            blnLeereRoute_ = true;
            melde(QMessageBox::Information, 524, text(1467));
        }
        if (routeRef_)
            FillRouteGrid(*grid, *routeRef_, env().objects.ka);
    }
    knopfReihe();
}

void frmRouteLoadSave::knopfReihe()
{
    const bool laden = formular_ == Laden;
    // The load form keeps an empty place for the load-and-send button.
    const std::vector<helmui::ucZRMButton*> reihe =
        laden ? std::vector<helmui::ucZRMButton*>{cmdLoad, nullptr, cmdDelete, cmdPrint, cmdClose}
              : std::vector<helmui::ucZRMButton*>{cmdSave, cmdOverwrite, cmdPrint, cmdClose};
    // One x position per place, empty places included: the load form has five places, the save
    // form four.
    const std::vector<int> xs = ButtonReihe(width(), grid->x(), static_cast<int>(reihe.size()), kKnopfW);
    for (size_t i = 0; i < reihe.size(); ++i)
        if (reihe[i])
            reihe[i]->setGeometry(xs[i], kKnopfY, kKnopfW, kKnopfH);
    // cmdLoadGPS takes the second place, which the load row leaves empty. In the save form
    // cmdOverwrite has the same place, but cmdLoadGPS is hidden by Init.
    cmdLoadGPS->setGeometry(xs[1], kKnopfY, kKnopfW, kKnopfH);
}

void frmRouteLoadSave::FillRouteList()
{
    // Cleared before the query, so a failed one leaves an empty list rather than outdated entries.
    lstRouten->clear();
    if (!routeRef_)
        return;
    modHVX::RecordsetPtr rs;
    if (!routeRef_->dyRouten(rs, -1) || !rs)
        return;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        auto* item = new QListWidgetItem(modHVX::FieldText(*rs, QStringLiteral("bezeichnung")), lstRouten);
        // The ID travels with the entry, so routes of the same name stay distinct and the list
        // order does not matter.
        item->setData(Qt::UserRole, rs->Value(QStringLiteral("ID")).toInt());
    }
}

qint32 frmRouteLoadSave::gewaehlteId() const
{
    const QListWidgetItem* item = lstRouten->currentItem();
    // A list widget can have a current item that is not selected; only an item that is both counts
    // as chosen. -1 stands for no choice, and the callers test for values below 0.
    if (!item || !item->isSelected())
        return -1;
    return item->data(Qt::UserRole).toInt();
}

bool frmRouteLoadSave::ladeVorschau(qint32 id)
{
    // The route is read from the database each time, with the direction the check box shows at
    // that moment.
    return vorschau_ && vorschau_->LoadDB(id, chkUmkehren->isChecked());
}

void frmRouteLoadSave::lstRouten_Click()
{
    const qint32 id = gewaehlteId();
    if (id < 0) {
        fraBeschreibung->hide();
        cmdOverwrite->SetEnabled(false);
        cmdDelete->SetEnabled(false);
        cmdLoad->SetEnabled(false);
        cmdLoadGPS->SetEnabled(false);
    } else {
        // Choosing an entry is enough for overwriting. The save form does nothing more on a click,
        // so its grid goes on showing the route to be stored.
        cmdOverwrite->SetEnabled(true);
        if (formular_ == Laden) {
            if (ladeVorschau(id)) {
                modHVX::ShowHourglass();
                double sm = 0;
                qint32 n = 0;
                vorschau_->Distance(sm, n, 0);
                QString einheit = QStringLiteral("sm");
                double laenge = sm;
                // Without ka the length stays as Distance gave it, with the unit "sm". Otherwise
                // the call returns the converted length and changes the unit through the pointer,
                // so the two always fit together.
                if (env().objects.ka)
                    laenge = env().objects.ka->SmInLaengenwert(sm, &einheit);
                // The first arg fills %1 with the number of points; the second call fills the
                // remaining %2 and %3 together with length and unit.
                lblBeschreibung->setText(QStringLiteral("%1 Punkte\nWegstrecke: %2 %3")
                                             .arg(n)
                                             .arg(Zahl1(laenge), einheit));
                cmdDelete->SetEnabled(false);
                cmdLoad->SetEnabled(false);
                cmdLoadGPS->SetEnabled(false);
                // The window is locked while the grid is filled, so that no click can change the
                // preview in the middle of it.
                setEnabled(false);
                FillRouteGrid(*grid, *vorschau_, env().objects.ka);
                setEnabled(true);
                fraBeschreibung->show();
                cmdDelete->SetEnabled(true);
                cmdLoad->SetEnabled(true);
                cmdLoadGPS->SetEnabled(true);
                modHVX::HideHourglass();
            } else {
                fraBeschreibung->hide();
                cmdLoad->SetEnabled(false);
                cmdLoadGPS->SetEnabled(false);
            }
        }
    }
    // Reversing is possible exactly when loading is: both need a preview that was read
    // successfully.
    chkUmkehren->setEnabled(cmdLoad->Enabled());
}

void frmRouteLoadSave::chkUmkehren_Click()
{
    const qint32 id = gewaehlteId();
    if (id < 0)
        return;
    // The route is read anew instead of being turned round in memory, so clearing the box brings
    // back the stored order. The description text stays as lstRouten_Click wrote it.
    if (ladeVorschau(id)) {
        fraBeschreibung->show();
        cmdDelete->SetEnabled(true);
        cmdLoad->SetEnabled(true);
        cmdLoadGPS->SetEnabled(true);
        FillRouteGrid(*grid, *vorschau_, env().objects.ka);
    } else {
        fraBeschreibung->hide();
        cmdLoad->SetEnabled(false);
        cmdLoadGPS->SetEnabled(false);
    }
}

void frmRouteLoadSave::cmdLoad_Click()
{
    // Reset first, so that after a refused load cmdLoadGPS_Click does not act on the success of an
    // earlier one.
    blnRouteGeladen_ = false;
    // A missing or empty preview stops the load before routeRef_ is reset, so the present route
    // survives.
    if (!vorschau_ || vorschau_->NoPoint() == 0 || !routeRef_) {
        meldeMitTitel(QMessageBox::Information, applTitle(), kKeineRoute);
        return;
    }
    modHVX::ShowHourglass();
    cmdDelete->SetEnabled(false);
    cmdLoad->SetEnabled(false);
    cmdLoadGPS->SetEnabled(false);
    setEnabled(false);
    blnRouteGeladen_ = true;
    {
        // The load is one change of the route: drawn and announced once, when it is done.
        const helmshell::RouteChange change(*routeRef_);
        routeRef_->Reset();
        routeRef_->setRoutenName(vorschau_->RoutenName());
        // The name and position of each point are taken over from the preview. Its nr is not
        // passed on, -1 goes in its place, and rwk and dist are read only because GetPointData
        // returns them too.
        for (qint32 i = 0; i < vorschau_->NoPoint(); ++i) {
            double lg = 0, bg = 0, rwk = 0, dist = 0;
            qint32 nr = 0;
            QString name;
            if (vorschau_->GetPointData(i, lg, bg, nr, name, rwk, dist))
                routeRef_->AddPoint(lg, bg, -1, name);
        }
    }
    modHVX::HideHourglass();
    cmdDelete->SetEnabled(true);
    cmdLoad->SetEnabled(true);
    cmdLoadGPS->SetEnabled(true);
    // Load leaves the window open, so another route can be loaded over this one; only
    // cmdLoadGPS_Click closes it by itself.
    setEnabled(true);
}

void frmRouteLoadSave::cmdLoadGPS_Click()
{
    cmdLoad_Click();
    if (!blnRouteGeladen_)
        return;
    // The window is hidden before the callback runs, so it does not cover what the callback shows.
    // A caller waiting in exec() gets control back only after the callback has returned.
    accept();
    if (ladenUndSenden_)
        ladenUndSenden_();
}

void frmRouteLoadSave::cmdSave_Click()
{
    if (txtRoutenbeschreibung->text().trimmed().isEmpty()) {
        melde(QMessageBox::Information, 524, text(1466));
        modHVX::SafeSetFocus(txtRoutenbeschreibung);
        return;
    }
    if (!routeRef_)
        return;
    // -1 means that no stored route is chosen, whereas cmdOverwrite_Click passes the ID from the
    // list. SaveDB needs a variable here, not a constant. The description is passed with any
    // blanks at its ends; trimming serves only the test above.
    qint32 id = -1;
    if (routeRef_->SaveDB(txtRoutenbeschreibung->text(), id))
        accept();
    else
        speichernGescheitert();
}

// The route was not stored: said, with the reason; the window stays with the route as it was,
// and the list shows what is stored now.
void frmRouteLoadSave::speichernGescheitert()
{
    // Refilling the list also drops the choice, so after a failed overwrite the user has to pick
    // the entry again.
    FillRouteList();
    melde(QMessageBox::Critical, 529,
          text(1862).arg(txtRoutenbeschreibung->text().trimmed(), fehlergrund::MitRat(routeRef_->DbFehler())));
}

void frmRouteLoadSave::cmdOverwrite_Click()
{
    const qint32 id0 = gewaehlteId();
    if (id0 < 0 || !routeRef_)
        return;
    // Overwriting keeps the stored name: the chosen entry's text replaces whatever was typed.
    // gewaehlteId has already made sure that there is a current item.
    txtRoutenbeschreibung->setText(lstRouten->currentItem()->text());
    qint32 id = id0;
    if (routeRef_->SaveDB(txtRoutenbeschreibung->text(), id))
        accept();
    else
        speichernGescheitert();
}

void frmRouteLoadSave::cmdDelete_Click()
{
    const qint32 id = gewaehlteId();
    if (id < 0) {
        meldeMitTitel(QMessageBox::Information, applTitle(), kKeineRoute);
        return;
    }
    if (!vorschau_)
        return;
    const QString name = lstRouten->currentItem() ? lstRouten->currentItem()->text() : QString();
    // The preview object does the deleting, by ID; routeRef_ is not touched, even if it was loaded
    // from this entry.
    if (!vorschau_->DeleteDB(id)) {
        // Not deleted: said; the route stays chosen.
        melde(QMessageBox::Critical, 529,
              text(1863).arg(name, fehlergrund::MitRat(vorschau_->DbFehler())));
        return;
    }
    // The list is read again from the database, and no entry is chosen afterwards, so pressing
    // Delete once more brings the message above instead of removing a neighbour.
    FillRouteList();
    lstRouten->setCurrentRow(-1);
    lstRouten->clearSelection();
}

void frmRouteLoadSave::cmdPrint_Click()
{
    if (!helmprint::PrinterVorhanden())
        return;
    if (formular_ == Laden && gewaehlteId() < 0)
        return;
    // The load form prints the preview, for which an entry must be chosen; the save form prints
    // the route that is about to be stored.
    helmshell::IRoute* r = formular_ == Laden ? vorschau_.get() : routeRef_;
    if (!r)
        return;
    modHVX::ShowHourglass();
    r->Drucken();
    modHVX::HideHourglass();
}

void frmRouteLoadSave::cmdClose_Click()
{
    reject();
}

void frmRouteLoadSave::showEvent(QShowEvent* e)
{
    RouteDialog::showEvent(e);
    // The save form on a route without points closes itself at once.
    if (blnLeereRoute_)
        QTimer::singleShot(0, this, [this] { reject(); });
}

}  // namespace routes
