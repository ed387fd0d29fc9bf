/*
 * Turns a navigation record and the raw GSA and GSV fields into texts, flags and label places that
 * a window can show, without touching a widget or keeping state between calls. MonitorBerechnen
 * does the fix first and then, with fresh data, the twelve satellite slots, for which it calls the
 * position functions. SatDatenAktuell is meant to run before it and supplies the freshness flag.
 */
#include "gps/frmMonitorLogik.h"
#include "support/FormatWithDot.h"

#include "support/NmeaText.h"

#include <cmath>

namespace zrm3gps {

namespace {
constexpr double GradInRad = 3.14159265359 / 180.0;

std::optional<double> wert(const std::string& text)
{
    // An empty field is no value and not 0, so a satellite without elevation does not drop to the
    // horizon.
    if (text.empty())
        return std::nullopt;
    return FeldZahl(text);
}
}  // namespace

QPointF SatSeitenPosition(double elevationGrad, double azimutGrad)
{
    const double e = elevationGrad * GradInRad;
    // Elevation 30 gives top 93 - 45 = 48 and left 95 + 77.9 = 172.9, or 17.1 in the left half.
    const double top = 93.0 - 90.0 * std::sin(e);
    const bool ost = std::nearbyint(azimutGrad) <= 180.0;
    const double left = ost ? 95.0 + 90.0 * std::cos(e) : 95.0 - 90.0 * std::cos(e);
    return {left, top};
}

double SatHimmelRadius(double elevationGrad)
{
    return std::nearbyint(90.0 * std::cos(elevationGrad * GradInRad));
}

QPointF SatHimmelPosition(double radius, double azimutGrad)
{
    const double a = azimutGrad * GradInRad;
    // Radius 45 at azimuth 90 gives 140, 93, due east of the centre place 95, 93.
    return {95.0 + radius * std::sin(a), 93.0 - radius * std::cos(a)};
}

bool SatDatenAktuell(const std::optional<NmeaZeit>& gsa, const std::optional<NmeaZeit>& gsv,
                     const NmeaZeit& jetzt)
{
    auto alt = [&](const std::optional<NmeaZeit>& t) {
        // Whole seconds: 8999 ms count as 8 and are fresh, 9000 ms are old.
        return !t || (jetzt.tickMs - t->tickMs) / 1000 > 8;
    };
    return !(alt(gsv) || alt(gsa));
}

MonitorBild MonitorBerechnen(const typGPSDaten& d, bool signal, bool satAktuell,
                             const std::array<std::string, 17>& gsa,
                             const std::array<std::array<std::string, 19>, 4>& gsv)
{
    MonitorBild b;
    b.gueltig = QString::fromLatin1(d.strStatus.c_str());
    if (!d.strStatus.empty() && signal) {
        b.datenLeer = false;
        b.hoehe = modZRMConst::FormatWithDot(d.dblHoehe, QStringLiteral("0.0"));
        b.hdop = modZRMConst::FormatWithDot(d.dblHDOP, QStringLiteral("0.0"));
        b.geschw = modZRMConst::FormatWithDot(d.dblVueg, QStringLiteral("0.0"));
        const Kalender k = KalenderVon(d.datDatumZeit);
        b.zeit = QStringLiteral("%1:%2:%3")
                     .arg(k.stunde, 2, 10, QLatin1Char('0'))
                     .arg(k.minute, 2, 10, QLatin1Char('0'))
                     .arg(k.sekunde, 2, 10, QLatin1Char('0'));
        // The second remainder keeps the two-digit year from going negative: 2024 gives 24, -1
        // gives 99.
        b.datum = QStringLiteral("%1.%2.%3")
                      .arg(k.tag, 2, 10, QLatin1Char('0'))
                      .arg(k.monat, 2, 10, QLatin1Char('0'))
                      .arg(((k.jahr % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
        b.gruen = d.strStatus == "A";
        const QString lat = modZRMConst::NmeaLatitudeText(d.dblBreite);
        // One letter, two degree digits and seven characters of minutes make 10: N5430.1234
        // becomes N and 54° 30.1234'. A shorter text leaves both fields empty.
        if (lat.size() >= 10) {
            b.latDir = lat.left(1);
            b.lat = lat.mid(1, 2) + QStringLiteral("° ") + lat.mid(3, 7) + QStringLiteral("' ");
        }
        const QString lon = modZRMConst::NmeaLongitudeText(d.dblLaenge);
        if (lon.size() >= 11) {
            b.longDir = lon.left(1);
            b.lon = lon.mid(1, 3) + QStringLiteral("° ") + lon.mid(4, 7) + QStringLiteral("' ");
        }
    }
    if (!satAktuell)
        return b;
    b.satellitenSichtbar = true;
    if (gsa[1] == "1")
        b.fixTyp = QString();
    else if (gsa[1] == "2")
        b.fixTyp = QStringLiteral("2D");
    else if (gsa[1] == "3")
        b.fixTyp = QStringLiteral("3D");

    double r = 0;  // an azimuth without elevation keeps the radius of the slot before
    for (int m = 1; m <= 3; ++m) {
        for (int s = 0; s < 4; ++s) {
            // A slot starts at field 3, 7, 11 or 15 with number, elevation and azimuth: m = 2, s =
            // 1 reads fields 7 to 9 into sat[5].
            const int c = 3 + 4 * s;
            MonitorSatellit& sat = b.sat[static_cast<std::size_t>(4 * (m - 1) + s)];
            const std::string& nr = gsv[static_cast<std::size_t>(m)][static_cast<std::size_t>(c)];
            sat.nummer = QString::fromLatin1(nr.c_str());
            // The numbers are compared as text, so 07 and 7 are different.
            for (int i = 2; i <= 13; ++i) {
                if (gsa[static_cast<std::size_t>(i)] == nr) {
                    sat.benutzt = true;
                    break;
                }
            }
            const auto elev = wert(gsv[static_cast<std::size_t>(m)][static_cast<std::size_t>(c + 1)]);
            const auto azi = wert(gsv[static_cast<std::size_t>(m)][static_cast<std::size_t>(c + 2)]);
            if (elev) {
                // A missing azimuth counts as 0 and puts the label in the right half.
                sat.seite = SatSeitenPosition(*elev, azi.value_or(0));
                r = SatHimmelRadius(*elev);
            }
            if (azi)
                sat.himmel = SatHimmelPosition(r, *azi);
        }
    }
    return b;
}

}  // namespace zrm3gps
