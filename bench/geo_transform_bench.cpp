// Converts 1,000,000 positions from WGS 84 into Gauss-Krüger zone 4 on DHDN, once through
// clsGeoTransform (one call per position, as the program uses it) and once through PROJ's own
// batch call on the same positions, and prints positions per second for both and their ratio.
//
//   geo_transform_bench [count]

#include "support/clsGeoTransform.h"

#include <proj.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t count = argc > 1 ? static_cast<std::size_t>(std::atol(argv[1])) : 1000000;
    const int rounds = 3;   // the best of three runs counts for each side

    // Positions inside zone 4 (10.5° to 13.5° E), German coast to the Alps.
    std::mt19937_64 rng(4711);
    std::uniform_real_distribution<double> lonDist(10.6, 13.4);
    std::uniform_real_distribution<double> latDist(47.3, 55.0);
    std::vector<double> lon(count), lat(count);
    for (std::size_t i = 0; i < count; ++i) {
        lon[i] = lonDist(rng);
        lat[i] = latDist(rng);
    }

    clsGeoTransform geo;
    if (!geo.Init()) {
        std::fprintf(stderr, "clsGeoTransform::Init failed\n");
        return 1;
    }
    geo.Zielsystem(2, 1);

    std::vector<double> wx(count), wy(count);
    double wrapperBest = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < count; ++i) {
            if (geo.WGS2Zielsystem(lon[i], lat[i], wx[i], wy[i]) != 1) {
                std::fprintf(stderr, "wrapper failed at %zu\n", i);
                return 1;
            }
        }
        wrapperBest = std::min(wrapperBest, seconds(t0));
    }

    // PROJ directly: the same definitions, one batch call over the arrays.
    PJ_CONTEXT* ctx = proj_context_create();
    const QByteArray src = clsGeoTransform::ProjDefinition(6, 10, -1).toLatin1();
    const QByteArray dst = clsGeoTransform::ProjDefinition(2, 1, 4).toLatin1();
    PJ* raw = proj_create_crs_to_crs(ctx, src.constData(), dst.constData(), nullptr);
    PJ* op = raw ? proj_normalize_for_visualization(ctx, raw) : nullptr;
    proj_destroy(raw);
    if (!op) {
        std::fprintf(stderr, "PROJ could not create the transformation\n");
        return 1;
    }
    std::vector<double> px(count), py(count);
    double projBest = 1e300;
    for (int r = 0; r < rounds; ++r) {
        std::copy(lon.begin(), lon.end(), px.begin());
        std::copy(lat.begin(), lat.end(), py.begin());
        const auto t0 = std::chrono::steady_clock::now();
        const std::size_t done = proj_trans_generic(op, PJ_FWD, px.data(), sizeof(double), count,
                                                    py.data(), sizeof(double), count, nullptr, 0, 0,
                                                    nullptr, 0, 0);
        projBest = std::min(projBest, seconds(t0));
        if (done != count) {
            std::fprintf(stderr, "proj_trans_generic converted %zu of %zu\n", done, count);
            return 1;
        }
    }
    proj_destroy(op);
    proj_context_destroy(ctx);

    double maxDiff = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        maxDiff = std::max({maxDiff, std::fabs(wx[i] - px[i]), std::fabs(wy[i] - py[i])});

    const double wrapperRate = static_cast<double>(count) / wrapperBest;
    const double projRate = static_cast<double>(count) / projBest;
    std::printf("positions: %zu WGS 84 -> Gauss-Krueger zone 4 / DHDN (best of %d runs)\n", count, rounds);
    std::printf("clsGeoTransform::WGS2Zielsystem : %12.0f positions/s  (%.3f s)\n", wrapperRate, wrapperBest);
    std::printf("PROJ proj_trans_generic         : %12.0f positions/s  (%.3f s)\n", projRate, projBest);
    std::printf("wrapper time / PROJ time        : %.3f (limit 1.5)\n", wrapperBest / projBest);
    std::printf("largest difference of results   : %.6f m\n", maxDiff);
    std::printf("PROJ transformation objects made: %d\n", geo.CachedOperations());
    return 0;
}
