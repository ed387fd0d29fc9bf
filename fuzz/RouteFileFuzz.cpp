// The route exchange file reader on arbitrary bytes: every accepted file writes back and reads
// again to the same points; the head reader and the reader of the older layout never fail hard.
#include "main/routes/RouteExchangeFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)routes::DecodeRouteFileHead(bytes);
    if (const auto alt = routes::DecodeOldRouteFile(bytes)) {
        const QByteArray neu = routes::EncodeConvertedRouteFile(*alt);
        if (neu.isEmpty() && alt->points.size() <= 255)
            std::abort();
    }
    const auto rec = routes::DecodeRouteFile(bytes);
    if (!rec)
        return 0;
    if (rec->points.empty() || rec->points.size() > 255)
        std::abort();
    const QByteArray again = routes::EncodeRouteFile(*rec);
    if (again.size() != routes::RouteFileSize(routes::kRouteFileV3, int(rec->points.size())))
        std::abort();
    const auto back = routes::DecodeRouteFile(again);
    if (!back || back->points.size() != rec->points.size())
        std::abort();
    for (size_t i = 0; i < rec->points.size(); ++i) {
        if (back->points[i].lg != rec->points[i].lg || back->points[i].bg != rec->points[i].bg)
            std::abort();
    }
    return 0;
}
