// The state of the chart-set installation component, one set for the whole component, shared by
// the component class, its windows and the installation steps.
#pragma once

#include <QString>
#include <QtGlobal>

class clsZRM3Cfg;

namespace helmshell {
class IZRM3QGF;
}

namespace ChartImport {

// Kinds of set (intSatzTyp); for 1, 2 and 4 also the open mode of the set database.
enum SatzTyp : qint32 {
    kSatzKeiner = 0,   // none recognised yet
    kSatzBinnen = 1,   // inland chart set, "KANASatz.mdb"
    kSatzKueste = 2,   // coastal chart set, "ZRM3Satz.mdb"
    kSatzDebug = 4,    // debug set, "Satz.mdb"
    kSatzKIS = 5,      // inland data set (a chosen database file)
};

struct ChartImportState {
    clsZRM3Cfg* objZRM3Cfg = nullptr;
    helmshell::IZRM3QGF* objQGFLoader = nullptr;
    bool blnFehler = false;          // a critical error was reported during the installation
    QString strQuelle;               // source root (a set folder), or the chosen inland file
    QString strQuellWurzel;          // the root chosen in the source dialog (before the search
                                     // below it); empty: strQuelle itself
    QString strProgrammPfad;         // program folder, ends with "/"
    QString strApplDatenPfad;        // user-data folder, ends with "/"
    QString strKartenPfad;           // chart tile folder, ends with "/"
    QString strFotoPfad;             // target folder of the photos
    qint32 intSatzTyp = kSatzKeiner;
    QString strSatzDB;               // file name of the set database
    qint16 intKISErgebnis = 0;       // result of the inland data-set installation
};

// Members of the installation window that the sequence reads and writes.
struct KopierfensterDaten {
    double dblFreierSpeicher = 0.0;  // free bytes of the target volume, read before each copy
    bool blnFotos = false;           // the user chose to install the photos
    QString strFotoQuelle;           // photo folder found on the source; empty when none
    QString strQuellOrdner;          // folder of the chosen inland database file
};

}  // namespace ChartImport
