// Numbers of the user texts of the position entry windows in the text table, and the lookup
// through the configuration object.
#pragma once

#include <QString>

class clsZRM3Cfg;

namespace modPosEntry {

enum TextNummer : int {
    kTextOk = 400,               // "&OK"
    kTextZurueck = 401,          // "&Zurück"
    kTextTitel = 500,            // "Positionseingabe"
    kTextPosAusKarte = 511,      // "Position aus Karte holen"
    kTextBreiteFalsch = 1100,    // latitude rejected
    kTextFalscheEingabe = 1101,  // title of every rejection message
    kTextLaengeFalsch = 1102,    // longitude rejected
    kTextKursFalsch = 1103,      // course rejected
    kTextFahrtFalsch = 1104,     // speed rejected
};

// The text `nummer` for the window `fenster` ("frmPosEntry", …) with the component name
// "PosEntry" and the default "x?x", "#p" made a line break.
QString PosEntryText(const clsZRM3Cfg* cfg, const QString& fenster, int nummer);

}  // namespace modPosEntry
