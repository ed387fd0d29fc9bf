/*
 * Loads or saves planned routes in one window with two modes. Init has to come first: it takes the
 * planning object, the mode, the points, the start time and the speed, then fills the route list
 * and shows the controls of that mode. When loading, the selected route's points go to punkte_,
 * the load button passes start time and speed to the planning object, and the caller fetches the
 * points with RouteLoad. When saving, punkte_ holds the points given to Init, which are stored as
 * a new route or over the selected one.
 */
#include "inland/planning/frmRouteGeplantLoadSave.h"

#include "config/clsZRM3Cfg.h"
#include "inland/planning/KanalFensterBasis.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/DateTimeField.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/NumberField.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace zrm3kanal {

namespace {
const QString kModul = QStringLiteral("frmRouteGeplantLoadSave");
const QColor kRot(255, 0, 0);
const QColor kGelb(255, 255, 0);
// Columns 0 to 6 are the visible ones, 7 holds the waterway ID and stays hidden, and 8 holds the
// status, shown when a point needs it.
constexpr int kPunkteSpalten = 9;

// The weekday names of the date fields (Sunday first: texts 1455, 1449-1454).
void wochentage(const clsZRM3Cfg* cfg, helmui::DateTimeField* f, const QString& modul)
{
    static const char* deutsch[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    for (int d = 1; d <= 7; ++d) {
        // Sunday has its number outside the run of the others: d = 2 gives 1449 and d = 7 gives
        // 1454.
        const qint32 nr = d == 1 ? 1455 : 1447 + d;
        f->rules().setShortDayName(d, KanalText(cfg, modul, nr, QString::fromLatin1(deutsch[d - 1])));
    }
    f->setPattern(QStringLiteral("ddd dd.mm.yyyy hh:nn"));
}
}  // namespace

// Creates the controls of both modes once; SetzeModus later shows those that are needed. Field
// positions and heights set here matter afterwards, because layout() changes mainly widths and
// button places and reads the rest back from the controls.
frmRouteGeplantLoadSave::frmRouteGeplantLoadSave(clsZRM3Cfg* cfg, QWidget* parent) : QDialog(parent), cfg_(cfg)
{
    setObjectName(QStringLiteral("frmRouteGeplantLoadSave"));
    setModal(true);
    grdRouten = new helmui::FlexGrid(this);
    grdRouten->setObjectName(QStringLiteral("grdRouten"));
    grdRoutenPunkte = new helmui::FlexGrid(this);
    grdRoutenPunkte->setObjectName(QStringLiteral("grdRoutenPunkte"));
    fraEingaben = new QGroupBox(this);
    fraEingaben->setObjectName(QStringLiteral("fraEingaben"));
    // Designed inside the frame in twips (15 a pixel): labels at 120, fields at 3360.
    auto label = [&](const char* name, int top) {
        auto* l = new QLabel(fraEingaben);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(8, top, 215, 25);
        return l;
    };
    QLabel* lblRoutenbeschreibung = label("lblRoutenbeschreibung", 24);
    QLabel* lblRoutenBemerkung = label("lblRoutenBemerkung", 56);
    QLabel* lblStartZeit = label("lblStartZeit", 136);
    QLabel* lblMarschV = label("lblMarschV", 160);
    txtRoutenbezeichnung = new QLineEdit(fraEingaben);
    txtRoutenbezeichnung->setObjectName(QStringLiteral("txtRoutenbezeichnung"));
    txtRoutenbezeichnung->setMaxLength(50);
    txtRoutenbezeichnung->setGeometry(224, 24, 609, 26);
    txtRoutenbemerkung = new QPlainTextEdit(fraEingaben);
    txtRoutenbemerkung->setObjectName(QStringLiteral("txtRoutenbemerkung"));
    txtRoutenbemerkung->setGeometry(224, 56, 609, 57);
    connect(txtRoutenbemerkung, &QPlainTextEdit::textChanged, this, [this] {
        // At most 255 characters, as the table keeps them.
        const QString s = txtRoutenbemerkung->toPlainText();
        if (s.size() > 255) {
            // Without the blocker setPlainText would call this handler again. It also puts the
            // cursor at the start, so the cursor is moved back to the end for further typing.
            QSignalBlocker b(txtRoutenbemerkung);
            txtRoutenbemerkung->setPlainText(s.left(255));
            txtRoutenbemerkung->moveCursor(QTextCursor::End);
        }
    });
    fpStartDateTime = new helmui::DateTimeField(helmui::DateTimeFieldRules(helmui::DateTimeFieldRules::Kind::DateAndTime), fraEingaben);
    fpStartDateTime->setObjectName(QStringLiteral("fpStartDateTime"));
    fpStartDateTime->setGeometry(224, 128, 225, 25);
    fpMarschGeschw = new helmui::NumberField(helmui::NumberFieldRules(0.1, 100.0, 1), fraEingaben);
    fpMarschGeschw->setObjectName(QStringLiteral("fpMarschGeschw"));
    fpMarschGeschw->setGeometry(224, 156, 81, 25);
    auto* lblMarschVEinh = new QLabel(QStringLiteral("km/h"), fraEingaben);
    lblMarschVEinh->setObjectName(QStringLiteral("lblMarschVEinh"));
    lblMarschVEinh->setGeometry(304, 160, 60, 25);
    fraEingaben->resize(700, 193);

    chkInvers = new QCheckBox(this);
    chkInvers->setObjectName(QStringLiteral("chkInvers"));
    auto knopf = [&](const char* name) {
        auto* b = new helmui::ucZRMButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->resize(150, 41);
        return b;
    };
    pbLoadSave = knopf("pbLoadSave");
    pbOverwrite = knopf("pbOverwrite");
    pbDelete = knopf("pbDelete");
    pbBack = knopf("pbBack");

    const QRect s = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                     : QRect(0, 0, 1024, 768);
    // 580 is also the minimum width that resizeEvent asks for. A screen 1024 wide gives a window
    // of 876.
    setGeometry(1, 1, std::max(580, s.width() - 148), 600);
    KanalFormat(cfg, this);
    pbBack->SetText(t(401, "&Zurück"));
    pbDelete->SetText(t(412, "Lö&schen"));
    pbOverwrite->SetText(t(416, "Ü&berschreiben"));
    chkInvers->setText(t(946, "Route umkehren"));
    lblStartZeit->setText(t(871, "Startzeit"));
    lblMarschV->setText(t(868, "Marschgeschwindigkeit"));
    lblRoutenbeschreibung->setText(t(921, "Routenbezeichnung"));
    lblRoutenBemerkung->setText(t(922, "Bemerkung"));
    wochentage(cfg, fpStartDateTime, kModul);
    // Start time and speed are those handed in by the planning window, which is where they are
    // changed: here they are only shown.
    fpStartDateTime->setReadOnly(true);
    helmui::SetReadOnlyLook(fpMarschGeschw, true);
    // The fields stand right of the widest label with a gap, each label level with its field,
    // the unit after its field.
    int text = 0;
    // The captions have to be set before this point, as their translated text decides the width.
    for (const QLabel* l : {lblRoutenbeschreibung, lblRoutenBemerkung, lblStartZeit, lblMarschV})
        text = std::max(text, l->fontMetrics().horizontalAdvance(l->text()));
    // A widest caption of 240 pixels gives 8 + 240 + 12 = 260 as the left edge of the fields, and
    // labels 248 wide. Shorter captions leave the fields at the designed 224.
    const int feld = std::max(txtRoutenbezeichnung->x(), lblMarschV->x() + text + 12);
    for (QLabel* l : {lblRoutenbeschreibung, lblRoutenBemerkung, lblStartZeit, lblMarschV})
        l->resize(feld - l->x() - 4, l->height());
    for (QWidget* w : {static_cast<QWidget*>(txtRoutenbezeichnung), static_cast<QWidget*>(txtRoutenbemerkung),
                       static_cast<QWidget*>(fpStartDateTime), static_cast<QWidget*>(fpMarschGeschw)})
        w->move(feld, w->y());
    lblStartZeit->move(lblStartZeit->x(), fpStartDateTime->y());
    lblMarschV->move(lblMarschV->x(), fpMarschGeschw->y());
    lblMarschVEinh->move(fpMarschGeschw->geometry().right() + 7, fpMarschGeschw->y());

    connect(pbLoadSave, &helmui::ucZRMButton::Click, this, &frmRouteGeplantLoadSave::LadenOderSpeichern);
    connect(pbOverwrite, &helmui::ucZRMButton::Click, this, &frmRouteGeplantLoadSave::Ueberschreiben);
    connect(pbDelete, &helmui::ucZRMButton::Click, this, &frmRouteGeplantLoadSave::Loeschen);
    connect(pbBack, &helmui::ucZRMButton::Click, this, &frmRouteGeplantLoadSave::Zurueck);
    // clicked reports the user's clicks and not a change made by code, so setting the box in code
    // reads no points.
    connect(chkInvers, &QCheckBox::clicked, this, [this] { ZeigenPunkte(); });
    // The points are read again only when the row belongs to another route than the one shown, so
    // moving within a row causes no database access. When saving, the point list is hidden and
    // needs no update.
    connect(grdRouten, &helmui::FlexGrid::RowColChange, this, [this] {
        if (laden_ && aktuelleRoute() != gezeigteRoute_) {
            punkte_ = {0};
            ZeigenPunkte();
        }
    });
    // Esc is the window's own back button.
    new helmui::EscBeimLoslassen(this, [this] { Zurueck(); });
}

QString frmRouteGeplantLoadSave::t(qint32 nr, const char* deutsch) const
{
    return KanalText(cfg_, kModul, nr, QString::fromUtf8(deutsch));
}

void frmRouteGeplantLoadSave::fehler(const char* prozedur, const SpeicherFehler& f)
{
    KanalDialoge::Fehler(this, QStringLiteral("frmRouteGeplantLaodSave.") + QString::fromLatin1(prozedur), f.nummer,
                         f.text);
}

// Built anew for each use from the connections and catalogue number that the planning object has
// at that moment. kanal_ has to be set, so this may not be called before Init.
RouteGeplantSpeicher frmRouteGeplantLoadSave::speicher() const
{
    return RouteGeplantSpeicher(kanal_->conWPundRoutenDB(), kanal_->conKanalDatabase(), kanal_->intKatalogNr(), cfg_);
}

// Gives the ID kept in the selected row's data, or 0 when the header or no valid row is current.
// Callers take 0 as "no route selected".
qint32 frmRouteGeplantLoadSave::aktuelleRoute() const
{
    const int r = grdRouten->Row();
    return r >= grdRouten->FixedRows() && r < grdRouten->Rows() ? grdRouten->RowData(r).toInt() : 0;
}

void frmRouteGeplantLoadSave::InitGridRouten()
{
    helmui::FlexGrid* g = grdRouten;
    g->SetRows(0);
    g->SetCols(5);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    g->SetAuswahl(helmui::FlexGrid::Auswahl::Zeile);
    // The first row added becomes the header, because one row is fixed. Tabs separate the cells,
    // and a line break inside a cell gives the two-line titles that the row height of 40 is meant
    // for.
    g->AddItem(t(815, "Bezeichnung") + QLatin1Char('\t') + t(871, "Startzeit") + QLatin1Char('\t')
               + t(868, "Marschgeschwindigkeit") + QStringLiteral("\nkm/h\t")
               + t(933, "gespeichert%1am").arg(QLatin1Char('\n')) + QLatin1Char('\t') + t(932, "Bemerkung"));
    for (int c = 0; c < 5; ++c)
        g->SetCellAlignment(0, c, Qt::AlignHCenter | Qt::AlignTop);
    g->setRowHeight(0, 40);
    g->AutoSize(0, 4);
}

void frmRouteGeplantLoadSave::InitGridPunkte()
{
    helmui::FlexGrid* g = grdRoutenPunkte;
    g->SetRows(0);
    g->SetCols(kPunkteSpalten);
    g->SetFixedRows(1);
    g->SetFixedCols(1);
    g->SetAuswahl(helmui::FlexGrid::Auswahl::Zeile);
    g->AddItem(t(829, "Nr.") + QLatin1Char('\t') + t(816, "amtl.") + QStringLiteral("\nkm\t") + t(821, "Breite")
               + QLatin1Char('\t') + t(820, "Länge") + QLatin1Char('\t') + t(848, "Gewässer") + QLatin1Char('\t')
               + t(811, "Typ") + QLatin1Char('\t') + t(815, "Bezeichnung") + QStringLiteral(" / \n")
               + t(828, "Abzweig nach"));
    // Both columns are filled all the same. ZeigenPunkte shows column 8 again when there is a
    // status to report.
    g->SetColHidden(7, true);
    g->SetColHidden(8, true);
    g->SetColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 0; c < kPunkteSpalten; ++c)
        g->SetCellAlignment(0, c, Qt::AlignHCenter | Qt::AlignTop);
    g->setRowHeight(0, 40);
    // Every title whole, the last one too, also while the list is empty.
    g->AutoSize(0, 6);
}

// Prepares the window for one use and returns false when the stored routes cannot be read, in
// which case the mode is not set up either. The mode has to be known before the lists are filled,
// as FillGridRoute and ZeigenPunkte act on it. A failure to read the points of the selected route
// does not make Init fail.
bool frmRouteGeplantLoadSave::Init(clsZRM3Kanal& oKanalInit, const std::vector<qint32>& alngPunkteIDInit,
                                   bool blnLoadInit, const QDateTime& datStartZeitInit, double dblMarschVInit)
{
    kanal_ = &oKanalInit;
    laden_ = blnLoadInit;
    start_ = datStartZeitInit;
    marschV_ = dblMarschVInit;
    InitGridRouten();
    InitGridPunkte();
    // An empty list becomes a single 0, the same value that loading uses while no points have been
    // read.
    if (!laden_)
        punkte_ = alngPunkteIDInit.empty() ? std::vector<qint32>{0} : alngPunkteIDInit;
    if (!FillGridRoute())
        return false;
    if (laden_)
        ZeigenPunkte();
    SetzeModus();
    return true;
}

// Gives the points after the load button was used. Leaving by the back button or closing the
// window clears geladen_, so false then tells the caller to keep its own route, and ret is left
// untouched.
bool frmRouteGeplantLoadSave::RouteLoad(std::vector<qint32>& ret) const
{
    if (!laden_ || !geladen_)
        return false;
    ret = punkte_;
    return true;
}

// Reads the stored routes again and rebuilds the list below its header. If reading fails, the grid
// keeps its former rows. Afterwards the point list is empty, so a caller in load mode has to
// follow up with ZeigenPunkte.
bool frmRouteGeplantLoadSave::FillGridRoute()
{
    modHVX::ShowHourglass();
    const RouteGeplantSpeicher sp = speicher();
    SpeicherFehler f;
    if (!sp.Routen(routen_, f)) {
        // The hourglass goes before the message appears, so the user does not have to answer it
        // with a waiting cursor.
        modHVX::HideHourglass();
        fehler("FillGridRoute", f);
        return false;
    }
    helmui::FlexGrid* g = grdRouten;
    g->SetRows(1);
    for (const GespeicherteRoute& r : routen_) {
        const QString start = helmui::DateTimeFieldRules::formatGerman(r.startzeit, QStringLiteral("ddd dd.mm.yyyy hh:nn"));
        const QString gespeichert =
            helmui::DateTimeFieldRules::formatGerman(r.gespeichert, QStringLiteral("ddd dd.mm.yyyy hh:nn"));
        // A missing speed gives an empty cell, so it cannot be mistaken for a stored 0.
        const int row = g->AddItem(r.bezeichnung + QLatin1Char('\t') + start + QLatin1Char('\t')
                                   + (r.marschgeschwFehlt ? QString() : QLocale().toString(r.marschgeschw))
                                   + QLatin1Char('\t') + gespeichert + QLatin1Char('\t') + r.bemerkung);
        // The ID travels with the row, and later steps find the route by it instead of by its
        // position.
        g->SetRowData(row, r.id);
        g->SetCellData(row, 1, r.startzeit);
        g->SetCellData(row, 2, r.marschgeschwFehlt ? QVariant() : QVariant(r.marschgeschw));
    }
    grdRoutenPunkte->SetRows(1);
    // With nothing stored there is nothing to delete, overwrite or reverse. Saving a first route
    // stays possible, loading does not.
    if (routen_.empty()) {
        pbDelete->SetEnabled(false);
        pbOverwrite->SetEnabled(false);
        chkInvers->setEnabled(false);
        pbLoadSave->SetEnabled(!laden_);
    } else {
        // Row 0 is the header, so the first route is row 1.
        g->SetRow(1);
        g->AutoSize(0, 4);
        pbDelete->SetEnabled(true);
        pbOverwrite->SetEnabled(true);
        chkInvers->setEnabled(true);
    }
    if (laden_)
        punkte_ = {0};
    modHVX::HideHourglass();
    return true;
}

// Shows the points of the selected route, reversed if chkInvers is ticked. When loading, it also
// sets punkte_, which the load button and RouteLoad work with; when saving, punkte_ keeps the
// points to be stored. Returns false if no route is selected or reading failed.
bool frmRouteGeplantLoadSave::ZeigenPunkte()
{
    if (laden_)
        punkte_ = {0};
    anzeige_ = PunkteAnzeige{};
    helmui::FlexGrid* g = grdRoutenPunkte;
    // The former route's points go, and the status column is hidden until one of the new points
    // needs it.
    g->SetRows(1);
    g->SetColHidden(8, true);
    // Remembered even when it is 0, so that the row change handler can tell whether another route
    // was selected.
    gezeigteRoute_ = aktuelleRoute();
    if (routen_.empty() || gezeigteRoute_ == 0)
        return false;
    modHVX::ShowHourglass();
    const RouteGeplantSpeicher sp = speicher();
    SpeicherFehler f;
    const bool ok = sp.Punkte(gezeigteRoute_, chkInvers->isChecked(), anzeige_, f);
    // The list is filled before ok is looked at, so points that were read ahead of a failure are
    // still visible behind the message.
    for (const GefundenerPunkt& p : anzeige_.punkte) {
        if (!p.zeileDa)
            continue;
        const RoutenpunktZeile& z = p.zeile;
        const int row = g->AddItem(QString::number(p.nr) + QLatin1Char('\t') + z.kmText + QLatin1Char('\t') + z.breite
                                   + QLatin1Char('\t') + z.laenge + QLatin1Char('\t') + z.kanalBez + QLatin1Char('\t')
                                   + z.typenBez + QLatin1Char('\t') + z.bezeichnung + QLatin1Char('\t') + z.kanalID);
        // An ID of -1 marks a point that could not be found: its text turns red and its status is
        // shown on red. A point that was found, but with a status other than "OK" in any letter
        // case, gets its status on yellow.
        if (p.lngPunkteID == -1) {
            g->SetRowData(row, -1);
            for (int c = 1; c <= 7; ++c)
                g->SetCellForeColor(row, c, QColor(255, 0, 0));
            g->SetTextMatrix(row, 8, p.status);
            g->SetCellBackColor(row, 8, QColor(255, 0, 0));
            g->SetColHidden(8, false);
        } else {
            g->SetRowData(row, QString::number(p.lngPunkteID));
            g->SetCellFontBold(row, 1, z.kmFett);
            if (p.status.toUpper() != QLatin1String("OK")) {
                g->SetTextMatrix(row, 8, p.status);
                g->SetCellBackColor(row, 8, QColor(255, 255, 0));
                g->SetColHidden(8, false);
            }
        }
    }
    // Without any usable ID punkte_ stays at the single 0 set above, and the load button is
    // disabled below.
    if (laden_ && !anzeige_.ids.empty())
        punkte_ = anzeige_.ids;
    modHVX::HideHourglass();
    if (!ok) {
        fehler("ZeigenPunkte", f);
        return false;
    }
    // When loading, the button depends on the points just read. When saving, it depends on the
    // points to be stored, whatever the selected route contains.
    if (laden_)
        pbLoadSave->SetEnabled(!anzeige_.ids.empty());
    else {
        pbLoadSave->SetEnabled(!punkteLeer());
        pbOverwrite->SetEnabled(!punkteLeer());
    }
    g->AutoSize(0, 6);
    return true;
}

// Asks before loading a route whose points could not all be matched clearly. With an empty list of
// doubtful points it returns true without a question; otherwise the user's answer decides.
bool frmRouteGeplantLoadSave::PruefeZuordnung()
{
    const QString liste = RouteGeplantSpeicher::Zuordnungsliste(anzeige_);
    if (liste.isEmpty())
        return true;
    const QString kopf =
        QStringLiteral("-- Nach dem Daten-Update können folgende Punkte nicht eindeutig zugeordnet werden:");
    const QString titel = cfg_ ? cfg_->ApplTitle() : QString();
    if (punkteLeer() && anzeige_.lngAnzNichtGefunden != 0) {
        KanalDialoge::Warnung(this, titel, kopf + liste + QStringLiteral("\n\nLaden nicht möglich!"));
        return false;
    }
    return KanalDialoge::Frage(this, titel, kopf + liste + QStringLiteral("\n\nTrotzdem laden?"));
}

// One button for both modes. Loading hands the start time and speed to the planning object and
// leaves the points for RouteLoad; saving stores a new route. If a check or the storing fails, the
// window stays open.
void frmRouteGeplantLoadSave::LadenOderSpeichern()
{
    const QString titel = cfg_ ? cfg_->ApplTitle() : QString();
    if (laden_) {
        if (punkteLeer() || !PruefeZuordnung())
            return;
        const int r = grdRouten->Row();
        const GespeicherteRoute* route = nullptr;
        // The route is looked up by the ID in the row. If none matches, route stays null and the
        // defaults below apply.
        for (const GespeicherteRoute& x : routen_)
            if (x.id == grdRouten->RowData(r).toInt())
                route = &x;
        // A stored route without a start time or a usable speed loads with the current time and
        // the configured speed.
        const QDateTime start = route && route->startzeit.isValid() ? route->startzeit : QDateTime::currentDateTime();
        const double konfig = cfg_ ? cfg_->dblMarschV : 0.0;
        // The limits are those of the speed field, 0.1 to 100 km/h. A stored speed of 0 therefore
        // gives way to the configured one.
        const bool vOk = route && !route->marschgeschwFehlt && route->marschgeschw >= 0.1 && route->marschgeschw <= 100.0;
        kanal_->setStartZeit(start);
        kanal_->setMarschV(vOk ? route->marschgeschw : konfig);
        kanal_->setIsStartZeitSet(true);
        // From here on RouteLoad delivers the points. Unlike saving, loading leaves the configured
        // speed as it is.
        geladen_ = true;
        hide();
        return;
    }
    // Checked before the database is touched, and the cursor goes to the field that needs filling.
    if (txtRoutenbezeichnung->text().isEmpty()) {
        KanalDialoge::Hinweis(this, titel, t(936, "Routenbezeichnung fehlt!"));
        txtRoutenbezeichnung->setFocus();
        return;
    }
    const RouteGeplantSpeicher sp = speicher();
    SpeicherFehler f;
    qint32 id = 0;
    if (!sp.Speichern(txtRoutenbezeichnung->text(), txtRoutenbemerkung->toPlainText(), start_, marschV_, punkte_, id,
                      f)) {
        // Nothing was stored: the window stays open with what the user typed.
        fehler("Speichern", f);
        return;
    }
    // Comes before the fields are cleared and the window is hidden, and uses start_ and marschV_,
    // the same values that were just stored.
    gespeichert();
    pbLoadSave->SetEnabled(false);
    txtRoutenbezeichnung->clear();
    txtRoutenbemerkung->clear();
    hide();
}

// Replaces the selected route's remark, start time, speed and points with those of this window,
// after a confirmation. The name is not passed on: the field is set to the name from the list, and
// whatever was typed there is lost.
void frmRouteGeplantLoadSave::Ueberschreiben()
{
    const QString titel = cfg_ ? cfg_->ApplTitle() : QString();
    if (!KanalDialoge::Frage(this, titel, t(935, "Wirklich überschreiben?")))
        return;
    const int r = grdRouten->Row();
    // Row 0 is the header and has no route behind it.
    if (routen_.empty() || r < 1 || r >= grdRouten->Rows())
        return;
    txtRoutenbezeichnung->setText(grdRouten->TextMatrix(r, 0));
    if (txtRoutenbezeichnung->text().isEmpty()) {
        KanalDialoge::Hinweis(this, titel, t(936, "Routenbezeichnung fehlt!"));
        txtRoutenbezeichnung->setFocus();
        return;
    }
    const RouteGeplantSpeicher sp = speicher();
    SpeicherFehler f;
    // The route is addressed by its ID, so several routes may bear the same name. On failure the
    // window stays open.
    if (!sp.Ueberschreiben(grdRouten->RowData(r).toInt(), txtRoutenbemerkung->toPlainText(), start_, marschV_, punkte_,
                           f)) {
        fehler("pbOverwrite_Click", f);
        return;
    }
    gespeichert();
    hide();
}

// Follow-up shared by saving and overwriting, called only after the storing succeeded. The speed
// goes to the configuration as well as to the planning object, so both agree with the stored
// route. The list is read again last, to show the new state.
void frmRouteGeplantLoadSave::gespeichert()
{
    // Only a stored route sets the start time and speed of the planning.
    kanal_->setIsStartZeitSet(true);
    kanal_->setStartZeit(start_);
    if (cfg_)
        cfg_->dblMarschV = marschV_;
    kanal_->setMarschV(marschV_);
    FillGridRoute();
}

void frmRouteGeplantLoadSave::Loeschen()
{
    const QString titel = cfg_ ? cfg_->ApplTitle() : QString();
    if (!KanalDialoge::Frage(this, titel, t(934, "Wirklich löschen?")))
        return;
    // Taken before the list is read again, as that selects another row. With 0 there is nothing to
    // delete and the lists are just refreshed.
    const qint32 id = aktuelleRoute();
    if (id != 0) {
        const RouteGeplantSpeicher sp = speicher();
        SpeicherFehler f;
        if (!sp.Loeschen(id, f))
            fehler("pbDelete_Click", f);
    }
    // Runs after a failed deletion too, so the list shows what the database holds. It has to come
    // before ZeigenPunkte, because it selects the first route, whose points are then shown.
    FillGridRoute();
    ZeigenPunkte();
}

void frmRouteGeplantLoadSave::Zurueck()
{
    // Withdraws an earlier load, so RouteLoad returns false after leaving this way.
    geladen_ = false;
    hide();
}

void frmRouteGeplantLoadSave::closeEvent(QCloseEvent* event)
{
    geladen_ = false;
    QDialog::closeEvent(event);
}

// Shows the controls of the current mode and hides the others: input frame and overwrite button
// for saving, point list and reverse box for loading. layout() is called directly, because
// changing the mode does not by itself bring a resize event.
void frmRouteGeplantLoadSave::SetzeModus()
{
    pbOverwrite->setVisible(!laden_);
    fraEingaben->setVisible(!laden_);
    grdRoutenPunkte->setVisible(laden_);
    chkInvers->setVisible(laden_);
    if (laden_) {
        pbLoadSave->SetText(t(410, "&Laden"));
        setWindowTitle(t(931, "gespeicherte Route laden"));
    } else {
        pbLoadSave->SetText(t(409, "S&peichern"));
        setWindowTitle(t(930, "geplante Route speichern"));
    }
    fpStartDateTime->setDateTime(start_);
    fpMarschGeschw->setValue(marschV_);
    layout();
}

void frmRouteGeplantLoadSave::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // No layout while minimized or when the size check returns false, so the controls keep their
    // places.
    if (!modHVX::FormMindestgroesse(this, 580, 450) || isMinimized())
        return;
    layout();
}

// Places the controls for the current mode. Horizontal places and sizes come first; the common
// button line at the bottom is set last and keeps the x values found before.
void frmRouteGeplantLoadSave::layout()
{
    const int w = width(), h = height();
    if (laden_) {
        const int top = 10;
        // Routes get one third of the free height and points two. At a height of 600 that is (600
        // - 10 - 130) / 3 = 153 and 306, ending at 511, above the buttons at 544. The lower limit
        // of 0 keeps a very low window from giving negative heights.
        grdRouten->setGeometry(5, top, w - 10, std::max(0, (h - top - 130) / 3));
        pbDelete->move((w - pbDelete->width()) / 2, pbDelete->y());
        chkInvers->setGeometry(5, grdRouten->y() + grdRouten->height() + 10, 300, 22);
        grdRoutenPunkte->setGeometry(5, chkInvers->y() + chkInvers->height() + 10, grdRouten->width(),
                                     2 * grdRouten->height());
    } else {
        fraEingaben->move(5, 5);
        const int top = fraEingaben->y() + fraEingaben->height() + 25;
        // With the frame 193 high the list starts at 5 + 193 + 25 = 223. At a height of 600 it is
        // 297 high and ends at 520, again above the buttons.
        grdRouten->setGeometry(5, top, w - 10, std::max(0, h - top - 80));
        const int breite = w - 30 - txtRoutenbezeichnung->x();
        txtRoutenbezeichnung->resize(breite, txtRoutenbezeichnung->height());
        txtRoutenbemerkung->resize(breite, txtRoutenbemerkung->height());
        // Four buttons spread over the width, equal gaps between them (a button that its
        // caption made wider takes its own width).
        const int knoepfe = pbLoadSave->width() + pbOverwrite->width() + pbDelete->width() + pbBack->width();
        // At a width of 876 and four buttons of 150 the gap is (876 - 10 - 600) / 3, rounded to
        // 89. That puts the second button at 244 and the third at 483. The back button is placed
        // from the right edge, so the last gap takes up the rounding.
        const int g = static_cast<int>(std::lround((w - 10.0 - knoepfe) / 3.0));
        pbOverwrite->move(5 + pbLoadSave->width() + g, pbOverwrite->y());
        pbDelete->move(pbOverwrite->x() + pbOverwrite->width() + g, pbDelete->y());
    }
    // Needs the list's new width, so it follows the placing of the list in both branches.
    fraEingaben->resize(grdRouten->width(), fraEingaben->height());
    const int knopfTop = h - 15 - pbBack->height();
    pbLoadSave->move(5, knopfTop);
    pbBack->move(w - pbBack->width() - 5, knopfTop);
    pbOverwrite->move(pbOverwrite->x(), knopfTop);
    pbDelete->move(pbDelete->x(), knopfTop);
}

}  // namespace zrm3kanal
