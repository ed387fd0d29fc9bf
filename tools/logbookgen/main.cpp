// logbookgen DATEI [ZEILEN [TAGE]]: writes a large logbook for benchmarks (1 000 000 track
// points on 116 days unless told), see LogbuchGenerator.h.
#include "tools/logbookgen/lib/LogbuchGenerator.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2 || a.size() > 4) {
        std::fprintf(stderr, "Aufruf: logbookgen DATEI [ZEILEN [TAGE]]\n");
        return 2;
    }
    logbuchgen::Vorgabe v;
    if (a.size() > 2)
        v.zeilen = a[2].toLongLong();
    if (a.size() > 3)
        v.tage = a[3].toInt();
    if (v.zeilen < 1 || v.tage < 1) {
        std::fprintf(stderr, "ZEILEN und TAGE müssen größer als 0 sein.\n");
        return 2;
    }
    QString fehler;
    if (!logbuchgen::SchreibeLogbuch(a[1], v, &fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    return 0;
}
