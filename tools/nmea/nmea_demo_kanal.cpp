// Writes the demo NMEA log: a boat running the Kiel Canal along the demo geography's canal line
// from the Elbe at Brunsbüttel to the Kieler Förde at Kiel-Holtenau, through the small locks at
// both ends: 8 knots in the canal (its speed limit is 15 km/h), 3 knots within 600 m of a lock,
// 20 minutes stopped in each small lock's chambers. One RMC a second, GGA and GSA every 5 s,
// depth (DPT) and apparent wind (MWV) every 10 s. Deterministic: the same file every time.
//
//   nmea_demo_kanal OUTFILE
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/demogeo/lib/DemoGeo.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rad = Pi / 180;
constexpr double KnotenKanal = 8.0;
constexpr double KnotenSchleuse = 3.0;
// Slow from this distance to the nearest lock on, full speed again from Anlauf metres more.
constexpr double NaheSchleuse = 600;
constexpr double Anlauf = 300;
constexpr int LiegezeitSekunden = 20 * 60;
constexpr double MeterProSekundeJeKnoten = 1852.0 / 3600.0;

// The speed at a point of the line: by the distance to the nearest lock.
double Fahrt(demogeo::Punkt p)
{
    double naechste = 1e12;
    for (const demogeo::Schleuse& s : demogeo::Schleusen())
        naechste = std::min(naechste, demogeo::AbstandMeter(p, s.kammer));
    if (naechste <= NaheSchleuse)
        return KnotenSchleuse;
    if (naechste >= NaheSchleuse + Anlauf)
        return KnotenKanal;
    return KnotenSchleuse + (KnotenKanal - KnotenSchleuse) * (naechste - NaheSchleuse) / Anlauf;
}

std::string mitPruefsumme(const std::string& body)
{
    unsigned char x = 0;
    for (char c : body)
        x ^= static_cast<unsigned char>(c);
    char buf[8];
    std::snprintf(buf, sizeof buf, "*%02X\r\n", x);
    return "$" + body + buf;
}

std::string breiteText(double b)
{
    const double a = std::fabs(b);
    int grad = static_cast<int>(a);
    double min = std::round((a - grad) * 60 * 10000) / 10000;
    if (min >= 60) {
        min -= 60;
        ++grad;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%07.4f,%c", grad, min, b < 0 ? 'S' : 'N');
    return buf;
}

std::string laengeText(double l)
{
    const double a = std::fabs(l);
    int grad = static_cast<int>(a);
    double min = std::round((a - grad) * 60 * 10000) / 10000;
    if (min >= 60) {
        min -= 60;
        ++grad;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%03d%07.4f,%c", grad, min, l < 0 ? 'W' : 'E');
    return buf;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: nmea_demo_kanal OUTFILE\n");
        return 2;
    }
    std::FILE* aus = std::fopen(argv[1], "wb");
    if (!aus) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs("# Demo: Nord-Ostsee-Kanal, Brunsbuettel - Kiel-Holtenau, 8 kn, kleine Schleusen\n"
               "# Made by tools/nmea/nmea_demo_kanal (do not edit by hand)\n", aus);
    // 20 June 2026, 06:00:00 UTC.
    int sekunde = 6 * 3600;
    const char* datum = "200626";
    const double wahrerWindAus = 240, wahrerWindMs = 6.0;
    const demogeo::Linie& kanal = demogeo::Kanal();
    // The stops: the small locks' chambers, in the order of the trip.
    std::vector<double> halte;
    for (const demogeo::Schleuse& s : demogeo::Schleusen())
        if (s.art == demogeo::SchleusenArt::Klein)
            halte.push_back(kanal.lageVon(s.kammer));
    std::sort(halte.begin(), halte.end());
    std::size_t naechsterHalt = 0;
    int liegtNoch = 0;  // seconds still to wait in a chamber
    double gefahren = 0;  // metres along the line
    for (;;) {
        const demogeo::Punkt p = kanal.punktBei(gefahren);
        const bool amZiel = gefahren >= kanal.laenge();
        const double fahrt = amZiel || liegtNoch > 0 ? 0.0 : Fahrt(p);
        const double kurs = kanal.kursBei(gefahren);
        const double breite = p.bg, lg = p.lg;

        char zeit[16];
        std::snprintf(zeit, sizeof zeit, "%02d%02d%02d.00", sekunde / 3600 % 24, sekunde / 60 % 60,
                      sekunde % 60);
        char zahl[64];
        std::snprintf(zahl, sizeof zahl, "%.1f,%.1f", fahrt, kurs);
        std::fputs(mitPruefsumme(std::string("GPRMC,") + zeit + ",A," + breiteText(breite) + ","
                                 + laengeText(lg) + "," + zahl + "," + datum + ",1.9,E,A")
                       .c_str(),
                   aus);
        if (sekunde % 5 == 0) {
            std::fputs(mitPruefsumme(std::string("GPGGA,") + zeit + "," + breiteText(breite) + ","
                                     + laengeText(lg) + ",1,09,0.9,2.0,M,41.5,M,,")
                           .c_str(),
                       aus);
            std::fputs(mitPruefsumme("GPGSA,A,3,02,05,07,09,13,16,20,27,30,,,,1.6,0.9,1.3").c_str(), aus);
        }
        if (sekunde % 10 == 0) {
            // Depth in the canal about 11 m, a little varying.
            const double tiefe = 10.6 + 0.6 * std::sin(sekunde / 170.0) + 0.2 * std::sin(sekunde / 37.0);
            std::snprintf(zahl, sizeof zahl, "%.1f,0.5", tiefe);
            std::fputs(mitPruefsumme(std::string("SDDPT,") + zahl).c_str(), aus);
            // Apparent wind: the true wind from 240 degrees plus the wind of the boat's motion,
            // relative to the bow.
            const double vb = fahrt * 1852 / 3600;
            const double x = wahrerWindMs * std::sin(wahrerWindAus * Rad) + vb * std::sin(kurs * Rad);
            const double y = wahrerWindMs * std::cos(wahrerWindAus * Rad) + vb * std::cos(kurs * Rad);
            const double scheinbarAus = std::fmod(std::atan2(x, y) / Rad + 360, 360);
            const double relativ = std::fmod(scheinbarAus - kurs + 720, 360);
            std::snprintf(zahl, sizeof zahl, "%.1f,R,%.1f,M,A", relativ, std::hypot(x, y));
            std::fputs(mitPruefsumme(std::string("WIMWV,") + zahl).c_str(), aus);
        }
        if (amZiel)
            break;
        if (liegtNoch > 0) {
            --liegtNoch;
        } else {
            gefahren = std::min(kanal.laenge(), gefahren + fahrt * MeterProSekundeJeKnoten);
            if (naechsterHalt < halte.size() && gefahren >= halte[naechsterHalt]) {
                // Into the chamber: made fast there for the locking.
                gefahren = halte[naechsterHalt++];
                liegtNoch = LiegezeitSekunden;
            }
        }
        ++sekunde;
    }
    std::fclose(aus);
    return 0;
}
