/*
 * Builds the list of places a chart set can be read from and runs the choice among them without a
 * window. Mounted volumes that pass the medium test come first, then the folders from the settings
 * file. The dialog logic expects Laden, then Aktivieren, then Ok or Abbrechen; they share the
 * list, the selected index and sLw, which stays empty after a cancel. Windows, messages and the
 * file dialog are reached through the hooks, so the flow can run without a display.
 */
#include "chartimport/component/CDSelectLogik.h"

#include "support/controls/VolumeFolderView.h"
#include "support/modHVX.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <dirent.h>

namespace ChartImport {

// The file system type or the device name settles optical discs; for other block devices the
// kernel's removable flag decides. A volume whose device does not lie under /dev/, such as a
// network share, is refused.
bool IstWechselmedium(const QString& wurzel)
{
    const QStorageInfo s(wurzel);
    const QByteArray typ = s.fileSystemType().toLower();
    const QByteArray geraet = s.device();
    if (typ == "iso9660" || typ == "udf" || geraet.startsWith("/dev/sr"))
        return true;
    if (!geraet.startsWith("/dev/"))
        return false;
    // /dev/sdb1 -> /sys/class/block/sdb1/.. holds "removable" of the disk.
    const QString name = QString::fromLocal8Bit(geraet.mid(5));
    // A whole disk has the flag in its own folder, a partition in its parent's. The first file
    // that opens decides, and if neither opens the volume counts as fixed.
    for (const QString& pfad : {QStringLiteral("/sys/class/block/%1/removable").arg(name),
                                QStringLiteral("/sys/class/block/%1/../removable").arg(name)}) {
        QFile f(pfad);
        if (f.open(QIODevice::ReadOnly))
            return f.readAll().trimmed() == "1";
    }
    return false;
}

// Gaps in the numbering are allowed, since an empty key is skipped and does not end the loop.
// Paths are cleaned before they are compared, so "/media/x/" is dropped when "/media/x" is already
// listed, be it as a volume or from a lower number.
std::vector<Quelle> QuellenAusTabelle(const QString& iniDatei, std::vector<Quelle> liste)
{
    for (int n = 1; n <= kMaxQuellen; ++n) {
        const QString wert =
            modHVX::ReadIniString(iniDatei, kQuellenSektion, QuellenSchluessel(n)).trimmed();
        if (wert.isEmpty())
            continue;
        const QString pfad = QDir::cleanPath(wert);
        bool doppelt = false;
        for (const Quelle& q : liste)
            doppelt = doppelt || q.pfad == pfad;
        if (!doppelt)
            liste.push_back({pfad, QDir::toNativeSeparators(pfad)});
    }
    return liste;
}

std::vector<Quelle> QuellenSuchen(const QString& iniDatei)
{
    std::vector<Quelle> liste;
    for (const helmui::Volume& v : helmui::VolumeFolderView::MountedVolumes())
        if (IstWechselmedium(v.rootPath))
            liste.push_back({v.rootPath, v.name});
    return QuellenAusTabelle(iniDatei, std::move(liste));
}

// Opening the folder is the whole test, so an empty folder counts as ready. The handle is closed
// at once and does not keep the medium busy.
bool LaufwerkBereit(const QString& pfad)
{
    DIR* d = ::opendir(QFile::encodeName(pfad).constData());
    if (!d)
        return false;
    ::closedir(d);
    return true;
}

CDSelectLogik::CDSelectLogik(Hooks hooks) : hooks_(std::move(hooks))
{
    // Ok calls this hook without testing it, so it must be set here; the other hooks are tested
    // before each call and may stay empty.
    if (!hooks_.bereit)
        hooks_.bereit = LaufwerkBereit;
}

void CDSelectLogik::verbergen()
{
    verborgen_ = true;
    if (hooks_.verbergen)
        hooks_.verbergen();
}

void CDSelectLogik::Laden(bool cdOnly, bool debugModus)
{
    blnCDOnly = cdOnly;
    debug_ = debugModus;
    sLw.clear();
    sFullfilename.clear();
    blnErsteAktivierung = true;
    verborgen_ = false;
    liste_.clear();
    auswahl_ = -1;
    // The drives matter only in CD mode; the file mode and the debug mode choose a file.
    if (debug_ || !blnCDOnly) {
        // Set without any search, because Aktivieren would otherwise hide the dialog before a file
        // can be chosen.
        blnLaufwerkGefunden = true;
        return;
    }
    if (hooks_.quellen)
        liste_ = hooks_.quellen();
    listeAktiv_ = !liste_.empty();
    auswahl_ = liste_.empty() ? -1 : 0;
    blnLaufwerkGefunden = !liste_.empty();
    if (!blnLaufwerkGefunden && hooks_.warnung)
        hooks_.warnung(1066);
}

void CDSelectLogik::Aktivieren()
{
    if (!blnErsteAktivierung)
        return;
    // Cleared before the file dialog opens: closing that dialog activates the window again, and
    // the file choice would start a second time.
    blnErsteAktivierung = false;
    if (!blnLaufwerkGefunden) {
        verbergen();
        return;
    }
    if (!debug_ && blnCDOnly)
        return;
    const QString ordner = QDir::currentPath();
    const std::optional<QString> datei = hooks_.dateiWaehlen ? hooks_.dateiWaehlen() : std::nullopt;
    // Puts the working folder back in case the file dialog changed it, also after a cancel.
    QDir::setCurrent(ordner);
    if (!datei || datei->isEmpty()) {
        verbergen();
        return;
    }
    sFullfilename = *datei;
    QString pfad, name, ext;
    modHVX::SplitPath(sFullfilename, pfad, name, ext);
    liste_ = {{pfad, QDir::toNativeSeparators(pfad)}};
    auswahl_ = 0;
    listeAktiv_ = false;
    breit_ = true;
    // The file's folder passes the same readiness test as a drive. If it fails, warning 1067 is
    // given and the dialog is not hidden.
    Ok();
}

void CDSelectLogik::Ok()
{
    if (auswahl_ < 0 || auswahl_ >= int(liste_.size()))
        return;
    // Set before the test, so sLw also holds a folder that was not ready; the next Ok overwrites
    // it and Abbrechen clears it.
    sLw = liste_[size_t(auswahl_)].pfad;
    if (hooks_.bereit(sLw))
        verbergen();
    else if (hooks_.warnung)
        hooks_.warnung(1067);
}

void CDSelectLogik::Abbrechen()
{
    sLw.clear();
    verbergen();
}

}  // namespace ChartImport
