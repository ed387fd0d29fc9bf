/*
 * Computes the drawing values of the overlays from courses, speeds and distances. Where an input
 * gives no usable size, the result is 0 instead of an error; only the route pairs report failure,
 * and they check their input before changing a list.
 */
#include "chartautomat/KaOverlays.h"

#include <cmath>
#include <utility>

#include "chartautomat/KaGeometry.h"
#include "support/modZRMConst.h"

namespace ka {

int32_t PeilungZeichenfarbe(int index, int32_t gespeichert)
{
    switch (index) {
    case 1: return kBlau;
    case 2: return kRot;
    default: return gespeichert;
    }
}

void RingRadienMessen(Abstandsringe& r, double xc, double yc,
                      const std::function<bool(double sm, double& x, double& y)>& pixelNord)
{
    for (int i = 0; i < r.anzahl; ++i) {
        // The list only grows or shrinks to the ring in hand, so with anzahl 0 it keeps its old
        // content.
        r.radien.resize(size_t(i) + 1);
        double x = 0, y = 0;
        double radius = 0.0;
        // Ring 0 lies one spacing out: at 0.5 sea miles the third ring is measured at 1.5.
        if (pixelNord((i + 1) * r.abstandSm, x, y)) {
            const double q = (x - xc) * (x - xc) + (y - yc) * (y - yc);
            radius = q > 0 ? std::sqrt(q) : 0.0;
        }
        if (radius >= kRingGrenze)
            radius = 0.0;
        r.radien[size_t(i)] = radius;
    }
}

Vorauspeilung VorauspeilungSetzen(bool an, double kurs, double vueG, double vBezug)
{
    Vorauspeilung v;
    v.an = an;
    v.kurs = kurs;
    v.zeichenwinkel = modZRMConst::MathToCompass(kurs);
    // A speed of 6 against a reference of 12 gives 0.5, half the reference length; a reference of
    // 0 or less gives 0.
    v.laengenfaktor = vBezug > 0 ? vueG / vBezug : 0.0;
    v.farbe = 0;
    v.staerke = 1;
    return v;
}

double ModellMassstab(double dSm)
{
    // The step in metres, inverted: 10 metres per step give 0.1 field pixels per metre.
    const double m = dSm / kSmProMeter;
    return m > 0 ? 1.0 / m : 0.0;
}

bool RoutenpaareUebernehmen(RoutenMarkierung& m, const std::vector<int32_t>& von,
                            const std::vector<int32_t>& bis, int32_t n)
{
    // The sizes are compared in 64 bits, so a very long list cannot turn negative.
    if (n < 0 || int64_t(von.size()) < n || int64_t(bis.size()) < n)
        return false;
    if (n == 0) {
        m.von.assign(1, 0);
        m.bis.assign(1, 0);
        return true;
    }
    m.von.assign(von.begin(), von.begin() + n);
    m.bis.assign(bis.begin(), bis.begin() + n);
    for (int32_t i = 0; i < n; ++i)
        if (m.von[size_t(i)] > m.bis[size_t(i)])
            std::swap(m.von[size_t(i)], m.bis[size_t(i)]);
    return true;
}

}  // namespace ka
