// A recording killed at random moments: a child process records the demo trip as fast as it can
// and reports each commit; it is killed (SIGKILL) at 20 moments drawn from a fixed seed. Each
// time the logbook passes SQLite's integrity check and opens, its track rows are an unbroken
// prefix of the trip's rows holding at least every reported commit, and the next recording
// closes the run the kill left open.
#include "tools/logbookdemo/lib/LogbuchDemo.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "support/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <random>
#include <sys/types.h>

namespace {

struct Zeile {
    QString zeit, breite, laenge;
    bool operator==(const Zeile&) const = default;
};

QString logbuchIn(const QString& dokumente)
{
    QDirIterator it(dokumente, {QStringLiteral("Log_Standard.mdb")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

std::vector<Zeile> trackZeilen(const modHVX::ConnectionPtr& c)
{
    modHVX::RecordsetPtr rs;
    std::vector<Zeile> z;
    if (modHVX::ADO_Open_RecordsetExt(c, rs, QStringLiteral("SELECT TimeStamp, Breite, Laenge FROM GPRMC ORDER BY rowid"),
                                      true))
        for (const auto& r : rs->Rows())
            z.push_back({r[0].toString(), r[1].toString(), r[2].toString()});
    return z;
}

class Abbruch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder in memory where there is one: a killed process loses nothing the system
        // already has, and the test need not wait for the disk.
        wurzel_ = std::make_unique<QTemporaryDir>(QDir(QStringLiteral("/dev/shm")).exists()
                                                      ? QStringLiteral("/dev/shm/logbuch-abbruch-XXXXXX")
                                                      : QDir::tempPath() + QStringLiteral("/logbuch-abbruch-XXXXXX"));
        ASSERT_TRUE(wurzel_->isValid());
        programm_ = wurzel_->filePath(QStringLiteral("Programm"));
        ASSERT_TRUE(QDir().mkpath(programm_));
        ASSERT_TRUE(QFile::copy(QStringLiteral(HELM_SOURCE_DIR "/data/settings/ZRMKanal.ini"),
                                programm_ + QStringLiteral("/ZRMKanal.ini")));
        zrm3logbuch::Global().meldung = [](QMessageBox::Icon, const QString& t, const QString&, bool) {
            ADD_FAILURE() << t.toStdString();
        };
    }
    void TearDown() override { zrm3logbuch::Global() = {}; }

    std::unique_ptr<clsZRM3Cfg> config(const QString& dokumente)
    {
        auto c = std::make_unique<clsZRM3Cfg>();
        c->setDokumenteOrdner(dokumente);
        c->setMessageHandler([](int, const QString&, const QString&) {});
        return c->Init(2, programm_ + QLatin1Char('/')) ? std::move(c) : nullptr;
    }

    std::unique_ptr<QTemporaryDir> wurzel_;
    QString programm_;
};

TEST_F(Abbruch, ZwanzigKillsLassenEinGesundesLogbuch)
{
    const QString nmeaDatei = QStringLiteral(HELM_SOURCE_DIR "/data/demo/nord-ostsee-kanal.nmea");
    // The trip's rows and commits, recorded once in this process.
    std::vector<Zeile> referenz;
    std::vector<QString> commitZeiten;
    {
        const QString dok = wurzel_->filePath(QStringLiteral("Referenz"));
        auto cfg = config(dok);
        ASSERT_TRUE(cfg);
        zrm3logbuch::clsZRM3Logbuch log;
        ASSERT_TRUE(log.Init(*cfg, 2));
        log.nachCommit = [&](const QDateTime& t) { commitZeiten.push_back(t.toString(Qt::ISODate)); };
        logbuchdemo::DemoFahrt(log, logbuchdemo::DemoLog(nmeaDatei));
        referenz = trackZeilen(log.conLog);
    }
    ASSERT_GT(commitZeiten.size(), 1000u);

    const unsigned startwert = 20261219;
    std::cout << "Startwert der Abbruchzeitpunkte: " << startwert << std::endl;
    std::mt19937 zufall(startwert);
    std::uniform_int_distribution<std::size_t> moment(1, commitZeiten.size() - 1);
    for (int runde = 0; runde < 20; ++runde) {
        const std::size_t nach = moment(zufall);
        SCOPED_TRACE("Runde " + std::to_string(runde) + ", Abbruch nach " + std::to_string(nach) + " Commits");
        const QString dok = wurzel_->filePath(QStringLiteral("Lauf%1").arg(runde));
        ASSERT_TRUE(config(dok));  // the user-data folders and an empty logbook, as on a first start
        QProcess kind;
        kind.start(QStringLiteral(LOGBOOKDEMO_PROGRAMM),
                   {programm_, dok, nmeaDatei, QStringLiteral("--commits"), QStringLiteral("--immer")});
        ASSERT_TRUE(kind.waitForStarted());
        std::size_t gemeldet = 0;
        QString letzte;
        while (gemeldet < nach && kind.state() == QProcess::Running) {
            if (!kind.canReadLine() && !kind.waitForReadyRead(30000))
                break;
            while (kind.canReadLine()) {
                const QString zeile = QString::fromUtf8(kind.readLine()).trimmed();
                if (zeile.startsWith(QLatin1String("C "))) {
                    ++gemeldet;
                    letzte = zeile.mid(2);
                }
            }
        }
        ASSERT_GE(gemeldet, nach);
        ::kill(static_cast<pid_t>(kind.processId()), SIGKILL);
        ASSERT_TRUE(kind.waitForFinished(30000));
        ASSERT_EQ(kind.exitStatus(), QProcess::CrashExit);

        const QString datei = logbuchIn(dok);
        ASSERT_FALSE(datei.isEmpty());
        modHVX::ConnectionPtr c;
        ASSERT_TRUE(modHVX::AdoOpenConnection(datei, c, {}, {}, {}, false));
        modHVX::RecordsetPtr rs;
        ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(c, rs, QStringLiteral("PRAGMA integrity_check"), true));
        EXPECT_EQ(rs->Value(0).toString(), QStringLiteral("ok"));
        const std::vector<Zeile> z = trackZeilen(c);
        c->Close();
        ASSERT_LE(z.size(), referenz.size());
        EXPECT_TRUE(std::equal(z.begin(), z.end(), referenz.begin())) << "kein Anfangsstück der Fahrt";
        // Every reported commit is in the file.
        const std::size_t mindestens = static_cast<std::size_t>(
            std::count_if(referenz.begin(), referenz.end(), [&](const Zeile& r) {
                return QString(r.zeit).replace(QLatin1Char(' '), QLatin1Char('T')) <= letzte;
            }));
        EXPECT_GE(z.size(), mindestens);

        // The logbook opens, and the next start closes the open run.
        auto cfg = config(dok);
        ASSERT_TRUE(cfg);
        zrm3logbuch::clsZRM3Logbuch log;
        ASSERT_TRUE(log.Init(*cfg, 2));
        log.setNavDatenTyp(1);
        log.NavDataAnnehmen(QDateTime(QDate(2026, 6, 21), QTime(8, 0)), 54.37, 10.14, QStringLiteral("A"), 0, 0, 0,
                            1, 0, 0, 0, 0);
        ASSERT_TRUE(log.FahrtStarten());
        modHVX::RecordsetPtr m;
        ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(
            log.conLog, m, QStringLiteral("SELECT TrackKennung FROM GPRMC ORDER BY rowid DESC LIMIT 2"), true));
        ASSERT_EQ(m->RecordCount(), z.empty() ? 1 : 2);
        EXPECT_EQ(m->Value(0).toInt(), 1);
        if (!z.empty()) {
            m->MoveNext();
            EXPECT_EQ(m->Value(0).toInt(), -1);
        }
    }
}

}  // namespace
