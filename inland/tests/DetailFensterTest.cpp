// The detail windows on a fixture database: the frame's query (active records only, the lowest
// key of two), the panel's filling, units, the fuel station's choice of record and icons, the
// harbour's icons, layout and fuel button, the lock's operating-times button, the bridge's
// sizing and the error box titles.
#include "KanalFixture.h"

#include "inland/details/HafenLayout.h"
#include "inland/details/frmHaefen.h"
#include "inland/details/frmSchleusen.h"
#include "inland/details/frmSchleusenBZ.h"
#include "inland/details/frmTankstellen.h"
#include "inland/details/ucZRMKanInfo.h"
#include "support/controls/PictureBox.h"
#include "support/controls/ucZRMButton.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>

#include <memory>

using namespace zrm3kanal;

namespace {

// Checks the detail windows against a handful of records made for the purpose, where each blank,
// zero or inactive flag stands for one case. SetUp inserts the records and fills umgebung with the
// fixture's connection and two hooks, one collecting messages and one collecting the titles of
// windows that would open modally. The tests call Init with a PunkteID, or for the fuel station
// with a point and a key, then read the labels, the panel and the positions and send click
// signals. The harbour's icon row is also calculated apart from its window, by a table of values
// in twips.
class DetailFensterTest : public KanalFixture {
protected:
    void SetUp() override
    {
        KanalFixture::SetUp();
        // Numbers show in the user's (German) format.
        vorher = QLocale();
        // The default locale holds for the whole process, so TearDown puts the old one back, or
        // later tests would show commas in their numbers too.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        umgebung.con = con;
        umgebung.meldung = [this](const QString& t, const QString& m) { meldungen << t + ": " + m; };
        umgebung.zeigeModal = [this](QDialog& d) { gezeigt << d.objectName() + ": " + d.windowTitle(); letztes = &d; };
        // Lock 9 goes in before lock 7 for the same point, so taking the first record inserted
        // would give the wrong one. Lock 7 also has its blanks in all forms: NULL, an empty text
        // and texts of blanks only.
        exec("INSERT INTO Schleusen (SchleusenID, PunkteID, Aktiv, Bezeichnung, InfoText, Bild1, Bild2, Telefon1,"
             " Telefon2, UKWKanal, STypenID, AnzahlKammern, HubHoeheMax, Breite, Laenge, Durchgangszeit) VALUES"
             " (5, 1, 0, 'Inaktiv', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
             " (9, 2, 1, 'Zweite', 'x', NULL, NULL, '1', NULL, NULL, '2', 1, NULL, NULL, NULL, NULL),"
             " (7, 2, 1, 'Erste', '   ', '', 'b2.bmp', NULL, '  ', NULL, '1', 2, 0, 12.5, NULL, 0.5)");
        // One value, one NULL and one zero, which must show as "42 m", as nothing and as "0 h".
        exec("INSERT INTO Bruecken (BrueckenID, PunkteID, Aktiv, Bezeichnung, Kategorie, DurchfHoehe, DurchBreite,"
             " Durchgangszeit) VALUES (3, 3, 1, 'Hochbrücke', 'fest', 42, NULL, 0)");
        // Station 11 has both fuels but only blanks as its route, 12 has petrol and a route, 13 is
        // inactive and 14 has no fuel entered.
        exec("INSERT INTO Tankstellen (TankstellenID, PunkteID, Aktiv, Bezeichnung, Wegbeschreibung, Benzin, Diesel)"
             " VALUES (11, 4, 1, 'Tank am Punkt', '  ', 1, 1), (12, 5, 1, 'Tank per Schlüssel', 'Links, dann rechts.', 1, 0),"
             " (13, 6, 0, 'Tank inaktiv', NULL, 0, 1), (14, 7, 1, 'Tank ohne', NULL, NULL, NULL)");
        // Harbour 21 has a plan and an active station, 22 has neither, and 23 names the inactive
        // station 13. IH_WC is left NULL in the first to compare it with a plain 0.
        exec("INSERT INTO Haefen (HaefenID, PunkteID, Aktiv, Bezeichnung, Plan, TankstellenID, AS_wasser, AS_strom,"
             " IH_WC, IH_Dusche) VALUES (21, 8, 1, 'Hafen mit Plan', 'plan.bmp', 12, 1, 0, NULL, 1),"
             " (22, 9, 1, 'Hafen ohne', NULL, NULL, 0, 0, 0, 0), (23, 10, 1, 'Hafen Tank inaktiv', NULL, 13, 0, 0, 0, 0)");
    }
    void TearDown() override { QLocale::setDefault(vorher); }
    QLocale vorher;
    DetailUmgebung umgebung;
    QStringList meldungen, gezeigt;
    QDialog* letztes = nullptr;
};

TEST_F(DetailFensterTest, OnlyActiveRecordsAndTheLowestKeyOfTwo)
{
    frmSchleusen inaktiv(umgebung);
    // Point 1 has just the inactive lock, so there is nothing to show and Init refuses.
    EXPECT_FALSE(inaktiv.Init(1));
    // No wait cursor may be left over on the way out of a failed Init.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    frmSchleusen w(umgebung);
    ASSERT_TRUE(w.Init(2));
    EXPECT_EQ(w.lngObjektID(), 7);
    EXPECT_EQ(w.Panel()->Text_Bezeichnung(), "Erste");
    EXPECT_EQ(w.windowTitle(), "Schleusen");
    // Place and size without the frame, which counts for 10 px in width and 30 px in height.
    EXPECT_EQ(w.geometry(), QRect(40, 40, 750, 500));
    EXPECT_TRUE(meldungen.isEmpty());
}

// Point 2 leads to lock 7 with its different blanks, and each of them must hide its row.
// MaxHeight() is in twips, hence the division by 15 where the data block is compared with it.
TEST_F(DetailFensterTest, PanelHidesBlankRowsAndShowsOnlyTheSecondPicture)
{
    frmSchleusen w(umgebung);
    ASSERT_TRUE(w.Init(2));
    ucZRMKanInfo* p = w.Panel();
    EXPECT_FALSE(p->Visible_Bild1());
    EXPECT_TRUE(p->Visible_Bild2());
    EXPECT_FALSE(p->Visible_Button());
    EXPECT_EQ(p->Layout().teil[KanInfoLayout::Bild2].left, 0) << "the one button at the left edge";
    EXPECT_FALSE(p->Visible_InfoText());
    EXPECT_FALSE(p->Visible_Telefon1());
    EXPECT_FALSE(p->Visible_Telefon2());
    EXPECT_FALSE(p->Visible_UKWKanal());
    EXPECT_EQ(p->Caption_InfoText(), "Info");
    EXPECT_EQ(p->Caption_Telefon(), "Telefon");
    // Units: NULL stays empty, 0 shows with its unit; type and chambers bare.
    EXPECT_EQ(w.lblHubHoeheMax()->text(), "0 m");
    // The comma comes from the German locale set in SetUp.
    EXPECT_EQ(w.lblBreite()->text(), "12,5 m");
    EXPECT_EQ(w.lblLaenge()->text(), "");
    EXPECT_EQ(w.lblDurchgangszeit()->text(), "0,5 h");
    EXPECT_EQ(w.lblTyp()->text(), "1");
    EXPECT_EQ(w.lbAnzahlKammern()->text(), "2");
    // The data block touches the panel's content; the buttons share one line.
    EXPECT_EQ(w.fraDaten()->y(), 5 + p->MaxHeight() / 15);
    // The fields begin at a quarter of the data block's width, less one pixel.
    EXPECT_EQ(w.lblTyp()->x(), w.fraDaten()->width() / 4 - 1);
    EXPECT_EQ(w.pbBZ()->y(), w.pbBack()->y());
    EXPECT_EQ(w.pbBZ()->x(), 5);
    // The picture button opens the picture window with the object's name.
    emit p->Bild2Click();
    // The title is the name of the lock, not that of the table, which the lock window has in its
    // own title.
    EXPECT_EQ(gezeigt, QStringList{"frmBild: Erste"});
}

// The lock's key is 7 and its point is 2, so handing on the wrong number would be noticed.
TEST_F(DetailFensterTest, OperatingTimesButtonPassesTheLockId)
{
    // Gives the lock one weekday rule, so that the times window has a record to show.
    exec("INSERT INTO SBZ_Wochentage (SchleusenID, WTID, SaisonVon, SaisonBis, UhrzeitVon, UhrzeitBis, Betrieb)"
         " VALUES (7, 'Mo', '2000-01-01', '2000-12-31', '06:00:00', '22:00:00', 1)");
    frmSchleusen w(umgebung);
    ASSERT_TRUE(w.Init(2));
    // Stays at -1 if no window opens or one of another class.
    qint32 gesehen = -1;
    umgebung.zeigeModal = [&](QDialog& d) {
        if (auto* bz = qobject_cast<frmSchleusenBZ*>(&d))
            gesehen = bz->lngSchleusenID();
    };
    // Built after the hook was exchanged, so it has the new hook whether a window copies its
    // surroundings or refers to them.
    frmSchleusen w2(umgebung);
    ASSERT_TRUE(w2.Init(2));
    emit w2.pbBZ()->Click();
    EXPECT_EQ(gesehen, 7);
}

TEST_F(DetailFensterTest, BridgeUnitsAndSizing)
{
    frmBruecken w(umgebung);
    ASSERT_TRUE(w.Init(3));
    EXPECT_EQ(w.lblDurchfHoehe()->text(), "42 m");
    EXPECT_EQ(w.lblDurchBreite()->text(), "");
    EXPECT_EQ(w.lblDurchgangszeit()->text(), "0 h");
    EXPECT_EQ(w.lblKategorie()->text(), "fest");
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    w.show();
    // Smaller than the window allows. The minimum of 580 x 450 counts with the frame, which leaves
    // 570 x 420 for Qt's size.
    w.resize(400, 300);
    // The correction of the size may come with the events of the resize, so these are handled
    // before the size is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(570, 420)) << "grows back to 580 x 450 outside";
    w.resize(1200, 800);
    QCoreApplication::processEvents();
    // The panel keeps 5 px free on either side: 1200 - 10 = 1190.
    EXPECT_EQ(w.Panel()->width(), 1190);
    EXPECT_EQ(w.fraDaten()->width(), 1190);
    EXPECT_EQ(w.lblKategorie()->x(), 1190 / 4 - 1);
    // The long text field takes what is left. It begins at 1190 / 4 - 1 = 296 in whole numbers,
    // and with 5 px free at the right it is 1190 - 296 - 5 = 889 wide.
    EXPECT_EQ(w.lblKategorie()->width(), 1190 - (1190 / 4 - 1) - 5);
    EXPECT_EQ(w.lblDurchfHoehe()->width(), 97);
    // Button and window edge are 5 px apart at the right and 10 px at the bottom, which puts the
    // button at 1051, 755.
    EXPECT_EQ(w.pbBack()->geometry(), QRect(1200 - 144 - 5, 800 - 35 - 10, 144, 35));
    // How large a maximised window gets depends on the screen, so from here on the widths are
    // compared with each other and not with fixed numbers.
    w.showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Panel()->width(), w.width() - 10);
    EXPECT_EQ(w.lblKategorie()->x(), w.fraDaten()->width() / 4 - 1);
    EXPECT_EQ(w.lblDurchfHoehe()->width(), 97) << "the numeric boxes keep their width";
}

TEST_F(DetailFensterTest, FuelStationByPointKeyBothOrNeither)
{
    // In the third case point 4 would give station 11 and key 12 gives station 12, and the key
    // wins. With neither of them, or with an inactive station by either way, Init refuses. Station
    // 14 shows that missing fuels do not keep the window from opening: its picture number is 0.
    // The route button needs more than blanks, so station 11 has none.
    struct Fall {
        qint32 punkt, schluessel;
        bool ok;
        qint32 id;
        int bild;
        bool knopf;
    } const faelle[] = {{4, -1, true, 11, 221, false}, {-1, 12, true, 12, 219, true}, {4, 12, true, 12, 219, true},
                        {-1, -1, false, -1, 0, false}, {6, -1, false, -1, 0, false},  {-1, 13, false, 13, 0, false},
                        {7, -1, true, 14, 0, false}};
    for (const Fall& f : faelle) {
        frmTankstellen w(umgebung);
        // Init is given variables of the loop, as the table is constant.
        qint32 p = f.punkt, s = f.schluessel;
        EXPECT_EQ(w.Init(p, s), f.ok) << f.punkt << "/" << f.schluessel;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // The last three columns mean nothing for a refused station and are not compared.
        if (!f.ok)
            continue;
        EXPECT_EQ(w.lngTankstellenID(), f.id);
        EXPECT_EQ(w.Kraftstoffbild(), f.bild);
        EXPECT_EQ(w.Panel()->Visible_Button(), f.knopf);
        EXPECT_EQ(w.geometry(), QRect(40, 40, 750, 420)) << "at least 450 px high outside";
        if (f.knopf) {
            emit w.Panel()->ButtonClick();
            EXPECT_EQ(gezeigt.takeLast(), "frmInfoText: Tank per Schlüssel");
        }
    }
}

// The button's state and the expected results in twips: the space between icons, the widths of the
// three groups and the gap between the groups.
struct HafenFall {
    bool tank;
    int d, ih, in, as, g;
};

// gtest finds this by the type and prints a failed case readably instead of as raw bytes.
void PrintTo(const HafenFall& c, std::ostream* os) { *os << "tank " << c.tank << ", " << c.d << " " << c.ih << " " << c.in << " " << c.as << " " << c.g; }

// Calculates the harbour's icon row from plain numbers, so no window, database or icon file is
// needed.
class HafenLayoutTest : public ::testing::TestWithParam<HafenFall> {};

// The inputs are 760, 35 and 47 px at 15 twips each, and the row starts 75 twips, or 5 px, from
// the left.
TEST_P(HafenLayoutTest, SpacingAndGap)
{
    const HafenFall& f = GetParam();
    HafenLayout l;
    l.fensterBreite = 11400;
    l.iconBreite = 525;
    l.tankBreite = 705;
    l.tankSichtbar = f.tank;
    l.Berechne(75);
    EXPECT_EQ(l.d, f.d);
    // The widths work out as icons, the spaces between them and 210 at either end. Nine icons with
    // the button give 9 * 525 + 8 * 105 + 2 * 210 = 5985, three give 2205 and two give 1575.
    EXPECT_EQ(l.breiteIH, f.ih);
    EXPECT_EQ(l.breiteIN, f.in);
    EXPECT_EQ(l.breiteAS, f.as);
    EXPECT_EQ(l.g, f.g);
    EXPECT_EQ(l.leftIN, 75 + f.ih + f.g);
    EXPECT_EQ(l.leftAS, l.leftIN + f.in + f.g);
    // For the third icon with d = 105 this is 2 * 630 + 210 = 1470, counted from the left edge of
    // its group.
    EXPECT_EQ(l.IconLeft(2), 2 * (f.d + 525) + 210);
}

// Both rows fill the same 11100 twips. With the button it is 5985 + 2205 + 1575 + 3 * 210 + 705,
// the third gap standing before the button. Without it the room is shared out between icons and
// groups: 6553 + 2347 + 1646 + 2 * 277.
INSTANTIATE_TEST_SUITE_P(Knopf, HafenLayoutTest,
                         ::testing::Values(HafenFall{true, 105, 5985, 2205, 1575, 210},
                                           HafenFall{false, 176, 6553, 2347, 1646, 277}));

TEST_F(DetailFensterTest, HarbourIconsPlanAndFuelButton)
{
    frmHaefen w(umgebung);
    ASSERT_TRUE(w.Init(8));
    EXPECT_EQ(w.strPlan(), "plan.bmp");
    EXPECT_TRUE(w.Panel()->Visible_Button());
    EXPECT_EQ(w.Panel()->Caption_Button(), "Hafenplan");
    EXPECT_FALSE(w.pbTankstelle()->isHidden());
    // The space for a row with the button, the first row of the layout table. Without the button
    // the second harbour below gets 176.
    EXPECT_EQ(w.Reihe().d, 105);
    // Yes flags: the coloured picture, no line; no flags (and NULL): the pale one crossed grey.
    const auto grau = [](helmui::PictureBox* p) {
        // The middle of the picture is looked at because a line that crosses it from corner to
        // corner has to pass there, whatever the icon shows elsewhere.
        const QImage i = p->Picture().toImage();
        return i.pixelColor(i.width() / 2, i.height() / 2) == QColor(200, 200, 200);
    };
    EXPECT_FALSE(grau(w.picAS(0)));
    EXPECT_TRUE(grau(w.picAS(1)));
    EXPECT_TRUE(grau(w.picIH(0))) << "NULL counts as no";
    EXPECT_FALSE(grau(w.picIH(1)));
    // This flag is not named in the insert at all and still counts as no.
    EXPECT_TRUE(grau(w.picIN(2)));
    // Icons of missing services are crossed out but not hidden, so the nine keep their places.
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(w.picIH(i)->isHidden());
    EXPECT_EQ(w.picAS(0)->size(), QSize(35, 36));
    emit w.Panel()->ButtonClick();
    EXPECT_EQ(gezeigt.takeLast(), "frmBild: Hafen mit Plan");
    emit w.pbTankstelle()->Click();
    EXPECT_EQ(gezeigt.takeLast(), "frmTankstellen: Tankstellen");

    frmHaefen ohne(umgebung);
    ASSERT_TRUE(ohne.Init(9));
    EXPECT_FALSE(ohne.Panel()->Visible_Button());
    EXPECT_TRUE(ohne.pbTankstelle()->isHidden());
    EXPECT_EQ(ohne.Reihe().d, 176);

    frmHaefen inaktiv(umgebung);
    ASSERT_TRUE(inaktiv.Init(10));
    // The station exists but is inactive. The harbour itself opens all the same, and only the
    // click brings the message.
    emit inaktiv.pbTankstelle()->Click();
    EXPECT_EQ(meldungen, QStringList{"Häfen: Details nicht vorhanden."});
}

// Each window with a record source that lacks a field it reads: the error box with its title.
TEST_F(DetailFensterTest, ErrorBoxTitles)
{
    // The view goes before the tables are changed, as a view that names a missing table or column
    // can make later changes to the tables fail.
    exec("DROP VIEW V_ROUTE_DETAILLIERT");
    exec("DROP TABLE Schleusen");
    // Just the columns needed to find the record and name it. The query still succeeds, and the
    // error arises when the first field, InfoText, is read.
    exec("CREATE TABLE Schleusen (SchleusenID INTEGER, PunkteID INTEGER, Aktiv INTEGER, Bezeichnung TEXT)");
    exec("INSERT INTO Schleusen VALUES (1, 50, 1, 'ohne Felder')");
    // These tables keep their columns and get one bare record at point 50, so that one dropped
    // column each is the only thing missing.
    for (const char* t : {"Bruecken", "Tankstellen", "Haefen", "Liegestellen", "Wehre"}) {
        exec(QStringLiteral("DELETE FROM %1").arg(t));
        exec(QStringLiteral("INSERT INTO %1 (PunkteID, Aktiv, Bezeichnung) VALUES (50, 1, 'x')").arg(t));
    }
    // Each column dropped here is the one named in the expected message of its window.
    exec("ALTER TABLE Bruecken DROP COLUMN Kategorie");
    exec("ALTER TABLE Tankstellen DROP COLUMN Diesel");
    exec("ALTER TABLE Haefen DROP COLUMN IN_Post");
    exec("ALTER TABLE Liegestellen DROP COLUMN Sportboote");
    exec("ALTER TABLE Wehre DROP COLUMN Bild2");
    // Held through the common base class, so that windows of six classes fit in one list and go
    // through the same loop.
    std::vector<std::pair<std::unique_ptr<clsDetailFenster>, QString>> fenster;
    fenster.emplace_back(std::make_unique<frmSchleusen>(umgebung), "frmSchleusen.ShowDaten: 3265  Der Datensatz ist unvollständig: das Feld InfoText fehlt.");
    fenster.emplace_back(std::make_unique<frmBruecken>(umgebung), "frmBruecken.ShowDaten: 3265  Der Datensatz ist unvollständig: das Feld Kategorie fehlt.");
    fenster.emplace_back(std::make_unique<frmTankstellen>(umgebung), "frmTankstellen.ShowDaten: 3265  Der Datensatz ist unvollständig: das Feld Diesel fehlt.");
    fenster.emplace_back(std::make_unique<frmHaefen>(umgebung), "frmHaefen.ShowDaten: 3265  Der Datensatz ist unvollständig: das Feld IN_Post fehlt.");
    fenster.emplace_back(std::make_unique<frmLiegestellen>(umgebung), "frmLiefestellen.ShowDaten: 3265  Der Datensatz ist unvollständig: das Feld Sportboote fehlt.");
    fenster.emplace_back(std::make_unique<frmWehre>(umgebung), "frmWehre.ShowDaten: 3265  Der Datensatz ist unvollständig: das Feld Bild2 fehlt.");
    for (auto& [w, soll] : fenster) {
        // Emptied for each window, so the comparison also shows that a single message came and not
        // a second one after it.
        meldungen.clear();
        EXPECT_FALSE(w->Init(50)) << soll.toStdString();
        EXPECT_EQ(meldungen, QStringList{soll});
    }
}

}  // namespace
