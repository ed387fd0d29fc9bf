/*
 * Provides the fixed choices of the settings window and turns its settings into text entries of
 * the settings file. The two lists are built on first use and then shared by reference.
 * GpsPropSchreiben changes only the IniFile object it is given and uses the two sign formatters
 * for the keys from Autopilot on.
 */
#include "gps/frmGpsPropLogik.h"

#include "support/IniFile.h"

#include <QComboBox>

namespace zrm3gps {

// The position is the stored type number, so inserting or reordering entries would change the
// meaning of existing settings; frmGps, for one, opens type 7 with two stop bits.
const QStringList& EmpfaengerListe()
{
    static const QStringList liste = {
        QStringLiteral("NMEA 0183 2.0 (WPL/RTE)"), QStringLiteral("NMEA 0183 1.5 (WPL/R00)"),
        QStringLiteral("Garmin"),                  QStringLiteral("Phillips/Leica APN 8"),
        QStringLiteral("Furuno GPS 30 /GPS 31"),   QStringLiteral("JRC J-NAV 500"),
        QStringLiteral("Trimble NT-Serie"),        QStringLiteral("MLR FX 312/412"),
        QStringLiteral("Silva Nexus"),             QStringLiteral("Phillips/Leica APN 9"),
        QStringLiteral("Magellan"),
    };
    return liste;
}

const QStringList& BaudratenListe()
{
    static const QStringList liste = {QStringLiteral("4800"), QStringLiteral("9600"),
                                      QStringLiteral("19200"), QStringLiteral("38400"),
                                      QStringLiteral("76800")};
    return liste;
}

// The comparison is case-sensitive. In the baud rate list "9600" gives 1, while "9601" gives
// vorgabe, as does an empty list.
qint16 ComboFindText(const QComboBox& liste, const QString& text, qint16 vorgabe)
{
    for (int i = 0; i < liste.count(); ++i) {
        if (liste.itemText(i) == text)
            return static_cast<qint16>(i);
    }
    return vorgabe;
}

QString ZahlMitVorzeichen(double wert)
{
    // Seven significant digits: 0.5 becomes " 0.5", but 12345678 becomes " 1.234568e+07".
    const QString t = QString::number(wert, 'g', 7);
    return wert < 0 ? t : QLatin1Char(' ') + t;
}

QString BoolMitVorzeichen(bool wert) { return wert ? QStringLiteral("-1") : QStringLiteral(" 0"); }

void GpsPropSchreiben(IniFile& ini, const GpsEinstellungen& e, const QString& neuerPortPfad)
{
    const QString gps = QStringLiteral("GPS");
    ini.writeString(gps, QStringLiteral("Typ"), QString::number(e.intEmpfaengerTyp));
    ini.writeString(gps, QStringLiteral("Baudrate"), QString::number(e.lngBaudrate));
    ini.writeString(QStringLiteral("Allgemein"), QStringLiteral("Port"),
                    QString::number(e.intCommPort));
    // Port 0 or below gets no table entry, and an empty path leaves an existing one untouched.
    // Port 3 with /dev/ttyUSB1 writes COM3=/dev/ttyUSB1.
    if (e.intCommPort >= 1 && !neuerPortPfad.isEmpty())
        ini.writeString(QStringLiteral("Schnittstellen"), QStringLiteral("COM%1").arg(e.intCommPort),
                        neuerPortPfad);
    ini.writeString(gps, QStringLiteral("Autopilot"), BoolMitVorzeichen(e.blnAutopilot));
    ini.writeString(gps, QStringLiteral("SFaktor"), ZahlMitVorzeichen(e.sngSFaktor));
    ini.writeString(gps, QStringLiteral("SKorXTE"), ZahlMitVorzeichen(e.sngSKorXTE));
    // The array order is the order in which the keys are written.
    const std::pair<const char*, bool> flags[] = {
        {"APA", e.blnAPA}, {"APB", e.blnAPB}, {"XTE", e.blnXTE}, {"MWV", e.blnMWV},
        {"BWC", e.blnBWC}, {"RMB", e.blnRMB}, {"RMC", e.blnRMC}, {"ImmerSenden", e.blnImmerSenden},
    };
    for (const auto& [key, on] : flags)
        ini.writeString(gps, QString::fromLatin1(key), BoolMitVorzeichen(on));
    ini.writeString(gps, QStringLiteral("WPAlarm"), ZahlMitVorzeichen(e.intWPAlarm));
}

}  // namespace zrm3gps
