// The GPS component's own keys in the settings file ([Allgemein] Port and the [GPS] section),
// and the table that maps the port numbers 1 to 64 to device paths ([Schnittstellen] COM1 ...).
#pragma once

#include <QString>

#include <optional>

class IniFile;

namespace zrm3gps {

struct GpsEinstellungen {
    int intCommPort = 0;       // port number 1..64, 0 none chosen, -1 "offen"
    int intEmpfaengerTyp = 0;  // receiver type 0..10; 7 uses two stop bits
    qint32 lngBaudrate = 0;
    int intWPAlarm = 0;        // waypoint alarm distance, metres
    bool blnAutopilot = false;
    float sngSFaktor = 0;
    float sngSKorXTE = 0;
    bool blnAPA = false, blnAPB = false, blnXTE = false, blnMWV = false, blnBWC = false,
         blnRMB = false, blnRMC = false, blnImmerSenden = false;
};

// Reads every key in the order [Allgemein] Port, [GPS] Typ, Baudrate, WPAlarm, Autopilot,
// SFaktor, SKorXTE, APA, APB, XTE, MWV, BWC, RMB, RMC, ImmerSenden. A missing or empty key
// gives its default; a key whose text cannot be read (a Boolean key holding other text, a
// whole-number key holding letters) gives its default too, and the first such key is named in
// ersterFehler (then the result is false).
struct EinstellungenLesen {
    bool ok = true;
    QString ersterFehler;  // "GPS/APA" and the like
    QString wert;          // its text
};
EinstellungenLesen ReadGPSEinstellungen(const IniFile& ini, GpsEinstellungen& e);

// "4800,n,8,1"; receiver type 7: ",n,8,2".
QString CommSettings(const GpsEinstellungen& e);

// --- value forms of the keys ----------------------------------------------------------------
// "-1", "0", "2.5", "True", "false" ...; std::nullopt for other text.
std::optional<bool> BoolWert(const QString& text);

// --- port table ---------------------------------------------------------------------------------
inline constexpr int MaxPortNummer = 64;
// The device path of port n: the table entry [Schnittstellen] COMn, else the serial port the
// number stands for on this system (/dev/ttyS<n-1>); empty for n < 1.
QString PortPfad(const IniFile& ini, int nummer);
// The table entry of port n, or empty.
QString PortTabellenEintrag(const IniFile& ini, int nummer);
// The port number whose table entry names the path (compared after resolving links), or 0.
int PortNummerInTabelle(const IniFile& ini, const QString& pfad);

}  // namespace zrm3gps
