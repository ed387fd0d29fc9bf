#include "support/DateiErsatz.h"

#include "support/Database.h"
#include "support/FehlerGrund.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

DateiErsatz::Einspeisung& einspeisung()
{
    static DateiErsatz::Einspeisung e;
    return e;
}

}  // namespace

DateiErsatz::Einspeisung DateiErsatz::SetFehlerEinspeisung(Einspeisung e)
{
    Einspeisung alt = std::move(einspeisung());
    einspeisung() = std::move(e);
    return alt;
}

int DateiErsatz::eingespeist(Schritt schritt) const
{
    return einspeisung() ? einspeisung()(schritt, ziel_) : 0;
}

DateiErsatz::DateiErsatz(const QString& ziel) : ziel_(ziel) {}

DateiErsatz::~DateiErsatz()
{
    if (!fertig_)
        Verwerfen();
}

QString DateiErsatz::Grund(int fehlerNr)
{
    return fehlergrund::System(fehlerNr).text;
}

bool DateiErsatz::scheitern(int fehlerNr)
{
    if (fehlerNr_ == 0) {
        fehlerNr_ = fehlerNr == 0 ? EIO : fehlerNr;
        fehler_ = Grund(fehlerNr_);
    }
    Verwerfen();
    return false;
}

bool DateiErsatz::Oeffnen()
{
    if (fd_ >= 0 || fertig_ || fehlerNr_ != 0)
        return fd_ >= 0;
    if (ziel_.isEmpty())
        return scheitern(ENOENT);
    // A symbolic link is followed: the file it names is replaced, the link stays.
    QFileInfo info(ziel_);
    int tiefe = 128;
    while (info.isSymLink() && --tiefe > 0)
        info.setFile(info.symLinkTarget());
    if (tiefe == 0)
        return scheitern(ELOOP);   // links in a circle: no file to replace
    ziel_ = info.filePath();
    const QByteArray ziel = QFile::encodeName(ziel_);
    if (const int e = eingespeist(Schritt::Oeffnen))
        return scheitern(e);

    struct stat alt {};
    const bool vorhanden = ::stat(ziel.constData(), &alt) == 0;
    if (vorhanden && S_ISDIR(alt.st_mode))
        return scheitern(EISDIR);
    // A file that this user may not write is not replaced by another one.
    if (vorhanden && ::access(ziel.constData(), W_OK) != 0)
        return scheitern(errno);

    // Until it has the old file's permissions, nobody else may read the new file. The new file
    // has no name until it is complete (so a program killed meanwhile leaves nothing behind),
    // where the file system and /proc allow that; else a name beside the target.
    const mode_t anfang = vorhanden ? 0600 : 0666;
    const QByteArray ordner = QFile::encodeName(QFileInfo(ziel_).absolutePath());
    if (::access("/proc/self/fd", X_OK) == 0) {
        fd_ = ::open(ordner.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, anfang);
        if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return scheitern(errno);
    }
    for (int versuch = 0; versuch < 100 && fd_ < 0; ++versuch) {
        neu_ = zweiterName();
        fd_ = ::open(neu_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, anfang);
        if (fd_ < 0 && errno != EEXIST) {
            const int e = errno;
            neu_.clear();
            return scheitern(e);
        }
    }
    if (fd_ < 0) {
        neu_.clear();
        return scheitern(EEXIST);
    }
    // A replaced file keeps its permissions (a new one has the usual ones: 0666 less the umask,
    // as the system made it). They are no reason to give up: a file system without them still
    // takes the data.
    if (vorhanden)
        (void)::fchmod(fd_, alt.st_mode & 07777);
    return true;
}

QByteArray DateiErsatz::zweiterName() const
{
    return QFile::encodeName(ziel_) + '.'
        + QByteArray::number(QRandomGenerator::global()->generate() & 0xffffff, 36);
}

bool DateiErsatz::Schreiben(const char* daten, qint64 laenge)
{
    if (fd_ < 0)
        return scheitern(fehlerNr_ != 0 ? fehlerNr_ : EBADF);
    if (const int e = laenge > 0 ? eingespeist(Schritt::Schreiben) : 0)
        return scheitern(e);
    while (laenge > 0) {
        const ssize_t n = ::write(fd_, daten, size_t(laenge));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return scheitern(errno);
        }
        if (n == 0)
            return scheitern(ENOSPC);
        daten += n;
        laenge -= n;
    }
    return true;
}

bool DateiErsatz::Abschliessen()
{
    if (fd_ < 0)
        return scheitern(fehlerNr_ != 0 ? fehlerNr_ : EBADF);
    const QByteArray ziel = QFile::encodeName(ziel_);
    // Space the file system only reserved shows up at latest here (a full disk on a file
    // system with delayed allocation, an error of a network disk).
    if (const int e = eingespeist(Schritt::Sync))
        return scheitern(e);
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
        return scheitern(errno);
    if (neu_.isEmpty()) {
        // The complete file gets its name: the target's own when there is none yet, else a
        // second one beside it, from which the rename below replaces the target.
        if (const int e = eingespeist(Schritt::Umbenennen))
            return scheitern(e);
        const QByteArray quelle = "/proc/self/fd/" + QByteArray::number(fd_);
        if (::linkat(AT_FDCWD, quelle.constData(), AT_FDCWD, ziel.constData(), AT_SYMLINK_FOLLOW) == 0) {
            unterZiel_ = true;
        } else if (errno != EEXIST) {
            return scheitern(errno);
        } else {
            for (int versuch = 0; versuch < 100 && neu_.isEmpty(); ++versuch) {
                neu_ = zweiterName();
                if (::linkat(AT_FDCWD, quelle.constData(), AT_FDCWD, neu_.constData(), AT_SYMLINK_FOLLOW) != 0) {
                    const int e = errno;
                    neu_.clear();
                    if (e != EEXIST)
                        return scheitern(e);
                }
            }
            if (neu_.isEmpty())
                return scheitern(EEXIST);
        }
    }
    if (const int e = eingespeist(Schritt::Schliessen))
        return scheitern(e);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        return scheitern(errno);
    if (unterZiel_) {
        // A new target: its name lasts only once the folder is on the disk; until then the
        // failure takes the new file away again.
        if (const int e = ordnerSyncen())
            return scheitern(e);
        unterZiel_ = false;
        neu_.clear();
        fertig_ = true;
        return true;
    }
    if (const int e = eingespeist(Schritt::Umbenennen))
        return scheitern(e);
    if (std::rename(neu_.constData(), ziel.constData()) != 0)
        return scheitern(errno);
    neu_.clear();
    fertig_ = true;
    // The rename lasts only once the folder is on the disk; without that a power cut may bring
    // the old file back. The new content stands now, so a failure here is only said.
    if (const int e = ordnerSyncen()) {
        fehlerNr_ = e;
        fehler_ = Grund(e);
        return false;
    }
    return true;
}

int DateiErsatz::ordnerSyncen() const
{
    if (const int e = eingespeist(Schritt::OrdnerSync))
        return e;
    const QByteArray ordner = QFile::encodeName(QFileInfo(ziel_).absolutePath());
    const int fd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;   // a folder that may not be read cannot be synced; the file is written
    int e = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF)
        e = errno;
    ::close(fd);
    return e;
}

void DateiErsatz::Verwerfen()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!neu_.isEmpty()) {
        ::unlink(neu_.constData());
        neu_.clear();
    }
    // A new file that already had the target's name (a failure after that) goes as well.
    if (unterZiel_) {
        ::unlink(QFile::encodeName(ziel_).constData());
        unterZiel_ = false;
    }
}

bool DateiErsatz::Ersetzen(const QString& ziel, const QByteArray& inhalt, QString* fehler)
{
    DateiErsatz datei(ziel);
    const bool ok = datei.Oeffnen() && datei.Schreiben(inhalt) && datei.Abschliessen();
    if (!ok && fehler)
        *fehler = datei.Fehler();
    return ok;
}

bool DateiErsatz::Kopieren(const QString& quelle, const QString& ziel, QString* fehler)
{
    QFile in(quelle);
    if (!QFileInfo(quelle).isFile()) {
        if (fehler)
            *fehler = Grund(ENOENT);
        return false;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = fehlergrund::Datei(in).text;
        return false;
    }
    DateiErsatz aus(ziel);
    if (!aus.Oeffnen()) {
        if (fehler)
            *fehler = aus.Fehler();
        return false;
    }
    QByteArray puffer;
    for (;;) {
        puffer = in.read(1 << 20);
        if (puffer.isEmpty())
            break;
        if (!aus.Schreiben(puffer)) {
            if (fehler)
                *fehler = aus.Fehler();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        if (fehler)
            *fehler = fehlergrund::Datei(in).text;
        return false;   // the destructor discards the new file
    }
    if (!aus.Abschliessen()) {
        if (fehler)
            *fehler = aus.Fehler();
        return false;
    }
    return true;
}
