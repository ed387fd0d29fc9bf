// The layout of the inland information window: the resize rules at three screen sizes, the menu
// rows, the minimum size and the minimised window; and pictures of the window on the demo
// inland database.
#include "KanalFixture.h"
#include "KanalinfoFixture.h"

#include "tools/demokanal/lib/DemoKanal.h"
#include "testing/TestSupport.h"

#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace zrm3kanal;

TEST(KanalinfoLayout, ResizeRulesAtThreeSizes)
{
    for (QSize s : {QSize(1920, 1200), QSize(1280, 1024), QSize(580, 450)}) {
        SCOPED_TRACE(s.width());
        KanalinfoMasse m;
        m.W = s.width();
        m.H = s.height();
        const KanalinfoGeometrie g = KanalinfoAnordnen(m);
        // The frames 5 px off the left, top and bottom edges and 15 px before the menu column.
        const QRect fra = g["fraKanal"];
        EXPECT_EQ(fra, QRect(5, 5, m.W - 168, m.H - 10));
        for (const char* n : {"fraPunkte", "fraRoute", "fraSuche"})
            EXPECT_EQ(g[n], fra);
        EXPECT_EQ(g["pbMenu"], QRect(m.W - 148, 0, 148, m.H));
        EXPECT_EQ(fra.left() + fra.width() + 15, g["pbMenu"].left());
        // Grids and text boxes 5 px inside the frame's sides; the objects grid 55 px above its
        // bottom, with the back button and the quick info below it.
        for (const char* n : {"grdPunkte", "grdKanal", "grdRoute", "grdErgebniss", "txtName"}) {
            EXPECT_EQ(g[n].left(), 5) << n;
            EXPECT_EQ(g[n].width(), fra.width() - 10) << n;
        }
        EXPECT_EQ(g["grdPunkte"].top() + g["grdPunkte"].height(), fra.height() - 55);
        EXPECT_EQ(g["pbVorheriger"].top(), fra.height() - 50);
        EXPECT_EQ(g["lblQuickInfo"].left(), 135);
        EXPECT_EQ(g["lblQuickInfo"].left() + g["lblQuickInfo"].width(), g["grdPunkte"].width() - 5);
        for (const char* n : {"grdKanal", "grdRoute", "grdErgebniss"})
            EXPECT_EQ(g[n].top() + g[n].height(), fra.height() - 10) << n;
        // Buttons 5 px inside the right edge; the exits at the bottom of the menu column.
        EXPECT_EQ(g["pbReport"].left() + g["pbReport"].width(), fra.width() - 5);
        EXPECT_EQ(g["pbUmkreisSuche"].left() + g["pbUmkreisSuche"].width(), fra.width() - 5);
        EXPECT_EQ(g["fpBack"].top(), m.H - 40);
        EXPECT_EQ(g["fpRefBack"].top(), m.H - 75);
        // The search panel: 500 x 250, centred on the result grid.
        const QRect e = g["grdErgebniss"], p = g["picSuche"];
        EXPECT_EQ(p.size(), QSize(500, 250));
        EXPECT_LE(std::abs((p.left() - e.left()) - (e.left() + e.width() - p.left() - p.width())), 1);
        EXPECT_LE(std::abs((p.top() - e.top()) - (e.top() + e.height() - p.top() - p.height())), 1);
        EXPECT_EQ(g["picSucheAnimation"], QRect(2, 2, 242, 242));
        EXPECT_EQ(g["pbInfo"].width(), fra.width() - 10);
        EXPECT_EQ(g["txtKanalName"].height(), 35);
    }
    // The exact places at 1280 x 1024 on the first pass (the name box still 32 px high).
    KanalinfoMasse m;
    m.W = 1280;
    m.H = 1024;
    const KanalinfoGeometrie g = KanalinfoAnordnen(m);
    EXPECT_EQ(g["grdPunkte"], QRect(5, 120, 1102, 839));
    EXPECT_EQ(g["grdKanal"], QRect(5, 57, 1102, 947));
    EXPECT_EQ(g["grdRoute"], QRect(5, 66, 1102, 938));
    EXPECT_EQ(g["fraOpt"], QRect(5, 12, 938, 57));
    EXPECT_EQ(g["pbUmkreisSuche"].top(), 27);
    EXPECT_EQ(g["optSuche(0)"].left(), 5);
    EXPECT_EQ(g["optSuche(1)"].left(), 368);
    EXPECT_EQ(g["optSuche(2)"].left(), 731);
    EXPECT_EQ(g["cmbUmkreis"], QRect(136, 20, 80, 24));
    EXPECT_EQ(g["picSuche"], QRect(306, 435, 500, 250));
    EXPECT_EQ(g["pbUmkreisSucheBreak"], QRect(305, 205, 144, 35));
    EXPECT_EQ(g["lblZeit"].top(), 165);
    EXPECT_EQ(g["lblGefunden"].left(), 430);
    m.txtKanalNameHoehe = 35;
    EXPECT_EQ(KanalinfoAnordnen(m)["grdKanal"].top(), 60) << "from the second pass on";
}

TEST(KanalinfoLayout, MenuRows)
{
    const KanalinfoGeometrie g = KanalinfoMenue(144);
    const std::pair<const char*, int> tops[] = {{"fpKanal", 0},     {"fpPunkte", 35},   {"fpRoute", 70},
                                                {"fpSuche", 105},   {"fpDetails", 175}, {"txtInfo", 298},
                                                {"fpQuickInfo", 298}, {"picNB", 368},   {"txtNB", 370},
                                                {"picSR", 396},     {"txtSR", 396},     {"fpRoutenInfo", 431},
                                                {"fpDrucken", 466}};
    for (const auto& [name, top] : tops)
        EXPECT_EQ(g[name].top(), top) << name;
    EXPECT_EQ(g["fpKanal"], QRect(0, 0, 144, 35));
    EXPECT_EQ(g["txtInfo"], QRect(3, 298, 138, 70));
    EXPECT_EQ(g["txtNB"].left(), 30);
    EXPECT_EQ(g["txtSR"].width(), 139);
}

namespace {
class KanalinfoFensterTest : public KanalinfoFixture {};
}  // namespace

TEST_F(KanalinfoFensterTest, MinimumSizeMinimisedAndPrinter)
{
    start({});
    f->setWindowState(Qt::WindowNoState);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    f->resize(1280, 1024);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->fraKanal->geometry(), QRect(5, 5, 1112, 1014));
    EXPECT_EQ(f->pbMenu->geometry(), QRect(1132, 0, 148, 1024));
    // Below the minimum the window is enlarged first.
    f->resize(500, 400);
    QCoreApplication::processEvents();
    EXPECT_GE(f->width(), 580);
    EXPECT_GE(f->height(), 450);
    EXPECT_EQ(f->fraKanal->width(), f->width() - 168);
    // A minimised window is not laid out.
    const int vorher = f->layoutDurchlaeufe;
    f->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(f->Form_Resize());
    EXPECT_EQ(f->layoutDurchlaeufe, vorher);
    // The printer button follows the printer count; the tool tips the setting.
    EXPECT_TRUE(f->fpDrucken->ButtonEnabled());
    drucker = 0;
    cfg.blnToolTip = false;
    neuesFenster();
    start({});
    f->fpDrucken->SetCellIndex(0);
    EXPECT_FALSE(f->fpDrucken->Enabled());
    EXPECT_EQ(f->fpBlnTT->AutoScan(), 0);
    cfg.blnToolTip = true;
    neuesFenster();
    EXPECT_NE(f->fpBlnTT->AutoScan(), 0);
    EXPECT_EQ(f->windowTitle(), "Kanal Info System");
}

// Pictures of the window on the demo inland database at 1280 x 1024 (the timetable also at
// 1024 x 768 and 1920 x 1200, the objects view at 580 x 450), written into the folder HELM_SHOTS names (none without it).
TEST(KanalinfoBilder, DemoDatabase)
{
    DemoKanalUmgebung demo;
    ASSERT_TRUE(demo.erzeugt);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    clsZRM3Cfg& cfg = demo.cfg;
    clsZRM3Kanal kanal;
    ASSERT_TRUE(kanal.Init(cfg, nullptr, nullptr));
    const auto punkt = [&](const QString& wo) {
        modHVX::RecordsetPtr rs;
        EXPECT_TRUE(modHVX::ADO_Open_RecordsetExt(kanal.conKanalDatabase(), rs,
                                                  QStringLiteral("SELECT p.PunkteID FROM Punkte p LEFT JOIN Punkte q"
                                                                 " ON q.PunkteID = p.PunkteID_Nach WHERE %1").arg(wo), true));
        return rs && !rs->Eof() ? rs->Value(0).toInt() : -1;
    };
    // The detailed demo route: the Elbe off Brunsbüttel to Rendsburg harbour.
    const std::vector<qint32> von = {punkt("p.KanalID = 4 AND p.TypenID = 'X'"), punkt("p.KanalID = 2 AND q.KanalID = 4"),
                                     punkt("p.KanalID = 1 AND q.KanalID = 2 AND p.Strecke > 0.1"),
                                     punkt("p.KanalID = 8 AND q.KanalID = 1")};
    const std::vector<qint32> nach = {punkt("p.KanalID = 4 AND q.KanalID = 2"),
                                      punkt("p.KanalID = 2 AND q.KanalID = 1 AND p.Strecke > 0.1"),
                                      punkt("p.KanalID = 1 AND q.KanalID = 8"),
                                      punkt("p.PunkteID = (SELECT PunkteID FROM Haefen WHERE Bezeichnung = 'Stadthafen Rendsburg')")};
    kanal.setStartZeit(QDateTime(QDate(2026, 6, 3), QTime(4, 0)));
    ASSERT_TRUE(kanal.SetRouteOptimiert(von, nach, {}));
    std::vector<typRouteOptimiert> route = kanal.audtRouteOptimiert();
    // The boat on the canal near Rendsburg.
    modHVX::RecordsetPtr rs;
    ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(kanal.conKanalDatabase(), rs,
                                              "SELECT LGDez, BGDez FROM Punkte WHERE KanalID = 1 AND TypenID = 'B'"
                                              " ORDER BY Nummer LIMIT 1 OFFSET 3", true));
    ASSERT_FALSE(rs->Eof());
    const double bootLg = rs->Value(0).toDouble(), bootBg = rs->Value(1).toDouble();
    const auto bild = [&](bool gueltig, bool mitRoute, QSize groesse, const char* name, bool marken) {
        frmKanalinfo f;
        f.setWindowState(Qt::WindowNoState);
        f.resize(groesse);   // the size of the screen the window opens on
        f.Form_Resize();
        f.Init(kanal);
        bool r = true, planung = false, grob = false;
        QString auswahl = QStringLiteral("'A', 'T', 'H', 'S', 'L', 'B'");
        QDateTime zeit;
        f.Init_Position(gueltig, bootLg, bootBg, true, r, auswahl, planung, route, mitRoute, zeit, grob);
        if (marken) {
            f.udtAktuell.lngRoutenMarke = 0;
            f.FillGridPunkte(f.BuildSelection());
        }
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.Form_Resize();
        QCoreApplication::processEvents();
        // Every column of the timetable is in view: nothing lies beyond a sideways scroll.
        if (f.lngAnsicht == 2)
            EXPECT_EQ(f.grdRoute->horizontalScrollBar()->maximum(), 0) << name;
        const QImage img = f.grab().toImage();
        EXPECT_TRUE(helmtest::saveShot(img, QString::fromLatin1(name) + QStringLiteral(".png")));
        return f.lngAnsicht;
    };
    EXPECT_EQ(bild(false, false, {1280, 1024}, "Kanalinfo_Gewaesser", false), 0);
    EXPECT_EQ(bild(true, false, {1280, 1024}, "Kanalinfo_Objekte", true), 1);
    EXPECT_EQ(bild(true, true, {1280, 1024}, "Kanalinfo_Route", false), 2);
    EXPECT_EQ(bild(true, true, {1024, 768}, "Kanalinfo_Route_1024", false), 2);
    EXPECT_EQ(bild(true, true, {1920, 1200}, "Kanalinfo_Route_1920", false), 2);
    EXPECT_EQ(bild(true, false, {580, 450}, "Kanalinfo_Objekte_580", false), 1);
}
