// The catalogue choice on the demo chart set (with a few more catalogues): the choice window's
// rows and preselection, its results, and the record of the current catalogue with the
// position, frame and scale of its overview chart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>

#include <limits>

#include "KaFensterSupport.h"
#include "KaTestSupport.h"
#include "chartautomat/KaKatalog.h"
#include "chartautomat/frmKatalog.h"
#include "support/AppTitle.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"
#include "testing/TestSupport.h"

namespace {

// Releasing space on a menu button clicks it.
void Druecke(helmui::ucZRMButton* b)
{
    // Only the release is sent, with no press before it, and it goes to the widget behind fpb(),
    // not to the button itself. sendEvent delivers the event before it returns, so the callers can
    // check the window's state on the very next line, and an event on the stack is enough.
    QKeyEvent e(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(b->fpb(), &e);
}

// An unopenable file and an empty one both give an empty text, so isEmpty() stands for "nothing
// was logged" even when no log file exists yet.
QString LogText()
{
    QFile f(modHVX::LogFolder() + QStringLiteral("/ZRM3Dll_KA.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Catalogues beside the demo set's own (1, "Nord-Ostsee-Kanal", overview chart UEB250): one on
// Kiel-Holtenau, one with a negative number, one without a name and one whose reference tile
// does not exist (so its overview chart has no frame).
const char* const kWeitereKataloge =
    "INSERT INTO Katalog (KatalogNr, KatalogName, KatalogBild, KatalogRef) VALUES "
    "(3, 'Kieler Bucht', 'Katalog3.bmp', 'KIE050.0101'),"
    "(-4, 'Übungskatalog', NULL, 'RDS050.0101'),"
    "(5, NULL, NULL, 'KMI050.0101'),"
    "(6, 'Ohne Karte', NULL, 'FEHLT.0101');";

class KatalogTest : public AutomatTest {
protected:
    // Builds the database file, adds the test's own rows and only then starts the automat on it. A
    // test calls this before it uses automat_ or RahmenDerKarte.
    void StarteMit(const demo::ChartSet& set, const QString& sql)
    {
        // Kept so that RahmenDerKarte can work out the expected frame from the same tiles that
        // were written to the database.
        set_ = set;
        dbPfad_ = path(QStringLiteral("zrm3.mdb"));
        QString fehler;
        ASSERT_TRUE(demo::WriteChartDatabase(set, dbPfad_, &fehler)) << fehler.toStdString();
        if (!sql.isEmpty()) {
            modHVX::Connection con;
            ASSERT_TRUE(con.Open(dbPfad_, modHVX::OpenMode::ReadWrite));
            ASSERT_TRUE(con.ExecuteScript(sql)) << con.LastErrorText().toStdString();
            // The script's connection is closed before Init opens the same file, so the automat
            // starts with the added rows in place and no second connection beside its own.
            con.Close();
        }
        NeuerAutomat();
        ASSERT_TRUE(automat_->Init(dbPfad_, QString(), QString(), QString(), true, nullptr, 2));
    }
    void SetUp() override
    {
        AutomatTest::SetUp();
        // The log file lies outside the test's own folder and outlives a test. Left in place,
        // lines of an earlier test would break the checks for an empty log and could satisfy the
        // checks for a certain line.
        QFile::remove(modHVX::LogFolder() + QStringLiteral("/ZRM3Dll_KA.log"));
    }

    // The extent of a chart of the set (WGS 84 = the chart system of the Mercator set).
    struct Rahmen {
        double olX, olY, urX, urY;
    };
    // Joins the tiles of one chart into their common rectangle. Latitude grows to the north, so
    // the upper left corner takes the largest y and the lower right the smallest: tiles (9,
    // 55)-(10, 54) and (10, 55)-(11, 54) give (9, 55)-(11, 54).
    Rahmen RahmenDerKarte(int chart) const
    {
        // The start rectangle is inside out, so the first matching tile replaces all four values.
        // A chart without tiles would return these start values.
        Rahmen r{1e9, -1e9, -1e9, 1e9};
        for (const demo::TileDef& t : set_.tiles) {
            if (t.chart != chart)
                continue;
            r.olX = std::min(r.olX, t.olX);
            r.olY = std::max(r.olY, t.olY);
            r.urX = std::max(r.urX, t.urX);
            r.urY = std::min(r.urY, t.urY);
        }
        return r;
    }

    // All outputs of one KatalogkartenParameter call, from recognisable start values.
    struct Parameter {
        bool ok = false;
        int32_t nr = -99, massstab = -99;
        QString bild = QStringLiteral("alt"), ref = QStringLiteral("alt"),
                name = QStringLiteral("alt");
        double lg = 0, bg = 0;
    };
    // Position goes in and comes back through the same two arguments, so p.lg and p.bg hold either
    // the position asked for or the one put in its place.
    Parameter Frage(double lg, double bg)
    {
        Parameter p;
        p.lg = lg;
        p.bg = bg;
        p.ok = katalog.KatalogkartenParameter(automat_->conZRM(), automat_->GeoTransform(), p.nr,
                                              p.bild, p.ref, p.lg, p.bg, p.massstab, &p.name);
        return p;
    }

    // Belongs to the test and not to the automat, which lends its connection and transformation
    // call by call. A fresh object per test means the current number starts at 0.
    ka::KaKatalog katalog;
};

}  // namespace

TEST_F(KatalogTest, AuswahlZeigtJedenKatalogUndDenAktuellenGewaehlt)
{
    StarteMit(demo::MercatorSet(), QString::fromUtf8(kWeitereKataloge));
    // Catalogue 3 stands in the second row, so a preselection that merely stayed on the first row
    // would be noticed.
    ASSERT_TRUE(katalog.SetzeKatalogNr(automat_->conZRM(), 3));
    const auto cfg = FensterKonfiguration(path(QStringLiteral("cfg")));
    ASSERT_TRUE(cfg);
    // The checks sit in a callback. Without this flag the test would also pass if the window were
    // never offered to it.
    bool gezeigt = false;
    katalog.Kartenkatalog(automat_->conZRM(), cfg.get(), nullptr, [&](frmKatalog& w) {
        EXPECT_TRUE(w.property("KeyPreview").toBool()) << "formatted";
        gezeigt = true;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Katalog"));
        EXPECT_EQ(w.cmdOK->Text(), QStringLiteral("&Ok"));
        EXPECT_EQ(w.cmdCancel->Text(), QStringLiteral("&Zurück"));
        helmui::FlexGrid* g = w.grid;
        EXPECT_EQ(g->Cols(), 1);
        EXPECT_EQ(g->FixedRows(), 0);
        EXPECT_EQ(g->FixedCols(), 0);
        // The rows are not sorted by number: -4 follows 3. The number therefore has to be read
        // from RowData and cannot be derived from the row, and a NULL name shows as an empty text.
        const struct { const char* name; int nr; } zeilen[] = {
            {"Nord-Ostsee-Kanal", 1}, {"Kieler Bucht", 3}, {"Übungskatalog", -4}, {"", 5},
            {"Ohne Karte", 6}};
        ASSERT_EQ(g->Rows(), 5) << "one row per catalogue, in the order of the table";
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(g->TextMatrix(r, 0), QString::fromUtf8(zeilen[r].name)) << r;
            EXPECT_EQ(g->RowData(r).toInt(), zeilen[r].nr) << r;
        }
        EXPECT_EQ(g->Row(), 1) << "the current catalogue";
        EXPECT_TRUE(g->selectionModel()->isRowSelected(1, {}));
        EXPECT_EQ(w.GewaehlteNummer(), 3);
        EXPECT_FALSE(w.Akzeptiert());

        // Layout: the list fills the window but for a 60-pixel strip with the two buttons.
        EXPECT_EQ(w.size(), QSize(360, 260));
        // The list is 5 pixels from the left, top and right edges (5 + 350 + 5 = 360) and 60
        // pixels shorter than the window. The buttons start 10 pixels below its end, 5 + 200 + 10
        // = 215.
        EXPECT_EQ(g->geometry(), QRect(5, 5, 350, 200));
        EXPECT_EQ(w.cmdOK->pos(), QPoint(5, 215));
        EXPECT_EQ(w.cmdCancel->geometry().right(), g->geometry().right());
        EXPECT_EQ(w.cmdCancel->y(), 215);

        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        helmtest::saveShot(w.grab().toImage(), QStringLiteral("frmKatalog.png"));
        Druecke(w.cmdCancel);
    });
    EXPECT_TRUE(gezeigt);
}

TEST_F(KatalogTest, OhneAktuellenKatalogInDerListeBleibtDieErsteZeileGewaehlt)
{
    StarteMit(demo::MercatorSet(), QString::fromUtf8(kWeitereKataloge));
    EXPECT_EQ(katalog.Katalognummer(), 0) << "a new automat's catalogue";
    katalog.Kartenkatalog(automat_->conZRM(), nullptr, nullptr, [](frmKatalog& w) {
        EXPECT_EQ(w.grid->Row(), 0);
        // Row 0 carries catalogue 1, yet the chosen number is still the 0 handed in. The
        // highlighted row does not count as a choice until Ok is pressed.
        EXPECT_EQ(w.GewaehlteNummer(), 0);
    });
}

struct Wahl {
    const char* name;
    int zeile;
    enum Art { Ok, Zurueck, Schliessen } art;
    bool ergebnis;
    int32_t lngKatalogNr;  // -1: unchanged
    // Kept apart from lngKatalogNr because the two can differ: choosing -4 hands -4 to the caller
    // while catalogue 1 stays current.
    int32_t aktuell;
    const char* aktuellerName;
};

class KatalogWahl : public KatalogTest, public ::testing::WithParamInterface<Wahl> {};

TEST_P(KatalogWahl, ErgebnisUndAktuellerKatalog)
{
    const Wahl c = GetParam();
    StarteMit(demo::MercatorSet(), QString::fromUtf8(kWeitereKataloge));
    ASSERT_TRUE(katalog.SetzeKatalogNr(automat_->conZRM(), 1));
    // No catalogue of the set has the number -1, so finding it afterwards proves that the argument
    // was not written.
    int32_t nr = -1;
    const bool ok = katalog.Kartenkatalog(automat_->conZRM(), nullptr, &nr, [&](frmKatalog& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The row is moved in the cancelling cases too, which shows that a changed selection alone
        // has no effect on the current catalogue.
        w.grid->SetRow(c.zeile);
        switch (c.art) {
        case Wahl::Ok: Druecke(w.cmdOK); break;
        case Wahl::Zurueck: Druecke(w.cmdCancel); break;
        // Closing the window by other means than its buttons has to count as going back, with the
        // same results as cmdCancel.
        case Wahl::Schliessen: w.close(); break;
        }
        EXPECT_TRUE(w.isHidden());
    });
    EXPECT_EQ(ok, c.ergebnis);
    EXPECT_EQ(nr, c.lngKatalogNr);
    EXPECT_EQ(katalog.Katalognummer(), c.aktuell);
    EXPECT_EQ(katalog.Katalogname(), QString::fromUtf8(c.aktuellerName));
    // Only number and name change; the rest stays that of the catalogue read before.
    EXPECT_EQ(katalog.Datensatz().KatalogRef, QStringLiteral("UEB250.0304"));
    EXPECT_EQ(katalog.Datensatz().Massstab, 250000);
}

// The row index follows the table order, so row 2 is the catalogue numbered -4. That choice
// returns true and the number, but is not taken over as current; a catalogue without a name is
// taken over and leaves the name empty.
INSTANTIATE_TEST_SUITE_P(
    Wahlen, KatalogWahl,
    ::testing::Values(
        Wahl{"OkKielerBucht", 1, Wahl::Ok, true, 3, 3, "Kieler Bucht"},
        Wahl{"OkNegativeNummer", 2, Wahl::Ok, true, -4, 1, "Nord-Ostsee-Kanal"},
        Wahl{"OkOhneName", 3, Wahl::Ok, true, 5, 5, ""},
        Wahl{"Zurueck", 1, Wahl::Zurueck, false, -1, 1, "Nord-Ostsee-Kanal"},
        Wahl{"Schliessfeld", 1, Wahl::Schliessen, false, -1, 1, "Nord-Ostsee-Kanal"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KatalogTest, LeereKatalogtabelleLaesstNurZurueck)
{
    StarteMit(demo::MercatorSet(), QStringLiteral("DELETE FROM Katalog;"));
    int32_t nr = 77;
    const bool ok = katalog.Kartenkatalog(automat_->conZRM(), nullptr, &nr, [](frmKatalog& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(w.grid->Rows(), 0);
        // With no row there is no current row either, and -1 is what Ok has to recognise as
        // nothing chosen.
        EXPECT_EQ(w.grid->Row(), -1);
        Druecke(w.cmdOK);
        EXPECT_TRUE(w.isVisible()) << "nothing to take: the window stays open";
        Druecke(w.cmdCancel);
        EXPECT_TRUE(w.isHidden());
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(nr, 77);
}

struct Ort {
    const char* name;
    // Position as a fraction of the frame (0 west/north, 1 east/south) plus an offset in degrees.
    double fx, fy, dx, dy;
    // The edges belong to the frame. The two cases just outside lie 1e-7 degrees beyond an edge,
    // about a centimetre in latitude, so even a small tolerance in the comparison would show up.
    bool innen;
};
using helmtest::PrintTo;   // the cases print as their names

class KatalogPosition : public KatalogTest, public ::testing::WithParamInterface<Ort> {};

TEST_P(KatalogPosition, PositionImRahmenBleibtSonstMitteDerUebersichtskarte)
{
    const Ort c = GetParam();
    StarteMit(demo::MercatorSet(), QString::fromUtf8(kWeitereKataloge));
    ASSERT_TRUE(katalog.SetzeKatalogNr(automat_->conZRM(), 1));
    const Rahmen r = RahmenDerKarte(0);  // the overview chart UEB250 is the catalogue's frame
    const ka::KatalogDatensatz& d = katalog.Datensatz();
    EXPECT_DOUBLE_EQ(d.LG_OL, r.olX);
    EXPECT_DOUBLE_EQ(d.BG_OL, r.olY);
    EXPECT_DOUBLE_EQ(d.LG_UR, r.urX);
    EXPECT_DOUBLE_EQ(d.BG_UR, r.urY);
    EXPECT_EQ(d.GesamtkartenName, QStringLiteral("UEB250"));

    // The zero point is set directly because the fractions cannot express it. For the others a
    // frame from 9 to 11 degrees with fx 0.4 gives 9 + 2 * 0.4 = 9.8; in latitude the difference
    // is negative, so fy runs southwards.
    const double lg = c.name == std::string("Nullpunkt") ? 0 : r.olX + (r.urX - r.olX) * c.fx + c.dx;
    const double bg = c.name == std::string("Nullpunkt") ? 0 : r.olY + (r.urY - r.olY) * c.fy + c.dy;
    const Parameter p = Frage(lg, bg);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.nr, 1);
    EXPECT_EQ(p.bild, QStringLiteral("Katalog1.bmp"));
    EXPECT_EQ(p.ref, QStringLiteral("UEB250.0304"));
    EXPECT_EQ(p.massstab, 250000);
    EXPECT_EQ(p.name, QStringLiteral("Nord-Ostsee-Kanal"));
    if (c.innen) {
        // Compared exactly on purpose: a position inside must come back as it was given, not
        // rounded by a conversion into the chart system and back.
        EXPECT_EQ(p.lg, lg);
        EXPECT_EQ(p.bg, bg);
    } else {
        EXPECT_DOUBLE_EQ(p.lg, (r.olX + r.urX) / 2);
        EXPECT_DOUBLE_EQ(p.bg, (r.olY + r.urY) / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orte, KatalogPosition,
    ::testing::Values(Ort{"Rendsburg", 0.4, 0.6, 0, 0, true}, Ort{"Nullpunkt", 0, 0, 0, 0, false},
                      Ort{"Ostrand", 1, 0.5, 0, 0, true}, Ort{"Nordrand", 0.5, 0, 0, 0, true},
                      Ort{"Suedwestecke", 0, 1, 0, 0, true},
                      Ort{"OestlichDraussen", 1, 0.5, 1e-7, 0, false},
                      Ort{"NoerdlichDraussen", 0.5, 0, 0, 1e-7, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KatalogTest, OhneGueltigenKatalogBleibenDieArgumenteUnberuehrt)
{
    StarteMit(demo::MercatorSet(), QString::fromUtf8(kWeitereKataloge));
    // A new automat asks for catalogue 0, which the chart set does not have.
    Parameter p = Frage(9.5, 54.3);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.nr, -99);
    EXPECT_EQ(p.ref, QStringLiteral("alt"));
    EXPECT_EQ(p.lg, 9.5);

    // A negative current number: only the number comes back.
    ASSERT_TRUE(katalog.SetzeKatalogNr(automat_->conZRM(), -4));
    p = Frage(9.5, 54.3);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.nr, -4);
    EXPECT_EQ(p.massstab, -99);
    EXPECT_EQ(p.bild, QStringLiteral("alt"));
    EXPECT_EQ(p.name, QStringLiteral("alt"));
    EXPECT_EQ(p.bg, 54.3);
}

TEST_F(KatalogTest, UnbekannteNummerUndUnlesbarerRahmen)
{
    StarteMit(demo::MercatorSet(), QString::fromUtf8(kWeitereKataloge));
    ASSERT_TRUE(katalog.SetzeKatalogNr(automat_->conZRM(), 1));
    // A copy, not a reference, since the failed reading further down changes the record itself.
    const ka::KatalogDatensatz vorher = katalog.Datensatz();

    // A number without a row is an ordinary answer and no database error, which is why the log
    // stays empty here but not for catalogue 6.
    EXPECT_FALSE(katalog.SetzeKatalogNr(automat_->conZRM(), 99));
    EXPECT_EQ(katalog.Katalogname(), vorher.KatalogName) << "no such catalogue: unchanged";
    EXPECT_TRUE(LogText().isEmpty());

    // Catalogue 6 has no overview chart: its frame is empty. Name and chart are taken, the
    // reading stops at the frame, the number stays.
    EXPECT_FALSE(katalog.SetzeKatalogNr(automat_->conZRM(), 6));
    EXPECT_EQ(katalog.Katalogname(), QStringLiteral("Ohne Karte"));
    EXPECT_EQ(katalog.Datensatz().GesamtkartenName, QString());
    // The number is set last, after the frame has been read. A reading that breaks off therefore
    // leaves the new name beside the old number, reference and frame.
    EXPECT_EQ(katalog.Katalognummer(), 1);
    EXPECT_EQ(katalog.Datensatz().KatalogRef, vorher.KatalogRef);
    EXPECT_DOUBLE_EQ(katalog.Datensatz().LG_UR, vorher.LG_UR);
    EXPECT_TRUE(LogText().contains(QStringLiteral("\tclsKartenautomat.SetzeKatalogNr\t0\tFeld LG_OL")))
        << LogText().toStdString();
    EXPECT_TRUE(dbMeldungen_->isEmpty());
}

TEST_F(KatalogTest, GaussKruegerKatalogGibtDieMitteInWgs84)
{
    StarteMit(demo::GaussKruegerSet(), QString());
    ASSERT_TRUE(katalog.SetzeKatalogNr(automat_->conZRM(), 2));
    // Gauss-Krüger eastings carry the zone number in front of the metres, hence values in the
    // millions. The position asked for is in degrees, so it has to be converted before it can be
    // compared with this frame.
    EXPECT_GT(katalog.Datensatz().LG_OL, 3e6) << "frame in grid metres";
    Parameter p = Frage(0, 0);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.ref, QStringLiteral("RDG025.0202"));
    EXPECT_EQ(p.massstab, 25000);
    // The centre of the chart is only near Rendsburg, so a tenth of a degree is allowed. That is
    // still close enough to tell degrees from grid metres.
    EXPECT_NEAR(p.lg, demo::kRendsburg.lg, 0.1);
    EXPECT_NEAR(p.bg, demo::kRendsburg.bg, 0.1);

    // The centre itself lies inside and comes back unchanged.
    const double lg = p.lg, bg = p.bg;
    p = Frage(lg, bg);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.lg, lg);
    EXPECT_EQ(p.bg, bg);
}

TEST_F(KatalogTest, OhneVerbindungScheitertDieListeMitLogzeile)
{
    StarteMit(demo::MercatorSet(), QString());
    // Closes the automat's database while the connection object stays usable as an argument, so
    // the calls below meet a closed connection and not a null one.
    ASSERT_TRUE(automat_->ChangeDatabaseState(false));
    EXPECT_FALSE(katalog.SetzeKatalogNr(automat_->conZRM(), 1));
    frmKatalog w;
    // Fills the list straight away, without the window being shown. The failure ends in an empty
    // list and a log line, not in a message that would hold up the test.
    w.setKA(automat_->conZRM());
    EXPECT_EQ(w.grid->Rows(), 0);
    EXPECT_TRUE(LogText().contains(QStringLiteral("\tfrmKatalog.FillGrid\t"))) << LogText().toStdString();
}
