/*
 * Builds and edits a node's list of connections and decides which of them a ship may use.
 * Set_Ident comes first because it empties the list, Add_Verbindung then fills it, and
 * CheckVerbindung sets the admission flag of one stored connection. Connections are addressed by
 * their position in the list, so a deletion shifts the later ones.
 */
#include "optimiser/engine/clsKnoten.h"

#include <algorithm>

namespace kws {

bool Zugelassen(const typVerbindung& v, const Schiffsmasse& s)
{
    // A ship value of 0 passes too: a limit of 2.5 admits 0 and 2.5 but bars 2.6.
    const bool hoehe = v.Hoehe <= 0 || v.Hoehe >= s.dblDurchfHoehe;
    const bool tiefe = v.Tiefe <= 0 || v.Tiefe >= s.dblTauchtiefe;
    const bool breite = v.Breite <= 0 || v.Breite >= s.dblBreite;
    const bool laenge = v.Laenge <= 0 || v.Laenge >= s.dblLaenge;
    return hoehe && tiefe && breite && laenge && !v.Wehr;
}

bool clsKnoten::Set_Ident(std::int32_t lngInitNummer, std::int32_t lngInitKWSKnotenID,
                          std::int32_t lngInitAnzahlZweige, std::int32_t lngInitPunkteID)
{
    nummer_ = lngInitNummer;
    knotenId_ = lngInitKWSKnotenID;
    deklariert_ = lngInitAnzahlZweige;
    punkteId_ = lngInitPunkteID;
    // The search labels stay as they are; Reset_OptParam clears those.
    v_.clear();
    return true;
}

bool clsKnoten::Add_Verbindung(std::int32_t lngInitKWSZweigeID, std::int32_t lngInitKWSKnotenID_Nach,
                               std::int32_t lngInitNummer_Nach, std::int32_t lngInitKanalID, double dblInitStrecke,
                               double /*dblInitDauer: not kept*/, double dblInitDurchgangszeiten, double dblInitHoehe,
                               double dblInitTiefe, double dblInitBreite, double dblInitLaenge, bool blnWehrVorh,
                               std::int32_t lngTankstellen, std::int32_t lngSchleusen, std::int32_t lngHaefen)
{
    typVerbindung v;
    v.KWSZweigeID = lngInitKWSZweigeID;
    v.KWSKnotenID_Nach = lngInitKWSKnotenID_Nach;
    v.KanalID = lngInitKanalID;
    v.Nummer_Nach = lngInitNummer_Nach;
    v.Strecke = dblInitStrecke;
    v.Durchgangszeiten = dblInitDurchgangszeiten;
    v.Hoehe = dblInitHoehe;
    v.Tiefe = dblInitTiefe;
    v.Breite = dblInitBreite;
    v.Laenge = dblInitLaenge;
    v.Wehr = blnWehrVorh;
    // Holds even for a weir until CheckVerbindung runs, so Befahrbar tests Wehr as well.
    v.Aktiv = true;
    v.Schleusen = lngSchleusen;
    v.Tankstellen = lngTankstellen;
    v.Haefen = lngHaefen;
    v_.push_back(v);
    return false;
}

bool clsKnoten::DeleteVerbindung(std::int32_t lngNummerNach)
{
    // A second connection toward the same node stays, one position lower, so an UeberVerbindung
    // label set earlier may no longer fit.
    auto it = std::find_if(v_.begin(), v_.end(), [&](const typVerbindung& v) { return v.Nummer_Nach == lngNummerNach; });
    if (it != v_.end())
        v_.erase(it);
    return false;
}

void clsKnoten::DeleteVerbindungenAb(std::int32_t lngErsteNummer)
{
    std::erase_if(v_, [&](const typVerbindung& v) { return v.Nummer_Nach >= lngErsteNummer; });
}

std::int32_t clsKnoten::GetVerbindungZweigeID(std::int32_t lngNummerNach, std::int32_t lngKanalID) const
{
    // If several connections match both values, the first stored one wins.
    for (const typVerbindung& v : v_)
        if (v.KanalID == lngKanalID && v.Nummer_Nach == lngNummerNach)
            return v.KWSZweigeID;
    return 0;
}

void clsKnoten::CheckVerbindung(std::int32_t lngVerbindung, const Schiffsmasse& schiff)
{
    // Overwrites whatever SetVerbindungAktiv set before; the position must be below
    // AnzahlZweige().
    v_[lngVerbindung].Aktiv = Zugelassen(v_[lngVerbindung], schiff);
}

}  // namespace kws
