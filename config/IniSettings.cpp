// Reading and writing the edition's settings file: the keys of the configuration object, their
// defaults and kinds, the derived folders and databases.
#include "config/clsZRM3Cfg.h"
#include "config/CfgPaths.h"

#include "support/IniFile.h"
#include "support/modHVX.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include <cmath>

namespace {

const QString kAllgemein = QStringLiteral("Allgemein");

using ZRM3Cfg::withSlash;

// The reading stops at the first value that does not fit its kind; the error carries the
// description that the failure message shows in its last line.
struct ReadError {
    QString description;
};

// Whether the text is written as a decimal number, whatever its size ("1e308" is one, too
// large for any whole-number key; "abc" is none).
bool isNumberText(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d+([.,]\d*)?|[.,]\d+)([eE][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

// A whole-number key: a fraction is rounded halves-to-even; not a number or outside
// [lo, hi] stops the reading.
qint64 readWhole(const IniFile& ini, const QString& section, const QString& key,
                 qint64 defaultValue, qint64 lo, qint64 hi)
{
    const auto overflow = [&](const QString& value) {
        return ReadError{QStringLiteral("Überlauf: [%1] %2 = %3 liegt nicht zwischen %4 und %5.")
                             .arg(section, key, value)
                             .arg(lo)
                             .arg(hi)};
    };
    const std::optional<qint64> v = ini.readInteger(section, key, defaultValue);
    if (!v) {
        const QString text = ini.readString(section, key);
        if (isNumberText(text))
            throw overflow(text.trimmed());
        throw ReadError{QStringLiteral("Typen unverträglich: [%1] %2 = \"%3\" ist keine Zahl.")
                            .arg(section, key, text)};
    }
    if (*v < lo || *v > hi)
        throw overflow(QString::number(*v));
    return *v;
}

qint16 readInteger16(const IniFile& ini, const QString& s, const QString& k, qint16 d)
{
    return static_cast<qint16>(readWhole(ini, s, k, d, -32768, 32767));
}

qint32 readLong(const IniFile& ini, const QString& s, const QString& k, qint32 d)
{
    return static_cast<qint32>(readWhole(ini, s, k, d, -2147483647LL - 1, 2147483647LL));
}

}  // namespace

bool clsZRM3Cfg::ReadIniSettings(const QString& strIniFile)
{
    const QString cfgTitle = QStringLiteral("ZRM3Cfg");
    QString step = QStringLiteral("-------");
    const auto text = [this](qint32 id, const QString& arg) {
        QString t = ResourceString(QStringLiteral("ZRM3Cfg"), QStringLiteral("clsZRM3Cfg"), id);
        return t.replace(QLatin1String("%1"), QDir::toNativeSeparators(arg));
    };
    // `log`: the message goes to the component's log as well.
    const auto fail = [&](const QString& description, bool log = false) {
        const QString t = QStringLiteral("Fehler beim Einlesen der Initialisierungsparameter!\n"
                                         "Schritt: %1\nDatei: %2\n%3")
                              .arg(step, QDir::toNativeSeparators(strIniFile), description);
        if (log)
            sagen(QMessageBox::Critical, cfgTitle, t);
        else
            message(QMessageBox::Critical, cfgTitle, t);
        return false;
    };
    const auto missing = [&](qint32 id, const QString& path) {
        message(QMessageBox::Critical, ApplTitle(), text(id, path));
        return fail(QString());
    };

    // A file that cannot be read (no settings text, too large) is said once here and never
    // written over: every write of the run refuses it.
    IniFile ini;
    if (!ini.load(strIniFile))
        return fail(ResourceString(QStringLiteral("ZRM3Cfg"), QStringLiteral("clsZRM3Cfg"), 1931)
                        .replace(QLatin1String("%1"), ini.lastError()),
                    true);

    const bool seaOrInland = clientApp_ == 0 || clientApp_ == 2;
    try {
        // Language.
        intSprache = readInteger16(ini, kAllgemein, QStringLiteral("Sprache"), 0);
        // A language that the text table does not hold would show every text as its number:
        // the texts are German then (the setting itself stays).
        if (!SpracheVorhanden(intSprache)) {
            static bool gemeldet = false;
            if (!gemeldet)
                modHVX::LogZeileSchreiben(QStringLiteral("ZRM3Cfg"), QStringLiteral("clsZRM3Cfg"), 0,
                                          QStringLiteral("Die Sprache %1 (Einstellung Sprache) ist nicht "
                                                         "vorhanden: die Texte erscheinen auf Deutsch.")
                                              .arg(intSprache));
            gemeldet = true;
            intSprache = 0;
        }

        // User-data folder.
        step = QStringLiteral("Datenpfad");
        QString daten = ini.readString(kAllgemein, QStringLiteral("VistaPfad")).trimmed();
        if (daten.isEmpty() || daten.toUpper() == QLatin1String("USER")) {
            daten = familienPfad_ + QLatin1Char('/') + iniBasis_;
            if (ini.writeString(kAllgemein, QStringLiteral("VistaPfad"), daten))
                ini.save();
        }
        if (!QFileInfo(daten).isDir())
            QDir().mkpath(daten);
        applDatenPfad_ = withSlash(daten);
        const QString& U = applDatenPfad_;
        const QString& P = programmPfad_;

        // Workgroup file and login: kept as settings of the installation. The workgroup file
        // means nothing to the SQLite databases, so it is neither required nor tested.
        step = QStringLiteral("Arbeitsgruppe");
        const QString workgroup =
            ini.readString(QStringLiteral("Database"), QStringLiteral("WorkGroup")).trimmed();
        strArbeitsgruppendatei = workgroup.isEmpty() ? QString() : P + workgroup;
        datenbankUser_ = ini.readString(QStringLiteral("Database"), QStringLiteral("User"));
        datenbankPwd_ = ini.readString(QStringLiteral("Database"), QStringLiteral("Password"));

        // Chart database.
        step = QStringLiteral("Karten-Datenbank");
        kartenDbName_ = ini.readString(QStringLiteral("Database"), QStringLiteral("DB")).trimmed();
        if (kartenDbName_.isEmpty())
            return fail(QString());
        if (seaOrInland && !ensureDatabase(U + kartenDbName_, P + kartenDbName_,
                                           QStringLiteral("karten")))
            return missing(1151, U + kartenDbName_);
        strDBKarten = U + kartenDbName_;

        // Current catalogue.
        step = QStringLiteral("Katalog-Nr.");
        const QString katalog =
            ini.readString(QStringLiteral("Katalog"), QStringLiteral("Aktuell"), QStringLiteral("0"));
        if (!isNumberText(katalog))
            return fail(QString());
        aktKatalog_ = readInteger16(ini, QStringLiteral("Katalog"), QStringLiteral("Aktuell"), 0);

        // Harbour handbook and detail plans (sea edition only).
        step = QStringLiteral("Hafenhandbuch");
        strDBHafenHabu = U + QStringLiteral("HafHabu.mdb");
        if (clientApp_ == 0 && !ensureDatabase(strDBHafenHabu, P + QStringLiteral("HafHabu.mdb"),
                                               QStringLiteral("hafenhandbuch")))
            return missing(1152, strDBHafenHabu);

        step = QStringLiteral("Detailpläne");
        strDBDetailPlan = U + QStringLiteral("DetPlan.mdb");
        if (clientApp_ == 0 && !ensureDatabase(strDBDetailPlan, P + QStringLiteral("DetPlan.mdb"),
                                               QStringLiteral("detailplaene")))
            return missing(1153, strDBDetailPlan);

        // Waypoints and routes (every edition).
        step = QStringLiteral("Wegpunkte & Routen");
        strDBWPRouten = U + QStringLiteral("WPundRouten.mdb");
        if (!ensureDatabase(strDBWPRouten, P + QStringLiteral("WPundRouten.mdb"),
                            QStringLiteral("wpundrouten")))
            return missing(1154, strDBWPRouten);

        // Chart folder.
        step = QStringLiteral("Kartenpfad");
        const QString karten = U + QStringLiteral("DizaD");
        if (seaOrInland) {
            if (!QFileInfo(karten).isDir())
                QDir().mkpath(karten);
            if (!QFileInfo(karten).isDir())
                return missing(1157, karten);
        }
        kartenPfad_ = karten + QLatin1Char('/');
        CopyFolderFiles(P + QStringLiteral("DizaD"), kartenPfad_, false);

        // Inland database (inland edition only). A missing one only switches the inland
        // functions off.
        step = QStringLiteral("Kanal-Datenbank");
        if (clientApp_ == 2) {
            const QString kanal = ini.readString(QStringLiteral("Kanal"), QStringLiteral("KanalMDB"),
                                                 QStringLiteral("Kanal.mdb"));
            strKanalMDBPfad = U + QStringLiteral("KanalMDB/");
            strDBKanal = strKanalMDBPfad + kanal;
            blnKanalMDB = !kanal.trimmed().isEmpty() && modHVX::FileExists(strDBKanal);
        } else {
            strDBKanal.clear();
        }

        // Display and operating parameters.
        int bp = 0;
        const auto next = [&] { step = QStringLiteral("Betriebsparameter %1").arg(++bp); };
        next(); blnDistanzring = ini.readBool(kAllgemein, QStringLiteral("Distanzring"), true);
        next(); blnDistanzArt = ini.readBool(kAllgemein, QStringLiteral("Distanzart"), true);
        next(); dblDistanzgroesse = ini.readDouble(kAllgemein, QStringLiteral("Distanzringgroesse"), 1.0);
        next(); blnVorausPeilung = ini.readBool(kAllgemein, QStringLiteral("VorausPeilung"), false);
        next(); blnToolTip = ini.readBool(kAllgemein, QStringLiteral("TT"), true);
        next(); lngKursColor = readLong(ini, kAllgemein, QStringLiteral("Kurslinie"), 0);
        next(); lngKursDicke = readLong(ini, kAllgemein, QStringLiteral("KursStrich"), 0);
        next(); lngGeisselColor = readLong(ini, kAllgemein, QStringLiteral("Geissel"), 0);
        next(); lngGeisselDicke = readLong(ini, kAllgemein, QStringLiteral("Geisselstrich"), 0);
        next(); lngDistanzringeColor = readLong(ini, kAllgemein, QStringLiteral("Distanzringe"), 0);
        next(); lngDistanzringeDicke = readLong(ini, kAllgemein, QStringLiteral("Distanzringestrich"), 0);
        next(); intBezug = readInteger16(ini, kAllgemein, QStringLiteral("Bezug"), 1);
        next(); intScroll = readInteger16(ini, kAllgemein, QStringLiteral("Scroll"), 0);
        next(); intDistanzZeit = readInteger16(ini, kAllgemein, QStringLiteral("DistanzZeit"), 0);
        next(); zeitzone_ = static_cast<qint32>(readWhole(ini, kAllgemein, QStringLiteral("Zeitzone"), 0, 0, 255));
        next(); intSchiffScale = readInteger16(ini, kAllgemein, QStringLiteral("SchiffScale"), 0);
        next(); blnKartendatumWechsel = ini.readBool(kAllgemein, QStringLiteral("KartenDatumWechsel"), false);
        if (clientApp_ == 2) {
            const QString r = QStringLiteral("Routenoptimierer-Parameter");
            next(); blnParamGesetzt = ini.readBool(r, QStringLiteral("Gesetzt"), false);
            next(); dblDurchfHoehe = ini.readDouble(r, QStringLiteral("DurchfHoehe"), 0.0);
            next(); dblTauchtiefe = ini.readDouble(r, QStringLiteral("Tauchtiefe"), 0.0);
            next(); dblBreite = ini.readDouble(r, QStringLiteral("Breite"), 0.0);
            next(); dblLaenge = ini.readDouble(r, QStringLiteral("Laenge"), 0.0);
            next(); dblMarschV = ini.readDouble(r, QStringLiteral("MarschV"), 0.0);
            next(); dblVerbrauch = ini.readDouble(r, QStringLiteral("Verbrauch"), 0.0);
        } else {
            bp = 24;
        }
        const QString wind = QStringLiteral("Wind");
        const QString betr = QStringLiteral("Betriebsmittel");
        next(); blnWendewinkel = ini.readBool(QStringLiteral("SchiffsParam"), QStringLiteral("Wendewinkel"), false);
        next(); intWindLupe = ini.readBool(wind, QStringLiteral("Visible"), false) ? -1 : 0;
        next(); lngWindSize = readLong(ini, wind, QStringLiteral("Size"), 100);
        next(); lngWindTop = readLong(ini, wind, QStringLiteral("Top"), 500);
        next(); lngWindLeft = readLong(ini, wind, QStringLiteral("Left"), 0);
        next(); intWindZeiger = readInteger16(ini, wind, QStringLiteral("Zeiger"), 2);
        next(); intWindF_Size = readInteger16(ini, wind, QStringLiteral("Digit"), 6);
        next(); dblBetrM_Breite = ini.readDouble(betr, QStringLiteral("Breite"), 1.0);
        next(); dblBetrM_Dx = ini.readDouble(betr, QStringLiteral("dx"), 0.0);
        next(); dblBetrM_Dy = ini.readDouble(betr, QStringLiteral("dy"), 0.0);
        next(); dblBetrM_Abstand = ini.readDouble(betr, QStringLiteral("Abstand"), 0.0);

        // Data bases of the further product variant: entries 1, 2, … up to the first empty
        // "Subdir_" key.
        step = QStringLiteral("Datenbasis");
        datenbasen_.clear();
        if (clientApp_ == 1) {
            const QString sec = QStringLiteral("Datenbasis");
            for (int n = 1;; ++n) {
                const QString sub = ini.readString(sec, QStringLiteral("Subdir_%1").arg(n));
                if (sub.isEmpty())
                    break;
                datenbasen_.push_back(
                    {ini.readString(sec, QStringLiteral("Basis_%1").arg(n)), sub});
            }
        }
        // Debug mode: the access code is a setting of the installation; without one the
        // mode cannot be switched on.
        const QString code =
            ini.readString(QStringLiteral("System"), QStringLiteral("DebugCode")).trimmed().toUpper();
        const QString debug =
            ini.readString(QStringLiteral("System"), QStringLiteral("Debug")).trimmed().toUpper();
        blnDebugModus = !code.isEmpty() && debug == code;

        // Further folders.
        step = QStringLiteral("Weitere Pfade");
        strLogbuchpfad = U + QStringLiteral("Logbuch/");
        QDir().mkpath(strLogbuchpfad);
        for (const QString& name : {QStringLiteral("Log_Standard.mdb"), QStringLiteral("LogVorlage.mdb")})
            ensureDatabase(strLogbuchpfad + name, P + QStringLiteral("Logbuch/") + name,
                           QStringLiteral("logbuch"));
        strFotopfad = U + QStringLiteral("Photos/");
        QDir().mkpath(strFotopfad);
        strDetailplanpfad = U + QStringLiteral("Detailplaene/");
        QDir().mkpath(strDetailplanpfad);
        strProtopfad = U + QStringLiteral("Protokoll/");
        QDir().mkpath(strProtopfad);
        strBilderpfad = P + QStringLiteral("Bilder/");

        step = QStringLiteral("Anlegen Verzeichnisse");
        QDir().mkpath(strBilderpfad);
        return true;
    } catch (const ReadError& e) {
        return fail(e.description);
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
}

bool clsZRM3Cfg::Write_INIFile(const QString& strIniFile)
{
    const QString file = strIniFile.isEmpty() ? strIniDatei : strIniFile;
    schreibFehler_.clear();
    if (file.isEmpty())
        return false;
    // Load right before and save right after: keys that other components wrote meanwhile, and
    // every key and comment this object does not own, stay as they are. A file that cannot be
    // read is not written over.
    IniFile ini;
    if (!ini.load(file)) {
        schreibFehler_ = ini.lastError();
        return false;
    }
    bool ok = true;
    const auto b = [&](const QString& s, const QString& k, bool v) { ok &= ini.writeBool(s, k, v); };
    // Decimal numbers in the user's number format, which is German in this program: a comma,
    // as a German installation writes them (the reading takes either mark).
    const auto d = [&](const QString& s, const QString& k, double v) {
        ok &= ini.writeString(s, k, IniFile::doubleText(v).replace(QLatin1Char('.'), QLatin1Char(',')));
    };
    const auto i = [&](const QString& s, const QString& k, qint64 v) { ok &= ini.writeInteger(s, k, v); };

    b(kAllgemein, QStringLiteral("Distanzring"), blnDistanzring);
    b(kAllgemein, QStringLiteral("Distanzart"), blnDistanzArt);
    d(kAllgemein, QStringLiteral("Distanzringgroesse"), dblDistanzgroesse);
    i(kAllgemein, QStringLiteral("DistanzZeit"), intDistanzZeit);
    b(kAllgemein, QStringLiteral("KartenDatumWechsel"), blnKartendatumWechsel);
    if (clientApp_ == 2) {
        const QString r = QStringLiteral("Routenoptimierer-Parameter");
        b(r, QStringLiteral("Gesetzt"), blnParamGesetzt);
        d(r, QStringLiteral("DurchfHoehe"), dblDurchfHoehe);
        d(r, QStringLiteral("Tauchtiefe"), dblTauchtiefe);
        d(r, QStringLiteral("Breite"), dblBreite);
        d(r, QStringLiteral("Laenge"), dblLaenge);
        d(r, QStringLiteral("MarschV"), dblMarschV);
        d(r, QStringLiteral("Verbrauch"), dblVerbrauch);
        // The inland database by its file name (a name without extension keeps no dot).
        QString folder, name, ext;
        modHVX::SplitPath(strDBKanal, folder, name, ext);
        const QString kanal = ext.isEmpty() ? name : name + QLatin1Char('.') + ext;
        if (!kanal.isEmpty())
            ok &= ini.writeString(QStringLiteral("Kanal"), QStringLiteral("KanalMDB"), kanal);
    }
    b(QStringLiteral("SchiffsParam"), QStringLiteral("Wendewinkel"), blnWendewinkel);
    const QString wind = QStringLiteral("Wind");
    i(wind, QStringLiteral("Visible"), intWindLupe);
    i(wind, QStringLiteral("Top"), lngWindTop);
    i(wind, QStringLiteral("Size"), lngWindSize);
    i(wind, QStringLiteral("Left"), lngWindLeft);
    i(wind, QStringLiteral("Zeiger"), intWindZeiger);
    i(wind, QStringLiteral("Digit"), intWindF_Size);
    i(kAllgemein, QStringLiteral("Scroll"), intScroll);
    i(kAllgemein, QStringLiteral("Kurslinie"), lngKursColor);
    i(kAllgemein, QStringLiteral("KursStrich"), lngKursDicke);
    i(kAllgemein, QStringLiteral("Geissel"), lngGeisselColor);
    i(kAllgemein, QStringLiteral("Geisselstrich"), lngGeisselDicke);
    i(kAllgemein, QStringLiteral("Distanzringe"), lngDistanzringeColor);
    i(kAllgemein, QStringLiteral("Distanzringestrich"), lngDistanzringeDicke);
    b(kAllgemein, QStringLiteral("TT"), blnToolTip);
    i(kAllgemein, QStringLiteral("Zeitzone"), Zeitzone());
    b(kAllgemein, QStringLiteral("VorausPeilung"), blnVorausPeilung);
    i(kAllgemein, QStringLiteral("Bezug"), intBezug);
    i(kAllgemein, QStringLiteral("SchiffScale"), intSchiffScale);
    i(QStringLiteral("Katalog"), QStringLiteral("Aktuell"), aktKatalog_);
    if (!ini.save()) {
        schreibFehler_ = ini.lastError();
        return false;
    }
    return ok;
}

bool clsZRM3Cfg::Simulationsmodus() const
{
    if (strIniDatei.isEmpty())
        return false;
    const QString text = IniFile::readValue(strIniDatei, QStringLiteral("Simulation"),
                                            QStringLiteral("Simulation"), QStringLiteral("0"));
    // The number at the start of the text, "." as decimal point whatever the locale.
    int pos = 0;
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    int end = pos;
    if (end < text.size() && (text.at(end) == QLatin1Char('+') || text.at(end) == QLatin1Char('-')))
        ++end;
    bool dot = false;
    while (end < text.size()
           && (text.at(end).isDigit() || (!dot && text.at(end) == QLatin1Char('.')))) {
        dot = dot || text.at(end) == QLatin1Char('.');
        ++end;
    }
    bool ok = false;
    const double value = text.mid(pos, end - pos).toDouble(&ok);
    if (!ok)
        return false;
    return std::nearbyint(value) >= 1.0;
}

bool clsZRM3Cfg::CopyFolderFiles(const QString& source, const QString& target, bool overwrite)
{
    const QString src = withSlash(source);
    const QString dst = withSlash(target);
    if (!QFileInfo(src).isDir())
        return true;
    QStringList names;
    QDirIterator it(src, QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext() && names.size() < 99000) {
        it.next();
        names << it.fileName();
    }
    for (const QString& name : names) {
        // With overwrite an existing file is replaced only by a complete copy (CopyFileOver
        // writes a new file and renames it), so a failed copy, or a folder copied over itself,
        // never loses the file that was there.
        if (!modHVX::CopyFileOver(src + name, dst + name, overwrite))
            return false;
    }
    return true;
}
