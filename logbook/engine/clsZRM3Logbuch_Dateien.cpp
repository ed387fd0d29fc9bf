// The logbook files: export, import, a new logbook and the change of the current logbook.
#include "config/clsZRM3Cfg.h"
#include "logbook/engine/LogbuchDateien.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"
#include "support/modHVX.h"

#include <QDir>
#include <QFileInfo>

namespace zrm3logbuch {

namespace {
const QString kModul = QStringLiteral("clsZRMLogbuch");
const QString kCrLf = QStringLiteral("\r\n");

// The folder is joined to file names without a separator, so the configured path has to end with
// its own slash. Without a configuration the result is empty.
QString logbuchOrdner() { return Global().cfg ? Global().cfg->strLogbuchpfad : QString(); }

// Bound to a block, the hourglass goes away however the block is left. The blocks below end before
// a message box opens, so the user does not answer it under an hourglass.
struct Sanduhr {
    Sanduhr() { modHVX::ShowHourglass(); }
    ~Sanduhr() { modHVX::HideHourglass(); }
};
}  // namespace

// Copies the file of the current logbook under its own name into the given folder. False stands
// for a failed copy as well as for the user's no to overwriting; only the failed copy brings a
// warning.
bool clsZRM3Logbuch::ExportLogbuch(const QString& sDestDir)
{
    if (!Global().cfg || strDBName.isEmpty())
        return false;
    // A trailing slash is dropped, so "D:/Export/" and "D:/Export" both lead to "D:/Export/" plus
    // the file name.
    const QString ordner = QDir::cleanPath(sDestDir.trimmed());
    const QString ziel = ordner + QLatin1Char('/') + strDBName;
    if (QFileInfo::exists(ziel)
        && !Frage(Text(1392, kModul).arg(ordner, strDBName), ApplTitle()))
        return false;
    logdateien::Fehler f;
    bool ok = false;
    {
        Sanduhr s;
        ok = logdateien::Kopieren(logbuchOrdner() + strDBName, ziel, true, &f);
    }
    if (!ok)
        Meldung(QMessageBox::Warning, FehlerText(1614, kModul, f.nr, f.text), ApplTitle());
    return ok;
}

// Runs a chain of checks that each leave with false; nothing in the logbook folder changes until
// the copy at the end. The imported file is not opened as the current logbook, that takes a call
// of LogbuchWechseln.
bool clsZRM3Logbuch::ImportLogbuch(const QString& sSrcName)
{
    if (!Global().cfg)
        return false;
    const QString ordner = logbuchOrdner();
    QString name = sSrcName;
    // A separator that does not occur gives -1, so a bare file name has schnitt + 1 = 0 and stays
    // whole. In "C:\Daten\Log_A.mdb" the last backslash is at index 8, and mid(9) leaves
    // "Log_A.mdb".
    const qsizetype schnitt = std::max({name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')),
                                        name.lastIndexOf(QLatin1Char(':'))});
    name = name.mid(schnitt + 1).trimmed();
    if (name.size() < 3)
        return false;
    const QString ziel = ordner + name;
    // The import would replace the file that is open at the moment. The comparison ignores letter
    // case, as does the search for an existing file further down.
    if (name.compare(strDBName, Qt::CaseInsensitive) == 0) {
        Meldung(QMessageBox::Warning,
                QStringLiteral("Die Datei ") + name + kCrLf + QStringLiteral("stellt Ihr aktuell ausgewähltes Logbuch dar.")
                    + kCrLf + kCrLf + QStringLiteral("Sie müssen zunächst ein anderes Logbuch auswählen!") + kCrLf,
                kKomponente);
        return false;
    }
    if (logdateien::DieselbeDatei(sSrcName, ziel)) {
        Meldung(QMessageBox::Warning, Text(1801, kModul).arg(name), kKomponente);
        return false;
    }
    if (!logdateien::IstLogbuchName(name) && logdateien::IstLogbuch(sSrcName)) {
        // A logbook under another name: the logbook folder knows its logbooks by their names.
        Meldung(QMessageBox::Warning, Text(1866, kModul).arg(name), kKomponente);
        return false;
    }
    // A real logbook with an unsuitable name has already left above, so what is refused here has
    // the wrong content, whatever its name.
    if (!logdateien::IstLogbuchName(name) || !logdateien::IstLogbuch(sSrcName)) {
        Meldung(QMessageBox::Warning,
                QStringLiteral("Die Datei ") + name + kCrLf + QStringLiteral("stellt keine ZRM-Logbuch-Datei dar.") + kCrLf,
                kKomponente);
        return false;
    }
    const QString vorhanden = logdateien::VorhandeneDatei(ordner, name);
    if (!vorhanden.isEmpty()
        && !Frage(QStringLiteral("Die Datei") + kCrLf + ordner + vorhanden + kCrLf + QStringLiteral("existiert bereits.")
                      + kCrLf + kCrLf + QStringLiteral("Soll die existierende Datei überschrieben werden?") + kCrLf,
                  kKomponente))
        return false;
    logdateien::Fehler f;
    bool ok = false;
    {
        Sanduhr s;
        // The file of that name in any letter case is the one replaced.
        ok = logdateien::Kopieren(sSrcName, ordner + (vorhanden.isEmpty() ? name : vorhanden), true, &f);
    }
    if (!ok)
        Meldung(QMessageBox::Warning,
                QStringLiteral("Fehler beim Import des Logbuchs!") + kCrLf + QString::number(f.nr) + QLatin1Char(' ') + f.text,
                kKomponente);
    return ok;
}

bool clsZRM3Logbuch::ImportToernAlt(const QString&) { return false; }

// Changes the current logbook in a fixed order: check the new file, end a recording or replay, set
// the name in the member and in the ini file, then run Init. If that fails, the former logbook is
// opened again and the result is false.
bool clsZRM3Logbuch::LogbuchWechseln(const QString& dateiname)
{
    clsZRM3Cfg* cfg = Global().cfg;
    if (!cfg)
        return false;
    // The same name counts as done only with a connection; without one the logbook goes through
    // the whole opening below.
    if (dateiname.compare(strDBName, Qt::CaseInsensitive) == 0 && conLog)
        return true;
    // A file that is no logbook is refused before anything changes: the open logbook and a
    // recording or replay on it go on.
    QString grund;
    if (!logdateien::HatLogbuchTabellen(logbuchOrdner() + dateiname, &grund)) {
        if (conLog)
            grund = Text(1903, kModul).arg(grund, strDBName);
        Meldung(QMessageBox::Warning, grund, ApplTitle());
        return false;
    }
    // Has to come before the new name and Init, so that a recording or replay still ends on the
    // logbook it belongs to.
    if (iLogStatus == 2 || iLogStatus == 3)
        FahrtBeenden();
    else if (iLogStatus == 1)
        FilmBeenden();
    const QString vorher = strDBName;
    const qint16 code = Global().clientApp;
    const QString ini = cfg->strIniDatei;
    const QString key = QStringLiteral("Logbuch"), sektion = QStringLiteral("Allgemein");
    strDBName = dateiname;
    modHVX::WriteIniString(ini, sektion, key, dateiname);
    // Success needs both a true result and the wanted name, as strDBName may hold another name
    // after Init.
    if (Init(*cfg, code) && strDBName.compare(dateiname, Qt::CaseInsensitive) == 0)
        return true;
    // Init has said why; the logbook open before comes back.
    if (!vorher.isEmpty() && vorher.compare(strDBName, Qt::CaseInsensitive) != 0) {
        // The ini entry goes back first, so that it agrees with the logbook being reopened. The
        // result of this second Init is not read: the requested change has failed either way.
        modHVX::WriteIniString(ini, sektion, key, vorher);
        Init(*cfg, code);
    }
    return false;
}

// Makes the file from the template, takes over the boat data and switches to the new logbook. The
// name "Ostsee" gives the file "Log_Ostsee.mdb".
bool clsZRM3Logbuch::NeuesLogbuch(const QString& name)
{
    if (!Global().cfg)
        return false;
    const QString ordner = logbuchOrdner();
    const QString t = name.trimmed();
    const QString datei = QStringLiteral("Log_") + t + QStringLiteral(".mdb");
    logdateien::Fehler f;
    // Neu is reached only with a permitted name that is not taken yet. The first two cases report
    // through their text with number 0; if Neu fails with number 0, it becomes -1, so that the
    // test below sees a failure even when the text is empty.
    if (!logdateien::NameErlaubt(t))
        f = {0, Text(1802, kModul)};
    else if (!logdateien::VorhandeneDatei(ordner, datei).isEmpty())
        f = {0, Text(1803, kModul).arg(datei)};
    else if (logdateien::Neu(ordner + QStringLiteral("LogVorlage.mdb"), ordner + datei, &f))
        f = {};
    else if (f.nr == 0)
        f.nr = -1;
    if (!f.text.isEmpty() || f.nr != 0) {
        Meldung(QMessageBox::Critical, FehlerText(1396, kModul, f.nr, f.text), ApplTitle());
        return false;
    }
    // The boat data of the logbook open before go into the new one (unless its template has
    // its own, which Init reads over them).
    oBootdaten.Einlesen(conLog);
    if (!LogbuchWechseln(datei))
        return false;
    // conLog now belongs to the new logbook, while the reading above still used the former one.
    // The reading therefore has to stay before the change and the saving after it.
    oBootdaten.Speichern(conLog);
    return true;
}

}  // namespace zrm3logbuch
