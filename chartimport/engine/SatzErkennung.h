// Recognition of the kind of set at a chosen source: the set database at the source root, in a
// folder directly below it, or a chosen inland data-set file.
#pragma once

#include "chartimport/engine/ChartImportState.h"

#include <QString>

namespace ChartImport {

struct SatzFund {
    qint32 typ = kSatzKeiner;
    QString db;  // file name of the set database
};

// The set database at the root of the folder: "KANASatz.mdb" (inland), then "ZRM3Satz.mdb"
// (coastal), then, only in debug mode, "Satz.mdb". Names are matched without regard to case.
SatzFund SatzAnDerWurzel(const QString& ordner, bool debugModus);

// Looks for "KANASatz.mdb" or "ZRM3Satz.mdb" in the folders directly below strQuelle, in name
// order; the first folder with one wins: intSatzTyp, strSatzDB are set and the folder is
// appended to strQuelle. "Satz.mdb" is never searched below the root.
bool SatzSuchen(ChartImportState& s);

// The chosen file's name ends ".MDB" in any letter case (blanks around it are ignored).
bool IstMdbName(const QString& datei);

// The names of the set databases of every kind: "KANASatz.mdb", "ZRM3Satz.mdb", "Satz.mdb".
QStringList SatzDatenbanken();

// The tables an inland database must hold to be taken as one.
QStringList KanalTabellen();

}  // namespace ChartImport
