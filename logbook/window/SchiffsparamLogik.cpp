/*
 * Turns a set of sailing parameters into the dialog's field texts and back, and works out the
 * points of the polar diagram. Anzeige formats with the object's locale. CheckAndApply reads the
 * texts into local variables, stops at the first fault and writes to the parameter set only after
 * the last check, so a refused input leaves the set as it was. PolarLinien is independent of both
 * and of the locale: it scales the speeds of a given set to a radius in pixels.
 */
#include "logbook/window/SchiffsparamLogik.h"

#include "logbook/engine/LogbuchGlobal.h"

#include <cmath>

namespace zrm3logbuch {

namespace {
const QString kModul = QStringLiteral("frmSchiffsparam");
constexpr double kPi = 3.14159265359;

// Rounds halves to the even neighbour.
int ganz(double x) { return static_cast<int>(std::nearbyint(x)); }
}  // namespace

// A NaN would slip through range tests such as lwl < 1 || lwl > 99, because both comparisons are
// false, so only finite numbers count as read.
bool SchiffsparamLogik::zahl(const QString& text, double& wert) const
{
    return KursModulDef::ZahlLesen(text, wert) && std::isfinite(wert);
}

QString SchiffsparamLogik::Winkeltext(double v) const { return locale_.toString(v, 'f', 1); }

SpEingaben SchiffsparamLogik::Anzeige(const Segelparameter& p) const
{
    SpEingaben e;
    for (int k = 0; k < 5; ++k) {
        e.alpha[k] = Winkeltext(p.Winkel[k]);
        e.v[k] = locale_.toString(double(p.v[k]), 'f', 1);
    }
    e.lwl = locale_.toString(double(p.LWL), 'f', 1);
    e.wst = locale_.toString(double(p.RefWind), 'f', 0);
    e.valid = p.Valid;
    return e;
}

SpPruefung SchiffsparamLogik::CheckAndApply(const SpEingaben& e, Segelparameter& p) const
{
    // Builds a refused result: ok keeps its default false, and a placeholder is replaced only when
    // its argument is not a null string.
    auto fehler = [&](qint32 nummer, SpFeld feld, const QString& a = {}, const QString& b = {}) {
        SpPruefung r;
        r.textNummer = nummer;
        r.feld = feld;
        r.text = Text(nummer, kModul);
        if (!a.isNull())
            r.text.replace(QLatin1String("%1"), a);
        if (!b.isNull())
            r.text.replace(QLatin1String("%2"), b);
        return r;
    };
    double lwl = 0;
    if (e.lwl.trimmed().isEmpty())
        return fehler(1398, SpFeld::LWL);
    if (!zahl(e.lwl, lwl))
        return fehler(1399, SpFeld::LWL);
    if (lwl < 1 || lwl > 99)
        return fehler(1400, SpFeld::LWL);
    // Basis of the speed limit further down: a length of 9 gives 7.29, so speeds up to 14.58 pass.
    const float vR = static_cast<float>(2.43 * std::sqrt(lwl));
    double wst = 0;
    if (e.wst.trimmed().isEmpty())
        return fehler(1401, SpFeld::Wst);
    if (!zahl(e.wst, wst))
        return fehler(1402, SpFeld::Wst);
    if (wst < 1 || wst > 12)
        return fehler(1403, SpFeld::Wst);
    std::array<double, 5> winkel{};
    for (int k = 0; k < 4; ++k) {
        if (e.alpha[k].trimmed().isEmpty())
            return fehler(1404, AlphaFeld(k));
        // The bounds come from the neighbouring texts; the first angle starts at 20 and the fourth
        // ends at 180. With 40, 60, 30, 120 the second field finds 40 and 30, takes 180 as its
        // upper bound and passes; the third is then refused against 60 to 120.
        double lo = 20, hi = 180;
        if (k > 0 && !zahl(e.alpha[k - 1], lo))
            return fehler(1405, AlphaFeld(k - 1));
        if (k < 3 && !zahl(e.alpha[k + 1], hi))
            return fehler(1405, AlphaFeld(k + 1));
        // The next angle being smaller is that field's fault: this one must lie between its
        // predecessor and 180, so the angles ascend.
        if (lo > hi)
            hi = 180;
        double w = 0;
        if (!zahl(e.alpha[k], w))
            return fehler(1406, AlphaFeld(k), Winkeltext(lo), Winkeltext(hi));
        if (w < lo || w > hi)
            return fehler(1407, AlphaFeld(k), Winkeltext(lo), Winkeltext(hi));
        winkel[k] = w;
    }
    // A fifth angle that cannot be read is no fault; 180 is used for it.
    winkel[4] = 180;
    double lo4 = 0;
    if (zahl(e.alpha[4], lo4))
        winkel[4] = lo4;
    std::array<double, 5> v{};
    const double vMax = 2 * double(vR);
    for (int k = 0; k < 5; ++k) {
        if (e.v[k].trimmed().isEmpty())
            return fehler(1408, VFeld(k));
        if (!zahl(e.v[k], v[k]) || v[k] < 0 || v[k] > static_cast<float>(vMax))
            return fehler(1409, VFeld(k), locale_.toString(static_cast<float>(vMax), 'f', 1));
    }
    // No check follows from here on. vWende is taken from p.v[1], so it has to come after this
    // loop has stored the new speeds.
    for (int k = 0; k < 5; ++k) {
        p.Winkel[k] = static_cast<float>(winkel[k]);
        p.v[k] = static_cast<float>(v[k]);
    }
    p.LWL = static_cast<float>(lwl);
    p.RefWind = static_cast<float>(wst);
    p.vWende = p.v[1] / 2;
    p.Valid = e.valid;
    SpPruefung r;
    r.ok = true;
    return r;
}

SchiffsparamLogik::Polar SchiffsparamLogik::PolarLinien(const Segelparameter& p, QPoint c, int r)
{
    Polar out;
    const double rumpf = p.Rumpfgeschwindigkeit();
    double vmax = rumpf;
    for (float v : p.v)
        if (static_cast<float>(vmax) < v)
            vmax = v;
    if (!(vmax > 0))  // a set the dialog would refuse; the loader never gives one
        vmax = 1;
    // Angle 0 points up and angles grow clockwise; y is subtracted because screen rows count
    // downwards. The greatest speed lands on radius r: 90 degrees at vmax gives the point r to the
    // right of c.
    auto punkt = [&](double winkel, double s) {
        const double a = winkel / 180 * kPi;
        return QPoint(ganz(c.x() + r * std::sin(a) * s / vmax), ganz(c.y() - r * std::cos(a) * s / vmax));
    };
    const QPoint p1 = punkt(p.Winkel[0], p.v[0]);
    // The tacking line runs a fifth beyond the first curve point, and its partner is mirrored on
    // the vertical through c. With c.x 125 and p1.x 175 the ends lie at 185 and 65.
    const QPoint ende(ganz(c.x() + 1.2 * (p1.x() - c.x())), ganz(c.y() + 1.2 * (p1.y() - c.y())));
    out.wendeEnden = {ende, QPoint(2 * c.x() - ende.x(), ende.y())};
    out.rumpfRadius = r * rumpf / vmax;
    const QPoint start = punkt(p.Winkel[0], KursModulDef::SpeedForWindAngle(p, p.Winkel[0]));
    out.kurve.push_back(start);
    // Steps of 5 degrees cover both sides: a first angle of 40 runs from 40 to 320. The mirrored
    // start point added afterwards closes the curve even when the steps miss the last angle.
    for (int a = ganz(p.Winkel[0]); static_cast<float>(360 - p.Winkel[0]) >= a; a += 5)
        out.kurve.push_back(punkt(a, KursModulDef::SpeedForWindAngle(p, a)));
    out.kurve.push_back(QPoint(2 * c.x() - start.x(), start.y()));
    return out;
}

}  // namespace zrm3logbuch
