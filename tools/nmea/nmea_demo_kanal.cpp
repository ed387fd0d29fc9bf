// Writes the demo NMEA log: a boat running the Kiel Canal from the Brunsbüttel locks to
// Kiel-Holtenau at 8 knots (the canal's speed limit is 15 km/h), one RMC a second, GGA and GSA
// every 5 s, depth (DPT) and apparent wind (MWV) every 10 s. Deterministic: the same file
// every time.
//
//   nmea_demo_kanal OUTFILE
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Punkt {
    double breite, laenge;
};

// Along the canal: Brunsbüttel locks, Kudensee, Burg, Hochdonn, Grünental, Oldenbüttel,
// Breiholz, Rendsburg, Schacht-Audorf, Sehestedt, Landwehr, Levensau, Kiel-Holtenau locks.
const std::vector<Punkt> Kanal = {
    {53.8935, 9.1435}, {53.9250, 9.2050}, {53.9960, 9.2650}, {54.0295, 9.2815},
    {54.0700, 9.3650}, {54.1750, 9.5050}, {54.2050, 9.5550}, {54.3000, 9.6600},
    {54.3100, 9.7200}, {54.3680, 9.8200}, {54.3520, 9.9650}, {54.3660, 10.0550},
    {54.3660, 10.1370},
};

constexpr double Pi = 3.14159265358979323846;
constexpr double Rad = Pi / 180;
constexpr double Knoten = 8.0;
constexpr double SmProSekunde = Knoten / 3600.0;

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

// Distance (nautical miles) and course (degrees) between two points on a local plane.
void strecke(const Punkt& a, const Punkt& b, double& sm, double& kurs)
{
    const double dy = (b.breite - a.breite) * 60;
    const double dx = (b.laenge - a.laenge) * 60 * std::cos((a.breite + b.breite) / 2 * Rad);
    sm = std::hypot(dx, dy);
    kurs = std::fmod(std::atan2(dx, dy) / Rad + 360, 360);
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
    std::fputs("# Demo: Nord-Ostsee-Kanal, Brunsbuettel - Kiel-Holtenau, 8 kn\n"
               "# Made by tools/nmea/nmea_demo_kanal (do not edit by hand)\n", aus);
    // 20 June 2026, 06:00:00 UTC.
    int sekunde = 6 * 3600;
    const char* datum = "200626";
    const double wahrerWindAus = 240, wahrerWindMs = 6.0;
    std::size_t abschnitt = 0;
    double imAbschnitt = 0;  // nautical miles sailed in the current leg
    for (;;) {
        double laenge = 0, kurs = 0;
        strecke(Kanal[abschnitt], Kanal[abschnitt + 1], laenge, kurs);
        while (imAbschnitt > laenge && abschnitt + 2 < Kanal.size()) {
            imAbschnitt -= laenge;
            ++abschnitt;
            strecke(Kanal[abschnitt], Kanal[abschnitt + 1], laenge, kurs);
        }
        const bool amZiel = abschnitt + 2 == Kanal.size() && imAbschnitt >= laenge;
        const double f = amZiel ? 1.0 : imAbschnitt / laenge;
        const Punkt& a = Kanal[abschnitt];
        const Punkt& b = Kanal[abschnitt + 1];
        const double breite = a.breite + (b.breite - a.breite) * f;
        const double lg = a.laenge + (b.laenge - a.laenge) * f;
        const double fahrt = amZiel ? 0.0 : Knoten;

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
        imAbschnitt += SmProSekunde;
        ++sekunde;
    }
    std::fclose(aus);
    return 0;
}
