// The inland component: owns the read-only connection to the inland database, keeps the
// planned inland route and the detailed optimised route, opens the component's windows through
// its window factory and turns its windows' actions into events (KanalEvents) for the
// main window. Everything runs on the user-interface thread.
#pragma once

#include "inland/interfaces/IZRM3KanalShell.h"
#include "inland/planning/KanalFenster.h"
#include "inland/planning/typRoute.h"
#include "support/Database.h"

#include <QDateTime>
#include <QObject>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class clsZRM3Cfg;

namespace zrm3kanal {

class clsZRM3Kanal : public helmshell::KanalEvents, public helmshell::IZRM3Kanal {
    Q_OBJECT
public:
    clsZRM3Kanal();
    ~clsZRM3Kanal() override;

    // Where messages go (title, text, critical); a message box without one.
    using MessageHook = std::function<void(const QString& title, const QString& text)>;
    void setMessageHook(MessageHook hook) { message_ = std::move(hook); }
    void setFensterFabrik(std::shared_ptr<IKanalFensterFabrik> fabrik) { fabrik_ = std::move(fabrik); }

    qint32 lngUmkreis = 0;
    qint32 intSuchTyp = 0;
    bool blnUmkreisSuche = false;

    // --- the component's members -------------------------------------------------------------
    bool Init(clsZRM3Cfg& objZRM3Cfg, helmshell::IZRM3KWS* objZRM3KWS, helmshell::IZRM3QGF* objZRM3QGF) override;
    void setConWPundRoutenDB(const modHVX::ConnectionPtr& con) override { conWPundRouten_ = con; }
    modHVX::ConnectionPtr conWPundRoutenDB() const { return conWPundRouten_; }
    modHVX::ConnectionPtr conKanalDatabase() const { return conKanal_; }
    qint32 intKatalogNr() const { return katalogNr_; }
    clsZRM3Cfg* objCfg() const { return cfg_; }
    helmshell::IZRM3KWS* objKWS() const { return kws_; }
    helmshell::IZRM3QGF* objQGF() const { return qgf_; }

    bool KanalkatalogWahl(bool& blnChange) override;
    bool Kanalinfo(bool& blnPos, double& dblInitLg, double& dblInitBg, bool blnAllowRefBack,
                   bool blnStartWithRoute) override;
    bool KanalinfoRoutenPlanung(qint32& lngPunkteID);
    void RoutenOptimiererReport(bool blnPrintOnly = false);
    bool RoutenPlanung(double& dblLgInit, double& dblBgInit, bool& blnValidInit,
                       bool* blnNeuZeichnen = nullptr, bool* blnPrintOnly = nullptr) override;
    bool RoutenPlanungAus() override;
    bool GetPunktPosition(qint32 lngPunkteID, double& dblLgPos, double& dblBgPos, bool blnBesonderePkt = false);

    QDateTime StartZeit() const { return startZeit_; }
    void setStartZeit(const QDateTime& t) { startZeit_ = t; }
    double MarschV() const { return marschV_; }
    void setMarschV(double v) { marschV_ = v; }
    bool IsStartZeitSet() const { return startZeitGesetzt_; }
    void setIsStartZeitSet(bool b) { startZeitGesetzt_ = b; }

    bool SetRouteGeplant(std::vector<qint32>& alngPunkteID) override;
    bool GetRouteGeplant(std::vector<qint32>& alngPunkteID) const;
    bool SetPktNeuRouteGeplant(qint32 lngId) override;
    bool DeleteRouteGeplant();
    bool SetRouteOptimiert(const std::vector<qint32>& alngPktIDVon, const std::vector<qint32>& alngPktIDNach,
                           const QDateTime& datStart) override;
    bool DeleteRouteOptimiert() override;
    bool NaechsterPunkt(double dblInitLg, double dblInitBg, double dblInitFangbereich, qint32& lngKanalID,
                        QString& strKanalBez, qint32& lngPunkteID, double& dblLg, double& dblBg,
                        double& dblEntfernung, double* dblAmtlKM = nullptr, double* dblVMax = nullptr,
                        double* dblTiefe = nullptr) override;
    bool PositionNaechsterPunkt(double dblInitLg, double dblInitBg, double dblInitFangbereich, double& dblLg,
                                double& dblBg, qint32* lngPunkteID = nullptr) override;

    // Relays of the component's own windows.
    void EventRoutenPktKarte(qint32 lngNum);
    void EventStartOptimierer(const std::vector<typRoute>& audtRoute);
    void EventRouteChange(const std::vector<typRoute>& audtRoute);
    void EventRoutenPlanungClose() { emit RoutenPlanungClose(); }
    void EventDeleteAll();
    void EventParamNichtGesetzt() { emit Schiffsparameter(); }
    void Event_BreakOptimierer();

    void ShowStatus(bool blnShow, const QString& strText = {}, qint32 lngValue = 0, qint32 lngMaxValue = 0,
                    qint32 lngValue2 = 0, qint32 lngMaxValue2 = 0, const QString& strText2 = {}) override;
    void SetSuchergebnisse(qint32 lngAnzahl, const std::vector<qint32>& alngPunkteID,
                           const std::vector<double>& adblStrecke);
    void GetSuchergebnisse(qint32& lngAnzahl, std::vector<qint32>& alngPunkteID,
                           std::vector<double>& adblStrecke) const;

    helmshell::KanalEvents* eventSource() override { return this; }

    // --- the detailed optimised route -------------------------------------------------------
    bool blnRouteOptimiert() const { return routeOptimiert_; }
    const std::vector<typRouteOptimiert>& audtRouteOptimiert() const { return route_; }
    qint32 lngAnzahlDetails() const { return anzahlDetails_; }
    double dblSummeDurchgangszeit() const { return summeDurchgang_; }
    double dblSummeWartezeit() const { return summeWarten_; }
    double dblSummeFahrzeit() const { return summeFahrt_; }
    bool blnAbbruch() const { return abbruch_; }
    const QString& strTypAuswahl() const { return typAuswahl_; }
    qint32 lngRoutenPktZeile() const { return routenPktZeile_; }

    // One segment of the detailed route (from von to nach) appended to the records.
    bool GetDetailsRouteOptimiert(qint32 von, qint32 nach, bool& blnErstes, bool& blnAbbruch);
    // Stretch values between two neighbouring points of a waterway.
    bool GetZweigParam(qint32 von, qint32 nach, qint32 kanalId, const QString& typ, double& strecke,
                       double& dauer, double& fahrzeit, double& durchgang);


    // The report window of the last print-only call (for the information window's print).
    IReportFenster* reportFenster() const { return report_.get(); }
    IRoutenPlanungFenster* planungFenster() const { return planung_.get(); }
    // Unloads the report window of a print-only call.
    void ReportFreigeben() { report_.reset(); }

private:
    void meldung(const QString& titel, const QString& text);
    // Drops the planning window, which may be the caller (a click of its own): it is hidden at
    // once, which ends its modal call, and deleted once control is back in the event loop.
    void planungAblegen();
    QString text(qint32 nr, const QString& deutsch) const;
    // False, after saying why, when the inland database of the catalogue exists but could not be
    // opened (a file that is no database, a damaged one): its windows would have nothing to show.
    bool datenbankBereit();

    MessageHook message_;
    QString oeffnungsFehler_;   // why the inland database did not open; empty when it did
    std::shared_ptr<IKanalFensterFabrik> fabrik_;
    std::unique_ptr<IRoutenPlanungFenster> planung_;
    std::unique_ptr<IReportFenster> report_;
    std::unique_ptr<IStatusFenster> status_;
    std::vector<std::unique_ptr<IRoutenPlanungFenster>> abgelegt_;

    clsZRM3Cfg* cfg_ = nullptr;
    helmshell::IZRM3KWS* kws_ = nullptr;
    helmshell::IZRM3QGF* qgf_ = nullptr;
    modHVX::ConnectionPtr conKanal_;
    modHVX::ConnectionPtr conWPundRouten_;
    qint32 katalogNr_ = 0;

    std::vector<qint32> routeGeplant_{0};
    bool routeOptimiert_ = false;
    std::vector<typRouteOptimiert> route_{typRouteOptimiert{}};
    qint32 anzahlDetails_ = 0;
    double summeDurchgang_ = 0, summeWarten_ = 0, summeFahrt_ = 0;
    QDateTime startZeit_;
    double marschV_ = 0;
    bool startZeitGesetzt_ = false;
    bool abbruch_ = false;
    qint32 routenPktZeile_ = 0;
    QString typAuswahl_ = QStringLiteral("A");
    double lgInit_ = 0, bgInit_ = 0;
    bool validInit_ = false;
    qint32 suchAnzahl_ = 0;
    std::vector<qint32> suchPunkte_{0};
    std::vector<double> suchStrecke_{0};
    bool statusAngezeigt_ = false;
};

}  // namespace zrm3kanal
