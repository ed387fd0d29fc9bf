// The navigation sentences the component writes for an autopilot or a second instrument
// ($ECAPA, $ECAPB, $ECXTE, $ECMWV, $ECBWC, $ECRMB, $GPRMC), and the pieces every written
// sentence is made of: number and position fields with "." as the decimal mark, the checksum
// and the line end.
//
// The builders only make the bytes; an empty result means the sentence could not be made (a
// value that is not a finite number) and is not sent.
#pragma once

#include "gps/GpsDaten.h"
#include "gps/GpsEinstellungen.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace zrm3gps {

// Writes one finished sentence to the receiver; false when it was not written.
using SatzSchreiber = std::function<bool(const QByteArray&)>;

// The sentence with its checksum and CR LF, as Latin-1 bytes. A text that does not start with
// "$" has no checksum: CR LF alone.
QByteArray SatzMitPruefsumme(const QString& satz);

// A whole number with at least that many digits, leading zeros filling up ("000": 7 gives
// "007", 1234 gives "1234", -5 gives "-005").
QString NummerText(qint64 nummer, int mindestStellen);

// A sentence field by field: "$" and the address, then "," before every field.
class NmeaSatz {
public:
    explicit NmeaSatz(const QString& adresse) : text_(QLatin1Char('$') + adresse) {}
    NmeaSatz& feld(const QString& text);
    // The value with the pattern ("0.0" ...); a value that is not a finite number spoils the
    // sentence.
    NmeaSatz& zahl(double wert, const char* muster);
    // An angle in degrees with the pattern, within 0 to below 360 as written: brought into that
    // range first, and a value that the rounding takes to 360 is written as 0 ("359.96" with
    // "0.0" gives "0.0", -3 gives "357.0").
    NmeaSatz& winkel(double grad, const char* muster);
    // The digits of the position text cut to that many characters, then its letter:
    // "5430.00,N". The full texts are "N5430.0000" and "E01015.0000".
    NmeaSatz& breite(double breite, int zeichen = 10);
    NmeaSatz& laenge(double laenge, int zeichen = 11);
    // Text put on as it stands (no comma before it).
    NmeaSatz& roh(const QString& text);
    bool ok() const { return ok_; }
    const QString& text() const { return text_; }
    // With checksum and CR LF; empty when a field spoilt the sentence.
    QByteArray fertig() const { return ok_ ? SatzMitPruefsumme(text_) : QByteArray(); }

private:
    QString text_;
    bool ok_ = true;
};

// "hhnnss" and "ddmmyy" of a record's time.
QString ZeitText(DatumZeit zeit);
QString DatumText(DatumZeit zeit);

// A true course or bearing turned into a magnetic one: minus the variation (east positive),
// kept within 0 to below 360.
double Missweisend(double rechtweisend, double magnVar);
// An angle brought into 0 to below 360 degrees (a value that is not finite stays as it is).
double Vollkreis(double grad);
// The angle's text with the pattern, within 0 to below 360 after the rounding; empty for a
// value that is not a finite number.
QString WinkelText(double grad, const char* muster);

// The guidance values of the active waypoint that AutoPilot and ImmerSenden are handed.
struct Fuehrungswerte {
    double dblAblage = 0;      // cross-track error, nautical miles; > 0: steer left
    bool blnGrossKreis = false;  // arrival circle entered
    bool blnWPerreicht = false;  // perpendicular passed / arrived
    double dblDTK = 0;         // course origin to destination, degrees true
    double dblBearing = 0;     // bearing present position to destination, degrees true
    double dblBg_WP = 0;       // destination latitude, degrees
    double dblLg_WP = 0;       // destination longitude, degrees
    double dblDist = 0;        // distance to the destination, nautical miles
    double dblVmg = 0;         // speed towards the destination, knots
    int intWPNummer = 0;       // destination waypoint number
    double dblSKK = 0;         // heading to steer, degrees
};

// --- the sentences -------------------------------------------------------------------------
// The status fields carry the record's status; the steering letter is "L" for a cross-track
// error above 0 and "R" otherwise. Every angle field (courses, bearings, the heading to steer,
// the wind direction) lies within 0 to below 360 as written.
QByteArray SatzAPA(const typGPSDaten& d, double dblAblage, bool blnGrossKreis, bool blnWPerreicht,
                   double dblDTK, int wpNummer);
QByteArray SatzAPB(const typGPSDaten& d, double dblAblage, bool blnGrossKreis, bool blnWPerreicht,
                   double dblDTK, double dblBearing, int wpNummer, double dblSKK);
QByteArray SatzXTE(const typGPSDaten& d, double dblAblage);
// The record's true wind: direction, "T", speed, "M" (metres per second), its status.
QByteArray SatzMWV(const typGPSDaten& d);
QByteArray SatzBWC(const typGPSDaten& d, double dblBg_WP, double dblLg_WP, double dblBearing,
                   double dblDist, int wpNummer);
QByteArray SatzRMB(const typGPSDaten& d, double dblAblage, double dblBg_WP, double dblLg_WP,
                   double dblDist, double dblBearing, double dblVmg, bool blnWPerreicht,
                   int wpNummer);
// The record itself: time, status, position, speed, course, date, variation.
QByteArray SatzGPRMC(const typGPSDaten& d);

// Sends the sentences switched on in the settings in the order APA, APB, XTE, MWV, BWC, RMB,
// RMC. A sentence that cannot be made or written is lost; the others are still sent.
void SendAutopilotSentences(const GpsEinstellungen& e, const typGPSDaten& d,
                            const Fuehrungswerte& f, const SatzSchreiber& schreiben);
// XTE, BWC and RMB, each when switched on (dblBearing is the bearing, dblDist the distance).
void SendImmerSentences(const GpsEinstellungen& e, const typGPSDaten& d, const Fuehrungswerte& f,
                        const SatzSchreiber& schreiben);

}  // namespace zrm3gps
