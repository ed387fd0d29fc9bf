/*
 * Provides the file, folder, database and waiting helpers on which the installation steps rest.
 * Copying a folder first measures it with OrdnerZaehlen against the free bytes and then hands file
 * after file to DateiKopieren, so a lack of space shows before anything is written. Names are
 * looked up with an exact match first and then without regard to letter case. The wait and the
 * free-space measurement each go through a replaceable function held in a static variable.
 */
#include "chartimport/engine/tools.h"

#include "chartimport/engine/IKopierfenster.h"
#include "chartimport/engine/Kontext.h"
#include "config/clsZRM3Cfg.h"
#include "support/DateiErsatz.h"
#include "support/modHVX.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QWidget>

#include <cstdio>

#include <sys/stat.h>

namespace ChartImport {

// The mode only selects the workgroup file and the login; 1 and 2 share theirs. conn is emptied
// first and again after a failed opening, so a caller never goes on with an earlier connection.
qint16 DatenbankOeffnen(Kontext& k, const QString& pfad, modHVX::ConnectionPtr& conn, int modus)
{
    conn.reset();
    const QString programm = k.state.strProgrammPfad;
    QString workgroup;
    QString user;
    QString pwd;
    switch (modus) {
    case 1:
    case 2:
        workgroup = programm + QStringLiteral("raduv32.mdw");
        user = k.cfg.DatenbankUser();
        pwd = k.cfg.DatenbankPwd();
        break;
    case 3:
        workgroup = programm + QStringLiteral("zrm3.mdw");
        user = k.cfg.DatenbankUser();
        pwd = k.cfg.DatenbankPwd();
        break;
    case 4:
        workgroup = programm + QStringLiteral("system.mda");
        user = modHVX::ReadIniString(k.cfg.strIniDatei, QStringLiteral("ChartImport"),
                                     QStringLiteral("ArbeitsgruppenBenutzer"));
        pwd = modHVX::ReadIniString(k.cfg.strIniDatei, QStringLiteral("ChartImport"),
                                    QStringLiteral("ArbeitsgruppenPasswort"));
        break;
    default:
        k.fenster.Meldung(Symbol::Fehler, QString(),
                          k.Text(1068) + QLatin1Char('\n') + pfad + QStringLiteral("\n\n"));
        return -1;
    }
    // The login travels to the opener, which never puts it into a connection or a log.
    if (!modHVX::AdoOpenConnection(pfad, conn, workgroup, user, pwd, false)) {
        conn.reset();
        return -1;
    }
    return 0;
}

QString NullZuText(const QVariant& wert)
{
    if (!wert.isValid() || wert.isNull())
        return QString();
    return modHVX::FieldText(wert);
}

void FormGroesseSetzen(QWidget* fenster, int breite, int hoehe)
{
    if (fenster)
        fenster->resize(breite, hoehe);
}

namespace {
// A static inside the function is created on first use, so the hook can be set regardless of the
// order in which other static objects are built.
WartenHook& wartenHook()
{
    static WartenHook hook;
    return hook;
}
}  // namespace

// Returns the previous hook, so that a caller can put it back afterwards; an empty hook restores
// the real wait.
WartenHook SetWartenHook(WartenHook hook)
{
    WartenHook alt = std::move(wartenHook());
    wartenHook() = std::move(hook);
    return alt;
}

// Events run during the wait, so a click or timer can re-enter the caller's code before this
// returns.
void Warten(int sekunden)
{
    if (wartenHook()) {
        wartenHook()(sekunden);
        return;
    }
    QElapsedTimer uhr;
    uhr.start();
    // A monotonic clock: a wait over midnight ends after the given time as well.
    while (uhr.elapsed() <= qint64(sekunden) * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

namespace {
// The execute right is needed as well as the read right: without it the names could be listed but
// the files' sizes not read.
bool ordnerLesbar(const QString& ordner)
{
    const QFileInfo fi(ordner);
    return fi.isDir() && fi.isReadable() && fi.isExecutable();
}
}  // namespace

// Files that fill the free space exactly still pass: three files of 400 bytes give -1 with 1000
// bytes free and 3 with 1200. An empty folder gives 0.
qint32 OrdnerZaehlen(const QString& ordner, bool groessePruefen, double freieBytes)
{
    if (!ordnerLesbar(ordner))
        return -2;
    const QFileInfoList liste = QDir(ordner).entryInfoList(QDir::Files, QDir::Name);
    qint32 anzahl = 0;
    double summe = 0.0;
    for (const QFileInfo& fi : liste) {
        ++anzahl;
        if (groessePruefen)
            summe += double(fi.size());
    }
    if (groessePruefen && summe > freieBytes)
        return -1;
    return anzahl;
}

bool DateiKopieren(const QString& quelle, const QString& ziel, QString* grund)
{
    // The copy takes the target's name only once it is complete on the disk: a full disk
    // leaves the file that was there.
    if (!DateiErsatz::Kopieren(quelle, ziel, grund))
        return false;
    // The owner's read and write rights are added to those the copy already has, so a later step
    // can change or replace the content of a write-protected file.
    QFile::setPermissions(ziel, QFile::permissions(ziel) | QFileDevice::WriteOwner
                                    | QFileDevice::ReadOwner);
    return true;
}

bool DateiErsetzen(const QString& neu, const QString& ziel)
{
    const QByteArray n = QFile::encodeName(neu);
    const QByteArray z = QFile::encodeName(ziel);
    // When ziel does not exist, stat fails and neu keeps its own permissions. The rights are set
    // before the rename, so ziel never appears with the wrong ones, and a failed chmod leaves the
    // old file in place. The mask drops the file type: 0100644 becomes 0644.
    struct stat alt {};
    if (::stat(z.constData(), &alt) == 0 && ::chmod(n.constData(), alt.st_mode & 07777) != 0)
        return false;
    return std::rename(n.constData(), z.constData()) == 0;
}

// Stops at the first file that fails and does not remove the ones already copied. The target
// folder must exist; it is not created here.
qint16 OrdnerKopieren(IKopierfenster& fenster, const QString& quelle, const QString& ziel,
                      double freieBytes)
{
    const qint32 anzahl = OrdnerZaehlen(quelle, true, freieBytes);
    if (anzahl == -1)
        return -1;
    if (anzahl < 0)
        return -2;
    const QString q = MitTrenner(quelle);
    const QString z = MitTrenner(ziel);
    if (!QFileInfo(z).isDir())
        return -2;
    const QFileInfoList liste =
        QDir(q).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    qint32 zaehler = 0;
    for (const QFileInfo& fi : liste) {
        // Lets the window handle its events between two files; one large file is copied without
        // such a pause.
        fenster.Ereignisse();
        fenster.Status(QStringLiteral("Installiere Datei: ") + fi.fileName());
        ++zaehler;
        fenster.StatusWert(anzahl, zaehler);
        if (!DateiKopieren(fi.filePath(), z + fi.fileName()))
            return -2;
    }
    return 0;
}

namespace {
FreierSpeicherHook& speicherHook()
{
    static FreierSpeicherHook hook;
    return hook;
}
}  // namespace

FreierSpeicherHook SetFreierSpeicherHook(FreierSpeicherHook hook)
{
    FreierSpeicherHook alt = std::move(speicherHook());
    speicherHook() = std::move(hook);
    return alt;
}

// An empty path counts as no space, so a size check against it fails for a folder with content.
double FreierSpeicher(const QString& pfad)
{
    if (speicherHook())
        return speicherHook()(pfad);
    if (pfad.trimmed().isEmpty())
        return 0.0;
    QFileInfo fi(pfad);
    QString vorhanden = fi.absoluteFilePath();
    // The target folder may not exist yet, so the path is shortened until something exists: with
    // only /a present, /a/b/c is measured at /a.
    while (!vorhanden.isEmpty() && !QFileInfo::exists(vorhanden)) {
        const QString oben = QFileInfo(vorhanden).absolutePath();
        // The root is its own parent; without this check the loop would not end there.
        if (oben == vorhanden)
            break;
        vorhanden = oben;
    }
    const QStorageInfo info(vorhanden);
    if (!info.isValid() || !info.isReady())
        return 0.0;
    // bytesAvailable is what the current user may fill, which can be less than the free space of
    // the volume.
    return double(info.bytesAvailable());
}

// The colon rules out drive letters. A name beginning with two dots is refused even when more
// follows, while a..b passes.
bool IstEinfacherDateiname(const QString& name)
{
    const QString t = name.trimmed();
    if (t.isEmpty() || t == QStringLiteral(".") || t == QStringLiteral(".."))
        return false;
    for (const QChar c : t) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
            || c == QLatin1Char('*') || c == QLatin1Char('?'))
            return false;
    }
    return !t.startsWith(QStringLiteral(".."));
}

// A name that is not plain gives an empty result before any path is built from it. Among several
// names that differ only in case, the first in name order wins.
QString DateiImOrdner(const QString& ordner, const QString& name)
{
    if (!IstEinfacherDateiname(name))
        return QString();
    const QString o = MitTrenner(ordner);
    if (QFileInfo(o + name).isFile())
        return o + name;
    const QFileInfoList liste =
        QDir(o).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& fi : liste)
        if (fi.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return fi.filePath();
    return QString();
}

// Unlike DateiImOrdner this returns a path in any case, so a result does not prove that the folder
// exists.
QString UnterordnerFinden(const QString& ordner, const QString& name)
{
    const QString o = MitTrenner(ordner);
    if (QFileInfo(o + name).isDir())
        return o + name + QLatin1Char('/');
    const QFileInfoList liste = QDir(o).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : liste)
        if (fi.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return fi.filePath() + QLatin1Char('/');
    return o + name + QLatin1Char('/');
}

// An empty path stays empty, since adding a slash would turn it into the root folder. A closing
// backslash counts as a separator too.
QString MitTrenner(const QString& ordner)
{
    if (ordner.isEmpty() || ordner.endsWith(QLatin1Char('/')) || ordner.endsWith(QLatin1Char('\\')))
        return ordner;
    return ordner + QLatin1Char('/');
}

}  // namespace ChartImport
