// The printed route, printed into a PDF and read back in millimetres.
#include "KanalFixture.h"
#include "KanalinfoFixture.h"
#include "tools/demokanal/lib/DemoKanal.h"
#include "inland/planning/KanalFensterFabrik.h"
#include "testing/PdfPrint.h"

#include <QFile>

#include <gtest/gtest.h>

using helmtest::PdfWord;
using zrm3kanal::typRouteOptimiert;

namespace {
// The words of one page whose text is t.
std::vector<PdfWord> woerter(const std::vector<PdfWord>& w, const QString& t, int seite = 0)
{
    std::vector<PdfWord> r;
    for (const PdfWord& x : w)
        if (x.text == t && (seite == 0 || x.page == seite))
            r.push_back(x);
    return r;
}
int seiten(const std::vector<PdfWord>& w)
{
    int n = 0;
    for (const PdfWord& x : w)
        n = std::max(n, x.page);
    return n;
}
}  // namespace

class RoutenDruckTest : public KanalinfoFixture {
protected:
    void SetUp() override
    {
        KanalinfoFixture::SetUp();
        kanal.setFensterFabrik(std::make_shared<zrm3kanal::KanalFensterFabrik>(kanal));
        f->hinweis = [this](const QString& t, const QString& x) { hinweise << t + "|" + x; };
    }
    // A route of n coarse points: the first with a plain point and a lock after it, the others
    // plain and one after the other.
    void route(int n, bool schleuse = true, bool langerName = true, qint64 schleusenzeit = 61)
    {
        typRouteOptimiert d = rec(1, 5, 1, false), s = rec(1, 32, 2, false, 0.5);
        s.strTypID = "S";
        s.strBezeichnung = "Schleusenwerk";
        s.datZeitAn = QDateTime(QDate(2026, 6, 3), QTime(8, 1));
        s.datZeitAb = s.datZeitAn.addSecs(schleusenzeit);
        if (langerName)
            d.strKanal = "Ein sehr langer Verbindungskanal zwischen Nord und Sued";
        routeDaten = {rec(1, 1, 1, true), d};
        if (schleuse)
            routeDaten.push_back(s);
        for (int i = 2; i <= n; ++i)
            routeDaten.push_back(rec(i, 12, 1, true));
        Start st;
        st.route = st.mitRoute = true;
        start(st);
    }
    std::vector<PdfWord> drucke(bool erwartet = true)
    {
        const QString pdf = path(QStringLiteral("route%1.pdf").arg(++drucke_));
        helmtest::ScopedPdfPrinter drucker({pdf});
        EXPECT_EQ(f->PrintRoute(), erwartet);
        return helmtest::PdfWords(pdf);
    }
    QStringList hinweise;
    int drucke_ = 0;
};

TEST_F(RoutenDruckTest, TitlesRowsFooterAndLocksOnce)
{
    route(3);
    const auto w = drucke();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(hinweise, QStringList({"Drucken|Ausdruck beendet!"}));
    EXPECT_EQ(seiten(w), 2);   // the first sheet and one timetable page
    // The first sheet: the heading at 20 mm; no statistics without an optimised route.
    ASSERT_EQ(woerter(w, "Route", 1).size(), 1u);
    EXPECT_NEAR(woerter(w, "Route", 1)[0].y0, 20, 0.7);
    EXPECT_NEAR(woerter(w, "Route", 1)[0].x0, 10, 0.5);
    EXPECT_TRUE(woerter(w, "Statistik").empty());
    // The timetable: two-line titles at 20, the one-line ones 2.5 lower, the first row at 31.
    EXPECT_NEAR(woerter(w, "amtl.", 2)[0].y0, 20, 0.7);
    EXPECT_NEAR(woerter(w, "Nr.", 2)[0].y0, 22.5, 0.7);
    const auto eins = woerter(w, "1", 2);
    ASSERT_FALSE(eins.empty());
    EXPECT_NEAR(eins[0].y0, 31, 0.7);
    EXPECT_NEAR(eins[0].x0, 10, 0.5);
    // The footer centred between 10 and 285 at 196.
    const auto seite = woerter(w, "Seite", 2);
    ASSERT_EQ(seite.size(), 1u);
    EXPECT_NEAR(seite[0].y0, 196, 0.7);
    const PdfWord* nummer = nullptr;
    for (const PdfWord& x : eins)
        if (std::abs(x.y0 - seite[0].y0) < 0.5)
            nummer = &x;
    ASSERT_NE(nummer, nullptr);
    EXPECT_NEAR((seite[0].x0 + nummer->x1) / 2, 147.5, 1.0);
    // The lock of the unopened section once, from the route copy; no summary row.
    EXPECT_EQ(woerter(w, "Schleusenwerk").size(), 1u);
    EXPECT_TRUE(woerter(w, "B:").empty());
    EXPECT_EQ(woerter(w, "An:").size(), 1u);   // 61 s: arrival and departure
    // Opened: the rows come from the grid, the lock again only once, the long name on two lines.
    ASSERT_TRUE(f->grdRoute->SetIsCollapsed(1, false));
    const auto w2 = drucke();
    EXPECT_EQ(woerter(w2, "Schleusenwerk").size(), 1u);
    const auto sued = woerter(w2, "Sued"), lang = woerter(w2, "Ein");
    ASSERT_EQ(sued.size(), 1u);
    ASSERT_EQ(lang.size(), 1u);
    EXPECT_NEAR(sued[0].y0 - lang[0].y0, 4, 0.3);   // the second line, half of 8 pt lower
    // Collapsed again: only the lock of the hidden detail rows.
    ASSERT_TRUE(f->grdRoute->SetIsCollapsed(1, true));
    const auto w3 = drucke();
    EXPECT_EQ(woerter(w3, "Schleusenwerk").size(), 1u);
    EXPECT_TRUE(woerter(w3, "Ein").empty());
}

TEST_F(RoutenDruckTest, ARowDueAt190StaysAt191MovesAndPagesCountFromOneAgain)
{
    // With the lock printed from the route copy (one line, 4 mm) row 32 is due at
    // 31 + 5 + 4 + 30 x 5 = 190; without it row 33 is due at 31 + 32 x 5 = 191.
    struct Fall {
        bool schleuse;
        const char* zeile;
        double y;
        const char* naechste;
    };
    for (const Fall& c : {Fall{true, "32", 190, "33"}, Fall{false, "33", 191, "34"}}) {
        route(35, c.schleuse, false, 60);
        for (int druck = 0; druck < 2; ++druck) {
            const auto w = drucke();
            const auto zeile = [&](const QString& nr) {
                for (const PdfWord& x : woerter(w, nr))
                    if (std::abs(x.x0 - 10) < 0.5 && x.y0 > 25 && x.y0 < 195)
                        return x;
                return PdfWord{};
            };
            if (c.y <= 190) {
                EXPECT_EQ(zeile(c.zeile).page, 2) << c.zeile;
                EXPECT_NEAR(zeile(c.zeile).y0, c.y, 0.7);
            } else {
                EXPECT_EQ(zeile(c.zeile).page, 3) << c.zeile;
                EXPECT_NEAR(zeile(c.zeile).y0, 31, 0.7);
            }
            EXPECT_EQ(zeile(c.naechste).page, 3);
            bool zwei = false;
            for (const PdfWord& x : woerter(w, "2", 3))
                zwei = zwei || std::abs(x.y0 - 196) < 0.7;
            EXPECT_TRUE(zwei) << "the second timetable page is Seite 2, on every print";
        }
        neuesFenster();
        f->hinweis = [this](const QString& t, const QString& x) { hinweise << t + "|" + x; };
    }
}

TEST_F(RoutenDruckTest, ALongPlannedRouteBreaksAndPushesTheStatisticsOn)
{
    std::vector<qint32> geplant;
    for (int i = 0; i < 30; ++i)
        geplant.push_back(i % 2 ? 1 : 5);
    kanal.SetRouteGeplant(geplant);
    route(2);
    const auto w = drucke();
    // 30 rows of 6 mm from 32: the block breaks past 190 and repeats its title row.
    EXPECT_EQ(woerter(w, "Nr.", 1).size(), 1u);
    EXPECT_EQ(woerter(w, "Nr.", 2).size(), 1u);
    EXPECT_GE(woerter(w, "30", 2).size(), 1u);   // the last planned point on the second sheet
    EXPECT_EQ(seiten(w), 3);
}

TEST_F(RoutenDruckTest, APrinterFailureLeavesNoFileAndNoWindow)
{
    route(34);
    const QString pdf = path("kaputt.pdf");
    {
        helmtest::ScopedPdfPrinter drucker({pdf, 3});
        EXPECT_FALSE(f->PrintRoute());
    }
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(kanal.planungFenster(), nullptr);
    EXPECT_EQ(kanal.reportFenster(), nullptr);
    EXPECT_EQ(meldungen.filter("Ausdruck ist fehlgeschlagen").size(), 1);
    EXPECT_TRUE(hinweise.isEmpty());
    // No printer: nothing, no message.
    drucker = 0;
    const QString leer = path("leer.pdf");
    helmtest::ScopedPdfPrinter keiner({leer, 0, false});
    EXPECT_FALSE(f->PrintRoute());
    EXPECT_FALSE(QFile::exists(leer));
    EXPECT_EQ(meldungen.filter("Ausdruck").size(), 1);
}

// The statistics of the demo route: right-aligned to 198 mm, a value equal to its number once.
TEST(RoutenDruckDemoTest, StatisticsOfTheDemoRoute)
{
    DemoKanalUmgebung demo;
    ASSERT_TRUE(demo.erzeugt);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTemporaryDir& dir = demo.dir;
    clsZRM3Cfg& cfg = demo.cfg;
    zrm3kanal::clsZRM3Kanal kanal;
    ASSERT_TRUE(kanal.Init(cfg, nullptr, nullptr));
    kanal.setFensterFabrik(std::make_shared<zrm3kanal::KanalFensterFabrik>(kanal));
    modHVX::RecordsetPtr rs;
    ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(kanal.conKanalDatabase(), rs,
                                              "SELECT PunkteID FROM Haefen ORDER BY PunkteID LIMIT 2", true));
    std::vector<qint32> ids;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        ids.push_back(rs->Value(0).toInt());
    ASSERT_EQ(ids.size(), 2u);
    kanal.setStartZeit(QDateTime(QDate(2026, 6, 3), QTime(4, 0)));
    ASSERT_TRUE(kanal.SetRouteOptimiert({ids[0]}, {ids[1]}, {}));
    std::vector<typRouteOptimiert> route = kanal.audtRouteOptimiert();
    zrm3kanal::frmKanalinfo f;
    f.Init(kanal);
    f.hinweis = [](const QString&, const QString&) {};
    f.druckerAnzahl = [] { return 1; };
    bool r = true, planung = false, grob = false;
    QString auswahl = "'S'";
    QDateTime zeit;
    f.Init_Position(false, 0, 0, true, r, auswahl, planung, route, true, zeit, grob);
    const QString pdf = dir.filePath("demo.pdf");
    {
        helmtest::ScopedPdfPrinter drucker({pdf});
        ASSERT_TRUE(f.PrintRoute());
    }
    if (qEnvironmentVariableIsSet("HELM_SHOTS"))
        QFile::copy(pdf, qEnvironmentVariable("HELM_SHOTS") + "/Routendruck.pdf");
    const auto w = helmtest::PdfWords(pdf);
    const auto stat = woerter(w, "Statistik", 1);
    ASSERT_EQ(stat.size(), 1u);
    EXPECT_NEAR(stat[0].y0, 110, 0.7);
    // The distance: label at 10, the value once, ending at 198, " km" at 205.
    const auto km = woerter(w, "km", 1);
    ASSERT_FALSE(km.empty());
    const PdfWord& einheit = km.back();
    EXPECT_NEAR(einheit.x0, 205, 1.2);
    int rechts = 0;
    for (const PdfWord& x : w)
        if (x.page == 1 && std::abs(x.y0 - einheit.y0) < 0.5 && std::abs(x.x1 - 198) < 0.6)
            ++rechts;
    EXPECT_EQ(rechts, 1);
    EXPECT_EQ(woerter(w, "Dauer:", 1).size() + woerter(w, "Dauer", 1).size(), 1u);
}
