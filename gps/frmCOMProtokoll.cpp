/*
 * Shows the receiver's live traffic and lets it be frozen and saved. Raw chunks pass through
 * liste_ into the list widget, while each navigation record overwrites the value column of the
 * grid. The held flag in liste_, set by the Stop button, decides whether records reach the grid,
 * and saving takes its text from liste_, not from the widget. No data arrives until Init has
 * connected a component.
 */
#include "gps/frmCOMProtokoll.h"

#include "gps/clsZRM3Gps.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>

namespace zrm3gps {

namespace {
// Twips to pixels at 96 dots per inch.
constexpr int tw(int twips) { return twips / 15; }

// Row captions of the grid. Their order must match the array werte in gpsDaten, since both are
// indexed by row: index 14 is "Tiefe" here and dblTiefe there.
const char* const Namen[20] = {"Datum",    "Breite",   "Länge",    "Status",   "Kueg",
                               "Vueg",     "MagVar",   "HDOP",     "Höhe",     "WindStatus",
                               "Windv",    "WindUnit", "WindDir",  "WindRef",  "Tiefe",
                               "VdWasser", "SWR",      "SWG",      "WWG",      "WWR"};
}  // namespace

frmCOMProtokoll::frmCOMProtokoll(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The window deletes itself when closed, so it must be created with new, and a pointer kept
    // elsewhere dangles after fpEnde_Click.
    setAttribute(Qt::WA_DeleteOnClose);
    txtInputString = new QListWidget(this);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    txtInputString->setFont(f);
    VSData = new helmui::FlexGrid(this);
    fpStop = new helmui::ucZRMButton(this);
    fpStop->SetTwoState(true);
    fpStop->SetText(QStringLiteral("Stop"));
    fpSpeichern = new helmui::ucZRMButton(this);
    fpSpeichern->SetText(QStringLiteral("Speichern"));
    fpEnde = new helmui::ucZRMButton(this);
    fpEnde->SetText(QStringLiteral("Ende"));
    connect(fpStop, &helmui::ucZRMButton::Click, this, &frmCOMProtokoll::fpStop_Click);
    connect(fpSpeichern, &helmui::ucZRMButton::Click, this, &frmCOMProtokoll::fpSpeichern_Click);
    connect(fpEnde, &helmui::ucZRMButton::Click, this, &frmCOMProtokoll::fpEnde_Click);

    VSData->SetCols(2);
    VSData->SetRows(20);
    // Without a fixed row, row 0 is already a data row, so rows 0 to 19 map straight onto the 20
    // fields.
    VSData->SetFixedRows(0);
    VSData->SetFixedCols(1);
    VSData->SetColWidth(0, tw(1800));
    VSData->SetColWidth(1, tw(2500));
    for (int c = 0; c < 2; ++c)
        VSData->SetColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int r = 0; r < 20; ++r)
        VSData->SetTextMatrix(r, 0, QString::fromUtf8(Namen[r]));

    const QRect schirm = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1280, 1024);
    // Nine tenths of the screen: 1280 pixels give 1152, and after 290 for the grid and 26 for
    // margins the list gets 836.
    const int breite = schirm.width() - schirm.width() / 10;
    const int gitterBreite = tw(4350);
    // The height follows from the row height, so all 20 rows fit without scrolling.
    const int gitterHoehe = 20 * VSData->RowHeight(0) + tw(60) + 2 * VSData->frameWidth();
    const int listeBreite = breite - gitterBreite - tw(400);
    // The list is shorter than the grid by a button's height plus 6 pixels, which leaves room for
    // the buttons beneath it.
    const int listeHoehe = gitterHoehe - fpStop->height() - tw(100);
    txtInputString->setGeometry(tw(150), tw(100), listeBreite, listeHoehe);
    VSData->setGeometry(listeBreite + tw(150), tw(100), gitterBreite, gitterHoehe);
    const int hoehe = gitterHoehe + tw(700);
    resize(breite, hoehe);
    move(schirm.x() + schirm.width() / 2 - breite / 2, schirm.y() + schirm.height() / 2 - hoehe / 2);
    const int knopfOben = tw(100) + listeHoehe + tw(200);
    fpStop->move(tw(150), knopfOben);
    fpSpeichern->move(listeBreite / 2 - fpSpeichern->width() / 2, knopfOben);
    fpEnde->move(listeBreite - fpSpeichern->width(), knopfOben);
    fpSpeichern->SetEnabled(false);
}

void frmCOMProtokoll::Init(clsZRM3Gps& oGPS)
{
    // Without this, a second call would leave the earlier connections alive and each chunk would
    // be handled twice. objGPS is a QPointer, so a component destroyed meanwhile reads as null.
    if (objGPS)
        disconnect(objGPS, nullptr, this, nullptr);
    objGPS = &oGPS;
    if (IGpsKonfig* cfg = objGPS->konfig()) {
        cfg->FormatForm(this);
        for (helmui::ucZRMButton* b : {fpStop, fpSpeichern, fpEnde})
            b->SetAppTyp(cfg->AppTyp());
    }
    // A direct connection runs the handler inside the emitting call. As the handlers touch
    // widgets, the component must emit from the GUI thread.
    connect(objGPS, &clsZRM3Gps::GPSString, this, &frmCOMProtokoll::gpsString,
            Qt::DirectConnection);
    connect(objGPS, &clsZRM3Gps::GPSDaten, this, &frmCOMProtokoll::gpsDaten,
            Qt::DirectConnection);
}

void frmCOMProtokoll::gpsString(const QString& s)
{
    if (!liste_.neuerChunk(s))
        return;
    // Room is made before adding, so the widget never exceeds the limit. takeItem passes ownership
    // to the caller, hence the delete.
    while (txtInputString->count() >= ProtokollListe::MaxEintraege)
        delete txtInputString->takeItem(0);
    txtInputString->addItem(s);
    txtInputString->setCurrentRow(txtInputString->count() - 1);
}

void frmCOMProtokoll::gpsDaten(const QDateTime& datDatumZeit, double dblBreite, double dblLaenge,
                               const QString& strStatus, double dblKueg, double dblVueg,
                               double dblMagnVar, double dblHDOP, double dblHoehe,
                               const QString& strWindStatus, double dblWindv,
                               const QString& strWindvUnit, double dblWindDir,
                               const QString& strWindRef, double dblTiefe, double dblVdWasser,
                               double dblSWR, double dblSWG, double dblWWG, double dblWWR)
{
    // A record arriving while held is dropped, not queued; after release the grid keeps its old
    // values until the next one.
    if (liste_.gehalten())
        return;
    // Up to 15 significant digits without trailing zeros, and a decimal point whatever the locale:
    // 9.50 becomes "9.5".
    auto z = [](double v) { return QString::number(v, 'g', 15); };
    const QString werte[20] = {datDatumZeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                               z(dblBreite), z(dblLaenge), strStatus, z(dblKueg), z(dblVueg),
                               z(dblMagnVar), z(dblHDOP), z(dblHoehe), strWindStatus, z(dblWindv),
                               strWindvUnit, z(dblWindDir), strWindRef, z(dblTiefe),
                               z(dblVdWasser), z(dblSWR), z(dblSWG), z(dblWWG), z(dblWWR)};
    for (int i = 0; i < 20; ++i)
        VSData->SetTextMatrix(i, 1, werte[i]);
}

void frmCOMProtokoll::fpStop_Click()
{
    const bool gehalten = fpStop->Value();
    liste_.setGehalten(gehalten);
    // On release the list starts empty again, so old and new chunks with a gap between them don't
    // appear as one run.
    if (!gehalten)
        txtInputString->clear();
    fpSpeichern->SetEnabled(gehalten);
}

QString frmCOMProtokoll::protokollDatei() const
{
    QString ordner = ordner_;
    // A folder set by the caller wins; otherwise a settings file /data/gps.ini puts the protocol
    // into /data. The last resort is the user's application data folder, also used before Init.
    if (ordner.isEmpty() && objGPS && !objGPS->iniDatei().isEmpty())
        ordner = QFileInfo(objGPS->iniDatei()).absolutePath();
    if (ordner.isEmpty())
        ordner = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return QDir(ordner).filePath(ProtokollDateiName);
}

void frmCOMProtokoll::fpSpeichern_Click()
{
    const QString datei = protokollDatei();
    QString grund;
    // Success is silent; only a failure goes on to build a message.
    if (liste_.speichern(datei, &grund))
        return;
    IGpsKonfig* cfg = objGPS ? objGPS->konfig() : nullptr;
    auto text = [cfg](qint32 n) {
        return cfg ? cfg->ResourceString(QStringLiteral("ZRM3Gps"),
                                         QStringLiteral("frmCOMProtokoll"), n)
                   : QStringLiteral("?? ID=%1 ??").arg(n);
    };
    QString meldung = text(1700);
    // The single placeholder takes both the path and the reason, the latter in brackets.
    meldung.replace(QStringLiteral("%1"), QDir::toNativeSeparators(datei) + QStringLiteral(" (")
                                              + grund + QLatin1Char(')'));
    // The hook replaces the box when set. Note the argument order: the hook takes message then
    // title, QMessageBox the reverse.
    if (objGPS && objGPS->meldung)
        objGPS->meldung(QMessageBox::Warning, meldung, text(529));
    else
        QMessageBox(QMessageBox::Warning, text(529), meldung, QMessageBox::Ok, this).exec();
}

void frmCOMProtokoll::fpEnde_Click() { close(); }

}  // namespace zrm3gps
