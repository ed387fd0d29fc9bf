// The replay's start on a logbook of 1 000 000 track points (logbookgen) against the sqlite3
// shell running the same three queries (the start day's count, the first page from the start
// time, the start point's place in its day), and the memory the replay takes while it plays
// 20 000 ticks at tempo 10. The start lies in the middle of a day in the middle of the logbook.
// Run it in a folder on the disk to be measured (the files go into a temporary folder there).
#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"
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

// Resident memory of this process in kB.
long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& z : f.readAll().split('\n'))
        if (z.startsWith("VmRSS:"))
            return z.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zrm3logbuch::Global().meldung = [](QMessageBox::Icon, const QString& t, const QString&, bool) {
        std::fprintf(stderr, "%s\n", qPrintable(t));
    };
    QTemporaryDir wurzel(QDir::currentPath() + QStringLiteral("/logbook_replay_bench-XXXXXX"));
    if (!wurzel.isValid())
        return 1;
    const logbuchgen::Vorgabe v;
    const QString datei = wurzel.filePath(QStringLiteral("Log_Bench.mdb"));
    QString fehler;
    if (!logbuchgen::SchreibeLogbuch(datei, v, &fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    zrm3logbuch::clsZRM3Logbuch log;
    qint32 nr = 0;
    if (!zrm3logbuch::logdb::Oeffnen(datei, log.conLog, {}, {}, {}, nr, fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    log.iLogStatus = 0;
    auto eigeneUhr = std::make_unique<helmui::ManualPulseClock>();
    helmui::ManualPulseClock* uhr = eigeneUhr.get();
    log.setFilmUhr(std::move(eigeneUhr));
    qint64 gespielt = 0;
    QObject::connect(&log, &helmshell::LogbuchEvents::NavdataToernChanged, &log, [&] { ++gespielt; });

    const int tag = v.tage / 2;
    const QDate startTag = v.ersterTag.addDays(tag);
    const qint64 amTag = logbuchgen::ZeilenAmTag(v, tag);
    const QDateTime start(startTag, QTime(8, 0).addSecs(static_cast<int>(amTag / 2)));
    const int runden = 30;

    std::vector<double> unsere;
    for (int i = 0; i < runden; ++i) {
        log.FilmBeenden();
        QElapsedTimer t;
        t.start();
        if (!log.FilmStarten(start))
            return 1;
        unsere.push_back(t.nsecsElapsed() / 1e9);
    }

    // The shell: the same queries with the same values, 1 and 1 + runden times; the difference
    // is the queries' time without the shell's own start.
    const auto tf = zrm3logbuch::logdb::TrackTagFilter(startTag);
    const QString von = zrm3logbuch::logdb::ZeitpunktText(start);
    const QString einmal =
        QStringLiteral("SELECT Count(*) FROM GPRMC WHERE TimeStamp >= '%1' AND TimeStamp < '%2';\n"
                       "SELECT rowid, TimeStamp, Datum, Uhrzeit, Status, Breite, BreiteDir, Laenge, LaengeDir, Speed, "
                       "Heading, MagVar, MagRef, Art FROM GPRMC WHERE TimeStamp >= '%3' ORDER BY TimeStamp, rowid "
                       "LIMIT 256;\n"
                       "SELECT Count(*) FROM GPRMC WHERE TimeStamp >= '%1' AND (TimeStamp < '%3' OR (TimeStamp = '%3' "
                       "AND rowid < (SELECT rowid FROM GPRMC WHERE TimeStamp >= '%3' ORDER BY TimeStamp, rowid LIMIT 1)));\n")
            .arg(tf.werte[0].toString(), tf.werte[1].toString(), von);
    std::vector<double> shellZeiten;
    for (int i = 0; i < 5; ++i) {
        const double a = benchshell::Shell(datei, einmal);
        const double b = benchshell::Shell(datei, einmal.repeated(1 + runden));
        if (a < 0 || b < 0)
            return 1;
        shellZeiten.push_back(std::max(b - a, 1e-9) / runden);
    }

    // Memory while playing at tempo 10.
    log.setFilmTaktzeit(10);
    const long vorher = rssKb();
    for (int i = 0; i < 20000; ++i)
        uhr->Tick();
    const long nachher = rssKb();

    const double ms = benchshell::Median(unsere) * 1000, shellMs = benchshell::Median(shellZeiten) * 1000;
    std::printf("Logbuch mit %lld Trackpunkten an %d Tagen; Start %s (Punkt %d seines Tages, %d Punkte am Tag)\n",
                static_cast<long long>(v.zeilen), v.tage, qPrintable(von), 0 + static_cast<int>(amTag / 2),
                log.FilmAnzahl());
    std::printf("  FilmStarten (Median aus %d):  Logbuch %7.3f ms  sqlite3-Shell %7.3f ms  Verhältnis %5.2f\n", runden,
                ms, shellMs, ms / shellMs);
    std::printf("  20000 Takte mit Tempo 10: %lld Punkte gespielt, Speicher %+.1f MB, %zu Punkte gehalten\n",
                static_cast<long long>(gespielt), (nachher - vorher) / 1024.0, log.FilmZeilenGehalten());
    return 0;
}
