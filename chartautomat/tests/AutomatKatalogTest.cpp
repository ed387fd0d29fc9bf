// The catalogue members and the record editor as the main program reaches them: through the
// automat's interface on the demo chart set, with the windows driven by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include "KaFensterSupport.h"
#include "KaTestSupport.h"
#include "chartautomat/frmDataEdit.h"
#include "chartautomat/frmKatalog.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"

namespace {

// Sends the release of the space bar straight to the button's inner widget, so the window needs no
// keyboard focus. sendEvent delivers synchronously: the window's reaction is over when this
// returns, which is why the callers can check isHidden() on the next line.
void Druecke(helmui::ucZRMButton* b)
{
    QKeyEvent e(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(b->fpb(), &e);
}

// Runs on the demo set plus a second catalogue, number 3, so that the choice window has two rows
// and a change of catalogue can be seen.
class AutomatKatalogTest : public AutomatTest {
protected:
    void SetUp() override
    {
        AutomatTest::SetUp();
        Starte(demo::MercatorSet());
        // The record goes in through a separate connection after the automat has started, so the
        // tests can only find catalogue 3 if the automat reads the table when it is asked.
        modHVX::Connection con;
        ASSERT_TRUE(con.Open(dbPfad_, modHVX::OpenMode::ReadWrite));
        // The overview chart of this catalogue is known only by its reference tile: the tests
        // expect the chart name KIE050 and the scale 50000 to be derived from KIE050.0101.
        ASSERT_TRUE(con.Execute(QStringLiteral(
            "INSERT INTO Katalog (KatalogNr, KatalogName, KatalogBild, KatalogRef) "
            "VALUES (3, 'Kieler Bucht', 'Katalog3.bmp', 'KIE050.0101')")));
        con.Close();
    }
    helmshell::IKartenautomat& Ka() { return *automat_; }

    // The overview chart's frame and centre, from the tiles of the chart.
    struct Rahmen {
        // Inverted start values: the first matching tile replaces all four. If no tile matches,
        // the frame stays inverted and no position lies inside it.
        double olX = 1e9, olY = -1e9, urX = -1e9, urY = 1e9;
    };
    // Joins the tiles of one chart into their bounding frame, independently of the automat.
    // Callers pass the name with its dot, as in "UEB250.", so that a chart whose longer name
    // merely begins the same way is not taken in.
    Rahmen RahmenDerKarte(const QString& kennung) const
    {
        Rahmen r;
        for (const demo::TileDef& t : set_.tiles) {
            if (!t.kartenName.startsWith(kennung))
                continue;
            // Y grows to the north, so the upper left corner takes the largest Y and the lower
            // right corner the smallest.
            r.olX = std::min(r.olX, t.olX);
            r.olY = std::max(r.olY, t.olY);
            r.urX = std::max(r.urX, t.urX);
            r.urY = std::min(r.urY, t.urY);
        }
        return r;
    }
};

// What the catalogue members answer, call after call, on one automat.
TEST_F(AutomatKatalogTest, KatalogMemberUeberDieSchnittstelle)
{
    // The start values are recognisable, so a refused call can be shown to have left its arguments
    // alone.
    struct Parameter {
        int32_t nr = -99, massstab = -99;
        QString bild = QStringLiteral("alt"), ref = QStringLiteral("alt"),
                name = QStringLiteral("alt");
        double lg = 0, bg = 0;
    } p;
    int32_t gewaehlt = -1;
    QStringList zeilen;
    int vorgewaehlt = -99;
    // Chooses `zeile` in the choice window and confirms it (or goes back).
    auto waehle = [&](int zeile, bool ok) {
        // The handler stands in for the user while Kartenkatalog runs: it records what the window
        // offers, then picks and confirms. The row and the button are captured by value, the
        // results by reference.
        automat_->setKatalogZeigen([&, zeile, ok](frmKatalog& w) {
            w.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
            zeilen.clear();
            for (int r = 0; r < w.grid->Rows(); ++r)
                zeilen << w.grid->TextMatrix(r, 0);
            // Has to be read before SetRow below, which overwrites the row the window had
            // preselected.
            vorgewaehlt = w.grid->Row();
            w.grid->SetRow(zeile);
            Druecke(ok ? w.cmdOK : w.cmdCancel);
            EXPECT_TRUE(w.isHidden());
        });
        // Reset for each choice, so that -1 after going back proves the argument was not written.
        gewaehlt = -1;
        return Ka().Kartenkatalog(gewaehlt);
    };
    auto frage = [&] {
        // Fresh arguments each time, because the table below uses this call twice and the first
        // use must not colour the second.
        p = Parameter{};
        return Ka().KatalogkartenParameter(p.nr, p.bild, p.ref, p.lg, p.bg, p.massstab, &p.name);
    };

    // The order of the rows matters, since each step starts from the catalogue the one before
    // left: 0, still 0 after the refused 99, then 1, still 1 after going back, then 3 and finally
    // 1 again. The calls are only stored here and run in the loop.
    const struct {
        const char* was;
        std::function<bool()> aufruf;
        bool ergebnis;
        int32_t nummer;      // Katalognummer afterwards
        const char* name;    // Katalogname afterwards
    } schritte[] = {
        {"neu: Katalog 0 gibt es nicht", frage, false, 0, ""},
        {"SetzeKatalogNr(99)", [&] { return Ka().SetzeKatalogNr(99); }, false, 0, ""},
        {"SetzeKatalogNr(1)", [&] { return Ka().SetzeKatalogNr(1); }, true, 1, "Nord-Ostsee-Kanal"},
        {"Auswahl Zurück", [&] { return waehle(1, false); }, false, 1, "Nord-Ostsee-Kanal"},
        {"Auswahl Ok Kieler Bucht", [&] { return waehle(1, true); }, true, 3, "Kieler Bucht"},
        {"KatalogkartenParameter", frage, true, 3, "Kieler Bucht"},
        {"Auswahl Ok Nord-Ostsee-Kanal", [&] { return waehle(0, true); }, true, 1,
         "Nord-Ostsee-Kanal"},
    };
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.was);
        EXPECT_EQ(s.aufruf(), s.ergebnis);
        EXPECT_EQ(Ka().Katalognummer(), s.nummer);
        EXPECT_EQ(Ka().Katalogname(), QString::fromUtf8(s.name));
        // Held as a std::string because == on two char pointers would compare addresses, not text.
        const std::string was = s.was;
        if (was == "Auswahl Zurück") {
            EXPECT_EQ(zeilen, QStringList({"Nord-Ostsee-Kanal", "Kieler Bucht"}))
                << "one row per catalogue";
            EXPECT_EQ(vorgewaehlt, 0) << "the current catalogue";
            EXPECT_EQ(gewaehlt, -1) << "nothing taken";
        } else if (was == "Auswahl Ok Kieler Bucht") {
            EXPECT_EQ(gewaehlt, 3);
        } else if (was == "KatalogkartenParameter") {
            // The record of catalogue 3 read again: its overview chart is KIE050.
            EXPECT_EQ(p.nr, 3);
            EXPECT_EQ(p.bild, QStringLiteral("Katalog3.bmp"));
            EXPECT_EQ(p.ref, QStringLiteral("KIE050.0101"));
            EXPECT_EQ(p.massstab, 50000);
            EXPECT_EQ(p.name, QStringLiteral("Kieler Bucht"));
            EXPECT_EQ(automat_->Katalogdatensatz().GesamtkartenName, QStringLiteral("KIE050"));
        } else if (was == "Auswahl Ok Nord-Ostsee-Kanal") {
            // Row 1 is catalogue 3, taken two steps earlier; the handler noted it before moving to
            // row 0.
            EXPECT_EQ(vorgewaehlt, 1) << "the current catalogue is now Kieler Bucht";
            EXPECT_EQ(gewaehlt, 1);
        } else if (was == "neu: Katalog 0 gibt es nicht") {
            EXPECT_EQ(p.nr, -99) << "the arguments stay as they were";
            EXPECT_EQ(p.ref, QStringLiteral("alt"));
        }
    }
    // Refused numbers and a cancelled choice are ordinary answers and must not raise a database
    // message either.
    EXPECT_TRUE(dbMeldungen_->isEmpty());
}

// The start of the main window: the stored catalogue, then its overview chart from (0, 0),
// which lies outside the catalogue and gives the centre of the overview chart; a position
// inside the frame stays. Loading mode -2 there shows the overview chart.
TEST_F(AutomatKatalogTest, UebersichtskarteAusDerStartposition)
{
    ASSERT_TRUE(Ka().SetzeKatalogNr(1));
    const Rahmen r = RahmenDerKarte(QStringLiteral("UEB250."));
    // The stored frame must equal the frame joined from the tiles, which is then used to place the
    // test positions.
    const ka::KatalogDatensatz& d = automat_->Katalogdatensatz();
    EXPECT_DOUBLE_EQ(d.LG_OL, r.olX);
    EXPECT_DOUBLE_EQ(d.BG_OL, r.olY);
    EXPECT_DOUBLE_EQ(d.LG_UR, r.urX);
    EXPECT_DOUBLE_EQ(d.BG_UR, r.urY);

    // The last two rows fix the border: the north-east corner itself still counts as inside, while
    // 0.01 further east at the same latitude is outside and gives the centre.
    const struct {
        const char* name;
        double lg, bg;
        bool innen;
        bool laden;   // then load the overview chart at the answer
    } orte[] = {
        {"Nullpunkt", 0.0, 0.0, false, true},
        {"Rendsburg", demo::kRendsburg.lg, demo::kRendsburg.bg, true, true},
        {"Nordostecke", r.urX, r.olY, true, false},
        {"oestlich", r.urX + 0.01, r.olY, false, false},
    };
    for (const auto& o : orte) {
        SCOPED_TRACE(o.name);
        int32_t nr = -1, massstab = 0;
        QString bild, ref;
        // Copies, because the call takes the position in and may replace it with the chart's
        // centre.
        double lg = o.lg, bg = o.bg;
        ASSERT_TRUE(Ka().KatalogkartenParameter(nr, bild, ref, lg, bg, massstab));
        EXPECT_EQ(nr, 1);
        EXPECT_EQ(ref, QStringLiteral("UEB250.0304"));
        EXPECT_EQ(massstab, 250000);
        if (o.innen) {
            // Exact comparison: a position inside must come back untouched, not recalculated. The
            // centre below is a computed value and gets a tolerance.
            EXPECT_EQ(lg, o.lg);
            EXPECT_EQ(bg, o.bg);
        } else {
            EXPECT_NEAR(lg, (r.olX + r.urX) / 2, 1e-9);
            EXPECT_NEAR(bg, (r.olY + r.urY) / 2, 1e-9);
        }
        if (o.laden) {
            const Ladung l = Lade(lg, bg, -2);
            ASSERT_GT(l.ergebnis, 0);
            EXPECT_EQ(l.massstab, 250000);
            EXPECT_EQ(automat_->FeldKartenname(), QStringLiteral("UEB250"));
        }
    }
}

// The record editor through the interface: the reference tile of the loaded field, or no row
// before any field was loaded.
TEST_F(AutomatKatalogTest, DatensatzeditorZeigtDieReferenzkachel)
{
    const auto cfg = FensterKonfiguration(path(QStringLiteral("cfg")));
    ASSERT_TRUE(cfg);
    // Set up by hand instead of through Starte, because this test passes a window configuration to
    // Init.
    NeuerAutomat();
    ASSERT_TRUE(automat_->Init(dbPfad_, QString(), QString(), QString(), true, cfg.get(), 2));
    automat_->setKartenpfad(QStringLiteral("/karten/"));

    // Both start values are the opposite of what is expected, so the checks fail if the handler
    // never runs.
    int zeilen = -1;
    bool speichern = true;
    automat_->setDataEditZeigen([&](frmDataEdit& w) {
        zeilen = w.grdKarte->Rows();
        speichern = w.cmdSave->isEnabled();
    });
    EXPECT_TRUE(Ka().EditParameter());
    EXPECT_EQ(zeilen, 0) << "no field loaded: no tile";
    EXPECT_FALSE(speichern);

    double lg = 0, bg = 0;
    TileMitte(QStringLiteral("KMI050.0202"), lg, bg);
    ASSERT_GT(Lade(lg, bg, 50000).ergebnis, 0);
    // Which tile serves as reference is left to the automat; the test only requires one of chart
    // KMI050 and compares the editor with that name.
    const QString referenz = automat_->Referenzkachel();
    ASSERT_TRUE(referenz.startsWith(QStringLiteral("KMI050."))) << referenz.toStdString();

    // An ASSERT inside the handler leaves only the handler, and a handler that is never called
    // checks nothing. This flag catches the second case.
    bool gezeigt = false;
    automat_->setDataEditZeigen([&](frmDataEdit& w) {
        gezeigt = true;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_TRUE(w.property("KeyPreview").toBool()) << "formatted by the configuration";
        helmui::FlexGrid* g = w.grdKarte;
        // Looks a value up by the name in column 0, so the order of the rows is free. A missing
        // row yields a text that shows up in the failure message.
        auto wert = [&](const char* name) {
            for (int r = 0; r < g->Rows(); ++r)
                if (g->TextMatrix(r, 0) == QString::fromUtf8(name))
                    return g->TextMatrix(r, 1);
            return QStringLiteral("<fehlt>");
        };
        const struct { const char* name; QString wert; } werte[] = {
            {"KartenName", referenz},
            {"GesamtkartenName", QStringLiteral("KMI050")},
            {"Maßstab", QStringLiteral("50000")},
            {"Projektion", QStringLiteral("MERCATOR")},
            {"Laengeneinheit", QStringLiteral("SM")},
        };
        for (const auto& e : werte)
            EXPECT_EQ(wert(e.name), e.wert) << e.name;
        // A name cell refuses an edit.
        EXPECT_FALSE(g->EditCell(0, 0));
        EXPECT_FALSE(g->Editing());
        EXPECT_TRUE(w.cmdSave->isEnabled());
        w.close();
    });
    EXPECT_TRUE(Ka().EditParameter());
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(dbMeldungen_->isEmpty());
}

}  // namespace
