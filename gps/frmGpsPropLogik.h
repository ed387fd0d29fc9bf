// What the NMEA settings window needs besides its controls: the receiver list, the search in a
// drop-down list, and the settings-file output of its OK.
#pragma once

#include "gps/GpsEinstellungen.h"

#include <QString>
#include <QStringList>

class IniFile;
class QComboBox;

namespace zrm3gps {

// The eleven receiver types in type order (the list index is the type).
const QStringList& EmpfaengerListe();

// The baud rates of the settings window.
const QStringList& BaudratenListe();

// Index of the first entry whose text equals text exactly, else vorgabe.
qint16 ComboFindText(const QComboBox& liste, const QString& text, qint16 vorgabe);

// A number as the settings window writes the keys from Autopilot on: a blank before a number
// that is not negative (" 185", "-3", " 1").
QString ZahlMitVorzeichen(double wert);
// A Boolean in the same form: "-1" for true, " 0" for false.
QString BoolMitVorzeichen(bool wert);

// Writes the keys of the settings window in their order: [GPS] Typ, Baudrate, [Allgemein] Port
// (plain decimal), then [GPS] Autopilot, SFaktor, SKorXTE, APA, APB, XTE, MWV, BWC, RMB, RMC,
// ImmerSenden, WPAlarm (with the blank before a number that is not negative). A port path
// given with a port number above 0 goes into the port table too. Nothing is saved.
void GpsPropSchreiben(IniFile& ini, const GpsEinstellungen& e, const QString& neuerPortPfad = {});

}  // namespace zrm3gps
