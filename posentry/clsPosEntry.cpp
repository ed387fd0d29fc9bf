#include "posentry/clsPosEntry.h"

#include "posentry/frmPosEntry.h"
#include "posentry/frmPosEntryGK.h"
#include "posentry/frmStartKoppelNav.h"
#include "posentry/frmStartKoppelNavGK.h"

#include "config/clsZRM3Cfg.h"

#include <functional>

using namespace modPosEntry;

clsPosEntry::clsPosEntry(QObject* parent) : QObject(parent) {}

void clsPosEntry::Init(clsZRM3Cfg* objConfig) { config_ = objConfig; }

void clsPosEntry::zeige(QDialog& fenster)
{
    if (anzeige_)
        anzeige_(fenster);
    else
        fenster.exec();
}

namespace {

// Shows one of the two position windows (degrees or Gauss-Krueger); the position is handed back
// only when the user confirmed it.
template <class Fenster>
bool positionsFensterZeigen(Fenster& fenster, clsZRM3Cfg* config, bool blnInit, double& dblLg,
                            double& dblBg, const std::function<void(QDialog&)>& zeige)
{
    fenster.setOConfig(config);
    if (blnInit)
        fenster.InitValues(dblLg, dblBg);
    zeige(fenster);
    if (fenster.blnOk()) {
        dblLg = fenster.dblLg();
        dblBg = fenster.dblBg();
    }
    return fenster.blnOk();
}

}  // namespace

bool clsPosEntry::Positionseingabe(bool blnInit, const QString& strKoordSysten, double& dblLg,
                                   double& dblBg)
{
    // Without a configuration object (Init never called) the call fails without a window.
    if (!config_)
        return false;
    // Each call loads its window afresh, so nothing typed survives from one call to the next.
    if (strKoordSysten == QLatin1String("GK")) {
        frmPosEntryGK fenster;
        return positionsFensterZeigen(fenster, config_, blnInit, dblLg, dblBg,
                                      [this](QDialog& d) { zeige(d); });
    }
    if (strKoordSysten == QLatin1String("GRAD")) {
        frmPosEntry fenster;
        return positionsFensterZeigen(fenster, config_, blnInit, dblLg, dblBg,
                                      [this](QDialog& d) { zeige(d); });
    }
    return false;
}

std::int16_t clsPosEntry::PositionseingabeExt(bool blnInit, const QString& strKoordSysten,
                                              double& dblLg, double& dblBg, double& dblV,
                                              double& dblK)
{
    if (!config_)
        return 0;
    // The unit is asked before the coordinate system is looked at: km/h in the inland edition.
    const std::int16_t einheit = config_->AppTyp() == 2 ? 1 : 0;
    std::int16_t ergebnis = 0;
    double lg = 0.0, bg = 0.0, k = 0.0, v = 0.0;
    if (strKoordSysten == QLatin1String("GK")) {
        frmStartKoppelNavGK fenster;
        fenster.setOConfig(config_);
        if (blnInit)
            fenster.InitValues(dblLg, dblBg, dblV, dblK);
        zeige(fenster);
        ergebnis = fenster.intResult();
        lg = fenster.dblLg(), bg = fenster.dblBg(), k = fenster.dblK(), v = fenster.dblV();
    } else if (strKoordSysten == QLatin1String("GRAD")) {
        frmStartKoppelNav fenster;
        fenster.setLaengeneinheitTyp(einheit);
        fenster.setOConfig(config_);
        if (blnInit)
            fenster.InitValues(dblLg, dblBg, dblV, dblK);
        zeige(fenster);
        ergebnis = fenster.intResult();
        lg = fenster.dblLg(), bg = fenster.dblBg(), k = fenster.dblK(), v = fenster.dblV();
    } else {
        return 0;
    }
    if (ergebnis == 1) {
        dblLg = lg;
        dblBg = bg;
    }
    if (ergebnis == 1 || ergebnis == 2) {
        dblK = k;
        dblV = v;
        return ergebnis;
    }
    return 0;
}
