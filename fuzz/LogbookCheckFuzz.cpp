// The check of a logbook file from outside on arbitrary bytes: it never fails other than by
// saying no, and a file it accepts copies into a checked logbook.
#include "logbook/engine/LogbuchDateien.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString pfad = QDir::tempPath() + QStringLiteral("/fuzz_logbook_check-%1.mdb").arg(QCoreApplication::applicationPid());
    static const QString kopie = pfad + QStringLiteral(".kopie");
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    f.close();
    QString grund;
    if (zrm3logbuch::logdateien::IstLogbuch(pfad, &grund)) {
        if (!zrm3logbuch::logdateien::Kopieren(pfad, kopie, true) || !zrm3logbuch::logdateien::IstLogbuch(kopie))
            std::abort();
    } else if (grund.isEmpty()) {
        std::abort();
    }
    return 0;
}
