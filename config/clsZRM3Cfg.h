// The one configuration object of the system: the edition's settings file, the user-data
// folders and database paths, the display and ship settings, the numbered texts and pictures
// and the three change events that tell the main window that settings changed.
//
// The main program creates one instance, calls Init(2, program folder) once and hands the same
// object to every component. Components read and write the public members directly (plain
// fields without logic); the operations below do the rest.
//
// The colour theme with the window formatting and the data-basis chooser of the further product
// variant live in files of their own in this folder; they build on AppTyp(), the members below
// and the picture table (button face 543, WindowIcon()).
//
// Folders handed out end with "/" (the family folder is the one kept without it).
#pragma once

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "config/interfaces/IZRM3CfgObjekt.h"

// One selectable data base of the further product variant (client application 1).
struct typDatenbasis {
    QString strBasis;   // the name shown to the user
    QString strSubDir;  // its sub-folder inside the user-data folder, without a trailing "/"
};

class clsZRM3Cfg;

namespace ZRM3Cfg {
struct DatenbasisHooks;
// The data-basis choice (frmDatenbasis.h); its messages take the object's message way.
qint16 AuswahlDatenbasis(clsZRM3Cfg& cfg, const DatenbasisHooks& hooks);
}  // namespace ZRM3Cfg

class clsZRM3Cfg : public QObject, public helmshell::IZRM3CfgObjekt {
    Q_OBJECT
    friend qint16 ZRM3Cfg::AuswahlDatenbasis(clsZRM3Cfg& cfg, const ZRM3Cfg::DatenbasisHooks& hooks);

public:
    explicit clsZRM3Cfg(QObject* parent = nullptr);
    ~clsZRM3Cfg() override;

    // ---- public variables (read and written by every component) ---------------------------
    QString strIniDatei;             // full path of the edition's settings file
    QString strArbeitsgruppendatei;  // workgroup file (kept from the settings; unused by SQLite)
    QString strDBKarten;             // chart database
    QString strDBHafenHabu;          // harbour handbook database (user-data folder/HafHabu.mdb)
    QString strDBDetailPlan;         // detail-plan database (user-data folder/DetPlan.mdb)
    QString strDBWPRouten;           // waypoint and route database (user-data/WPundRouten.mdb)
    QString strDBKanal;              // inland database (edition 2; empty otherwise)
    QString strFotopfad;             // user-data/Photos/
    QString strDetailplanpfad;       // user-data/Detailplaene/
    QString strLogbuchpfad;          // user-data/Logbuch/
    QString strBilderpfad;           // program/Bilder/
    QString strProtopfad;            // user-data/Protokoll/
    QString strKanalMDBPfad;         // user-data/KanalMDB/ (edition 2)
    bool blnKanalMDB = false;        // an inland database is present and may be opened
    qint16 intSprache = 0;           // language number: texts and pictures are offset by 2000 x it
    bool blnDebugModus = false;
    double dblAktFaktor = 0.0;       // current length-unit factor
    QString strAktEinheit;           // current length-unit text
    bool blnDistanzring = false;     // distance rings shown
    bool blnDistanzArt = false;      // rings spaced by distance (true) or by travel time (false)
    double dblDistanzgroesse = 0.0;  // ring spacing in nautical miles
    bool blnVorausPeilung = false;   // look-ahead bearing line shown
    bool blnToolTip = false;         // tool tips shown in every window
    qint16 intWindLupe = 0;          // wind display shown: 0 no, other yes
    bool blnWendewinkel = false;     // tacking-angle display shown
    qint16 intScroll = 0;            // scroll speed of the chart
    qint32 lngKursColor = 0;
    qint32 lngKursDicke = 0;
    qint32 lngGeisselColor = 0;
    qint32 lngGeisselDicke = 0;
    qint32 lngDistanzringeColor = 0;
    qint32 lngDistanzringeDicke = 0;
    bool blnKartendatumWechsel = false;  // the chart-datum notice is no longer shown
    qint16 intBezug = 0;             // reference speed of the look-ahead bearing line, knots
    qint16 intDistanzZeit = 0;       // ring spacing in minutes when spaced by time
    qint32 lngWindSize = 0;
    qint32 lngWindTop = 0;
    qint32 lngWindLeft = 0;
    qint16 intWindZeiger = 0;
    qint16 intWindF_Size = 0;
    qint16 intSchiffScale = 0;       // size of the own-ship symbol
    double dblBetrM_Breite = 0.0;    // [Betriebsmittel] values, read and kept
    double dblBetrM_Dx = 0.0;
    double dblBetrM_Dy = 0.0;
    double dblBetrM_Abstand = 0.0;
    bool blnParamGesetzt = false;    // ship parameters entered (edition 2)
    double dblDurchfHoehe = 0.0;     // clearance height, m
    double dblTauchtiefe = 0.0;      // draught, m
    double dblBreite = 0.0;          // beam, m
    double dblLaenge = 0.0;          // length, m
    double dblMarschV = 0.0;         // cruising speed
    double dblVerbrauch = 0.0;       // fuel consumption
    QString strSubDir;               // sub-folder of the chosen data base (edition 1)
    QString strDatenbasis;           // name of the chosen data base (edition 1)

    // ---- life cycle ------------------------------------------------------------------------
    // Normal initialisation with the client-application code (0 sea edition, 1 further product
    // variant, 2 inland edition) and the program folder. false when the code is unknown, the
    // family folder cannot be made or the settings cannot be read (InitFehlerText() then says
    // why, for the caller's failure message).
    bool Init(qint16 intClientApp, const QString& strAppRootPath) override;
    // The same with the "_Light" settings files.
    bool InitLight(qint16 intClientApp, const QString& strAppRootPath);
    // Why the last Init failed: empty after a success or a plain false.
    QString InitFehlerText() const { return initFehler_; }

    // ---- folders, titles, codes ------------------------------------------------------------
    QString ApplDaten_Pfad() const { return applDatenPfad_; }
    QString Programm_Pfad() const { return programmPfad_; }
    QString ApplTitle() const;
    qint16 AppTyp() const { return clientApp_; }
    // The family folder ("…/DO_Vuraduvade", without trailing "/") and the documents folder.
    QString FamilienPfad() const { return familienPfad_; }
    QString DokumentePfad() const { return dokumentePfad_; }
    // The settings base name of the edition ("ZRMKanal", "ZRM3", …); empty before Init.
    QString IniBasisname() const { return iniBasis_; }

    QString GetLaengenEinheit() const { return strAktEinheit; }
    double FaktorEinheit() const { return dblAktFaktor; }

    // Login of the databases: settings of the installation ([Database] User and Password).
    // Never put into a connection text, a log or a window.
    QString DatenbankUser() const { return datenbankUser_; }
    QString DatenbankPwd() const { return datenbankPwd_; }

    qint16 AktKatalog() const { return aktKatalog_; }
    void setAktKatalog(qint16 value) { aktKatalog_ = value; }
    qint16 SystemEinheit() const { return systemEinheit_; }
    void setSystemEinheit(qint16 value) { systemEinheit_ = value; }
    quint8 Zeitzone() const { return static_cast<quint8>(zeitzone_); }
    void setZeitzone(quint8 value) { zeitzone_ = value; }

    // ---- settings file -----------------------------------------------------------------------
    // Writes the settings the user can change back into the file; only its own keys, every
    // other key and comment of the file stays. Returns whether every write succeeded; when the
    // file could not be read or written, it stays as it was and SchreibFehler() says why.
    bool Write_INIFile(const QString& strIniFile);
    QString SchreibFehler() const { return schreibFehler_; }
    // The chart folder (ends with "/"); shows text 1157 when the folder is missing.
    QString Kartenpfad();
    // Whether [Simulation] Simulation is switched on (read at every call).
    bool Simulationsmodus() const;
    // The chart-database file name of the settings ([Database] DB).
    QString KartenDBName() const { return kartenDbName_; }
    // Sets the chart folder (the data-basis choice does this for client application 1).
    void setKartenpfad(const QString& folder) { kartenPfad_ = folder; }

    // The configured data bases (client application 1), in the order of their numbers; no
    // entry when none is configured.
    const std::vector<typDatenbasis>& Datenbasisliste() const { return datenbasen_; }

    // ---- change events ---------------------------------------------------------------------
    void ChangeDistanz_Event() { emit ChangeDistanz(); }
    void ChangeVPeilung_Event() { emit ChangeVPeilung(); }
    void ChangeSchiffsparam_Event() { emit ChangeSchiffsparam(); }

    // ---- texts and pictures ----------------------------------------------------------------
    // The text with number lngID in the language intSprache, "#p" made a line break ("\n").
    // A missing text gives strDefault, or "?? ID=<id> ??" when strDefault is "x?x".
    QString ResourceString(const QString& strKomponente, const QString& strQuelltextmodul,
                           qint32 lngID, const QString& strDefault = QStringLiteral("x?x")) const;
    // The picture with number intID in the language intSprache; a null pixmap when missing.
    QPixmap ResourcePic(qint16 intID) const;

    // The same tables without the configuration object's language (the component's own copy
    // that some windows load directly by the bare number).
    static std::optional<QString> TextByNumber(qint32 resourceNumber);
    // Whether the text table holds the language (German, 0, always).
    static bool SpracheVorhanden(qint16 sprache);
    static QPixmap PictureByNumber(qint32 resourceNumber);
    // Window icon 101 (32 x 32).
    static QIcon WindowIcon();
    // Every number of the text table / the picture table.
    static std::vector<qint32> TextNumbers();
    static std::vector<qint32> PictureNumbers();

    // ---- colour theme and data-basis choice --------------------------------------------------
    // Colours a window and its controls in the edition's theme (ColourTheme.h, FormatForm.h).
    bool FormatForm(QObject* frm) const;
    // Lets the user of the further product variant choose the data base (frmDatenbasis.h).
    qint16 AuswahlDatenbasis() override;
    // The object itself, as the main program hands it to the components.
    clsZRM3Cfg& cfg() override { return *this; }

    // ---- copying ---------------------------------------------------------------------------
    // Copies the plain files of the source folder into the target folder (at most 99000
    // names). Files already in the target stay unless overwrite is set. false at the first
    // failing delete or copy; files copied before stay.
    static bool CopyFolderFiles(const QString& source, const QString& target, bool overwrite);

    // ---- hooks for the host and the tests ----------------------------------------------------
    // Where messages go (icon as QMessageBox::Icon value). Default: a modal message box, or
    // without a window system a line in "ZRM3Cfg.log" in the user's log folder.
    using MessageHandler =
        std::function<void(int icon, const QString& title, const QString& text)>;
    void setMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }
    // Creates a missing database from a schema template (path, schema name); returns success.
    // Default: the schema templates compiled into the program (support/DbSchema.h).
    using DatabaseCreator = std::function<bool(const QString& path, const QString& schema)>;
    void setDatabaseCreator(DatabaseCreator creator) { databaseCreator_ = std::move(creator); }
    // The user's documents folder to use instead of the one the system reports (set before
    // Init; empty = the system's).
    void setDokumenteOrdner(const QString& folder) { dokumenteOverride_ = folder; }

signals:
    void ChangeDistanz();
    void ChangeVPeilung();
    void ChangeSchiffsparam();

private:
    bool initCommon(qint16 intClientApp, const QString& strAppRootPath, bool light);
    bool BuildIniPath(bool light);
    QString MyDocumentsPath() const;
    bool ReadIniSettings(const QString& strIniFile);
    void message(int icon, const QString& title, const QString& text) const;
    // The message, and the same in the component's log (a fault that keeps the settings from
    // being read or made: the log keeps it after the box is gone).
    void sagen(int icon, const QString& title, const QString& text) const;
    bool ensureDatabase(const QString& target, const QString& seed, const QString& schema);

    qint16 clientApp_ = 0;
    QString iniBasis_;
    QString dokumentePfad_;
    QString familienPfad_;
    QString applDatenPfad_;
    QString programmPfad_;
    QString kartenPfad_;
    QString kartenDbName_;
    qint32 zeitzone_ = 0;
    qint16 aktKatalog_ = 0;
    qint16 systemEinheit_ = 0;
    std::vector<typDatenbasis> datenbasen_;
    QString datenbankUser_;
    QString datenbankPwd_;
    QString initFehler_;
    QString schreibFehler_;
    QString dokumenteOverride_;
    MessageHandler messageHandler_;
    DatabaseCreator databaseCreator_;
};
