// The PocketPC line reader on arbitrary bytes: a point it accepts lies on the globe, with finite
// numbers and a valid time; a line it calls blank has nothing but blanks.
#include "logbook/engine/PocketPcTrack.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& zeile : zrm3logbuch::ppc::Zeilen(bytes)) {
        zrm3logbuch::ppc::Punkt p;
        QString feld;
        switch (zrm3logbuch::ppc::ZeileLesen(zeile, p, &feld)) {
        case zrm3logbuch::ppc::Ergebnis::Ok:
            if (!(std::fabs(p.breite) <= 90) || !(std::fabs(p.laenge) <= 180) || !std::isfinite(p.speed)
                || !std::isfinite(p.kurs) || !p.zeit.isValid())
                std::abort();
            break;
        case zrm3logbuch::ppc::Ergebnis::Leer:
            if (!zeile.trimmed().isEmpty())
                std::abort();
            break;
        default: break;
        }
    }
    return 0;
}
