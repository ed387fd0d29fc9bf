// The inland planning window and the window that stores planned routes, in the inland edition's
// theme, as wide as a screen of 1024 and of 1920 pixels less the menu column: every title,
// label and button text stands whole in its room, and no label runs into its field; with an
// empty list and with a route of five points, saving and loading.
#include "config/clsZRM3Cfg.h"
#include "inland/planning/RouteGeplantSpeicher.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "inland/planning/frmRouteGeplantLoadSave.h"
#include "inland/planning/frmRoutenPlanung.h"
#include "support/DbSchema.h"
#include "support/controls/TextRaum.h"
#include "support/modHVX.h"
#include "testing/TestSupport.h"
#include "tools/demokanal/lib/DemoKanal.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zrm3kanal;

namespace {

// Builds one data set for the four windows of the test: a demo canal database, a route database
// that already holds one saved route, and five neighbouring points of one canal. SetUp prepares
// these, and pruefe then measures whichever window the test hands it.
class PlanungTexte : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        helmtest::TempDirTest::SetUp();
        ASSERT_TRUE(demokanal::ErzeugeDemoKanal(path("Kanal.mdb"), 1));
        ASSERT_TRUE(modHVX::CreateDatabaseFromSchema(path("WPundRouten.mdb"), QStringLiteral("wpundrouten")));
        ASSERT_TRUE(modHVX::AdoOpenConnection(path("WPundRouten.mdb"), wp, {}, {}, {}, false));
        const QString programm = path("Programm/");
        QDir().mkpath(programm);
        ASSERT_TRUE(helmtest::writeTextFile(programm + "ZRMKanal.ini",
                                            "[Allgemein]\r\nSprache=0\r\n[Database]\r\nDB=zrm3.mdb\r\n[Katalog]\r\nAktuell=1\r\n"));
        cfg.setDokumenteOrdner(path("Dokumente"));
        // The empty handler is set before Init, so a message raised while starting up goes there
        // as well.
        cfg.setMessageHandler([](int, const QString&, const QString&) {});
        ASSERT_TRUE(cfg.Init(2, programm));
        // These settings follow cfg.Init and precede kanal.Init, which gets cfg and is the first
        // to need the path of the canal database.
        cfg.dblMarschV = 12;
        cfg.strKanalMDBPfad = path() + QLatin1Char('/');
        cfg.strDBKanal = path("Kanal.mdb");
        cfg.blnKanalMDB = true;
        ASSERT_TRUE(kanal.Init(cfg, nullptr, nullptr));
        kanal.setConWPundRoutenDB(wp);
        modHVX::RecordsetPtr rs;
        ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(
            kanal.conKanalDatabase(), rs,
            QStringLiteral("SELECT p.PunkteID FROM Punkte p JOIN Kanal k ON k.KanalID = p.KanalID"
                           " WHERE k.Bezeichnung = 'Obereider' ORDER BY p.Nummer LIMIT 5"),
            true));
        for (rs->MoveFirst(); rs && !rs->Eof(); rs->MoveNext())
            route.push_back(rs->Value(0).toInt());
        // A shorter route would leave the filled windows with fewer texts to measure, so the
        // set-up stops here.
        ASSERT_EQ(route.size(), 5u);
        SpeicherFehler f;
        qint32 id = 0;
        // Saves one route under a long name, so that the load window has an entry to work with and
        // not an empty table.
        ASSERT_TRUE(RouteGeplantSpeicher(wp, kanal.conKanalDatabase(), kanal.intKatalogNr())
                        .Speichern(QStringLiteral("Obereider von Rendsburg bis zum Gieselaukanal"),
                                   QStringLiteral("fünf Punkte"), start, 12, route, id, f));
    }
    // Shows the window at the width of a screen less the menu column and checks every text.
    void pruefe(QWidget& w, int schirm, const char* name)
    {
        SCOPED_TRACE(name);
        // 148 is the menu column: the windows become 876 and 1772 pixels wide.
        w.resize(schirm - 148, 600);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QApplication::processEvents();
        int texte = 0;
        for (const helmui::TextImRaum& t : helmui::TexteImFenster(&w)) {
            ++texte;
            EXPECT_TRUE(t.Passt()) << schirm << ": " << helmui::TextraumZeile(&w, t).toStdString();
        }
        // The loop above passes without a single check if no text is found; this lower bound makes
        // such a run fail.
        EXPECT_GT(texte, 10);
        if (!helmtest::shotsDir().isEmpty())
            helmtest::saveShot(w.grab().toImage(), QStringLiteral("%1-%2.png").arg(QLatin1String(name)).arg(schirm));
        w.hide();
    }

    modHVX::ConnectionPtr wp;
    clsZRM3Cfg cfg;
    // Declared after cfg and so destroyed before it, as kanal was initialised with cfg.
    clsZRM3Kanal kanal;
    std::vector<qint32> route;
    const QDateTime start{QDate(2026, 7, 4), QTime(4, 0)};
};

TEST_F(PlanungTexte, JederTextStehtGanzInSeinemRaum)
{
    // Each window lives in its own block and is gone before the next one opens on the same kanal.
    for (int schirm : {1024, 1920}) {
        {
            frmRoutenPlanung leer(&cfg);
            // The empty list is one entry of 0, not a vector without entries; the load window
            // below gets the same.
            std::vector<qint32> keine{0};
            leer.Init(keine, kanal, false);
            pruefe(leer, schirm, "planung-leer");
        }
        {
            frmRoutenPlanung planung(&cfg);
            // A copy for each width, so that the second pass starts from the same five points
            // whatever the window does with its list.
            std::vector<qint32> punkte = route;
            planung.Init(punkte, kanal, false);
            pruefe(planung, schirm, "planung");
        }
        {
            frmRouteGeplantLoadSave speichern(&cfg);
            ASSERT_TRUE(speichern.Init(kanal, route, false, start, 12));
            pruefe(speichern, schirm, "speichern");
        }
        {
            frmRouteGeplantLoadSave laden(&cfg);
            ASSERT_TRUE(laden.Init(kanal, {0}, true, {}, 0));
            pruefe(laden, schirm, "laden");
        }
    }
}

}  // namespace
