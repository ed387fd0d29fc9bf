// The route optimiser: the waterway network of the inland database as a graph, the shortest
// route through the points of a planned inland route within the ship's dimensions, and the
// radius search for fuel stations, harbours and locks along the waterways.
//
// Everything runs on the calling thread. Long searches keep the windows alive with event passes
// about every 20 ms of work and read the cancel flag (BreakOptimierer) after each pass. A run
// or radius search asked for from a window event while one is running is refused.
#pragma once

#include "optimiser/engine/KWSGraph.h"
#include "optimiser/interfaces/IZRM3KWSShell.h"
#include "optimiser/interfaces/KWSEvents.h"
#include "support/Database.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <vector>

class clsZRM3Cfg;

namespace zrm3kws {

inline const QString kKomponente = QStringLiteral("ZRM3KWS");

// The ship values the optimiser works with.
struct Schiffswerte {
    double dblDurchfHoehe = 0.0, dblTauchtiefe = 0.0, dblBreite = 0.0, dblLaenge = 0.0;
    double dblMarschV = 0.0, dblVerbrauch = 0.0;
    bool operator==(const Schiffswerte&) const = default;
};

class clsZRM3KWS : public helmshell::KWSEvents, public helmshell::IZRM3KWS {
    Q_OBJECT
public:
    explicit clsZRM3KWS(QObject* parent = nullptr);
    ~clsZRM3KWS() override;

    qint16 intAPPTYP = 0;

    bool Init(clsZRM3Cfg& objZRM3Cfg, qint16 intClientApp) override;
    bool InitNetzwerk() override;
    bool StartKWS(std::vector<qint32>& alngPunkteID, QDateTime& datStartZeitInit) override;
    bool StartUmkreisSuche(qint32 lngPunktStart, const QString& strTyp, qint32 lngUmkreis) override;
    qint32 GetUmkreisSucheResult(std::vector<qint32>& alngPunkteID, std::vector<double>& adblStrecke) override;
    void BreakOptimierer(bool blnValue) override { cancel_ = blnValue; }
    bool GetOptimizerResult(std::vector<qint32>& alngPunkteID, std::vector<qint32>& alngVonPktID,
                            std::vector<qint32>& alngNachPktID, QDateTime& datStart) override;
    helmshell::KWSEvents* eventSource() override { return this; }

    // ---- state ---------------------------------------------------------------------------
    bool Verbunden() const { return con_ != nullptr; }
    bool NetzGeladen() const { return geladen_; }
    bool Laeuft() const { return laeuft_; }
    const kws::KWSGraph& Graph() const { return graph_; }
    const Schiffswerte& Schiff() const { return schiff_; }
    const QDateTime& Startzeit() const { return startzeit_; }
    // The parameter window's Start: the values and the start time the optimiser keeps.
    void SetzeParameter(const Schiffswerte& werte, const QDateTime& start);
    const modHVX::ConnectionPtr& Verbindung() const { return con_; }
    // Of the last run that found a route: the node id of each result point (-1 for a point
    // between network points) and the graph connection of each segment.
    const std::vector<qint32>& ErgebnisKnoten() const { return resKnoten_; }
    const std::vector<kws::typVerbindung>& ErgebnisVerbindungen() const { return resVerbindungen_; }

    // ---- attaching route points to the graph ------------------------------------------------
    // Node index of the point's node, or -1; nummer and kanal receive the point's position
    // (unchanged for a point without a row; then bekannt, when given, becomes false).
    qint32 FindeKWSKnoten(qint32 lngPunkteID, qint32& lngNummer, qint32& lngKanalID, bool* bekannt = nullptr);
    // A temporary node for a point between two network points; its index, or -1 (nothing added).
    qint32 FuegeHilfsknotenEin(qint32 lngPunkteID, qint32 lngNummer, qint32 lngKanalID, qint32& lngZweigeID);
    // Joins two temporary nodes on one stretch; false (nothing added) when a query fails.
    bool VerbindeHilfsknoten(qint32 lngKnoten1, qint32 lngKnoten2, qint32 lngNummer1, qint32 lngNummer2,
                             qint32 lngKanalID, qint32 lngZweigeID);
    void EntferneHilfsknoten(qint32 lngBehalten)
    {
        graph_.EntferneHilfsknoten(lngBehalten);
        hilfsEnde_.erase(hilfsEnde_.lower_bound(lngBehalten), hilfsEnde_.end());
    }
    // The node's junction point on the waterway (toward the next waterway when given), or 0.
    qint32 FindePunkt(qint32 lngKWSKnotenID, qint32 lngKanalID, qint32 lngKanalIDNach);

    // ---- stretch information ----------------------------------------------------------------
    bool GetStreckenInfo(qint32 lngVonPunkt, qint32 lngNachPunkt, qint32 lngKanalID, double& dblStrecke,
                         double& dblDauer, double& dblMinTiefe);
    bool GetZweigParam(qint32 lngZweigeID, double& dblDurchgangszeit, double& dblMinHoehe, double& dblMinBreite,
                       double& dblMinLaenge, bool& blnWehr, qint32 lngNummerVon, qint32 lngNummerBis);
    qint32 GetKanalID(qint32 lngKnoten1, qint32 lngKnoten2);
    bool GetFahrzeiten(qint32 lngVonPunkt, qint32 lngNachPunkt, qint32 lngKanalID, double& dblFahrzeiten);

    // ---- for tests and tools ----------------------------------------------------------------
    // Called at every event pass of a search (a test sets the cancel flag here).
    void setPumpHook(std::function<void()> hook) { pumpHook_ = std::move(hook); }
    // Milliseconds of work between two event passes (20); steps of the graph search between
    // two looks at the clock (256).
    void setPumpTakt(int ms, int schritte)
    {
        pumpMs_ = ms;
        schritte_ = schritte;
    }
    int PumpDurchgaenge() const { return pumpDurchgaenge_; }
    using MessageHook = std::function<void(const QString& title, const QString& text)>;
    void setMessageHook(MessageHook hook) { message_ = std::move(hook); }

private:
    struct Anbindung {
        qint32 knoten = -1;
        qint32 zweig = -1;
        qint32 nummer = 0;
        qint32 kanal = 0;
        bool bekannt = false;
    };
    struct Objekt {
        qint32 punkt;
        qint32 kanal;
        double strecke;
    };

    void LadeNetzwerk();
    kws::Schiffsmasse Masse() const;
    void LeseSchiffswerte();
    QString Text(qint32 nr) const;
    void Laufzeitfehler(qint32 nr, const QString& text, const QString& quelle);
    void Meldung(const QString& title, const QString& text);
    // One event pass; the cancel flag after it.
    bool Pumpen();
    // A pass when its time has come; the cancel flag.
    bool PumpenWennFaellig();
    Anbindung Anbinden(qint32 punkt);
    bool HilfsVerbindung(qint32 vonPunkt, qint32 punkt, qint32 kanal, qint32 zweig, qint32 lo, qint32 hi,
                         kws::typVerbindung& v);
    bool StreckenInfo(qint32 von, qint32 nach, qint32 kanal, double& strecke, double& dauer, double& tiefe,
                      bool& gemeldet);
    bool Optimierung();
    // The junction point at which connection pos of node a meets a junction when it joins a
    // temporary node to one of its bounding nodes; 0 for any other connection.
    qint32 Grenzpunkt(qint32 a, qint32 pos) const;
    bool UmkreisSucheLauf(qint32 start, const QString& typ, double radius);
    std::optional<double> PunktStrecke(qint32 punkt);

    clsZRM3Cfg* cfg_ = nullptr;
    qint16 clientApp_ = 0;
    modHVX::ConnectionPtr con_;
    bool geladen_ = false;
    bool laeuft_ = false;
    bool cancel_ = false;
    kws::KWSGraph graph_;
    Schiffswerte schiff_;
    QDateTime startzeit_;
    std::vector<qint32> route_;
    std::vector<qint32> resPunkte_, resVon_, resNach_, resKnoten_;
    std::vector<kws::typVerbindung> resVerbindungen_;
    // Of each temporary node: the junction points of its two bounding nodes that its first two
    // connections (ahead, behind) were measured from.
    std::map<qint32, std::array<qint32, 2>> hilfsEnde_;
    bool resVorhanden_ = false;
    qint32 umkreisAnzahl_ = 0;
    std::vector<qint32> umkreisPunkte_{0};
    std::vector<double> umkreisStrecke_{0.0};
    std::function<void()> pumpHook_;
    int pumpMs_ = 20;
    int schritte_ = 256;
    int pumpDurchgaenge_ = 0;
    QElapsedTimer seitPumpe_;
    MessageHook message_;
};

}  // namespace zrm3kws
