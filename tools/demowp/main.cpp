// demowp <program folder>: writes the demo's "WPundRouten.mdb" into the folder unless it has one.
#include "tools/demowp/lib/DemoWp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: demowp <Programmordner>\n");
        return 2;
    }
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("WPundRouten.mdb"));
    if (QFileInfo::exists(path))
        return 0;
    QString err;
    if (!demowp::SchreibeDatenbank(path, &err)) {
        std::fprintf(stderr, "demowp: %s\n", qPrintable(err));
        return 1;
    }
    return 0;
}
