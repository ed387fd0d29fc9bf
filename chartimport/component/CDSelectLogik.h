// The source choice without a display: the list of sources (the CD-ROM drives become the
// machine's optical and removable volumes and the folders of the settings table [ChartImport]
// Laufwerk1 ... Laufwerk26), the readiness test and the dialog's flow of load, first
// activation, "Weiter" and "Abbrechen". The window frmCDSelect shows it.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ChartImport {

struct Quelle {
    QString pfad;     // the folder the set is read from
    QString anzeige;  // what the list shows
};

// Keys of the source table in the settings file.
inline const QString kQuellenSektion = QStringLiteral("ChartImport");
inline QString QuellenSchluessel(int n) { return QStringLiteral("Laufwerk%1").arg(n); }
constexpr int kMaxQuellen = 26;

// Whether a mounted volume is an optical disc or a removable medium.
bool IstWechselmedium(const QString& wurzel);
// The optical and removable volumes of the machine, then the folders of the settings table
// (by path, each once, in the order of their numbers).
std::vector<Quelle> QuellenSuchen(const QString& iniDatei);
std::vector<Quelle> QuellenAusTabelle(const QString& iniDatei, std::vector<Quelle> liste);

// The folder can be listed (a medium is in the drive).
bool LaufwerkBereit(const QString& pfad);

class CDSelectLogik {
public:
    struct Hooks {
        std::function<std::vector<Quelle>()> quellen;                // the sources of the machine
        std::function<void(qint32 textId)> warnung;                  // text 1066 or 1067
        std::function<std::optional<QString>()> dateiWaehlen;        // the file-open dialog
        std::function<bool(const QString& pfad)> bereit;             // default LaufwerkBereit
        std::function<void()> verbergen;                             // ends the modal show
    };
    explicit CDSelectLogik(Hooks hooks);

    // Public members the caller reads.
    QString sLw;
    QString sFullfilename;
    bool blnCDOnly = true;

    // Load: the caller passes the mode (file mode: false) and the debug switch. In CD mode
    // without a source, text 1066.
    void Laden(bool cdOnly, bool debugModus);
    void Aktivieren();
    void Ok();
    void Abbrechen();

    const std::vector<Quelle>& Liste() const { return liste_; }
    int Auswahl() const { return auswahl_; }
    void setAuswahl(int i) { auswahl_ = i; }
    bool ListeAktiv() const { return listeAktiv_; }
    // After a file choice the list shows the file's folder and is widened.
    bool ListeBreit() const { return breit_; }
    bool Verborgen() const { return verborgen_; }

private:
    void verbergen();

    Hooks hooks_;
    bool debug_ = false;
    bool blnErsteAktivierung = true;
    bool blnLaufwerkGefunden = false;
    std::vector<Quelle> liste_;
    int auswahl_ = -1;
    bool listeAktiv_ = false;
    bool breit_ = false;
    bool verborgen_ = false;
};

}  // namespace ChartImport
