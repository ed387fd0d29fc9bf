#include "optimiser/engine/KWSGraph.h"

#include <cmath>
#include <limits>
#include <unordered_set>

namespace kws {

void KWSGraph::Leeren()
{
    knoten.clear();
    index_.clear();
}

std::int32_t KWSGraph::KnotenIndex(std::int32_t id) const
{
    if (id == -1)
        return -1;
    auto it = index_.find(id);
    return it == index_.end() ? -1 : it->second;
}

std::int32_t KWSGraph::NeuerKnoten(std::int32_t id, std::int32_t anzahl)
{
    const std::int32_t nr = AnzahlKnoten();
    knoten.emplace_back();
    knoten.back().Set_Ident(nr, id, anzahl, -1);
    index_.try_emplace(id, nr);
    return nr;
}

std::int32_t KWSGraph::NeuerHilfsknoten(std::int32_t punkteId)
{
    const std::int32_t nr = AnzahlKnoten();
    knoten.emplace_back();
    knoten.back().Set_Ident(nr, -1, 2, punkteId);
    return nr;
}

void KWSGraph::EntferneHilfsknoten(std::int32_t behalten)
{
    if (behalten < 0 || behalten >= AnzahlKnoten())
        return;
    knoten.resize(static_cast<std::size_t>(behalten));
    for (clsKnoten& k : knoten)
        k.DeleteVerbindungenAb(behalten);
}

void KWSGraph::PruefeVerbindungen(const Schiffsmasse& schiff)
{
    for (clsKnoten& k : knoten)
        for (std::int32_t i = 0; i < k.AnzahlZweige(); ++i)
            k.CheckVerbindung(i, schiff);
}

void KWSGraph::AlleAktiv()
{
    for (clsKnoten& k : knoten)
        for (std::int32_t i = 0; i < k.AnzahlZweige(); ++i)
            if (!k.VerbindungAktiv(i))
                k.SetVerbindungAktiv(i, true);
}

void KWSGraph::ResetOptParam()
{
    for (clsKnoten& k : knoten)
        k.Reset_OptParam();
}

bool KWSGraph::GleicheStruktur(const KWSGraph& o) const
{
    if (knoten.size() != o.knoten.size())
        return false;
    for (std::size_t i = 0; i < knoten.size(); ++i)
        if (!knoten[i].GleicheStruktur(o.knoten[i]))
            return false;
    return true;
}

namespace {

std::string IdText(const Zelle& z)
{
    if (!z || !std::isfinite(*z))
        return {};
    if (*z == std::floor(*z) && std::fabs(*z) < 1e15)
        return std::to_string(static_cast<std::int64_t>(*z));
    return std::to_string(*z);
}

// A whole number within 32 bits.
bool Ganzzahl(const Zelle& z, std::int32_t& out)
{
    if (!z || !std::isfinite(*z) || *z != std::floor(*z) || *z < std::numeric_limits<std::int32_t>::min() ||
        *z > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(*z);
    return true;
}

// A finite value of at least 0.
bool Laenge(const Zelle& z, double& out)
{
    if (!z || !std::isfinite(*z) || *z < 0)
        return false;
    out = *z;
    return true;
}

// Any finite value.
bool Endlich(const Zelle& z, double& out)
{
    if (!z || !std::isfinite(*z))
        return false;
    out = *z;
    return true;
}

// A limit: NULL gives -1 (no limit); otherwise a finite number (0 or less also means none).
bool Grenze(const Zelle& z, double& out)
{
    if (!z) {
        out = -1.0;
        return true;
    }
    if (!std::isfinite(*z))
        return false;
    out = *z;
    return true;
}

}  // namespace

std::optional<LadeFehler> BaueNetz(KWSGraph& g, const std::vector<KnotenZeile>& knoten,
                                   const std::vector<ZweigZeile>& zweige)
{
    g.Leeren();
    auto fehler = [&](LadeFehler f) {
        g.Leeren();
        return std::optional<LadeFehler>(std::move(f));
    };
    g.knoten.reserve(knoten.size());
    for (std::size_t r = 0; r < knoten.size(); ++r) {
        std::int32_t id = 0, anzahl = 0;
        const char* feld = nullptr;
        if (!Ganzzahl(knoten[r].KWSKnotenID, id) || id == -1)
            feld = "KWSKnotenID";
        else if (!Ganzzahl(knoten[r].AnzahlZweige, anzahl))
            feld = "AnzahlZweige";
        if (feld)
            return fehler({LadeFehler::Art::KnotenFeld, std::int64_t(r + 1), {}, feld, IdText(knoten[r].KWSKnotenID)});
        g.NeuerKnoten(id, anzahl);
    }
    // Stretch ids are keys: the way along the labels finds a stretch by its id and end node.
    std::unordered_set<std::int32_t> zweigIds;
    for (std::size_t r = 0; r < zweige.size(); ++r) {
        const ZweigZeile& z = zweige[r];
        std::int32_t zid = 0, k1 = 0, k2 = 0, kanal = 0;
        double strecke = 0, dauer = 0, durchgang = 0, hoehe = -1, tiefe = -1, breite = -1, laenge = -1;
        const char* feld = nullptr;
        if (!Ganzzahl(z.KWSZweigeID, zid) || !zweigIds.insert(zid).second)
            feld = "KWSZweigeID";
        else if (!Ganzzahl(z.KWSKnotenID_1, k1))
            feld = "KWSKnotenID_1";
        else if (!Ganzzahl(z.KWSKnotenID_2, k2))
            feld = "KWSKnotenID_2";
        else if (!Ganzzahl(z.KanalID, kanal))
            feld = "KanalID";
        else if (!Laenge(z.Strecke, strecke))
            feld = "Strecke";
        else if (!Endlich(z.Dauer, dauer))
            feld = "Dauer";
        else if (!Endlich(z.Durchgangsdauer, durchgang))
            feld = "Durchgangsdauer";
        else if (!Grenze(z.Hoehe, hoehe))
            feld = "Hoehe";
        else if (!Grenze(z.Tauchtiefe, tiefe))
            feld = "Tauchtiefe";
        else if (!Grenze(z.Breite, breite))
            feld = "Breite";
        else if (!Grenze(z.Laenge, laenge))
            feld = "Laenge";
        else if (z.Wehr && !std::isfinite(*z.Wehr))
            feld = "Wehr";
        if (feld)
            return fehler({LadeFehler::Art::ZweigFeld, std::int64_t(r + 1), IdText(z.KWSZweigeID), feld, {}});
        const std::int32_t i1 = g.KnotenIndex(k1);
        const std::int32_t i2 = g.KnotenIndex(k2);
        if (i1 < 0 || i2 < 0)
            return fehler({LadeFehler::Art::KnotenFehlt, std::int64_t(r + 1), IdText(z.KWSZweigeID),
                           i1 < 0 ? "KWSKnotenID_1" : "KWSKnotenID_2", std::to_string(i1 < 0 ? k1 : k2)});
        const bool wehr = z.Wehr && *z.Wehr != 0;
        g.knoten[i1].Add_Verbindung(zid, k2, i2, kanal, strecke, dauer, durchgang, hoehe, tiefe, breite, laenge,
                                    wehr, -1, -1, -1);
        g.knoten[i2].Add_Verbindung(zid, k1, i1, kanal, strecke, dauer, durchgang, hoehe, tiefe, breite, laenge,
                                    wehr, -1, -1, -1);
    }
    return std::nullopt;
}

}  // namespace kws
