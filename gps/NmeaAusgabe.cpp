/*
 * Builds the NMEA sentences for autopilot and instruments from a fix and the steering values, and
 * hands them to a writer function. Each Satz function chains calls on one NmeaSatz, which puts a
 * comma before every field and clears ok_ when a number, angle or position has no text. The order
 * of the chained calls is the order of the fields, so even an unused field must be added as an
 * empty one. The two Send functions at the end choose sentences by the switches in the settings
 * and pass each through senden.
 */
#include "gps/NmeaAusgabe.h"

#include "support/FormatWithDot.h"
#include "support/NmeaText.h"

#include <cmath>

namespace zrm3gps {

using modZRMConst::FormatWithDot;

namespace {

QString zwei(int n) { return NummerText(n, 2); }

// The offset itself is sent without sign, so this letter alone carries the side: 0.25 gives
// "0.250" with L, -0.25 gives "0.250" with R. Zero counts as R.
QString lenkBuchstabe(double ablage) { return ablage > 0 ? QStringLiteral("L") : QStringLiteral("R"); }

QString status(const typGPSDaten& d) { return QString::fromLatin1(d.strStatus.c_str()); }

// The position text cut to its first `zeichen` characters, as digits "," letter.
QString positionsFelder(const QString& text, int zeichen)
{
    // zeichen includes the leading letter, and the rest is cut off, not rounded: "N5430.129" with
    // 8 becomes "N5430.12" and then "5430.12,N". Empty text still gives the comma, so the number
    // of fields stays right.
    const QString t = text.left(zeichen);
    return t.mid(1) + QLatin1Char(',') + t.left(1);
}

}  // namespace

QByteArray SatzMitPruefsumme(const QString& satz)
{
    return modZRMConst::AppendNmeaChecksum(satz).toLatin1() + QByteArrayLiteral("\r\n");
}

QString NummerText(qint64 nummer, int mindestStellen)
{
    // The minus sign is set after the padding and does not count towards the width: -5 with 2
    // places gives "-05". Longer numbers are not cut, so 123 stays "123".
    const QString ziffern = QString::number(nummer < 0 ? -nummer : nummer)
                                .rightJustified(mindestStellen, QLatin1Char('0'));
    return nummer < 0 ? QLatin1Char('-') + ziffern : ziffern;
}

NmeaSatz& NmeaSatz::feld(const QString& text)
{
    text_ += QLatin1Char(',');
    text_ += text;
    return *this;
}

NmeaSatz& NmeaSatz::zahl(double wert, const char* muster)
{
    const QString t = FormatWithDot(wert, QLatin1String(muster));
    if (t.isEmpty())
        ok_ = false;
    return feld(t);
}

NmeaSatz& NmeaSatz::winkel(double grad, const char* muster)
{
    const QString t = WinkelText(grad, muster);
    if (t.isEmpty())
        ok_ = false;
    return feld(t);
}

NmeaSatz& NmeaSatz::breite(double breite, int zeichen)
{
    const QString t = modZRMConst::NmeaLatitudeText(breite);
    if (t.isEmpty())
        ok_ = false;
    return feld(positionsFelder(t, zeichen));
}

NmeaSatz& NmeaSatz::laenge(double laenge, int zeichen)
{
    const QString t = modZRMConst::NmeaLongitudeText(laenge);
    if (t.isEmpty())
        ok_ = false;
    return feld(positionsFelder(t, zeichen));
}

// Adds text without a comma, so it continues the field written last.
NmeaSatz& NmeaSatz::roh(const QString& text)
{
    text_ += text;
    return *this;
}

QString ZeitText(DatumZeit zeit)
{
    const Kalender k = KalenderVon(zeit);
    return zwei(k.stunde) + zwei(k.minute) + zwei(k.sekunde);
}

QString DatumText(DatumZeit zeit)
{
    const Kalender k = KalenderVon(zeit);
    // The double remainder keeps the two digits in 0 to 99 for years below zero as well: 2026
    // gives 26, -1 gives 99.
    return zwei(k.tag) + zwei(k.monat) + zwei(((k.jahr % 100) + 100) % 100);
}

double Vollkreis(double grad)
{
    // Infinite values and NaN are passed on unchanged, so it is left to the formatting to deal
    // with them.
    if (!std::isfinite(grad))
        return grad;
    // fmod keeps the sign of its first argument: -370 gives -10, which the next step lifts to 350.
    double m = std::fmod(grad, 360.0);
    if (m < 0)
        m += 360.0;
    // -1e-15 + 360 is 360 in doubles.
    return m >= 360.0 ? 0.0 : m;
}

double Missweisend(double rechtweisend, double magnVar)
{
    // East variation is positive and is subtracted: 2 degrees true with 5 degrees east gives -3,
    // folded to 357.
    return Vollkreis(rechtweisend - magnVar);
}

QString WinkelText(double grad, const char* muster)
{
    const QLatin1String m(muster);
    const double w = Vollkreis(grad);
    const QString t = FormatWithDot(w, m);
    // Rounded up to a full circle (359.96 with "0.0"): the same direction is 0.
    if (!t.isEmpty() && t.toDouble() >= 360.0)
        return FormatWithDot(0.0, m);
    return t;
}

// The two flags are sent as "A" or as an empty field. The track dblDTK comes in as a true course
// and goes out magnetic, which the letter M after it states.
QByteArray SatzAPA(const typGPSDaten& d, double dblAblage, bool blnGrossKreis, bool blnWPerreicht,
                   double dblDTK, int wpNummer)
{
    NmeaSatz s(QStringLiteral("ECAPA"));
    s.feld(status(d)).feld(status(d)).zahl(std::fabs(dblAblage), "0.000").feld(lenkBuchstabe(dblAblage))
        .feld(QStringLiteral("N"))
        .feld(blnGrossKreis ? QStringLiteral("A") : QString())
        .feld(blnWPerreicht ? QStringLiteral("A") : QString())
        .winkel(Missweisend(dblDTK, d.dblMagnVar), "0.0").feld(QStringLiteral("M"))
        .feld(zwei(wpNummer));
    return s.fertig();
}

// Starts with the same fields as SatzAPA and adds the bearing and dblSKK. Unlike the other two
// angles, dblSKK goes out under M without the variation being subtracted, so the caller must pass
// it as a magnetic value.
QByteArray SatzAPB(const typGPSDaten& d, double dblAblage, bool blnGrossKreis, bool blnWPerreicht,
                   double dblDTK, double dblBearing, int wpNummer, double dblSKK)
{
    NmeaSatz s(QStringLiteral("ECAPB"));
    s.feld(status(d)).feld(status(d)).zahl(std::fabs(dblAblage), "0.000").feld(lenkBuchstabe(dblAblage))
        .feld(QStringLiteral("N"))
        .feld(blnGrossKreis ? QStringLiteral("A") : QString())
        .feld(blnWPerreicht ? QStringLiteral("A") : QString())
        .winkel(Missweisend(dblDTK, d.dblMagnVar), "0.0").feld(QStringLiteral("M"))
        .feld(zwei(wpNummer))
        .winkel(Missweisend(dblBearing, d.dblMagnVar), "0.0").feld(QStringLiteral("M"))
        .winkel(dblSKK, "0.0").feld(QStringLiteral("M"));
    return s.fertig();
}

QByteArray SatzXTE(const typGPSDaten& d, double dblAblage)
{
    NmeaSatz s(QStringLiteral("ECXTE"));
    s.feld(status(d)).feld(status(d)).zahl(std::fabs(dblAblage), "0.000").feld(lenkBuchstabe(dblAblage))
        .feld(QStringLiteral("N"));
    return s.fertig();
}

QByteArray SatzMWV(const typGPSDaten& d)
{
    NmeaSatz s(QStringLiteral("ECMWV"));
    // The unit letter is fixed at M because the record keeps dblWindv in m/s. strWindvUnit holds
    // the letter as it was received and would not match the converted value.
    s.winkel(d.dblWindDir, "0.0").feld(QStringLiteral("T")).zahl(d.dblWindv, "0.0")
        .feld(QStringLiteral("M")).feld(QString::fromLatin1(d.strWindStatus.c_str()));
    return s.fertig();
}

QByteArray SatzBWC(const typGPSDaten& d, double dblBg_WP, double dblLg_WP, double dblBearing,
                   double dblDist, int wpNummer)
{
    NmeaSatz s(QStringLiteral("ECBWC"));
    // The longitude gets one character more than the latitude, since its degrees take three
    // digits. The bearing is sent twice, true and magnetic: 90 with 3 degrees east gives
    // "90.0,T,87.0,M".
    s.feld(ZeitText(d.datDatumZeit)).breite(dblBg_WP, 8).laenge(dblLg_WP, 9)
        .winkel(dblBearing, "0.0").feld(QStringLiteral("T"))
        .winkel(Missweisend(dblBearing, d.dblMagnVar), "0.0").feld(QStringLiteral("M"))
        .zahl(dblDist, "0.00").feld(QStringLiteral("N"))
        .feld(zwei(wpNummer));
    return s.fertig();
}

QByteArray SatzRMB(const typGPSDaten& d, double dblAblage, double dblBg_WP, double dblLg_WP,
                   double dblDist, double dblBearing, double dblVmg, bool blnWPerreicht,
                   int wpNummer)
{
    NmeaSatz s(QStringLiteral("ECRMB"));
    // Here the offset has two decimals, not three as in APA, APB and XTE. The bearing stays true,
    // and arrival is always stated, as A or V, where APA and APB leave the field empty.
    s.feld(status(d)).zahl(std::fabs(dblAblage), "0.00").feld(lenkBuchstabe(dblAblage))
        .feld(QStringLiteral("00")).feld(zwei(wpNummer))
        .breite(dblBg_WP, 8).laenge(dblLg_WP, 9)
        .zahl(dblDist, "0.00").winkel(dblBearing, "0.0").zahl(dblVmg, "0.0")
        .feld(blnWPerreicht ? QStringLiteral("A") : QStringLiteral("V"));
    return s.fertig();
}

QByteArray SatzGPRMC(const typGPSDaten& d)
{
    NmeaSatz s(QStringLiteral("GPRMC"));
    // Positions are given no length here, so the default of breite and laenge applies, unlike in
    // BWC and RMB.
    s.feld(ZeitText(d.datDatumZeit)).feld(status(d)).breite(d.dblBreite).laenge(d.dblLaenge)
        .zahl(d.dblVueg, "0.0").winkel(d.dblKueg, "0.0").feld(DatumText(d.datDatumZeit))
        .zahl(std::fabs(d.dblMagnVar), "0.0")
        .feld(d.dblMagnVar < 0 ? QStringLiteral("W") : QStringLiteral("E"));
    return s.fertig();
}

namespace {

void senden(const QByteArray& satz, const SatzSchreiber& schreiben)
{
    // An empty sentence never reaches the writer, and calling without a writer does nothing.
    if (!satz.isEmpty() && schreiben)
        schreiben(satz);
}

}  // namespace

// Sends in a fixed order, one sentence for each switch that is on. blnAutopilot and blnImmerSenden
// are not looked at here, so the caller has to decide whether to send at all.
void SendAutopilotSentences(const GpsEinstellungen& e, const typGPSDaten& d,
                            const Fuehrungswerte& f, const SatzSchreiber& schreiben)
{
    if (e.blnAPA)
        senden(SatzAPA(d, f.dblAblage, f.blnGrossKreis, f.blnWPerreicht, f.dblDTK, f.intWPNummer),
               schreiben);
    if (e.blnAPB)
        senden(SatzAPB(d, f.dblAblage, f.blnGrossKreis, f.blnWPerreicht, f.dblDTK, f.dblBearing,
                       f.intWPNummer, f.dblSKK),
               schreiben);
    if (e.blnXTE)
        senden(SatzXTE(d, f.dblAblage), schreiben);
    if (e.blnMWV)
        senden(SatzMWV(d), schreiben);
    if (e.blnBWC)
        senden(SatzBWC(d, f.dblBg_WP, f.dblLg_WP, f.dblBearing, f.dblDist, f.intWPNummer),
               schreiben);
    if (e.blnRMB)
        senden(SatzRMB(d, f.dblAblage, f.dblBg_WP, f.dblLg_WP, f.dblDist, f.dblBearing, f.dblVmg,
                       f.blnWPerreicht, f.intWPNummer),
               schreiben);
    if (e.blnRMC)
        senden(SatzGPRMC(d), schreiben);
}

// The smaller set, under the same switches: only XTE, BWC and RMB. Calling this and
// SendAutopilotSentences for the same fix sends these three twice.
void SendImmerSentences(const GpsEinstellungen& e, const typGPSDaten& d, const Fuehrungswerte& f,
                        const SatzSchreiber& schreiben)
{
    if (e.blnXTE)
        senden(SatzXTE(d, f.dblAblage), schreiben);
    if (e.blnBWC)
        senden(SatzBWC(d, f.dblBg_WP, f.dblLg_WP, f.dblBearing, f.dblDist, f.intWPNummer),
               schreiben);
    if (e.blnRMB)
        senden(SatzRMB(d, f.dblAblage, f.dblBg_WP, f.dblLg_WP, f.dblDist, f.dblBearing, f.dblVmg,
                       f.blnWPerreicht, f.intWPNummer),
               schreiben);
}

}  // namespace zrm3gps
