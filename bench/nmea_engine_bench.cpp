// Sentences per second of the GPS reception engine against gpsd's gpsdecode, on all logs of the
// shared NMEA folder repeated to about a million sentences. Both get the same bytes: ours in
// chunks of 256 bytes with the clock from the sentences' times (as the JSON tool feeds it),
// gpsdecode on its standard input (it writes its JSON reports to /dev/null).
//
//   nmea_engine_bench [LOGFOLDER]
#include "gps/NmeaLogLauf.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

using namespace zrm3gps;
namespace fs = std::filesystem;

namespace {

double sekundenSeit(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const fs::path ordner = argc > 1 ? fs::path(argv[1]) : fs::path(HELM_SHARED_DATA_DIR) / "nmea-gpsd";
    std::vector<fs::path> logs;
    for (const auto& e : fs::directory_iterator(ordner))
        if (e.path().extension() == ".log")
            logs.push_back(e.path());
    if (logs.empty()) {
        std::fprintf(stderr, "nmea_engine_bench: keine Logs in %s\n", ordner.c_str());
        return 1;
    }
    std::sort(logs.begin(), logs.end());
    std::string einmal;
    for (const auto& p : logs) {
        std::ifstream in(p, std::ios::binary);
        std::string s(std::istreambuf_iterator<char>(in), {});
        einmal += LogOhneKommentare(s);
        if (!einmal.empty() && einmal.back() != '\n')
            einmal += "\r\n";
    }
    std::size_t saetzeEinmal = 0;
    for (char c : einmal)
        saetzeEinmal += c == '$';
    const std::size_t runden = (1000000 + saetzeEinmal - 1) / saetzeEinmal;
    std::string alles;
    alles.reserve(einmal.size() * runden);
    for (std::size_t i = 0; i < runden; ++i)
        alles += einmal;
    const std::size_t saetze = saetzeEinmal * runden;
    std::printf("%zu Logs, %zu Saetze je Runde, %zu Runden: %zu Saetze, %.1f MB\n", logs.size(),
                saetzeEinmal, runden, saetze, alles.size() / 1e6);

    // Ours: the engine alone, then the engine with one JSON line per sentence (as gpsdecode
    // writes its reports).
    double unsere = 0, unsereJson = 0;
    std::uint64_t geschnitten = 0;
    {
        NmeaEmpfang engine;
        const auto t = std::chrono::steady_clock::now();
        LogDurchlaufen(alles, engine, 256);
        unsere = sekundenSeit(t);
        geschnitten = engine.zaehler().saetze;
    }
    {
        NmeaEmpfang engine;
        std::FILE* null = std::fopen("/dev/null", "wb");
        std::string zeile;
        engine.rueckrufe().satz = [&](std::string_view, bool) {
            zeile = DatenAlsJson(engine.daten());
            zeile += '\n';
            std::fwrite(zeile.data(), 1, zeile.size(), null);
        };
        const auto t = std::chrono::steady_clock::now();
        LogDurchlaufen(alles, engine, 256);
        unsereJson = sekundenSeit(t);
        std::fclose(null);
    }

    // gpsdecode on the same bytes.
    char name[] = "/tmp/nmea_bench_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0 || write(fd, alles.data(), alles.size()) != static_cast<ssize_t>(alles.size())) {
        std::fprintf(stderr, "nmea_engine_bench: Zwischendatei geht nicht\n");
        return 1;
    }
    close(fd);
    double gpsd = -1;
    if (std::system("command -v gpsdecode > /dev/null") == 0) {
        const std::string befehl = std::string("gpsdecode < ") + name + " > /dev/null";
        const auto t = std::chrono::steady_clock::now();
        const int rc = std::system(befehl.c_str());
        gpsd = sekundenSeit(t);
        if (rc != 0)
            std::fprintf(stderr, "nmea_engine_bench: gpsdecode endete mit %d\n", rc);
    }
    unlink(name);

    std::printf("unsere Engine:          %10.0f Saetze/s (%.3f s, %llu Saetze geschnitten)\n",
                saetze / unsere, unsere, static_cast<unsigned long long>(geschnitten));
    std::printf("unsere Engine + JSON:   %10.0f Saetze/s (%.3f s)\n", saetze / unsereJson, unsereJson);
    if (gpsd > 0) {
        std::printf("gpsdecode:              %10.0f Saetze/s (%.3f s)\n", saetze / gpsd, gpsd);
        std::printf("Verhaeltnis unsere/gpsdecode: %.2f (mit JSON %.2f)\n", gpsd / unsere,
                    gpsd / unsereJson);
    } else {
        std::printf("gpsdecode: nicht installiert (Debian-Paket gpsd-clients)\n");
    }
    return 0;
}
