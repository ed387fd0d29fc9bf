// democd: writes the demo chart-set CDs. See lib/DemoCd.h and README.md.
//
//   democd <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "tools/demochart/lib/DemoRender.h"
#include "tools/democd/lib/DemoCd.h"

// Runs four generators joined by ||, so the first one that fails stops the rest and its reason
// goes to stderr. Exit code 2 means a missing argument, 1 a failed step, 0 success.
int main(int argc, char** argv)
{
    // Must be set before QGuiApplication is constructed. A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: democd <output folder>\n");
        return 2;
    }
    const QString out = QDir(args.at(1)).absolutePath();
    // Feeds both chart CDs and is deleted when main returns.
    QTemporaryDir demo;
    demo::GenerateOptions options;
    options.outputFolder = demo.path();
    QString error;
    if (!demo::GenerateDemoData(options, &error)
        || !democd::SchreibeNokBinnen(demo.path(), out + QStringLiteral("/NOK-Binnen"), &error)
        || !democd::SchreibeNokSee(demo.path(), out + QStringLiteral("/NOK-See"), &error)
        || !democd::SchreibeNokKis(out + QStringLiteral("/NOK-KIS"), &error)) {
        std::fprintf(stderr, "democd: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
