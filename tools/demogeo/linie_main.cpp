// demogeo_linie: writes tools/demogeo/lib/KanalLinie.cpp, the canal line of the demo geography,
// from the GSHHG river lines that demochart draws (needs GMT with its GSHHG data).
//
//   demogeo_linie > tools/demogeo/lib/KanalLinie.cpp
#include <QCoreApplication>

#include <cstdio>

#include "tools/demochart/lib/DemoRender.h"
#include "tools/demogeo/lib/DemoGeo.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The region of the canal with a margin; GSHHG hands out whole pieces of its bins.
    demo::GeoLinien gshhg;
    QString fehler;
    if (!demo::LadeGshhg(9.0, 10.3, 53.8, 54.5, gshhg, &fehler)) {
        std::fprintf(stderr, "demogeo_linie: %s\n", fehler.toLocal8Bit().constData());
        return 1;
    }
    std::vector<std::vector<demogeo::Punkt>> linien;
    for (const auto& l : gshhg.fluesse) {
        linien.emplace_back();
        for (const QPointF& p : l)
            linien.back().push_back({p.x(), p.y()});
    }
    const std::vector<demogeo::Punkt> kanal = demogeo::KanalAusGshhg(linien, gshhg.flussLevel);
    if (kanal.empty()) {
        std::fprintf(stderr, "demogeo_linie: GSHHG has no canal line in the region\n");
        return 1;
    }
    std::printf("// The canal line of the demo geography: GSHHG's canal lines (levels 8, 9), chained from\n"
                "// Brunsbüttel to Kiel-Holtenau and sampled every 250 m. Made by demogeo_linie (do not edit\n"
                "// by hand).\n"
                "#include \"tools/demogeo/lib/DemoGeo.h\"\n\n"
                "namespace demogeo {\n\n"
                "const Linie& Kanal()\n{\n"
                "    static const Linie l({\n");
    for (std::size_t i = 0; i < kanal.size(); i += 3) {
        std::printf("       ");
        for (std::size_t j = i; j < kanal.size() && j < i + 3; ++j)
            std::printf(" {%.6f, %.6f},", kanal[j].lg, kanal[j].bg);
        std::printf("\n");
    }
    std::printf("    });\n    return l;\n}\n\n}  // namespace demogeo\n");
    return 0;
}
