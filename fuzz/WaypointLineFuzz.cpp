// The waypoint exchange file reader on arbitrary bytes: every accepted file writes back and
// reads again with the same number of lines and the same positions (to the 15 digits kept).
#include "main/routes/WaypointExchangeFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    int bad = 0;
    const auto rows = routes::DecodeWaypointFile(bytes, &bad);
    if (!rows) {
        if (bad < 1)
            std::abort();
        return 0;
    }
    const auto back = routes::DecodeWaypointFile(routes::EncodeWaypointFile(*rows));
    if (!back || back->size() != rows->size())
        std::abort();
    for (size_t i = 0; i < rows->size(); ++i) {
        for (size_t f : {size_t(8), size_t(9)}) {
            const double a = (*rows)[i][f].toDouble();
            const double b = (*back)[i][f].toDouble();
            if (std::fabs(a - b) > 1e-12 * std::max(1.0, std::fabs(a)))
                std::abort();
        }
    }
    return 0;
}
