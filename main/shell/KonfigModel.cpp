/*
 * Translates between the configuration object and the positions of the dialog's controls. Load
 * comes first: it fixes the length unit for the conversions and saves the three values that slider
 * moves write directly. After that either Ok stores a full set of values or Cancel restores the
 * saved three.
 */
#include "main/shell/KonfigModel.h"

#include "chartautomat/interfaces/IKartenautomatShell.h"
#include "config/clsZRM3Cfg.h"

#include <algorithm>
#include <cmath>

namespace helmshell {

namespace {

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Length units per nautical mile when no chart automat converts.
double unitPerSm(int einheit)
{
    switch (einheit) {
    case 1: return 1.852;
    case 2: return 1852.0;
    default: return 1.0;
    }
}

}  // namespace

KonfigModel::KonfigModel(clsZRM3Cfg& cfg, IKartenautomat* automat) : cfg_(cfg), automat_(automat) {}

double KonfigModel::lengthFromSm(double sm) const
{
    return automat_ ? automat_->SmInLaengenwert(sm) : sm * unitPerSm(einheit_);
}

double KonfigModel::smFromLength(double l) const
{
    return automat_ ? automat_->LaengenwertInSm(l) : l / unitPerSm(einheit_);
}

double KonfigModel::ringStep() const { return einheit_ == 2 ? 100.0 : 0.1; }

KonfigWerte KonfigModel::Load()
{
    einheit_ = cfg_.SystemEinheit();
    savedDistanz_ = cfg_.dblDistanzgroesse;
    savedZeit_ = cfg_.intDistanzZeit;
    savedScroll_ = cfg_.intScroll;

    KonfigWerte w;
    w.distanzring = cfg_.blnDistanzring;
    w.distanzArt = cfg_.blnDistanzArt;
    w.ringSlider = RingSliderFor(w.distanzArt);
    // The slider ends at 50: with factor 1.852, 30 knots become 56 km/h and are shown as 50.
    w.vuegSlider = std::clamp(VuegSliderFor(cfg_.intBezug), 1, 50);
    w.zeitzone = std::clamp(static_cast<int>(cfg_.Zeitzone()), 0, 2);
    w.vorausPeilung = cfg_.blnVorausPeilung;
    w.toolTip = cfg_.blnToolTip;
    w.kartenDatumWechsel = cfg_.blnKartendatumWechsel;
    w.wendewinkel = cfg_.blnWendewinkel;
    w.windlupe = cfg_.intWindLupe != 0;
    w.scroll = std::clamp(static_cast<int>(cfg_.intScroll), 1, 100);
    w.schiffScale = std::clamp(static_cast<int>(cfg_.intSchiffScale), 0, 200);
    w.farbe = {cfg_.lngKursColor, cfg_.lngGeisselColor, cfg_.lngDistanzringeColor};
    w.dicke = {cfg_.lngKursDicke, cfg_.lngGeisselDicke, cfg_.lngDistanzringeDicke};
    return w;
}

// A stored 0.5 nautical miles gives 5; in kilometres without an automat it is 0.926 / 0.1, rounded
// to 9. A result outside 0 to 100 gives 0 and is not clamped, so 12 nautical miles (120 steps)
// show as 0.
int KonfigModel::RingSliderFor(bool distanzArt) const
{
    const double v = distanzArt ? lengthFromSm(cfg_.dblDistanzgroesse) / ringStep()
                                : static_cast<double>(cfg_.intDistanzZeit);
    const int s = roundEven(v);
    return s < 0 || s > 100 ? 0 : s;
}

// Must match ringStep(): slider 5 reads 0.5 sm, 0.5 km or 500 m.
QString KonfigModel::RingLabel(bool distanzArt, int slider) const
{
    if (!distanzArt)
        return QStringLiteral("%1 min").arg(slider);
    switch (einheit_) {
    case 0: return QStringLiteral("%1 sm").arg(slider / 10.0);
    case 2: return QStringLiteral("%1 m").arg(slider * 100);
    default: return QStringLiteral("%1 km").arg(slider / 10.0);
    }
}

void KonfigModel::RingSliderMoved(bool distanzArt, int slider)
{
    if (distanzArt)
        cfg_.dblDistanzgroesse = smFromLength(slider * ringStep());
    else
        cfg_.intDistanzZeit = static_cast<qint16>(slider);
}

void KonfigModel::ScrollMoved(int value) { cfg_.intScroll = static_cast<qint16>(value); }

// Both directions round to whole numbers: 10 knots become 18.52, shown as 19, and 19 * 0.53996 =
// 10.26 goes back to 10.
int KonfigModel::VuegSliderFor(int knoten) const
{
    if (einheit_ == 0)
        return knoten;
    return roundEven(automat_ ? automat_->KnInGeschwindigkeitswert(knoten) : knoten * 1.852);
}

int KonfigModel::KnotenFromSlider(int slider) const
{
    return einheit_ == 0 ? slider : roundEven(slider * kKmhInKnoten);
}

bool KonfigModel::Ok(const KonfigWerte& w)
{
    cfg_.setZeitzone(static_cast<quint8>(w.zeitzone));
    cfg_.blnVorausPeilung = w.vorausPeilung;
    cfg_.intWindLupe = w.windlupe ? 1 : 0;
    cfg_.blnKartendatumWechsel = w.kartenDatumWechsel;
    cfg_.blnToolTip = w.toolTip;
    cfg_.intBezug = static_cast<qint16>(KnotenFromSlider(w.vuegSlider));
    cfg_.blnDistanzArt = w.distanzArt;
    cfg_.blnDistanzring = w.distanzring;
    // The indexes follow the order in which Load fills the arrays: course, ship's course line,
    // distance rings.
    cfg_.lngKursColor = w.farbe[0];
    cfg_.lngGeisselColor = w.farbe[1];
    cfg_.lngDistanzringeColor = w.farbe[2];
    cfg_.lngKursDicke = w.dicke[0];
    cfg_.lngGeisselDicke = w.dicke[1];
    cfg_.lngDistanzringeDicke = w.dicke[2];
    // Only the active mode's value comes from the slider; the other keeps what it was.
    if (w.distanzArt) {
        cfg_.dblDistanzgroesse = smFromLength(w.ringSlider * ringStep());
        // The slider may have been moved in the other mode before the switch, and RingSliderMoved
        // has then already overwritten this value.
        cfg_.intDistanzZeit = savedZeit_;
    } else {
        cfg_.intDistanzZeit = static_cast<qint16>(w.ringSlider);
        cfg_.dblDistanzgroesse = savedDistanz_;
    }
    cfg_.blnWendewinkel = w.wendewinkel;
    cfg_.intSchiffScale = static_cast<qint16>(w.schiffScale);
    cfg_.intScroll = static_cast<qint16>(w.scroll);
    // The events come after the last assignment, so a handler that reads the configuration finds
    // the complete new set. They are raised before the file is written, and the new values stay in
    // effect even if writing fails.
    cfg_.ChangeDistanz_Event();
    cfg_.ChangeVPeilung_Event();
    cfg_.ChangeSchiffsparam_Event();
    return cfg_.Write_INIFile(cfg_.strIniDatei);
}

// Three values are enough, because the other controls reach the configuration only through Ok.
// Without a preceding Load this would write zeros.
void KonfigModel::Cancel()
{
    cfg_.dblDistanzgroesse = savedDistanz_;
    cfg_.intDistanzZeit = savedZeit_;
    cfg_.intScroll = savedScroll_;
}

}  // namespace helmshell
