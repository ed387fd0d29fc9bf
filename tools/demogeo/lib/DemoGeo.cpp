#include "tools/demogeo/lib/DemoGeo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace demogeo {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;
constexpr double kErdradius = 6371000;

// p relative to bezug on a local plane, metres east and north.
void Eben(Punkt bezug, Punkt p, double& x, double& y)
{
    x = (p.lg - bezug.lg) * kRad * kErdradius * std::cos(bezug.bg * kRad);
    y = (p.bg - bezug.bg) * kRad * kErdradius;
}

// Where on the segment a-b the point nearest to p lies (0 to 1), and its distance.
double NaechsterAnteil(Punkt p, Punkt a, Punkt b, double& abstand)
{
    double ax = 0, ay = 0, bx = 0, by = 0;
    Eben(p, a, ax, ay);
    Eben(p, b, bx, by);
    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(-(ax * dx + ay * dy) / l2, 0.0, 1.0) : 0.0;
    abstand = std::hypot(ax + t * dx, ay + t * dy);
    return t;
}

}  // namespace

double AbstandMeter(Punkt a, Punkt b)
{
    const double db = (b.bg - a.bg) * kRad, dl = (b.lg - a.lg) * kRad;
    const double h = std::sin(db / 2) * std::sin(db / 2)
                     + std::cos(a.bg * kRad) * std::cos(b.bg * kRad) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2 * kErdradius * std::asin(std::min(1.0, std::sqrt(h)));
}

Linie::Linie(std::vector<Punkt> punkte) : punkte_(std::move(punkte))
{
    double s = 0;
    for (std::size_t i = 0; i < punkte_.size(); ++i) {
        if (i > 0)
            s += AbstandMeter(punkte_[i - 1], punkte_[i]);
        bis_.push_back(s);
    }
}

Punkt Linie::punktBei(double meter) const
{
    if (punkte_.empty())
        return {};
    if (meter <= 0 || punkte_.size() == 1)
        return punkte_.front();
    if (meter >= laenge())
        return punkte_.back();
    const std::size_t i = std::size_t(std::upper_bound(bis_.begin(), bis_.end(), meter) - bis_.begin());
    const Punkt a = punkte_[i - 1], b = punkte_[i];
    const double l = bis_[i] - bis_[i - 1];
    const double t = l > 0 ? (meter - bis_[i - 1]) / l : 0;
    return {a.lg + (b.lg - a.lg) * t, a.bg + (b.bg - a.bg) * t};
}

double Linie::kursBei(double meter) const
{
    if (punkte_.size() < 2)
        return 0;
    std::size_t i = std::size_t(std::upper_bound(bis_.begin(), bis_.end(), meter) - bis_.begin());
    i = std::clamp<std::size_t>(i, 1, punkte_.size() - 1);
    double x = 0, y = 0;
    Eben(punkte_[i - 1], punkte_[i], x, y);
    return std::fmod(std::atan2(x, y) / kRad + 360, 360);
}

double Linie::lageVon(Punkt p) const
{
    double best = std::numeric_limits<double>::max(), lage = 0;
    for (std::size_t i = 0; i + 1 < punkte_.size(); ++i) {
        double d = 0;
        const double t = NaechsterAnteil(p, punkte_[i], punkte_[i + 1], d);
        if (d < best) {
            best = d;
            lage = bis_[i] + t * (bis_[i + 1] - bis_[i]);
        }
    }
    return lage;
}

double Linie::abstandVon(Punkt p) const
{
    if (punkte_.size() == 1)
        return AbstandMeter(p, punkte_.front());
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i + 1 < punkte_.size(); ++i) {
        double d = 0;
        NaechsterAnteil(p, punkte_[i], punkte_[i + 1], d);
        best = std::min(best, d);
    }
    return best;
}

std::vector<Punkt> KanalAusGshhg(const std::vector<std::vector<Punkt>>& linien,
                                 const std::vector<int>& level, double schritt)
{
    // GSHHG cuts its lines at the edges of its bins: the pieces meet end to end. Pieces
    // shorter than a metre are the bin edges' leftovers.
    std::vector<std::vector<Punkt>> stuecke;
    for (std::size_t i = 0; i < linien.size() && i < level.size(); ++i)
        if ((level[i] == 8 || level[i] == 9) && linien[i].size() >= 2 && Linie(linien[i]).laenge() >= 1)
            stuecke.push_back(linien[i]);
    if (stuecke.empty() || schritt <= 0)
        return {};
    constexpr double kFuge = 1.0;  // metres between the ends of two pieces that meet
    auto angeschlossen = [&](Punkt e, std::size_t ausser) {
        for (std::size_t j = 0; j < stuecke.size(); ++j)
            if (j != ausser && (AbstandMeter(e, stuecke[j].front()) < kFuge || AbstandMeter(e, stuecke[j].back()) < kFuge))
                return true;
        return false;
    };
    // A chain from each free end; the longest is the canal, from its western end.
    auto kette = [&](std::size_t start, bool umdrehen) {
        std::vector<Punkt> k = stuecke[start];
        if (umdrehen)
            std::reverse(k.begin(), k.end());
        std::vector<bool> benutzt(stuecke.size(), false);
        benutzt[start] = true;
        for (bool weiter = true; weiter;) {
            weiter = false;
            for (std::size_t j = 0; j < stuecke.size(); ++j) {
                if (benutzt[j])
                    continue;
                std::vector<Punkt> s = stuecke[j];
                if (AbstandMeter(k.back(), s.back()) < kFuge)
                    std::reverse(s.begin(), s.end());
                if (AbstandMeter(k.back(), s.front()) < kFuge) {
                    k.insert(k.end(), s.begin() + 1, s.end());
                    benutzt[j] = weiter = true;
                }
            }
        }
        return k;
    };
    std::vector<Punkt> laengste;
    double laengsteLaenge = -1;
    for (std::size_t j = 0; j < stuecke.size(); ++j)
        for (const bool hinten : {false, true}) {
            const Punkt e = hinten ? stuecke[j].back() : stuecke[j].front();
            if (angeschlossen(e, j))
                continue;
            std::vector<Punkt> k = kette(j, hinten);
            if (k.back().lg < k.front().lg)
                std::reverse(k.begin(), k.end());
            const double l = Linie(k).laenge();
            if (l > laengsteLaenge + 1) {
                laengste = std::move(k);
                laengsteLaenge = l;
            }
        }
    if (laengste.empty())
        return {};
    const Linie l(laengste);
    const int n = std::max(1, int(std::lround(l.laenge() / schritt)));
    std::vector<Punkt> out;
    for (int k = 0; k <= n; ++k)
        out.push_back(l.punktBei(l.laenge() * k / n));
    return out;
}

const std::vector<Schleuse>& Schleusen()
{
    // Data choice: GSHHG's canal line and shorelines lie a few hundred metres beside the real
    // locks. The chambers are set where the charts' canal meets the charts' shore: the small
    // locks on the canal line 100 m inside the shore, the big locks 130 m beside them, in the
    // shoreline's canal harbour, as in the real layout (the small locks on the north-west side at
    // Brunsbüttel, on the north side at Kiel-Holtenau). A big lock's approach is set by hand from
    // the canal line through its chambers to open water; the charts draw it.
    static const std::vector<Schleuse> s = {
        {"Kleine Schleuse Brunsbüttel", "Brunsbüttel", SchleusenArt::Klein, {9.13292, 53.89028}, 125, {}},
        {"Große Schleuse Brunsbüttel", "Brunsbüttel", SchleusenArt::Gross, {9.13449, 53.88956}, 310,
         {{9.13749, 53.89329}, {9.13658, 53.89100}, {9.13449, 53.88956}, {9.13310, 53.88849}}},
        {"Kleine Schleuse Kiel-Holtenau", "Kiel-Holtenau", SchleusenArt::Klein, {10.13206, 54.37162}, 125, {}},
        {"Große Schleuse Kiel-Holtenau", "Kiel-Holtenau", SchleusenArt::Gross, {10.13125, 54.37055}, 310,
         {{10.12534, 54.37261}, {10.12840, 54.37100}, {10.13125, 54.37055}, {10.13407, 54.36983},
          {10.13690, 54.36911}}},
    };
    return s;
}

const std::vector<Ort>& Orte()
{
    static const std::vector<Ort> o = {
        {"Brunsbüttel", {9.140, 53.897}},  {"Rendsburg", {9.665, 54.302}},
        {"Kiel-Holtenau", {10.140, 54.372}}, {"Cuxhaven", {8.700, 53.866}},
        {"Laboe", {10.225, 54.403}},       {"Eckernförde", {9.838, 54.468}},
    };
    return o;
}

const Ort* OrtNamens(const char* name)
{
    for (const Ort& o : Orte())
        if (std::strcmp(o.name, name) == 0)
            return &o;
    return nullptr;
}

const std::vector<Gewaesser>& Nebengewaesser()
{
    // Data choice: GSHHG has none of these (no river line, no lake near them), so all are set by
    // hand after the real geography and joined to the charts' canal line; the charts draw them.
    static const std::vector<Gewaesser> g = {
        // From the canal at Oldenbüttel north-west to the Eider at Lexfähre.
        {"Gieselaukanal", GewaesserArt::Kanal, 40,
         {{9.46812, 54.17945}, {9.4610, 54.1870}, {9.4510, 54.1965}, {9.4400, 54.2055}, {9.4290, 54.2130}},
         true},
        // The Eider where the Gieselaukanal meets it.
        {"Eider", GewaesserArt::Fluss, 60,
         {{9.3950, 54.2230}, {9.4120, 54.2185}, {9.4290, 54.2130}, {9.4480, 54.2160}, {9.4650, 54.2230}},
         true},
        // From the canal into Rendsburg.
        {"Obereider", GewaesserArt::Fluss, 50,
         {{9.69733, 54.29916}, {9.6900, 54.3030}, {9.6800, 54.3060}, {9.6700, 54.3065}, {9.6620, 54.3050}},
         true},
        {"Audorfer See", GewaesserArt::See, 500, {{9.7140, 54.3065}, {9.7260, 54.3010}, {9.7360, 54.2990}}, true},
        {"Borgstedter See", GewaesserArt::See, 350,
         {{9.72944, 54.33024}, {9.7200, 54.3335}, {9.7050, 54.3360}, {9.6900, 54.3365}, {9.6780, 54.3350}},
         true},
        {"Flemhuder See", GewaesserArt::See, 550, {{9.9790, 54.3410}, {9.9860, 54.3380}, {9.9950, 54.3370}}, true},
    };
    return g;
}

const std::vector<Gewaesser>& Netzergaenzungen()
{
    // Data choice: approximate lines after the real waters. The Elbe approach and the Förde are
    // laid into the open water of GSHHG's shorelines (the Förde along its middle down to the
    // end of GSHHG's Förde at the city harbour). GSHHG has neither a river line nor a shore of
    // the Eider (the nearest are kilometres away): it runs by hand over the charts' land,
    // downstream from the Obereider's end in Rendsburg past the Gieselaukanal's mouth (the side
    // water "Eider") to Friedrichstadt.
    static const std::vector<Gewaesser> g = {
        {"Elbe (Zufahrt Brunsbüttel)", GewaesserArt::Fluss, 300,
         {{9.131106, 53.888884}, {9.1240, 53.8840}, {9.1100, 53.8775}, {9.0900, 53.8710}}},
        {"Kieler Förde", GewaesserArt::See, 800,
         {{10.141665, 54.369162}, {10.1500, 54.3680}, {10.1620, 54.3640}, {10.1620, 54.3520},
          {10.1650, 54.3424}, {10.1640, 54.3400}, {10.1620, 54.3340}, {10.1560, 54.3328},
          {10.1550, 54.3304}, {10.1530, 54.3268}, {10.1500, 54.3244}, {10.1450, 54.3222}}},
        {"Eider", GewaesserArt::Fluss, 60,
         {{9.6620, 54.3050}, {9.6350, 54.2920}, {9.6000, 54.2750}, {9.5500, 54.2550},
          {9.5000, 54.2350}, {9.4650, 54.2230}, {9.4480, 54.2160}, {9.4290, 54.2130},
          {9.4120, 54.2185}, {9.3950, 54.2230}, {9.3500, 54.2350}, {9.3000, 54.2500},
          {9.2500, 54.2650}, {9.2000, 54.2900}, {9.1500, 54.3200}, {9.1200, 54.3500},
          {9.0900, 54.3750}},
         true},
    };
    return g;
}

const std::vector<Einrichtung>& Einrichtungen()
{
    static const std::vector<Einrichtung> e = {
        {"Sportboothafen Brunsbüttel", "Brunsbüttel", EinrichtungsArt::Hafen, {9.1450, 53.8960}},
        {"Wartestelle Brunsbüttel", "Brunsbüttel", EinrichtungsArt::Liegestelle, {9.1500, 53.8990}},
        {"Liegestelle Oldenbüttel", "Oldenbüttel", EinrichtungsArt::Liegestelle, {9.4750, 54.1780}},
        {"Stadthafen Rendsburg", "Rendsburg", EinrichtungsArt::Hafen, {9.6660, 54.3055}},
        {"Bootstankstelle Rendsburg", "Rendsburg", EinrichtungsArt::Tankstelle, {9.6760, 54.3062}},
        // The harbours at a waterway's end lie a little before it, on the waterway.
        {"Hafen Friedrichstadt", "Friedrichstadt", EinrichtungsArt::Hafen, {9.0922, 54.3732}},
        {"Wartestelle Kiel-Holtenau", "Kiel-Holtenau", EinrichtungsArt::Liegestelle, {10.1250, 54.3700}},
        {"Tankstelle Kiel-Holtenau", "Kiel-Holtenau", EinrichtungsArt::Tankstelle, {10.1590, 54.3630}},
        {"Sportboothafen Kiel", "Kiel", EinrichtungsArt::Hafen, {10.1475, 54.3233}},
    };
    return e;
}

}  // namespace demogeo
