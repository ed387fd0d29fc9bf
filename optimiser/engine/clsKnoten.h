// One node of the waterway graph with its connections and its search labels. Plain C++, shared
// by the optimiser component, its tests, the route tool and the benchmark.
#pragma once

#include <cstdint>
#include <vector>

namespace kws {

// One connection of a node toward the node at its other end.
struct typVerbindung {
    std::int32_t KWSZweigeID = 0;
    std::int32_t KWSKnotenID_Nach = 0;
    std::int32_t KanalID = 0;
    std::int32_t Nummer_Nach = -1;     // node index of the other end
    double Strecke = 0.0;              // km, the cost of the search
    double Durchgangszeiten = 0.0;     // h
    double Hoehe = -1.0;               // clearance height; 0 or less: no limit
    double Tiefe = -1.0;               // depth
    double Breite = -1.0;              // permitted beam
    double Laenge = -1.0;              // permitted length
    bool Wehr = false;
    bool Aktiv = true;                 // admitted for the current ship
    std::int32_t Schleusen = -1;
    std::int32_t Tankstellen = -1;
    std::int32_t Haefen = -1;

    bool operator==(const typVerbindung&) const = default;
};

// The ship's four dimensions that admission compares; 0 or less: not given.
struct Schiffsmasse {
    double dblDurchfHoehe = 0.0;
    double dblTauchtiefe = 0.0;
    double dblBreite = 0.0;
    double dblLaenge = 0.0;
};

// The admission rule: every limit of 0 or less, or at least the ship's value, passes; a weir bars.
bool Zugelassen(const typVerbindung& v, const Schiffsmasse& schiff);

class clsKnoten {
public:
    bool Set_Ident(std::int32_t lngInitNummer, std::int32_t lngInitKWSKnotenID, std::int32_t lngInitAnzahlZweige,
                   std::int32_t lngInitPunkteID = -1);
    bool Add_Verbindung(std::int32_t lngInitKWSZweigeID, std::int32_t lngInitKWSKnotenID_Nach,
                        std::int32_t lngInitNummer_Nach, std::int32_t lngInitKanalID, double dblInitStrecke,
                        double dblInitDauer, double dblInitDurchgangszeiten, double dblInitHoehe, double dblInitTiefe,
                        double dblInitBreite, double dblInitLaenge, bool blnWehrVorh, std::int32_t lngTankstellen = -1,
                        std::int32_t lngSchleusen = -1, std::int32_t lngHaefen = -1);
    bool WehrVorhanden(std::int32_t lngVerbindung) const { return v_[lngVerbindung].Wehr; }
    // Removes the first connection toward the node index; the later ones keep their order.
    bool DeleteVerbindung(std::int32_t lngNummerNach);
    // Removes every connection toward node indexes at or above the bound; the rest keep their order.
    void DeleteVerbindungenAb(std::int32_t lngErsteNummer);
    std::int32_t GetVerbindungZweigeID(std::int32_t lngNummerNach, std::int32_t lngKanalID) const;
    void CheckVerbindung(std::int32_t lngVerbindung, const Schiffsmasse& schiff);
    void SetVerbindungAktiv(std::int32_t lngVerbindung, bool blnNewValue) { v_[lngVerbindung].Aktiv = blnNewValue; }
    bool VerbindungAktiv(std::int32_t lngVerbindung) const { return v_[lngVerbindung].Aktiv; }
    std::int32_t PunkteID() const { return punkteId_; }
    std::int32_t KWSKnotenID() const { return knotenId_; }
    std::int32_t Nummer() const { return nummer_; }
    std::int32_t DeklarierteZweige() const { return deklariert_; }
    std::int32_t AnzahlZweige() const { return static_cast<std::int32_t>(v_.size()); }
    std::int32_t ZweigParam(std::int32_t lngVerbindung, std::int32_t& lngNummer_Nach) const
    {
        lngNummer_Nach = v_[lngVerbindung].Nummer_Nach;
        return 0;
    }
    std::int32_t ZweigKanalID(std::int32_t lngVerbindung) const { return v_[lngVerbindung].KanalID; }
    std::int32_t ZweigZweigID(std::int32_t lngVerbindung) const { return v_[lngVerbindung].KWSZweigeID; }
    std::int32_t ZweigStrecke(std::int32_t lngVerbindung, double& dblStrecke) const
    {
        dblStrecke = v_[lngVerbindung].Strecke;
        return 0;
    }
    std::int32_t ZweigDurchgangszeiten(std::int32_t lngVerbindung, double& dblDurchgangszeiten) const
    {
        dblDurchgangszeiten = v_[lngVerbindung].Durchgangszeiten;
        return 0;
    }
    void Reset_OptParam()
    {
        bytStatus_ = 0;
        dblMinKostenBisZiel_ = 0.0;
        lngVonKnotenNr_ = -1;
        lngUeberZweigID_ = -1;
        lngUeberVerbindung_ = -1;
    }
    void Get_OptParam(std::uint8_t& bytStatus, double& dblMinKostenBisZiel, std::int32_t* lngVonKnotenNr = nullptr,
                      std::int32_t* lngUeberZweigID = nullptr) const
    {
        bytStatus = bytStatus_;
        dblMinKostenBisZiel = dblMinKostenBisZiel_;
        if (lngVonKnotenNr)
            *lngVonKnotenNr = lngVonKnotenNr_;
        if (lngUeberZweigID)
            *lngUeberZweigID = lngUeberZweigID_;
    }
    // lngUeberVerbindung: the position of this node's connection toward lngVonKnotenNr that the
    // search took (two connections may lead to the same node over the same stretch: the two
    // halves of a waterway that returns to its node); -1 none.
    void Set_OptParam(std::uint8_t bytStatus, double dblMinKostenBisZiel, std::int32_t lngVonKnotenNr = -1,
                      std::int32_t lngUeberZweigID = -1, std::int32_t lngUeberVerbindung = -1)
    {
        bytStatus_ = bytStatus;
        dblMinKostenBisZiel_ = dblMinKostenBisZiel;
        lngVonKnotenNr_ = lngVonKnotenNr;
        lngUeberZweigID_ = lngUeberZweigID;
        lngUeberVerbindung_ = lngUeberVerbindung;
    }
    std::uint8_t Status() const { return bytStatus_; }
    double MinKosten() const { return dblMinKostenBisZiel_; }
    std::int32_t VonKnotenNr() const { return lngVonKnotenNr_; }
    std::int32_t UeberZweigID() const { return lngUeberZweigID_; }
    std::int32_t UeberVerbindung() const { return lngUeberVerbindung_; }

    const std::vector<typVerbindung>& Verbindungen() const { return v_; }
    const typVerbindung& Verbindung(std::int32_t lngVerbindung) const { return v_[lngVerbindung]; }

    // Identity and connections (not the labels) equal.
    bool GleicheStruktur(const clsKnoten& o) const
    {
        return nummer_ == o.nummer_ && knotenId_ == o.knotenId_ && deklariert_ == o.deklariert_ &&
               punkteId_ == o.punkteId_ && v_ == o.v_;
    }

private:
    std::int32_t nummer_ = 0;
    std::int32_t knotenId_ = -1;
    std::int32_t deklariert_ = 0;
    std::int32_t punkteId_ = -1;
    std::vector<typVerbindung> v_;
    std::uint8_t bytStatus_ = 0;
    double dblMinKostenBisZiel_ = 0.0;
    std::int32_t lngVonKnotenNr_ = -1;
    std::int32_t lngUeberZweigID_ = -1;
    std::int32_t lngUeberVerbindung_ = -1;
};

}  // namespace kws
