// The boat data of a logbook: name, owner, insurance, yacht data, engine, the motor-only flag
// and the seven media on board. Kept in the one row of table Allgemein of each logbook.
#pragma once

#include "support/Database.h"

#include <QString>

#include <array>

namespace zrm3logbuch {

class clsBootdaten {
public:
    QString sName;
    QString sEigner;
    QString sVersicherung;
    QString sYachtdaten;
    QString sMotor;
    bool bNurMotor = false;

    // Texts and the motor flag from a settings file ([Daten] texts, [Allgemein] Motor "WAHR").
    bool Read_ZRMIni(const QString& sIniFile);
    // Writes them into the configuration object's settings file (the argument is not used).
    bool Save_ZRMIni(const QString& sIniFile);
    // Writes the boat data into table Allgemein (a row is appended when there is none).
    bool Speichern(const modHVX::ConnectionPtr& con);
    // Reads them; false without a message when the table is empty.
    bool Einlesen(const modHVX::ConnectionPtr& con);

    // Medium 0..6 (Wasser, Diesel, Gas, Benzin, Spiritus, Petrolium, Zweitaktoel). Another index
    // reads false, sets nothing and is logged.
    bool Medium(int i) const;
    void setMedium(int i, bool an);

    // The medium keys of the fuel columns of table Technik, index 0..6.
    static const std::array<QString, 7>& MediumSchluessel();

private:
    std::array<bool, 7> medium_{};
};

}  // namespace zrm3logbuch
