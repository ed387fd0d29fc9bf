/*
 * Shows stored waypoints in a grid and carries out the user's choice on one row. Init supplies the
 * position, the mode and the catalogue name and has to come before the first show, because
 * showEvent fills the grid at once. FillNachNummer and FillNachDistanz each run one query and pass
 * the recordset to fuellen, which writes the rows and switches the controls back on. The load,
 * delete and send handlers work from the point number that zeilenNummer reads in column 0, not
 * from the formatted texts beside it. pbGPS_Click also uses the number box and the highest number
 * kept in grenzen_.
 */
#include "main/routes/frmWPLaden.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "gps/interfaces/IZRM3GpsShell.h"
#include "main/routes/RouteNumbers.h"
#include "main/routes/interfaces/IRouteShell.h"
#include "support/FormatWithDot.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/OleColor.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"
#include "support/modZRMConst.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <cmath>

namespace routes {

const QString kWegpunktEntf = QStringLiteral("WegpunktEntf");

void RegisterWegpunktEntf()
{
    // The initializer of the static runs once per process, so every further window that calls this
    // leaves the registered query alone.
    static const bool done = [] {
        // The distance is the chart automat's flat measure (VecDeltaSM): east offset =
        // longitude difference the short way round x 60 x cos(mean latitude), north offset =
        // latitude difference x 60, nautical miles; 1 m = 0.0005399568034557236 sm.
        modHVX::RegisterNamedQuery(
            kWegpunktEntf,
            QStringLiteral(
                "SELECT * FROM (SELECT w.*, "
                "%1 * 60.0 * cos((w.wp_breite_grad + ?2) / 2.0 * 0.017453292519943295) AS dx, "
                "(w.wp_breite_grad - ?2) * 60.0 AS dy "
                "FROM Wegpunkte w WHERE (?4 <> '-1' OR w.wp_eigene <> 0)) "
                "WHERE dx * dx + dy * dy <= (?3 * 0.0005399568034557236) * (?3 * 0.0005399568034557236) "
                "ORDER BY dx * dx + dy * dy, wp_nummer")
                .arg(modZRMConst::LaengenDifferenzSql(QStringLiteral("?1"),
                                                      QStringLiteral("w.wp_laenge_grad"))),
            {QStringLiteral("dblLg"), QStringLiteral("dblBg"), QStringLiteral("lngMaxMeter"),
             QStringLiteral("strNurEigene")});
        return true;
    }();
    (void)done;
}

EinzelWPGrenzen EinzelWPGrenzenFuer(int gpsTyp)
{
    // The digits and the highest number belong together: 3 digits go with 999, 6 with 999999. The
    // default's -1 makes the constructor leave out the length validator.
    switch (gpsTyp) {
    case 0: case 1: case 2: case 5: case 6: case 8: return {3, 999};
    case 3: case 9: return {2, 99};
    case 4: case 7: return {6, 999999};
    case 10: return {4, 9999};
    default: return {-1, 0};
    }
}

qint32 NaechsteEinzelWPNr(qint32 gesendet, qint32 hoechste)
{
    // With a highest number of 999, a sent 998 gives 999 and a sent 999 gives 0. With the highest
    // number 0 of an unknown type, every sent number from 0 up is followed by 0.
    return gesendet + 1 > hoechste ? 0 : gesendet + 1;
}

namespace {

const QString kGPS = QStringLiteral("GPS");
// frmWPSenden reads and writes the same key in the same section, so both windows offer the number
// last sent from either; a change here has to be made there too.
const QString kEinzelWPNr = QStringLiteral("Einzel-WPNr");
// Upper limit of the distance order: 9000000 m x 0.0005399568 is about 4860 sm. Points farther
// away are left out of that list but still appear in number order.
constexpr qint32 kEntfernungMeter = 9000000;

// "00" / "000" degrees, then "00.0000" minutes in the user's locale.
QString Grad(const QVariant& g, const QVariant& m, const QString& gradMuster)
{
    // A field that holds no number is shown as its plain text instead of being formatted. Degrees
    // 54 and minutes 7.5 become "54° 07.5000' ", with a comma where the locale uses one.
    const auto zahl = [](const QVariant& v, const QString& muster) {
        const QString t = modHVX::FieldText(v);
        const std::optional<double> d = ZahlImText(t);
        if (!d)
            return t;
        return modZRMConst::FormatWithDot(*d, muster).replace(QLatin1Char('.'), QLocale().decimalPoint());
    };
    return zahl(g, gradMuster) + QStringLiteral("° ") + zahl(m, QStringLiteral("00.0000")) + QStringLiteral("' ");
}

}  // namespace

frmWPLaden::frmWPLaden(const RouteDialogEnv& env, QWidget* parent)
    : RouteDialog(env, QStringLiteral("frmWPLaden"), parent,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    RegisterWegpunktEntf();
    setFixedSize(760, 470);
    setWindowTitle(text(645));
    lbl = new QLabel(this);
    lbl->setGeometry(15, 10, 730, 24);
    QFont bold = lbl->font();
    bold.setBold(true);
    lbl->setFont(bold);
    gridWP = new helmui::FlexGrid(this);
    gridWP->setObjectName(QStringLiteral("gridWP"));
    gridWP->setGeometry(15, 40, 730, 280);
    frameWP = new QGroupBox(text(646), this);
    frameWP->setGeometry(15, 330, 480, 70);
    obWP[1] = new QRadioButton(text(648), frameWP);
    obWP[1]->setGeometry(12, 26, 135, 26);
    obWP[0] = new QRadioButton(text(647), frameWP);
    obWP[0]->setGeometry(150, 26, 95, 26);
    lblWP = new QLabel(text(649), frameWP);
    lblWP->setGeometry(248, 28, 160, 22);
    dfWP = new QLineEdit(frameWP);
    dfWP->setObjectName(QStringLiteral("dfWP"));
    dfWP->setGeometry(410, 26, 60, 26);
    cbEigene = new QCheckBox(text(663), this);
    cbEigene->setGeometry(510, 356, 235, 26);
    const auto knopf = [this](int id, int x) {
        auto* b = new helmui::ucZRMButton(this);
        b->SetText(text(id));
        b->setGeometry(x, 415, 120, 40);
        return b;
    };
    pbLoad = knopf(410, 15);
    pbGPS = knopf(411, 218);
    pbDel = knopf(412, 421);
    pbDel->SetForecolor(helmui::RGB(255, 0, 0));
    pbCancel = knopf(401, 625);
    knoepfe({pbLoad, pbGPS, pbDel, pbCancel});

    // The GPS number offered and the receiver type's limits.
    dfWP->setText(modHVX::ReadIniString(iniDatei(), kGPS, kEinzelWPNr, QStringLiteral("0")));
    // The limits come from the environment's receiver because gps_ is not set until Init. Without
    // one, grenzen_ keeps its defaults of no digit limit and highest number 0.
    if (env.gps)
        grenzen_ = EinzelWPGrenzenFuer(env.gps->GPSTyp());
    // The pattern restricts only the length of what is typed, for instance to 3 characters;
    // dfWP_Change deals with text that is not a number.
    if (grenzen_.stellen > 0)
        dfWP->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^.{0,%1}$").arg(grenzen_.stellen)), dfWP));
    modHVX::CenterForm(this);
    formatieren();

    // The clicked signal is raised by the user and not by setChecked, so the fill methods can set
    // their own radio button without starting themselves again.
    connect(obWP[1], &QRadioButton::clicked, this, &frmWPLaden::FillNachNummer);
    connect(obWP[0], &QRadioButton::clicked, this, &frmWPLaden::FillNachDistanz);
    connect(cbEigene, &QCheckBox::clicked, this, &frmWPLaden::neuFuellen);
    connect(pbLoad, &helmui::ucZRMButton::Click, this, &frmWPLaden::pbLoad_Click);
    connect(pbGPS, &helmui::ucZRMButton::Click, this, &frmWPLaden::pbGPS_Click);
    connect(pbDel, &helmui::ucZRMButton::Click, this, &frmWPLaden::pbDel_Click);
    connect(pbCancel, &helmui::ucZRMButton::Click, this, &frmWPLaden::pbCancel_Click);
    // Connected after the stored number has been put into the box, so that text does not pass
    // through dfWP_Change.
    connect(dfWP, &QLineEdit::textChanged, this, &frmWPLaden::dfWP_Change);

    // Renaming in place: only points numbered above 9999, always in the name column.
    connect(gridWP, &helmui::FlexGrid::BeforeEdit, this, [this](int row, int, bool& cancel) {
        // 9999 is refused and 10000 is the first number that can be renamed. A cell without a
        // number converts to 0 and is refused as well.
        if (gridWP->TextMatrix(row, 0).toLongLong() < 10000) {
            cancel = true;
            melde(QMessageBox::Information, 524, text(655));
        }
    });
    // An edit begun in another column is moved to the name column. The text has to be replaced
    // with it, or the editor would offer, say, a latitude as the new name.
    connect(gridWP, &helmui::FlexGrid::StartEdit, this, [this](int row, int& col, QString& t) {
        if (col != 1) {
            col = 1;
            t = gridWP->TextMatrix(row, 1);
        }
    });
    connect(gridWP, &helmui::FlexGrid::ValidateEdit, this,
            [this](int row, int, QString& t, bool& cancel) {
                const qint32 nr = gridWP->TextMatrix(row, 0).toInt();
                if (nr < 10000) {
                    cancel = true;
                    melde(QMessageBox::Information, 524, text(655));
                    return;
                }
                if (t.isEmpty())
                    return;  // not stored; the cell shows it until the next fill
                modHVX::RecordsetPtr rs;
                // env() needs this-> here because the plain name would mean the constructor's
                // parameter, which the lambda does not capture. A failed update cancels the edit,
                // so the grid does not take over a name the table did not get.
                if (!modHVX::ADO_Open_RecordsetExt(this->env().con, rs,
                                                   QStringLiteral("UPDATE Wegpunkte SET wp_name = ? WHERE wp_nummer = ?"),
                                                   false, {t, nr}))
                    cancel = true;
            });
}

void frmWPLaden::Init(helmshell::IKartenautomat* oKA, helmshell::IZRM3Gps* oGPS, double dblPosLaengeAkt,
                      double dblPosBreiteAkt, bool blnWPModeInit)
{
    ka_ = oKA;
    gps_ = oGPS;
    lg_ = dblPosLaengeAkt;
    bg_ = dblPosBreiteAkt;
    wpModus_ = blnWPModeInit;
    // The name is taken once here. The number order's own-points filter compares wp_karte with
    // this copy, so a later change of catalogue takes effect only after another Init.
    katalogName_ = AktuellerKatalog(ka_).name;
    lbl->setText(katalogName_ + text(694));
    // Going down to no rows discards earlier content before columns and fixed rows are set; the
    // single row added afterwards is the header that fuellen keeps.
    gridWP->SetRows(0);
    gridWP->SetCols(5);
    gridWP->SetFixedRows(1);
    gridWP->SetFixedCols(0);
    gridWP->SetRows(1);
    for (int c = 0; c < 5; ++c)
        gridWP->SetTextMatrix(0, c, text(650 + c));
    gridWP->SetAuswahl(helmui::FlexGrid::Auswahl::Zeile);
    gridWP->SetExtendLastCol(true);
    gridWP->SetEditable(true);
    gridWP->AutoSize(0, 4);
}

void frmWPLaden::showEvent(QShowEvent* e)
{
    RouteDialog::showEvent(e);
    // Only the first show fills the list. A window that is hidden and shown again keeps its rows,
    // order and selection.
    if (ersteAktivierung_) {
        ersteAktivierung_ = false;
        obWP[1]->setChecked(true);
        FillNachNummer();
    }
}

// Switches the choices and buttons together around a fill. fuellen processes events for each row,
// and a click let through there could start a second fill or act on a half-built list.
void frmWPLaden::steuerung(bool an)
{
    obWP[0]->setEnabled(an);
    obWP[1]->setEnabled(an);
    cbEigene->setEnabled(an);
    pbLoad->SetEnabled(an);
    pbGPS->SetEnabled(an);
    pbDel->SetEnabled(an);
    pbCancel->SetEnabled(an);
}

void frmWPLaden::FillNachNummer()
{
    steuerung(false);
    obWP[1]->setChecked(true);
    modHVX::RecordsetPtr rs;
    bool ok = false;
    if (cbEigene->isChecked()) {
        // The catalogue name is compared as a value: any character in it matches literally.
        ok = modHVX::ADO_Open_RecordsetExt(
            env().con, rs,
            QStringLiteral("SELECT * FROM Wegpunkte WHERE wp_eigene <> 0 AND wp_karte = ? ORDER BY wp_nummer"),
            true, {katalogName_});
    } else {
        ok = modHVX::ADO_Open_Recordset(env().con, rs, QStringLiteral("Wegpunkte"), QStringLiteral("*"),
                                        QString(), QStringLiteral("wp_nummer"), true);
    }
    // Without a recordset fuellen is not reached, so the controls stay off here just as in
    // FillNachDistanz.
    if (!ok || !rs)
        return;
    fuellen(rs);
}

void frmWPLaden::FillNachDistanz()
{
    steuerung(false);
    obWP[0]->setChecked(true);
    modHVX::RecordsetPtr rs;
    qint64 affected = 0;
    if (!modHVX::ADO_GetFromCmd_Recordset(env().con, kWegpunktEntf,
                                          {lg_, bg_, kEntfernungMeter,
                                           cbEigene->isChecked() ? QStringLiteral("-1") : QStringLiteral("0")},
                                          rs, affected)
        || !rs)
        return;  // the controls stay off; the window can still be closed by its close box
    fuellen(rs);
}

// Repeats the fill in the order now chosen, for a changed filter and after a deletion.
void frmWPLaden::neuFuellen()
{
    if (obWP[0]->isChecked())
        FillNachDistanz();
    else
        FillNachNummer();
}

void frmWPLaden::fuellen(modHVX::RecordsetPtr& rs)
{
    modHVX::ShowHourglass();
    gridWP->setEnabled(false);
    gridWP->SetRedraw(false);
    // Keeps the header row and drops the points of the previous fill.
    gridWP->SetRows(1);
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const int row = gridWP->AddItem(QString());
        // Lets the window handle events during a long list; the grid and the buttons are disabled
        // for that reason until the loop has ended.
        QApplication::processEvents();
        gridWP->SetTextMatrix(row, 0, modHVX::FieldText(*rs, QStringLiteral("wp_nummer")));
        gridWP->SetTextMatrix(row, 1, modHVX::FieldText(*rs, QStringLiteral("wp_name")));
        gridWP->SetTextMatrix(row, 2, modHVX::FieldText(*rs, QStringLiteral("wp_karte")));
        gridWP->SetTextMatrix(row, 3, Grad(rs->Value(QStringLiteral("wp_breite_g")), rs->Value(QStringLiteral("wp_breite_m")), QStringLiteral("00")));
        gridWP->SetTextMatrix(row, 4, Grad(rs->Value(QStringLiteral("wp_laenge_g")), rs->Value(QStringLiteral("wp_laenge_m")), QStringLiteral("000")));
    }
    modHVX::AdoCloseRecordset(rs, true);
    gridWP->AutoSize(0, 4);
    gridWP->SetRedraw(true);
    // Starts again from everything off, then enables what the result allows: an empty list leaves
    // load, send and delete off, and sending also needs a number in the box.
    steuerung(false);
    const bool zeilen = gridWP->Rows() > 1;
    pbLoad->SetEnabled(zeilen);
    pbGPS->SetEnabled(zeilen && !dfWP->text().isEmpty());
    pbDel->SetEnabled(zeilen);
    obWP[0]->setEnabled(true);
    obWP[1]->setEnabled(true);
    cbEigene->setEnabled(true);
    gridWP->setEnabled(true);
    pbCancel->SetEnabled(true);
    // The last row is chosen after a fill. With three points Rows() is 4, counting the header, so
    // the cursor goes to row 3.
    if (zeilen)
        gridWP->SetCursor(gridWP->Rows() - 1, 0);
    modHVX::HideHourglass();
}

// Returns -1 for the header, for no selection and for a cell that is not a number; callers test
// for a negative value before using it.
qint32 frmWPLaden::zeilenNummer() const
{
    const int row = gridWP->Row();
    if (row < gridWP->FixedRows() || row <= 0)
        return -1;
    bool ok = false;
    const qint32 nr = gridWP->TextMatrix(row, 0).toInt(&ok);
    return ok ? nr : -1;
}

void frmWPLaden::pbLoad_Click()
{
    const qint32 nr = zeilenNummer();
    if (nr < 0)
        return;
    if (wpModus_) {
        if (wp_)
            wp_->Load(nr);
    } else {
        // A failed query, a row that is gone or a missing route returns before accept, so the
        // window stays open and the user can choose again.
        modHVX::RecordsetPtr rs;
        if (!modHVX::ADO_Open_RecordsetExt(env().con, rs,
                                           QStringLiteral("SELECT wp_laenge_grad, wp_breite_grad, wp_name FROM Wegpunkte WHERE wp_nummer = ?"),
                                           true, {nr})
            || !rs || rs->Eof() || !route_)
            return;
        // The query selects longitude first, so Value(0) is the longitude and Value(1) the
        // latitude.
        route_->AddPoint(rs->Value(0).toDouble(), rs->Value(1).toDouble(), -1, modHVX::FieldText(rs->Value(2)));
    }
    accept();
}

void frmWPLaden::pbDel_Click()
{
    gridWP->SetCursor(gridWP->Row(), 0);
    const qint32 nr = zeilenNummer();
    modHVX::RecordsetPtr rs;
    // wp_selbst is read from the table at the moment of deletion, since the grid does not show it.
    // No row, a zero flag and a failed delete all fall through to the one message below.
    if (nr >= 0
        && modHVX::ADO_Open_RecordsetExt(env().con, rs,
                                         QStringLiteral("SELECT wp_selbst FROM Wegpunkte WHERE wp_nummer = ?"), true, {nr})
        && rs && !rs->Eof() && rs->Value(0).toInt() != 0) {
        modHVX::RecordsetPtr del;
        if (modHVX::ADO_Open_RecordsetExt(env().con, del, QStringLiteral("DELETE FROM Wegpunkte WHERE wp_nummer = ?"),
                                          false, {nr})) {
            // Reading the list again keeps the chosen order and filter and sets a new selection.
            neuFuellen();
            return;
        }
    }
    melde(QMessageBox::Information, 524, text(1463));
}

void frmWPLaden::pbGPS_Click()
{
    const std::optional<double> v = ZahlImText(dfWP->text());
    if (!v)
        return;
    // Rounds to a whole number, with halves going to the even neighbour in the default rounding
    // mode.
    const qint32 nummer = static_cast<qint32>(std::nearbyint(*v));
    if (nummer < 0) {
        melde(QMessageBox::Critical, 532, text(1464));
        return;
    }
    const qint32 nr = zeilenNummer();
    modHVX::RecordsetPtr rs;
    if (nr < 0 || !gps_
        || !modHVX::ADO_Open_RecordsetExt(env().con, rs,
                                          QStringLiteral("SELECT wp_laenge_grad, wp_breite_grad FROM Wegpunkte WHERE wp_nummer = ?"),
                                          true, {nr})
        || !rs || rs->Eof())
        return;
    // SendWPL takes the latitude first, the reverse of the column order in the query.
    gps_->SendWPL(rs->Value(1).toDouble(), rs->Value(0).toDouble(), nummer);
    // The number just sent is stored before the box moves on. After sending 12 with a limit of
    // 999, the settings hold 12 and the box shows 13, so a new window offers 12 again.
    GpsNummernSpeichern({{kEinzelWPNr, dfWP->text()}});
    dfWP->setText(QString::number(NaechsteEinzelWPNr(nummer, grenzen_.hoechste)));
}

void frmWPLaden::dfWP_Change()
{
    // Setting or clearing the text below raises textChanged again; aendern_ makes that nested call
    // return at once.
    if (aendern_)
        return;
    aendern_ = true;
    const QString t = dfWP->text();
    if (t.isEmpty()) {
        pbGPS->SetEnabled(false);
    } else if (const std::optional<double> v = ZahlImText(t)) {
        // The box is rewritten in plain whole-number form, so 007 becomes 7. Text already in that
        // form is left alone, which keeps the cursor where the user is typing.
        const QString neu = QString::number(static_cast<qint64>(std::nearbyint(*v)));
        if (neu != t)
            dfWP->setText(neu);
        pbGPS->SetEnabled(true);
    } else {
        dfWP->clear();
        pbGPS->SetEnabled(false);
    }
    aendern_ = false;
}

void frmWPLaden::pbCancel_Click()
{
    reject();
}

void frmWPLaden::escape()
{
    // Escape follows the state of the cancel button, so it does nothing while a fill is running.
    if (pbCancel->Enabled())
        pbCancel_Click();
}

}  // namespace routes
