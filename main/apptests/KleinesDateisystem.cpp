/*
 * Mounts a size-limited tmpfs on a temporary folder and lets a test use up its space and win it
 * back. Whether the constructor's mount succeeded steers the rest: without it, filling and freeing
 * return false and the destructor unmounts nothing. Filling and freeing share one filler file, so
 * other files stay untouched.
 */
#include "KleinesDateisystem.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace apptest {

namespace {

const char* const kFueller = "/.Fueller";

}  // namespace

KleinesDateisystem::KleinesDateisystem(qint64 bytes)
{
    if (!ordner_.isValid()) {
        fehler_ = QStringLiteral("no folder to mount on");
        return;
    }
    const QByteArray optionen = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(ordner_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                optionen.constData())
        != 0) {
        fehler_ = QStringLiteral("mount -t tmpfs -o %1: %2").arg(QString::fromLatin1(optionen),
                                                                  QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    eingehaengt_ = true;
}

KleinesDateisystem::~KleinesDateisystem()
{
    // Runs before ordner_ is destroyed, so the folder is no longer a mount point when it is
    // removed.
    if (eingehaengt_)
        ::umount2(QFile::encodeName(ordner_.path()).constData(), MNT_DETACH);
}

bool KleinesDateisystem::Fuellen()
{
    if (!eingehaengt_)
        return false;
    // O_APPEND lets a repeated call extend the filler instead of overwriting it.
    const int fd = ::open(QFile::encodeName(Pfad() + QLatin1String(kFueller)).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Large blocks first, then single bytes for what is left of the last page.
    const std::vector<char> block(1 << 16, 'F');
    // Sizes run 65536, 4096, 256, 16, 1; then 1 / 16 = 0 ends the loop.
    for (size_t n = block.size(); n > 0; n /= 16) {
        for (;;) {
            const ssize_t w = ::write(fd, block.data(), n);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                break;
        }
    }
    ::close(fd);
    // A failed query gives -1, which also counts as not full.
    return Frei() == 0;
}

bool KleinesDateisystem::Freigeben()
{
    return eingehaengt_ && QFile::remove(Pfad() + QLatin1String(kFueller));
}

qint64 KleinesDateisystem::Frei() const
{
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(Pfad()).constData(), &s) != 0)
        return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}

}  // namespace apptest
