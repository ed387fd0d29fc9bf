#include "main/shell/ProgramLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace helmshell {

QString SetProgramLocale(QCoreApplication& app)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    // The C library keeps "." as its decimal mark: numbers that go into files and onto the
    // wire through it keep their fixed form whatever the machine's locale is.
    std::setlocale(LC_NUMERIC, "C");

    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    if (!translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        return QString();
    }
    QCoreApplication::installTranslator(translator);
    return folder;
}

}  // namespace helmshell
