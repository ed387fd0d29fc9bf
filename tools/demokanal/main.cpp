// demokanal [--version 2] <file>: writes the demo inland database.
// demokanal --bilder <folder>: writes the demo pictures of its objects (the KISBilder folder).
#include "tools/demokanal/lib/DemoKanal.h"
#include "tools/picturegen/ObjektBilder.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    // The pictures are drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--bilder")) {
        QString fehler;
        if (!picturegen::SchreibeObjektBilder(args[1], &fehler)) {
            std::fprintf(stderr, "demokanal: %s\n", qPrintable(fehler));
            return 1;
        }
        return 0;
    }
    int version = 1;
    const int v = args.indexOf(QStringLiteral("--version"));
    if (v >= 0 && v + 1 < args.size()) {
        version = args[v + 1].toInt();
        args.remove(v, 2);
    }
    if (args.size() != 1 || (version != 1 && version != 2)) {
        std::fprintf(stderr, "Aufruf: demokanal [--version 2] <Datei>\n       demokanal --bilder <Ordner>\n");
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
