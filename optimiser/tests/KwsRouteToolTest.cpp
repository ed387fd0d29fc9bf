// The route tool on the demo inland database.
#include "testing/TestSupport.h"
#include "tools/demokanal/lib/DemoKanal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

struct Aufruf {
    int rc = -1;
    QJsonObject json;
    QString fehler;
};

}  // namespace

class KwsRouteToolTest : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ASSERT_TRUE(demokanal::ErzeugeDemoKanal(path("Kanal.mdb"), 1));
    }
    Aufruf rufe(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral(HELM_BIN_DIR "/kws_route"), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        Aufruf a;
        a.rc = p.exitCode();
        a.json = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        a.fehler = QString::fromLocal8Bit(p.readAllStandardError());
        return a;
    }
};

TEST_F(KwsRouteToolTest, RoutesAsJsonAndGermanMessagesOnBadInput)
{
    // Brunsbüttel's yacht harbour to the Kiel city harbour, by id and by position.
    for (const QStringList& wege : {QStringList{"8", "255"}, QStringList{"53.8951,9.1400", "54.3240,10.1400"}}) {
        const Aufruf a = rufe(QStringList{path("Kanal.mdb")} + wege + QStringList{"2.5", "1", "3", "9"});
        ASSERT_EQ(a.rc, 0) << a.fehler.toStdString();
        EXPECT_EQ(a.json.value("code").toInt(), 1);
        const QJsonArray strecken = a.json.value("strecken").toArray();
        EXPECT_EQ(strecken.size() + 1, a.json.value("punkte").toArray().size());
        EXPECT_EQ(a.json.value("knoten").toArray().size(), a.json.value("punkte").toArray().size());
        double summe = 0;
        bool kleineSchleuse = false;
        for (const QJsonValue& s : strecken) {
            summe += s.toObject().value("km").toDouble();
            kleineSchleuse |= s.toObject().value("laenge").toDouble() == 125;
        }
        EXPECT_NEAR(summe, a.json.value("km").toDouble(), 1e-9);
        EXPECT_GT(summe, 90);
        EXPECT_TRUE(kleineSchleuse);
    }
    const Aufruf grosses = rufe({path("Kanal.mdb"), "8", "255", "40", "9", "30", "200"});
    ASSERT_EQ(grosses.rc, 0);
    for (const QJsonValue& s : grosses.json.value("strecken").toArray())
        EXPECT_NE(s.toObject().value("laenge").toDouble(), 125);
    // Friedrichstadt's harbour, before the Eider's end: for any boat, but no way for a big ship.
    const Aufruf friedrichstadt = rufe({path("Kanal.mdb"), "8", "369", "0", "0", "0", "0"});
    ASSERT_EQ(friedrichstadt.rc, 0);
    EXPECT_EQ(friedrichstadt.json.value("code").toInt(), 1);
    const Aufruf keine = rufe({path("Kanal.mdb"), "8", "369", "40", "9", "30", "200"});
    ASSERT_EQ(keine.rc, 0);
    EXPECT_EQ(keine.json.value("code").toInt(), 3);

    struct Fall {
        QStringList args;
        const char* meldung;
    };
    helmtest::writeTextFile(path("kaputt.mdb"), "kein SQLite");
    const Fall faelle[] = {
        {{path("fehlt.mdb"), "8", "256"}, "kann nicht geöffnet werden"},
        {{path("kaputt.mdb"), "8", "256"}, "kann nicht geöffnet werden"},
        {{path("Kanal.mdb"), "8", "999999"}, "gibt es in der Binnendatenbank nicht"},
        {{path("Kanal.mdb"), "hier", "256"}, "gibt es in der Binnendatenbank nicht"},
        {{path("Kanal.mdb"), "8", "256", "1", "x", "0", "0"}, "keine Zahl"},
        {{path("Kanal.mdb")}, "Aufruf"},
    };
    for (const Fall& f : faelle) {
        const Aufruf a = rufe(f.args);
        EXPECT_EQ(a.rc, 2) << f.args.join(' ').toStdString();
        EXPECT_TRUE(a.fehler.contains(QString::fromUtf8(f.meldung))) << a.fehler.toStdString();
    }
}
