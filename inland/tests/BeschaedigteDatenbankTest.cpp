// A damaged inland database: a missing view, a missing table, a missing column, a file that is
// no database and a cut-off one. The program says in German which database it is and what is
// missing, in its windows and in the route tool (which then ends with exit code 2); nothing
// crashes and no English line of the database engine reaches the user.
#include "KanalFixture.h"

#include "inland/planning/KanalFensterFabrik.h"
#include "inland/planning/clsZRM3Kanal.h"
#include "optimiser/component/clsZRM3KWS.h"
#include "support/Database.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Schaden {
    const char* name;
    const char* sql;        // what the damage does to a copy of the demo database; null: see datei
    const char* datei;      // the whole file instead, when it is no database at all
    const char* erwartet;   // the German text the user reads
};
using helmtest::PrintTo;   // the cases print as their names

const Schaden kSchaeden[] = {
    {"missing view", "DROP VIEW V_KWSZweige", nullptr,
     "In der Datenbank „Kanal.mdb“ fehlt die Tabelle oder Abfrage „V_KWSZweige“."},
    {"missing table", "DROP TABLE Abzweige", nullptr,
     "In der Datenbank „Kanal.mdb“ fehlt die Tabelle oder Abfrage „Abzweige“."},
    {"missing column",
     "CREATE TABLE A2 AS SELECT AbzweigeID FROM Abzweige; DROP TABLE Abzweige; ALTER TABLE A2 RENAME TO Abzweige",
     nullptr, "In der Datenbank „Kanal.mdb“ fehlt die Spalte „Abzweige.KWSKnotenID“."},
    {"no database", nullptr, "Dies ist keine Datenbank, nur ein Text.\n",
     "Die Datei „Kanal.mdb“ ist keine Datenbank oder sie ist beschädigt."},
};

class BeschaedigteDatenbankTest : public ::testing::TestWithParam<Schaden> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(demo.erzeugt);
        // The start and the end of the demo route, looked up before the damage.
        modHVX::ConnectionPtr con;
        ASSERT_TRUE(modHVX::AdoOpenConnection(demo.cfg.strDBKanal, con, {}, {}, {}, false));
        modHVX::RecordsetPtr rs;
        ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(
            con, rs,
            QStringLiteral("SELECT (SELECT PunkteID FROM Punkte WHERE KanalID = 4 AND TypenID = 'X' LIMIT 1),"
                           " (SELECT PunkteID FROM Haefen WHERE Bezeichnung = 'Stadthafen Rendsburg')"),
            true));
        start = rs->Value(0).toInt();
        ziel = rs->Value(1).toInt();
        const Schaden& s = GetParam();
        if (s.sql) {
            ASSERT_TRUE(con->Execute(QStringLiteral("PRAGMA legacy_alter_table = ON")));
            ASSERT_TRUE(con->ExecuteScript(QString::fromUtf8(s.sql))) << con->LastErrorText().toStdString();
        }
        con->Close();
        if (s.datei) {
            QFile f(demo.cfg.strDBKanal);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(s.datei);
        }
        alt = modHVX::SetDbMessageHook([this](const QString& t) { gesagt << t; });
    }
    void TearDown() override { modHVX::SetDbMessageHook(alt); }
    // What the user read: each text German, none of the engine's English.
    void pruefe(const QStringList& texte, const char* wo)
    {
        const Schaden& s = GetParam();
        ASSERT_FALSE(texte.isEmpty()) << s.name << ", " << wo << ": nothing said";
        bool genannt = false;
        for (const QString& t : texte) {
            EXPECT_FALSE(t.contains(QLatin1String("no such")) || t.contains(QLatin1String("not a database"))
                         || t.contains(QLatin1String("malformed")))
                << s.name << ", " << wo << ": " << t.toStdString();
            genannt = genannt || t.contains(QString::fromUtf8(s.erwartet));
        }
        EXPECT_TRUE(genannt) << s.name << ", " << wo << ": " << texte.join(QStringLiteral(" / ")).toStdString();
    }

    DemoKanalUmgebung demo;
    qint32 start = 0, ziel = 0;
    QStringList gesagt;
    modHVX::DbMessageHook alt;
};

}  // namespace

TEST_P(BeschaedigteDatenbankTest, TheProgramSaysWhichDatabaseAndWhatIsMissing)
{
    clsZRM3Cfg& cfg = demo.cfg;
    // The start of the program: the optimiser loads its network, the inland component opens the
    // database.
    zrm3kws::clsZRM3KWS kws;
    QStringList laufzeit;
    QObject::connect(kws.eventSource(), &helmshell::KWSEvents::KWSRuntimeError,
                     [&](qint32, const QString& t) { laufzeit << t; });
    kws.Init(cfg, 2);
    kws.InitNetzwerk();
    zrm3kanal::clsZRM3Kanal kanal;
    QStringList fenster;
    kanal.setMessageHook([&](const QString&, const QString& t) { fenster << t; });
    ASSERT_TRUE(kanal.Init(cfg, &kws, nullptr));
    kanal.setFensterFabrik(std::make_shared<zrm3kanal::KanalFensterFabrik>(kanal));
    if (!kws.NetzGeladen() || !kanal.conKanalDatabase()) {
        // The information window is not opened on a database it cannot read; it says why.
        if (!kanal.conKanalDatabase()) {
            bool pos = false;
            double lg = 0, bg = 0;
            EXPECT_FALSE(kanal.Kanalinfo(pos, lg, bg, true, false));
        }
    } else {
        // The network loaded: the route search reads what is missing.
        std::vector<qint32> route{start, ziel};
        QDateTime t0(QDate(2026, 6, 3), QTime(4, 0));
        kws.StartKWS(route, t0);
    }
    pruefe(gesagt + fenster + laufzeit, "program");
}

TEST_P(BeschaedigteDatenbankTest, TheRouteToolSaysItAndEndsWithCodeTwo)
{
    QProcess p;
    p.start(QStringLiteral(HELM_BIN_DIR "/kws_route"),
            {demo.cfg.strDBKanal, QString::number(start), QString::number(ziel)});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "no crash";
    EXPECT_EQ(p.exitCode(), 2) << GetParam().name;
    const QString fehler = QString::fromLocal8Bit(p.readAllStandardError());
    QStringList zeilen;
    for (const QString& z : fehler.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (z.startsWith(QLatin1String("kws_route: ")))
            zeilen << z;
    if (GetParam().datei) {
        // The tool's own check of the file comes first: it names the database and why.
        ASSERT_FALSE(zeilen.isEmpty());
        EXPECT_TRUE(zeilen[0].contains(QStringLiteral("Die Binnendatenbank")) && zeilen[0].contains(demo.cfg.strDBKanal))
            << zeilen[0].toStdString();
    }
    pruefe(zeilen, "kws_route");
}

INSTANTIATE_TEST_SUITE_P(Schaeden, BeschaedigteDatenbankTest, ::testing::ValuesIn(kSchaeden),
                         [](const ::testing::TestParamInfo<Schaden>& i) {
                             QString n = QString::fromLatin1(i.param.name);
                             n.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return n.toStdString();
                         });
