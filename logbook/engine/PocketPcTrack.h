// The track files of a PocketPC handheld: one point per line, nine fields separated by ";"
// (track mark; time; date; status; latitude and longitude in decimal degrees; speed in knots;
// course in degrees; source, 1 = GPS), more fields ignored.
//
// Numbers take "." or "," as the decimal mark; dates are dd.mm.yyyy, dd.mm.yy or yyyy-mm-dd,
// times hh:mm:ss or hh:mm. Lines end with CR LF or LF; the text is UTF-8, else Windows-1252.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zrm3logbuch::ppc {

struct Punkt {
    int kennung = 0;
    QDateTime zeit;
    QString status;
    double breite = 0, laenge = 0, speed = 0, kurs = 0;
    bool gps = false;
};

enum class Ergebnis {
    Ok,
    Leer,         // a blank line: skipped
    Beschaedigt,  // too few fields, a field that is no number, a position off the globe, an
                  // over-long line or control characters
    ZeitFehler,   // the time or the date cannot be read
};

// Lines longer than this are damaged.
inline constexpr int kMaxZeile = 4096;

// The lines of a file's bytes, decoded, without their line ends.
QStringList Zeilen(const QByteArray& daten);
// Reads one line; `feld` receives the unreadable time or date text for ZeitFehler.
Ergebnis ZeileLesen(const QString& zeile, Punkt& punkt, QString* feld = nullptr);
// A number with "." or "," as the decimal mark (blanks around allowed).
bool Zahl(const QString& text, double& wert);
// The four-digit year of a two-digit one, as the GPS engine places it: in the window from 80
// years before to 19 years after the current year, never around a year before 2026.
int JahrAusZweiStellen(int zweiStellen, int aktuellesJahr);

}  // namespace zrm3logbuch::ppc
