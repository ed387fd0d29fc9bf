/*
 * Lets the user assemble an inland route point by point, order it, and hand it to the optimiser,
 * the map or the load and save window. The grid is the working copy of the route: editing steps
 * change its rows, then RouteGeaendert rebuilds liste_ from them and reports the new route to the
 * component. Init must run before the window is shown, since it sets the component, fills the menu
 * buttons and loads the points. Start time and speed live in the two fields and are copied to the
 * component when the user goes to the map or starts the optimiser. Leaving by button, Esc or the
 * title bar runs through Zurueck.
 */
#include "inland/planning/frmRoutenPlanung.h"

#include "config/ColourTheme.h"
#include "config/clsZRM3Cfg.h"
#include "inland/planning/KanalFensterBasis.h"
#include "inland/planning/RoutenpunktZeile.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "inland/planning/frmRouteGeplantLoadSave.h"
#include "inland/planning/modZRM3Kanal.h"
#include "support/EscBeimLoslassen.h"
#include "support/controls/ButtonCellGrid.h"
#include "support/controls/DateTimeField.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/NumberField.h"
#include "support/controls/fpBln.h"
#include "support/controls/fpBtn.h"
#include "support/modHVX.h"

#include <QCloseEvent>
#include <QLabel>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

namespace zrm3kanal {

namespace {
const QString kModul = QStringLiteral("frmRoutenPlanung");
// Shared by the menu's rectangle, the button widths and the initial window width, so that they
// stay in step.
constexpr int kMenuBreite = 148;
}  // namespace

// Pure arithmetic without widgets. For 1000 x 600 and buttons of 35 the menu starts at x 852, back
// at y 560, optimise at 525, and the grid is 832 x 500 at 5, 90, which leaves 15 pixels to the
// menu. The max calls keep the grid from getting a negative size in a tiny window.
PlanungLayout PlanungLayout::fuer(int w, int h, int knopfHoehe)
{
    PlanungLayout l;
    l.menu = QRect(w - kMenuBreite, 0, kMenuBreite, h);
    l.backTop = h - knopfHoehe - 5;
    l.optimierenTop = l.backTop - knopfHoehe;
    l.grid = QRect(5, 90, std::max(0, w - 168), std::max(0, h - 100));
    return l;
}

// Creates the widgets and connects them; button captions, grid columns and points follow in Init,
// which can run repeatedly on the same window.
frmRoutenPlanung::frmRoutenPlanung(clsZRM3Cfg* cfg, QWidget* parent) : QDialog(parent), cfg_(cfg)
{
    setObjectName(QStringLiteral("frmRoutenPlanung"));
    setModal(true);
    grdRoute = new helmui::FlexGrid(this);
    grdRoute->setObjectName(QStringLiteral("grdRoute"));
    fpStartDateTime = new helmui::DateTimeField(helmui::DateTimeFieldRules(helmui::DateTimeFieldRules::Kind::DateAndTime), this);
    fpStartDateTime->setObjectName(QStringLiteral("fpStartDateTime"));
    fpStartDateTime->setGeometry(250, 10, 230, 28);
    fpMarschGeschw = new helmui::NumberField(helmui::NumberFieldRules(0.1, 100.0, 1), this);
    fpMarschGeschw->setObjectName(QStringLiteral("fpMarschGeschw"));
    fpMarschGeschw->setGeometry(250, 48, 80, 28);
    auto titel = [&](int i, int x, int y, int w) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblTitel(%1)").arg(i));
        l->setGeometry(x, y, w, 28);
        return l;
    };
    QLabel* lbl0 = titel(0, 5, 10, 240);
    QLabel* lbl1 = titel(1, 5, 48, 240);
    QLabel* lbl2 = titel(2, 336, 48, 60);
    pbMenu = new QWidget(this);
    pbMenu->setObjectName(QStringLiteral("pbMenu"));
    // The buttons are children of pbMenu, so their positions count from the menu's corner and need
    // no change when the menu moves with the window's right edge.
    auto knopf = [&](const char* name) {
        auto* b = new helmui::fpBtn(pbMenu);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    fpKanalInfo = knopf("fpKanalInfo");
    fpKarte = knopf("fpKarte");
    fpDelete = knopf("fpDelete");
    fpMove = knopf("fpMove");
    fpDeleteAll = knopf("fpDeleteAll");
    fpLoad = knopf("fpLoad");
    fpSave = knopf("fpSave");
    fpOptimieren = knopf("fpOptimieren");
    fpBack = knopf("fpBack");
    fpBlnTT = new helmui::fpBln(this);
    fpBlnTT->SetBackColor(helmui::RGB(255, 255, 0));

    // Without a primary screen 1024 x 768 is assumed. The window leaves a strip of the menu's
    // width free: 1920 pixels give 1772, and very narrow screens still get 650.
    const QRect s = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                     : QRect(0, 0, 1024, 768);
    setGeometry(1, 1, std::max(650, s.width() - kMenuBreite), 600);
    fpBlnTT->ApplyToolTipSetting(cfg ? cfg->blnToolTip : false);

    lbl0->setText(t(871, "Startzeit"));
    lbl1->setText(t(868, "Marschgeschwindigkeit"));
    lbl2->setText(QStringLiteral("km/h"));
    setWindowTitle(t(880, "Routen-Planung"));

    connect(fpKanalInfo, &helmui::fpBtn::Click, this, &frmRoutenPlanung::KanalInfo);
    connect(fpKarte, &helmui::fpBtn::Click, this, &frmRoutenPlanung::Karte);
    connect(fpDelete, &helmui::fpBtn::Click, this, &frmRoutenPlanung::Loeschen);
    // One button with two cells serves both directions, so the clicked cell has to be passed on: 0
    // is up, 1 is down.
    connect(fpMove, &helmui::fpBtn::Click, this, [this] { Verschieben(fpMove->CellClicked()); });
    connect(fpDeleteAll, &helmui::fpBtn::Click, this, &frmRoutenPlanung::AllesLoeschen);
    connect(fpLoad, &helmui::fpBtn::Click, this, &frmRoutenPlanung::Laden);
    connect(fpSave, &helmui::fpBtn::Click, this, &frmRoutenPlanung::Speichern);
    connect(fpOptimieren, &helmui::fpBtn::Click, this, &frmRoutenPlanung::Optimieren);
    connect(fpBack, &helmui::fpBtn::Click, this, &frmRoutenPlanung::Zurueck);
    // Esc is the window's own back button.
    new helmui::EscBeimLoslassen(this, [this] { Zurueck(); });
}

frmRoutenPlanung::~frmRoutenPlanung() = default;

QString frmRoutenPlanung::t(qint32 nr, const char* deutsch) const
{
    return KanalText(cfg_, kModul, nr, QString::fromUtf8(deutsch));
}

// Counts route points without the title row. Use this rather than the size of liste_, which holds
// one placeholder entry when the route is empty.
int frmRoutenPlanung::punktZeilen() const
{
    return grdRoute->Rows() - grdRoute->FixedRows();
}

// Drops all rows and adds the title as row 0. As there is exactly one fixed row, a point's row
// index is also its number in the route.
void frmRoutenPlanung::gridEinrichten()
{
    helmui::FlexGrid* g = grdRoute;
    g->SetRows(0);
    g->SetCols(8);
    g->SetFixedRows(1);
    g->SetFixedCols(1);
    g->SetAuswahl(helmui::FlexGrid::Auswahl::Zeile);
    QFont f = g->font();
    f.setPointSize(12);
    g->setFont(f);
    g->AddItem(t(829, "Nr.") + QLatin1Char('\t') + t(816, "amtl.") + QStringLiteral("\nkm\t") + t(821, "Breite")
               + QLatin1Char('\t') + t(820, "Länge") + QLatin1Char('\t') + t(848, "Gewässer") + QLatin1Char('\t')
               + t(811, "Typ") + QLatin1Char('\t') + t(815, "Bezeichnung") + QStringLiteral(" / ")
               + t(828, "Abzweig nach"));
    for (int c = 0; c < 8; ++c)
        g->SetCellAlignment(0, c, Qt::AlignLeft | Qt::AlignTop);
    g->SetCellAlignment(0, 1, Qt::AlignHCenter | Qt::AlignTop);
    g->SetColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // Column 7 carries the canal's ID for each point and is kept from view; the autosizing
    // therefore stops at column 6.
    g->SetColHidden(7, true);
    g->setRowHeight(0, 40);
    // Every title whole, the last one too, also while the list is empty.
    g->AutoSize(0, 6);
}

// Also called by Laden to replace the route in the open window, so everything here has to be
// repeatable. blnNeuZeichnen decides whether the component is told about the points taken over.
void frmRoutenPlanung::Init(std::vector<qint32>& alngPunkteIDInit, clsZRM3Kanal& oKanal, bool blnNeuZeichnen)
{
    modHVX::ShowHourglass();
    // Just the address is kept: the component must outlive every later use of this window.
    kanal_ = &oKanal;
    QFont f = font();
    f.setPointSize(10);
    setFont(f);
    // The menu column: one cell each, the move button two cells side by side.
    const int breite = kMenuBreite;
    const std::pair<helmui::fpBtn*, int> tops[] = {{fpKanalInfo, 0}, {fpKarte, 35},    {fpDelete, 70}, {fpMove, 105},
                                                   {fpDeleteAll, 175}, {fpLoad, 245}, {fpSave, 280}};
    for (auto [b, top] : tops)
        b->setGeometry(0, top, breite, 35);
    fpOptimieren->resize(breite, 35);
    fpBack->resize(breite, 35);
    // The two cells have to exist before belege addresses cells 0 and 1 of the move button below.
    modZRMConst::SetupButtonCellGrid(*fpMove, 2, 1, cfg_ ? cfg_->AppTyp() : 2);
    KanalFormat(cfg_, this);
    const helmui::OleColor fore = cfg_ ? ZRM3Cfg::ButtonForeColor(*cfg_) : helmui::RGB(0, 0, 0);
    // The cell is selected first because the setters after it apply to the selected cell; -1
    // stands for the button as a whole. A null text leaves the caption alone, which the
    // picture-only buttons use.
    const auto belege = [&](helmui::fpBtn* b, int zelle, qint16 bild, const QString& text, const QString& tip) {
        b->SetCellIndex(zelle);
        b->SetPicture(KanalBild(cfg_, bild));
        if (!text.isNull())
            b->SetText(text);
        b->SetCellTag(tip);
        b->SetForeColor(fore);
    };
    belege(fpKanalInfo, -1, 540, t(884, "K I S"), t(881, "anzusteuernde Routenposition aus dem Kanal Info System holen"));
    belege(fpKarte, -1, 540, t(886, "KARTE"), t(882, "anzusteuernde Routenposition aus der Karte holen"));
    belege(fpDelete, -1, 540, t(885, "LÖSCHEN"), t(900, "Routenpunkt löschen"));
    belege(fpMove, 0, 573, QString(), t(902, "Routenpunkt nach oben verschieben"));
    belege(fpMove, 1, 600, QString(), t(903, "Routenpunkt nach unten verschieben"));
    belege(fpDeleteAll, -1, 540, t(888, "ALLES LÖSCHEN"), t(901, "Route vollständig löschen"));
    belege(fpLoad, -1, 540, t(918, "LADEN"), t(943, "gespeicherte Route laden"));
    belege(fpSave, -1, 540, t(919, "SPEICHERN"), t(944, "Route speichern"));
    belege(fpOptimieren, -1, 540, t(887, "OPTIMIEREN"), t(883, "Berechnung der optimalen Route"));
    belege(fpBack, -1, 609, QString(), EntferneAmpersand(t(401, "&Zurück")));
    // Days numbered from Sunday: text 1455 "So", then 1449-1454 "Mo" to "Sa".
    static const char* tage[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    for (int d = 1; d <= 7; ++d)
        fpStartDateTime->rules().setShortDayName(d, t(d == 1 ? 1455 : 1447 + d, tage[d - 1]));
    fpStartDateTime->setPattern(QStringLiteral("ddd dd.mm.yyyy hh:nn"));
    // Must come before the points are inserted, since it empties the grid.
    gridEinrichten();

    // The current time and the configured speed are the defaults; once the component has a start
    // time set, for instance after a trip to the map, its own values win.
    QDateTime start = QDateTime::currentDateTime();
    double v = cfg_ ? cfg_->dblMarschV : 0.0;
    if (kanal_->IsStartZeitSet()) {
        start = kanal_->StartZeit();
        v = kanal_->MarschV();
    }
    // Cuts the seconds: 14:37:52 becomes 14:37:00.
    start.setTime(QTime(start.time().hour(), start.time().minute()));
    fpStartDateTime->setDateTime(start);
    // The field takes 0.1 to 100 km/h; a speed outside shows the configured one.
    if (!(v >= 0.1 && v <= 100.0) && cfg_ && cfg_->dblMarschV >= 0.1 && cfg_->dblMarschV <= 100.0)
        v = cfg_->dblMarschV;
    fpMarschGeschw->setValue(v);

    // A single 0 is the mark for "no route"; the load and save window tests for exactly this form.
    punkte_ = {0};
    // {0} and an empty list count as no route. In a longer list such as {12, 0, 15} the 0 gets no
    // grid row but keeps its place in punkte_.
    if (alngPunkteIDInit.size() > 1 || (!alngPunkteIDInit.empty() && alngPunkteIDInit.front() > 0)) {
        punkte_.assign(alngPunkteIDInit.size(), 0);
        for (std::size_t i = 0; i < alngPunkteIDInit.size(); ++i) {
            if (alngPunkteIDInit[i] > 0) {
                punkte_[i] = alngPunkteIDInit[i];
                PunktEinfuegen(alngPunkteIDInit[i], punktZeilen() + 1);
            }
        }
        RouteGeaendert(blnNeuZeichnen);
    } else {
        // No points: liste_ is reset without reporting a change to the component.
        RouteAusListe();
    }
    knoepfeFreigeben();
    layout();
    modHVX::HideHourglass();
}

// A route needs a start and a destination, so optimising and saving are offered from two points
// on. Both handlers check the count again themselves.
void frmRoutenPlanung::knoepfeFreigeben()
{
    const bool zwei = punktZeilen() >= 2;
    fpOptimieren->SetCellIndex(-1);
    fpOptimieren->SetEnabled(zwei);
    fpSave->SetCellIndex(-1);
    fpSave->SetEnabled(zwei);
}

void frmRoutenPlanung::ZeigeModal()
{
    exec();
}

// Reads the point from the canal database and inserts it at grid row zeile. Returns false with the
// grid untouched when there is no component or the point can't be read. liste_ is not updated
// here; the caller has to follow up with RouteGeaendert.
bool frmRoutenPlanung::PunktEinfuegen(qint32 lngPunkteID, int zeile)
{
    RoutenpunktZeile z;
    if (!kanal_ || !LiesRoutenpunkt(kanal_->conKanalDatabase(), lngPunkteID, z))
        return false;
    helmui::FlexGrid* g = grdRoute;
    const int r = g->AddItem(QString::number(zeile) + QLatin1Char('\t') + z.kmText + QLatin1Char('\t') + z.breite
                                 + QLatin1Char('\t') + z.laenge + QLatin1Char('\t') + z.kanalBez + QLatin1Char('\t')
                                 + z.typenBez + QLatin1Char('\t') + z.bezeichnung + QLatin1Char('\t') + z.kanalID,
                             zeile);
    // The ID and the unformatted coordinates travel with the row, so RouteAusListe can read them
    // back without parsing display text, and they stay with the point when it is moved.
    g->SetRowData(r, lngPunkteID);
    g->SetCellFontBold(r, 1, z.kmFett);
    g->SetCellData(r, 2, z.dblBg);
    g->SetCellData(r, 3, z.dblLg);
    // Selecting the new row makes the next point picked from the canal information land behind it.
    g->SetRow(r);
    g->AutoSize(0, 6);
    return true;
}

// Works from the grid to the list: liste_ is rebuilt in row order and column 0 renumbered, which
// closes the gaps left by inserting, moving or deleting.
void frmRoutenPlanung::RouteAusListe()
{
    liste_.clear();
    for (int r = grdRoute->FixedRows(); r < grdRoute->Rows(); ++r) {
        typRoute e;
        e.lngPunkteID = grdRoute->RowData(r).toInt();
        e.dblBg = grdRoute->CellData(r, 2).toDouble();
        e.dblLg = grdRoute->CellData(r, 3).toDouble();
        liste_.push_back(e);
        grdRoute->SetTextMatrix(r, 0, QString::number(r));
    }
    // Receivers of the list get at least one entry; a default one stands for the empty route.
    if (liste_.empty())
        liste_.push_back(typRoute{});
}

// The one place where an edited grid becomes the current route. liste_ is brought up to date
// first, so the component receives the new order.
void frmRoutenPlanung::RouteGeaendert(bool melden)
{
    modHVX::ShowHourglass();
    RouteAusListe();
    if (melden && kanal_)
        kanal_->EventRouteChange(liste_);
    modHVX::HideHourglass();
}

// Takes over what was typed but not yet confirmed in the fields, and shows the reason if a value
// is refused. On false the caller must stop before reading start time or speed.
bool frmRoutenPlanung::FelderUebernommen()
{
    return helmui::TakeTypedFields(this, [this](const QString& grund) {
        KanalDialoge::Warnung(this, cfg_ ? cfg_->ApplTitle() : QString(), grund);
    });
}

// Rebuilds the time from whole seconds, which drops milliseconds: 14:30 is midnight plus 52200
// seconds.
QDateTime frmRoutenPlanung::Startzeit() const
{
    const QDateTime t = fpStartDateTime->dateTime();
    return QDateTime(t.date(), QTime(0, 0)).addSecs(t.time().hour() * 3600 + t.time().minute() * 60 + t.time().second());
}

void frmRoutenPlanung::KanalInfo()
{
    modHVX::ShowHourglass();
    // The window is locked while the canal information is open, so the route can't change before
    // the chosen point is inserted.
    setEnabled(false);
    qint32 id = -1;
    if (kanal_)
        kanal_->KanalinfoRoutenPlanung(id);
    // -1 stays in place when no point was chosen; the route is then left as it is and no change is
    // reported.
    if (id != -1) {
        // The point goes behind the selected row: with row 3 selected it becomes row 4. Without a
        // selected point it becomes row 1, directly under the title.
        const int r = grdRoute->Row();
        const int nach = (r >= grdRoute->FixedRows() ? r : 0) + 1;
        PunktEinfuegen(id, nach);
        RouteGeaendert(true);
        knoepfeFreigeben();
    }
    modHVX::HideHourglass();
    setEnabled(true);
}

void frmRoutenPlanung::Karte()
{
    if (!kanal_)
        return;
    if (!FelderUebernommen())
        return;
    // Storing start and speed with the flag set lets a later Init show the user's entries again
    // instead of the defaults.
    kanal_->setIsStartZeitSet(true);
    kanal_->setStartZeit(Startzeit());
    kanal_->setMarschV(fpMarschGeschw->value());
    // Passes the selected point's number, or 0 when no point is selected.
    const int r = grdRoute->Row();
    kanal_->EventRoutenPktKarte(r >= grdRoute->FixedRows() ? r : 0);
    hide();
}

void frmRoutenPlanung::Loeschen()
{
    if (punktZeilen() <= 0)
        return;
    // The title row can be the current row and must not be removed.
    const int r = grdRoute->Row();
    if (r < grdRoute->FixedRows())
        return;
    grdRoute->RemoveItem(r);
    RouteGeaendert(true);
}

// Swaps the selected point with its neighbour. With four points, row 1 can't go up and row 4 can't
// go down; these cases return early, so no change is reported.
void frmRoutenPlanung::Verschieben(int zelle)
{
    const int r = grdRoute->Row();
    const int erste = grdRoute->FixedRows(), letzte = grdRoute->Rows() - 1;
    if (r < erste)
        return;
    if (zelle == 1) {
        if (r >= letzte)
            return;
        grdRoute->MoveRow(r, r + 1);
    } else if (zelle == 0) {
        if (r <= erste)
            return;
        grdRoute->MoveRow(r, r - 1);
    }
    RouteGeaendert(true);
}

void frmRoutenPlanung::AllesLoeschen()
{
    // Shrinking to the fixed rows keeps the title. The component hears of the emptied route first
    // and of the deletion as such afterwards; then the fields return to the current minute and the
    // configured speed.
    grdRoute->SetRows(grdRoute->FixedRows());
    RouteGeaendert(true);
    if (kanal_)
        kanal_->EventDeleteAll();
    QDateTime jetzt = QDateTime::currentDateTime();
    jetzt.setTime(QTime(jetzt.time().hour(), jetzt.time().minute()));
    fpStartDateTime->setDateTime(jetzt);
    fpMarschGeschw->setValue(cfg_ ? cfg_->dblMarschV : 0.0);
}

// speicher_, when set, supplies the window in place of the default one; a null result ends the
// action.
void frmRoutenPlanung::Laden()
{
    if (!kanal_)
        return;
    std::unique_ptr<frmRouteGeplantLoadSave> w = speicher_ ? speicher_() : std::make_unique<frmRouteGeplantLoadSave>(cfg_, this);
    if (!w)
        return;
    if (w->Init(*kanal_, punkte_, true, {}, 0.0)) {
        // A supplied window that is already visible is not run modally a second time.
        if (w->isHidden())
            w->exec();
        std::vector<qint32> ids;
        // Without a loaded route the present one stays. Otherwise Init rebuilds the whole window
        // from the IDs and reports the route to the component.
        if (w->RouteLoad(ids))
            Init(ids, *kanal_, true);
    }
}

void frmRoutenPlanung::Speichern()
{
    if (!kanal_ || punktZeilen() < 2)
        return;
    if (!FelderUebernommen())
        return;
    std::unique_ptr<frmRouteGeplantLoadSave> w = speicher_ ? speicher_() : std::make_unique<frmRouteGeplantLoadSave>(cfg_, this);
    if (!w)
        return;
    const QDateTime start = Startzeit();
    // punkte_ doesn't follow each edit, so it is filled from liste_ just before saving. The check
    // for two points above rules out the placeholder entry.
    punkte_.clear();
    for (const typRoute& r : liste_)
        punkte_.push_back(r.lngPunkteID);
    if (w->Init(*kanal_, punkte_, false, start, fpMarschGeschw->value()) && w->isHidden())
        w->exec();
}

void frmRoutenPlanung::Optimieren()
{
    if (!kanal_ || punktZeilen() < 2)
        return;
    if (!FelderUebernommen())
        return;
    const QDateTime start = Startzeit();
    // This is a notice to the component; the optimisation goes ahead regardless.
    if (cfg_ && !cfg_->blnParamGesetzt)
        kanal_->EventParamNichtGesetzt();
    const double v = fpMarschGeschw->value();
    kanal_->setIsStartZeitSet(true);
    kanal_->setStartZeit(start);
    kanal_->setMarschV(v);
    // The speed used also becomes the configured one, and so the default for the next Init and for
    // AllesLoeschen.
    if (cfg_)
        cfg_->dblMarschV = v;
    // The component drops this window inside the call.
    const std::vector<typRoute> liste = liste_;
    // Nothing may follow this call, as the window may be gone when it returns. For the same reason
    // a local copy of the list is passed rather than the member.
    kanal_->EventStartOptimierer(liste);
}

// The component is told while its start time still counts as set. Clearing the flag afterwards
// makes the next Init begin with the current time and the configured speed.
void frmRoutenPlanung::Zurueck()
{
    if (kanal_) {
        kanal_->EventRoutenPlanungClose();
        kanal_->setIsStartZeitSet(false);
    }
    hide();
}

// Zurueck has already hidden the window and informed the component, so the event is ignored and
// the default closing doesn't run on top.
void frmRoutenPlanung::closeEvent(QCloseEvent* event)
{
    Zurueck();
    event->ignore();
}

void frmRoutenPlanung::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A false result from the minimum size check of 650 x 450 skips the layout for this event.
    if (!modHVX::FormMindestgroesse(this, 650, 450))
        return;
    layout();
}

// Needs the final height of fpBack, which is why Init resizes the buttons before calling it. Both
// moves use x 0 because they are relative to pbMenu.
void frmRoutenPlanung::layout()
{
    const PlanungLayout l = PlanungLayout::fuer(width(), height(), fpBack->height());
    pbMenu->setGeometry(l.menu);
    fpBack->move(0, l.backTop);
    fpOptimieren->move(0, l.optimierenTop);
    grdRoute->setGeometry(l.grid);
}

}  // namespace zrm3kanal
