// The component's Init: the logbook file named in the settings, the voyage settings, the
// edition's motor rule, and a file that is no logbook.
#include "LogbuchTestHilfe.h"

#include "logbook/engine/KursModulDef.h"
#include "support/modHVX.h"

#include <QFile>

using namespace logbuchtest;

namespace {

class Init : public LogbuchFixture {
protected:
    // Settings written into the user's settings file after a first start made it.
    bool starteMit(qint16 code, const std::vector<std::array<QString, 3>>& keys)
    {
        // initConfig has to run first, because the loop below writes into the settings file that
        // cfg names. The component is created afterwards, so its Init reads the changed keys. Each
        // entry holds section, key and value.
        if (!initConfig(code))
            return false;
        for (const auto& k : keys)
            modHVX::WriteIniString(cfg->strIniDatei, k[0], k[1], k[2]);
        log = std::make_unique<zrm3logbuch::clsZRM3Logbuch>();
        return log->Init(*cfg, code);
    }
};

TEST_F(Init, OhneInitUntaetig)
{
    // A component of its own, on which Init is not called. Its getters must still answer: state 0,
    // no connection, and 0 for the support angles, where an initialised component gives 180 at
    // index 5.
    zrm3logbuch::clsZRM3Logbuch l;
    EXPECT_EQ(l.LogbuchStatus(), 0);
    EXPECT_EQ(l.NavDatenTyp(), 0);
    EXPECT_FALSE(l.conLog);
    EXPECT_EQ(l.SchiffParam_Stuetzwinkel(0), 0);
    EXPECT_EQ(l.SchiffParam_Stuetzwinkel(6), 0);
    EXPECT_TRUE(l.VersionString().startsWith(QStringLiteral("ZRM3LogBuch ")));
}

TEST_F(Init, Einstellungen)
{
    // Each case changes one setting and lists what Init makes of it. A missing logbook file falls
    // back to Log_Standard.mdb. " m " is trimmed and capitalised, while an unknown letter gives
    // "S". Halves round to the even number, so 2.5 becomes 2 and 3.5 becomes 4, and text counts as
    // 0. With code 1 the boat is motor only, and "M" wins over a stored "S".
    const struct {
        const char* name;
        qint16 code;
        std::vector<std::array<QString, 3>> keys;
        const char* dbName;
        const char* fahrtSM;
        qint16 fahrtStatus;
        bool nurMotor;
    } faelle[] = {
        {"fehlende Datei", 2, {{"Allgemein", "Logbuch", "Log_Fehlt.mdb"}}, "Log_Standard.mdb", "S", 0, false},
        {"m mit Blanks", 2, {{"Logbuch", "SegelMotor", " m "}}, "Log_Standard.mdb", "M", 0, false},
        {"anderer Buchstabe", 2, {{"Logbuch", "SegelMotor", "x"}}, "Log_Standard.mdb", "S", 0, false},
        {"Status 2.5", 2, {{"Logbuch", "Fahrtstatus", "2.5"}}, "Log_Standard.mdb", "S", 2, false},
        {"Status 3.5", 2, {{"Logbuch", "Fahrtstatus", "3.5"}}, "Log_Standard.mdb", "S", 4, false},
        {"Status Text", 2, {{"Logbuch", "Fahrtstatus", "Anker"}}, "Log_Standard.mdb", "S", 0, false},
        {"Variante 1", 1, {{"Logbuch", "SegelMotor", "S"}}, "Log_Standard.mdb", "M", 0, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The component of the previous case is destroyed before starteMit sets up the
        // configuration and builds the next one.
        log.reset();
        ASSERT_TRUE(starteMit(f.code, f.keys)) << messageLog().toStdString();
        EXPECT_EQ(log->LogbuchStatus(), 0);
        EXPECT_EQ(log->strDBName, QString::fromLatin1(f.dbName));
        // The fallback name is also written back, so the settings file names the logbook that is
        // really open.
        EXPECT_EQ(modHVX::ReadIniString(cfg->strIniDatei, "Allgemein", "Logbuch"), QString::fromLatin1(f.dbName));
        EXPECT_EQ(log->sFahrtSM, QString::fromLatin1(f.fahrtSM));
        EXPECT_EQ(log->iFahrtStatus, f.fahrtStatus);
        EXPECT_EQ(log->nurMotor(), f.nurMotor);
        EXPECT_EQ(log->SchiffParam_Stuetzwinkel(5), 180);
        EXPECT_TRUE(meldungen.empty());
    }
    // The raw field takes a number outside the known states, and fahrtStatus() turns 23 into 3.
    // Code that needs a valid state has to ask the method, not the field.
    log->iFahrtStatus = 23;
    EXPECT_EQ(log->fahrtStatus(), 3);
}

TEST_F(Init, DateiOhneDatenbankOderOhneTabellen)
{
    const struct {
        const char* name;
        // Empty content marks the second case, a real SQLite database that holds just a foreign
        // table.
        QByteArray inhalt;
    } faelle[] = {
        {"keine Datenbank", QByteArray("Dies ist keine Datenbank, sondern Text.\n").repeated(50)},
        {"fremde Datenbank", QByteArray()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        log.reset();
        meldungen.clear();
        ASSERT_TRUE(initConfig(2));
        const QString pfad = cfg->strLogbuchpfad + QStringLiteral("Log_Standard.mdb");
        // Whatever stands at this path has to go first. Otherwise the second case would open an
        // existing file and add its table there instead of starting from an empty database.
        QFile::remove(pfad);
        if (f.inhalt.isEmpty()) {
            // The connection lives in this block, so it is gone before Init opens the same file.
            // The QFile of the other branch likewise closes, and so flushes, at the end of its
            // block.
            modHVX::Connection c;
            ASSERT_TRUE(c.Open(pfad, modHVX::OpenMode::ReadWriteCreate));
            ASSERT_TRUE(c.Execute(QStringLiteral("CREATE TABLE GPRMC (x)")));
        } else {
            QFile d(pfad);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(f.inhalt);
        }
        log = std::make_unique<zrm3logbuch::clsZRM3Logbuch>();
        EXPECT_FALSE(log->Init(*cfg, 2));
        // -1 marks a failed start and differs from the 0 of a component that was not started or
        // started well.
        EXPECT_EQ(log->LogbuchStatus(), -1);
        EXPECT_FALSE(log->conLog);
        ASSERT_EQ(meldungen.size(), 1u) << messageLog().toStdString();
        EXPECT_TRUE(meldungen[0].text.startsWith(QStringLiteral("Fehler bei der Initialisierung des Logbuchs.\nFehler: ")));
        EXPECT_EQ(meldungen[0].icon, QMessageBox::Critical);
        // Nothing is recorded on a logbook that is not open, and the end keeps the state.
        log->setNavDatenTyp(1);
        log->FahrtBeenden();
        EXPECT_EQ(log->LogbuchStatus(), -1);
    }
}

}  // namespace
