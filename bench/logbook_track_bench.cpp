// The logbook's track recording against the sqlite3 shell running the same statements:
//  1. the demo trip stored fix by fix (every fix a point), each store its own commit, the start
//     and the end one commit each; the shell runs the same INSERTs in the same commit groups;
//  2. on a logbook of 1 000 000 track points (logbookgen): 50 recording starts (each closes the
//     open run, writes the start mark and its event in one commit) and the track-point count of
//     each of the 116 days; medians of 5 rounds, the shell's run interleaved with ours.
// Run it in a folder on the disk to be measured (the files go into a temporary folder there);
// --ohne-fahrt leaves out part 1.
#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "support/DbSchema.h"
#include "support/FormatWithDot.h"
#include "support/modHVX.h"
#include "tools/logbookdemo/lib/LogbuchDemo.h"
#include "bench/SqliteShellBench.h"
#include "tools/logbookgen/lib/LogbuchGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using benchshell::Median;

// Turns one stored value into SQL text for the shell's script. A quote inside a string is doubled,
// so O'Neil becomes 'O''Neil' and the statement stays one statement.
QString literal(const QVariant& v)
{
    // Tested first because an empty variant also converts to empty text, which would leave a gap
    // in the VALUES list.
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    // Values that are neither null nor strings go in unquoted, so a number reaches the script as a
    // number and not as text.
    return v.toString();
}

// The rows of a table as INSERT statements, in rowid order.
QStringList inserts(const modHVX::ConnectionPtr& c, const QString& tabelle)
{
    // A table that can't be opened gives an empty list, the same result as a table without rows.
    modHVX::RecordsetPtr rs;
    QStringList out;
    if (!modHVX::ADO_Open_RecordsetExt(c, rs, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabelle), true))
        return out;
    // The ID column is left out here and, by the same test, in the value loop below. Both loops
    // must skip the same fields, or names and values would shift against each other.
    QStringList spalten;
    for (const QString& n : rs->FieldNames())
        if (n.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
            spalten << QLatin1Char('"') + n + QLatin1Char('"');
    for (const auto& row : rs->Rows()) {
        QStringList werte;
        for (int i = 0; i < rs->FieldCount(); ++i)
            if (rs->FieldName(i).compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
                werte << literal(row[i]);
        // The three-argument form of arg() fills all places in one pass, so a stored text that
        // contains %1 is not itself replaced.
        out << QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);").arg(tabelle, spalten.join(','), werte.join(','));
    }
    return out;
}

// Ends the open run on the newest row, with rowid deciding between equal times. If that row
// already holds -1 or NULL, or the table is empty, nothing is updated, so the statement can
// precede any start.
const QString kSchliessen = QStringLiteral(
    "UPDATE GPRMC SET TrackKennung = -1 WHERE rowid = (SELECT rowid FROM GPRMC ORDER BY TimeStamp DESC, rowid DESC "
    "LIMIT 1) AND TrackKennung IS NOT NULL AND TrackKennung <> -1;");

// Makes each commit in the shell wait for the disk and use a rollback journal. The synchronous
// setting belongs to the connection and is not kept in the file, so each writing script begins
// with these lines, ahead of its first BEGIN, as neither can be changed inside a transaction.
const QString kPragmas = QStringLiteral("PRAGMA journal_mode = DELETE;\nPRAGMA synchronous = FULL;\n");

// A program folder and a documents folder of its own for each part, with the configuration that
// works on them. It is declared before the logbook that is initialised from cfg, so it is
// destroyed after it.
struct Umgebung {
    QString programm, dokumente;
    std::unique_ptr<clsZRM3Cfg> cfg;
    // The name must differ between the parts, since it alone separates their folders. The folder
    // and the message handler are set before Init(), so that messages from Init() already reach
    // stderr.
    bool init(const QString& wurzel, const QString& name)
    {
        // Ends in a slash because file names are appended to it directly.
        programm = wurzel + QLatin1Char('/') + name + QStringLiteral("/Programm/");
        dokumente = wurzel + QLatin1Char('/') + name + QStringLiteral("/Dokumente");
        QDir().mkpath(programm);
        QDir().mkpath(dokumente);
        QFile::copy(QStringLiteral(HELM_SOURCE_DIR "/data/settings/ZRMKanal.ini"), programm + QStringLiteral("ZRMKanal.ini"));
        cfg = std::make_unique<clsZRM3Cfg>();
        cfg->setDokumenteOrdner(dokumente);
        cfg->setMessageHandler([](int, const QString&, const QString& t) { std::fprintf(stderr, "%s\n", qPrintable(t)); });
        return cfg->Init(2, programm);
    }
};

}  // namespace

// In both parts the logbook works first and the shell then repeats the work on a database of its
// own, so neither side sees the other's rows.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Sends the engine's messages to stderr, as a console run has no one to answer a message box.
    zrm3logbuch::Global().meldung = [](QMessageBox::Icon, const QString& t, const QString&, bool) {
        std::fprintf(stderr, "%s\n", qPrintable(t));
    };
    // Removes the folder with its databases when main returns, early returns included. Both parts
    // are blocks of their own, so their logbooks are gone by then.
    QTemporaryDir wurzel(QDir::currentPath() + QStringLiteral("/logbook_track_bench-XXXXXX"));
    if (!wurzel.isValid())
        return 1;

    // 1. The demo trip.
    if (!app.arguments().contains(QStringLiteral("--ohne-fahrt"))) {
        Umgebung u;
        if (!u.init(wurzel.path(), QStringLiteral("Fahrt")))
            return 1;
        zrm3logbuch::clsZRM3Logbuch log;
        if (!log.Init(*u.cfg, 2))
            return 1;
        // Loaded before the timer starts, so reading the demo file doesn't count.
        const std::string nmea = logbuchdemo::DemoLog(QStringLiteral(HELM_SOURCE_DIR "/data/demo/nord-ostsee-kanal.nmea"));
        qint64 commits = 0;
        // Counts the logbook's commits for the report; the shell's commit groups are laid out
        // separately below.
        log.nachCommit = [&](const QDateTime&) { ++commits; };
        QElapsedTimer t;
        t.start();
        const auto fixes = logbuchdemo::DemoFahrt(log, nmea, {true, false});
        const double unsere = t.nsecsElapsed() / 1e9;

        // The same statements in the same commit groups: the start and the end one
        // transaction each, every other row its own commit (events after their point).
        const QStringList gprmc = inserts(log.conLog, QStringLiteral("GPRMC"));
        const QStringList nautik = inserts(log.conLog, QStringLiteral("Nautik"));
        QString skript = kPragmas;
        skript += QStringLiteral("BEGIN;\n") + kSchliessen + QLatin1Char('\n') + gprmc.first() + QLatin1Char('\n')
                  + nautik.first() + QStringLiteral("\nCOMMIT;\n");
        // The first and last events belong to the start and end transactions. With 10 events, 8
        // remain, at indexes 1 to 8.
        const qsizetype ereignisse = nautik.size() - 2;
        // Each event follows the fix it was stored with; spread them where they came.
        std::vector<qsizetype> nachZeile;
        {
            // For each event, counts the track points up to its time, which gives the 1-based
            // position of the point it follows. The comparison is one of text, so date and time
            // joined by a blank must sort like TimeStamp. The result is later read with the index
            // of nautik, so ORDER BY ID has to give the same order as the rowid order used by
            // inserts().
            modHVX::RecordsetPtr rs;
            modHVX::ADO_Open_RecordsetExt(
                log.conLog, rs,
                QStringLiteral("SELECT (SELECT COUNT(*) FROM GPRMC g WHERE g.TimeStamp <= n.Datum || ' ' || n.Uhrzeit) "
                               "FROM Nautik n ORDER BY ID"),
                true);
            for (const auto& r : rs->Rows())
                nachZeile.push_back(r[0].toLongLong());
        }
        // Leaves out the first and last points, which have their transactions. Outside BEGIN and
        // COMMIT, SQLite commits each statement by itself. Index i is point i + 1, so an event
        // with count 5 is written after gprmc[4].
        for (qsizetype i = 1; i + 1 < gprmc.size(); ++i) {
            skript += gprmc[i] + QLatin1Char('\n');
            for (qsizetype e = 1; e <= ereignisse; ++e)
                if (nachZeile[e] == i + 1)
                    skript += nautik[e] + QLatin1Char('\n');
        }
        skript += QStringLiteral("BEGIN;\n") + gprmc.last() + QLatin1Char('\n') + nautik.last() + QStringLiteral("\nCOMMIT;\n");
        // The shell starts from an empty database with the logbook's schema, created before its
        // timed run.
        const QString leer = wurzel.filePath(QStringLiteral("fahrt-shell.mdb"));
        modHVX::CreateDatabaseFromSchema(leer, QStringLiteral("logbuch"));
        const double sqlite = benchshell::Shell(leer, skript);
        std::printf("Demo-Fahrt: %zu Positionen, %lld Commits (%lld Trackpunkte)\n", fixes.size(),
                    static_cast<long long>(commits), static_cast<long long>(gprmc.size()));
        std::printf("  Logbuch          %8.3f s\n  sqlite3-Shell    %8.3f s\n  Verhältnis       %8.2f\n", unsere, sqlite,
                    unsere / sqlite);
    }

    // 2. Starts and day counts on 1 000 000 rows.
    {
        Umgebung u;
        if (!u.init(wurzel.path(), QStringLiteral("Gross")))
            return 1;
        const logbuchgen::Vorgabe v;
        const QString unsereDatei = u.cfg->strLogbuchpfad + QStringLiteral("Log_Bench.mdb");
        const QString shellDatei = wurzel.filePath(QStringLiteral("gross-shell.mdb"));
        QString fehler;
        // The copy is taken before the first start is recorded, so both sides begin with identical
        // rows.
        if (!logbuchgen::SchreibeLogbuch(unsereDatei, v, &fehler) || !QFile::copy(unsereDatei, shellDatei)) {
            std::fprintf(stderr, "%s\n", qPrintable(fehler));
            return 1;
        }
        // Has to be written before log.Init(), which gets the configuration but no file name.
        modHVX::WriteIniString(u.cfg->strIniDatei, QStringLiteral("Allgemein"), QStringLiteral("Logbuch"),
                               QStringLiteral("Log_Bench.mdb"));
        zrm3logbuch::clsZRM3Logbuch log;
        if (!log.Init(*u.cfg, 2))
            return 1;
        log.setNavDatenTyp(1);
        const int starts = 50;
        std::vector<double> unsereStarts, shellStarts, unsereTage, shellTage;
        qint64 zaehlung = 0;
        // Lies past the last generated day: with 116 days these are offsets 0 to 115, and the
        // starts fall on offset 117. They therefore never change the day counts. The clock runs on
        // through all rounds, 5 x 50 minutes from 09:00 to 13:10, so each start is the newest row
        // and the next one closes it.
        QDateTime zeit(v.ersterTag.addDays(v.tage + 1), QTime(9, 0));
        for (int runde = 0; runde < 5; ++runde) {
            QString skript = kPragmas;
            double summe = 0;
            for (int i = 0; i < starts; ++i) {
                zeit = zeit.addSecs(60);
                const double bg = 54.5 + i * 0.001, lg = 10.3;
                // Clears the status left by the previous start, so that each pass begins a
                // recording anew.
                log.iLogStatus = 0;
                // Supplies the position the start mark needs. It stays outside the timer, which
                // covers FahrtStarten() alone.
                log.NavDataAnnehmen(zeit, bg, lg, QStringLiteral("A"), 90, 6, 1.9, 1, 0, 0, 0, 0);
                QElapsedTimer t;
                t.start();
                if (!log.FahrtStarten())
                    return 1;
                summe += t.nsecsElapsed() / 1e9;
                // The shell's start: the same three statements with the same values, one commit.
                const QString lat = zrm3logbuch::LatToText(bg), lon = zrm3logbuch::LonToText(lg);
                // The fixed values repeat those given to NavDataAnnehmen() above, such as speed
                // 6.0 and heading 90.0. GPRMC takes date and time as ddMMyy and HHmmss, while
                // Nautik takes the formats of TagText() and UhrzeitText(). A change to the fed
                // values has to be made here too.
                skript += QStringLiteral("BEGIN;\n") + kSchliessen
                          + QStringLiteral("\nINSERT INTO GPRMC (Uhrzeit, Datum, TimeStamp, Status, Breite, BreiteDir, "
                                           "Laenge, LaengeDir, Speed, Heading, MagVar, MagRef, Art, GPS, TrackKennung) "
                                           "VALUES ('%1','%2','%3','A','%4','%5','%6','%7','6.0','90.0','1.9','E','S',1,1);\n")
                                .arg(zeit.toString(QStringLiteral("HHmmss")), zeit.toString(QStringLiteral("ddMMyy")),
                                     zrm3logbuch::logdb::ZeitpunktText(zeit), lat.mid(1), lat.left(1), lon.mid(1),
                                     lon.left(1))
                          + QStringLiteral("INSERT INTO Nautik (Datum, Uhrzeit, Lat, LatDir, \"Long\", LongDir, Vueg, Kueg, "
                                           "Art, Segel, Bemerkung, Windrichtung, Windstaerke, Tiefe) VALUES ('%1','%2',"
                                           "'%3','%4','%5','%6','6.0','90.0','S','','Aufzeichnung gestartet',0,0,0);\n"
                                           "COMMIT;\n")
                                .arg(zrm3logbuch::logdb::TagText(zeit.date()), zrm3logbuch::logdb::UhrzeitText(zeit.time()),
                                     lat.mid(1), lat.left(1), lon.mid(1), lon.left(1));
            }
            log.iLogStatus = 0;
            unsereStarts.push_back(summe);
            // One script holds all 50 transactions of the round, so its time compares with the sum
            // of our 50 starts.
            shellStarts.push_back(benchshell::Shell(shellDatei, skript));

            QString zaehlSkript;
            QElapsedTimer t;
            t.start();
            for (int tag = 0; tag < v.tage; ++tag) {
                // The filter's two values bound the day as a half-open range, so a point at
                // exactly midnight counts for one day only. They are bound as parameters here and
                // written as text in the shell's script.
                const auto f = zrm3logbuch::logdb::TrackTagFilter(v.ersterTag.addDays(tag));
                modHVX::RecordsetPtr rs;
                if (!modHVX::ADO_Open_Recordset(log.conLog, rs, QStringLiteral("GPRMC"), zrm3logbuch::logdb::kFelderAnzahl,
                                                f.text, QString(), true, f.werte))
                    return 1;
                zaehlung += rs->Value(0).toLongLong();
                zaehlSkript += QStringLiteral("SELECT Count(*) From GPRMC Where TimeStamp >= '%1' And TimeStamp < '%2';\n")
                                   .arg(f.werte[0].toString(), f.werte[1].toString());
            }
            unsereTage.push_back(t.nsecsElapsed() / 1e9);
            shellTage.push_back(benchshell::Shell(shellDatei, zaehlSkript));
        }
        std::printf("Logbuch mit %lld Trackpunkten an %d Tagen (Mediane aus 5 Runden)\n",
                    static_cast<long long>(v.zeilen), v.tage);
        // Times are for a whole round of 50 starts, not for one. The ratio is that of the two
        // medians, and above 1 means the logbook took longer.
        std::printf("  FahrtStarten x %d:  Logbuch %7.3f s  sqlite3-Shell %7.3f s  Verhältnis %5.2f\n", starts,
                    Median(unsereStarts), Median(shellStarts), Median(unsereStarts) / Median(shellStarts));
        std::printf("  Tageszählung x %d: Logbuch %7.3f s  sqlite3-Shell %7.3f s  Verhältnis %5.2f\n", v.tage,
                    Median(unsereTage), Median(shellTage), Median(unsereTage) / Median(shellTage));
        // The sum covers five rounds that count the same days, so a fifth of it is the number of
        // points in one pass.
        std::printf("  (gezählte Punkte: %lld)\n", static_cast<long long>(zaehlung / 5));
    }
    return 0;
}
