// demokanal [--version 2] <file>: writes the demo inland database.
#include "tools/demokanal/lib/DemoKanal.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int version = 1;
    const int v = args.indexOf(QStringLiteral("--version"));
    if (v >= 0 && v + 1 < args.size()) {
        version = args[v + 1].toInt();
        args.remove(v, 2);
    }
    if (args.size() != 1 || (version != 1 && version != 2)) {
        std::fprintf(stderr, "Aufruf: demokanal [--version 2] <Datei>\n");
        return 2;
    }
    QFile::remove(args[0]);
    QString fehler;
    if (!demokanal::ErzeugeDemoKanal(args[0], version, &fehler)) {
        std::fprintf(stderr, "demokanal: %s\n", qPrintable(fehler));
        return 1;
    }
    return 0;
}
