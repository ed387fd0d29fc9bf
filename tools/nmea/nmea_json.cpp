// Feeds an NMEA log through the GPS reception engine as a serial port delivers it (chunks of at
// most 256 bytes, a clock taken from the sentences' times) and prints, after each sentence, the
// navigation record as one line of JSON. "GPSDaten":true marks the sentence after which the
// record went out with the GPSDaten event.
//
//   nmea_json [--chunk N] LOGFILE      (LOGFILE "-" reads standard input)
#include "gps/NmeaLogLauf.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace zrm3gps;

int main(int argc, char** argv)
{
    std::size_t chunk = 256;
    const char* datei = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--chunk") == 0 && i + 1 < argc) {
            chunk = static_cast<std::size_t>(std::strtoul(argv[++i], nullptr, 10));
            if (chunk == 0 || chunk > 256) {
                std::fprintf(stderr, "nmea_json: --chunk must be 1 to 256\n");
                return 2;
            }
        } else if (!datei) {
            datei = argv[i];
        } else {
            datei = nullptr;
            break;
        }
    }
    if (!datei) {
        std::fprintf(stderr, "usage: nmea_json [--chunk N] LOGFILE\n");
        return 2;
    }
    std::string inhalt;
    if (std::strcmp(datei, "-") == 0) {
        inhalt.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::ifstream in(datei, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "nmea_json: cannot read %s\n", datei);
            return 1;
        }
        inhalt.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string log = LogOhneKommentare(inhalt);

    NmeaEmpfang engine;
    // The lines of one chunk wait until its end, so the GPSDaten mark goes on the last of them.
    std::vector<std::string> zeilen;
    engine.rueckrufe().satz = [&](std::string_view satz, bool erkannt) {
        while (!satz.empty() && (satz.back() == '\n' || satz.back() == '\r'))
            satz.remove_suffix(1);
        std::string z = "{\"satz\":" + JsonText(satz) + ",\"erkannt\":" + (erkannt ? "true" : "false")
                        + "," + DatenAlsJson(engine.daten()).substr(1);
        z.pop_back();  // the closing brace; the mark follows
        zeilen.push_back(std::move(z));
    };
    std::string aus;
    LogDurchlaufen(log, engine, chunk, [&](bool gpsDaten) {
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            aus += zeilen[i];
            aus += (gpsDaten && i + 1 == zeilen.size()) ? ",\"GPSDaten\":true}\n"
                                                         : ",\"GPSDaten\":false}\n";
        }
        zeilen.clear();
        if (aus.size() > (1 << 16)) {
            std::fwrite(aus.data(), 1, aus.size(), stdout);
            aus.clear();
        }
    });
    std::fwrite(aus.data(), 1, aus.size(), stdout);
    const NmeaZaehler& z = engine.zaehler();
    std::fprintf(stderr,
                 "nmea_json: %llu Saetze, %llu erkannt, %llu ohne Pruefsumme, %llu mit falscher "
                 "Pruefsumme, %llu unbekannt\n",
                 static_cast<unsigned long long>(z.saetze), static_cast<unsigned long long>(z.erkannt),
                 static_cast<unsigned long long>(z.ohnePruefsumme),
                 static_cast<unsigned long long>(z.falschePruefsumme),
                 static_cast<unsigned long long>(z.unbekannt));
    return 0;
}
