// logbookdemo PROGRAMM DOKUMENTE NMEA [--distanz-aus] [--commits] [--schnell] [--immer]
//
// Records the demo trip into the current logbook of the program folders PROGRAMM and DOKUMENTE
// (the documents folder; the logbook lies in its user-data folder). A logbook that holds track
// points already is left alone unless --immer is given. --distanz-aus stores every valid fix,
// --commits prints one line "C <time>" per commit as soon as it is on the disk, --schnell writes
// without waiting for the disk (for demo folders only).
#include "tools/logbookdemo/lib/LogbuchDemo.h"

#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchGlobal.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    auto option = [&](const char* name) { return args.removeAll(QString::fromLatin1(name)) > 0; };
    const bool distanzAus = option("--distanz-aus");
    const bool commits = option("--commits");
    const bool schnell = option("--schnell");
    const bool immer = option("--immer");
    if (args.size() != 3) {
        std::fprintf(stderr, "Aufruf: logbookdemo PROGRAMM DOKUMENTE NMEA [--distanz-aus] [--commits] "
                             "[--schnell] [--immer]\n");
        return 2;
    }
    auto melden = [](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
    clsZRM3Cfg cfg;
    cfg.setDokumenteOrdner(args[1]);
    cfg.setMessageHandler([&](int, const QString&, const QString& text) { melden(text); });
    zrm3logbuch::Global().meldung = [&](QMessageBox::Icon, const QString& text, const QString&, bool) { melden(text); };
    QString programm = args[0];
    if (!programm.endsWith(QLatin1Char('/')))
        programm += QLatin1Char('/');
    if (!cfg.Init(2, programm)) {
        melden(QStringLiteral("Die Einstellungen konnten nicht geladen werden."));
        return 1;
    }
    const std::string nmea = logbuchdemo::DemoLog(args[2]);
    if (nmea.empty()) {
        melden(QStringLiteral("Das NMEA-Protokoll %1 konnte nicht gelesen werden.").arg(args[2]));
        return 1;
    }
    zrm3logbuch::clsZRM3Logbuch log;
    if (!log.Init(cfg, 2))
        return 1;
    if (!immer) {
        modHVX::RecordsetPtr rs;
        if (modHVX::ADO_Open_RecordsetExt(log.conLog, rs, QStringLiteral("SELECT COUNT(*) FROM GPRMC"), true)
            && rs->Value(0).toInt() > 0)
            return 0;
    }
    if (schnell)
        log.conLog->Execute(QStringLiteral("PRAGMA synchronous = OFF"));
    if (commits)
        log.nachCommit = [](const QDateTime& t) {
            std::printf("C %s\n", qPrintable(t.toString(Qt::ISODate)));
            std::fflush(stdout);
        };
    const auto fixes = logbuchdemo::DemoFahrt(log, nmea, {distanzAus, true});
    std::size_t gespeichert = 0;
    for (const auto& f : fixes)
        gespeichert += f.gespeichert ? 1 : 0;
    std::fprintf(stderr, "%zu Positionen, %zu Trackpunkte in %s\n", fixes.size(), gespeichert,
                 qPrintable(cfg.strLogbuchpfad + log.strDBName));
    return 0;
}
