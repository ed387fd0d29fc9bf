// demochart: makes the demo chart sets. See lib/DemoLayout.h for what they hold.
//
//   demochart <output folder> [--preview]
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

#include "tools/demochart/lib/DemoRender.h"

int main(int argc, char** argv)
{
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: demochart <output folder> [--preview]\n");
        return 2;
    }
    demo::GenerateOptions options;
    options.outputFolder = args.at(1);
    options.previews = args.contains(QStringLiteral("--preview"));
    QString error;
    if (!demo::GenerateDemoData(options, &error)) {
        std::fprintf(stderr, "demochart: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
