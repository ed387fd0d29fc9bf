// A small filesystem of a test's own: a tmpfs of a given size mounted on a folder (a fresh
// temporary one, or one the test names), filled to the last byte and freed again on request,
// unmounted when the object goes; and a file made read-only for root too. Mounting needs root
// (or the right to mount); where it is refused, Eingehaengt() is false and Grund() says why, so
// the test can skip clearly.
//
// Header only, so that every test program can use it without linking anything more.
#pragma once

#include "testing/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace helmtest {

class KleinesDateisystem {
public:
    // Mounts a tmpfs of `bytes` on `ordner` (made when missing; empty: a temporary folder).
    explicit KleinesDateisystem(qint64 bytes, const QString& ordner = {})
    {
        pfad_ = ordner.isEmpty() ? tmp_.path() : QDir(ordner).absolutePath();
        if (!QDir().mkpath(pfad_)) {
            grund_ = QStringLiteral("the folder %1 cannot be made").arg(pfad_);
            return;
        }
        const QByteArray optionen = "size=" + QByteArray::number(bytes) + ",mode=0777";
        if (::mount("tmpfs", QFile::encodeName(pfad_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    optionen.constData())
            != 0) {
            grund_ = QStringLiteral("mounting a tmpfs on %1 was refused: %2")
                         .arg(pfad_, QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        eingehaengt_ = true;
    }
    ~KleinesDateisystem() { Aushaengen(); }
    KleinesDateisystem(const KleinesDateisystem&) = delete;
    KleinesDateisystem& operator=(const KleinesDateisystem&) = delete;

    bool Eingehaengt() const { return eingehaengt_; }
    QString Grund() const { return grund_; }
    QString Pfad() const { return pfad_; }

    // Fills the filesystem with a file of its own until not one byte more fits. True when it is
    // full (the last write failed with ENOSPC).
    bool Fuellen()
    {
        if (!eingehaengt_)
            return false;
        const QByteArray name = QFile::encodeName(fuellPfad());
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return errno == ENOSPC;
        static const QByteArray block(64 * 1024, '\0');
        bool voll = false;
        // Ever smaller blocks, down to one byte, so that no page is left half used.
        for (qsizetype n = block.size(); n >= 1 && !voll; n /= 2) {
            for (;;) {
                const ssize_t w = ::write(fd, block.constData(), static_cast<size_t>(n));
                if (w == static_cast<ssize_t>(n))
                    continue;
                if (w < 0 && errno != ENOSPC)
                    n = 0;   // another failure: give up
                break;
            }
            if (n == 1)
                voll = true;
        }
        ::fsync(fd);
        ::close(fd);
        return voll;
    }

    // Mounts the filesystem again read-only (as a write-protected stick): every write fails with
    // EROFS, files opened before stay readable.
    bool NurLesen()
    {
        return eingehaengt_
               && ::mount("tmpfs", QFile::encodeName(pfad_).constData(), "tmpfs",
                          MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
                      == 0;
    }

    // Removes the filler: the space is there again.
    bool Freigeben() { return !QFile::exists(fuellPfad()) || QFile::remove(fuellPfad()); }

    // The free bytes (-1: unknown).
    qint64 Frei() const
    {
        struct statvfs s {};
        if (::statvfs(QFile::encodeName(pfad_).constData(), &s) != 0)
            return -1;
        return qint64(s.f_bavail) * qint64(s.f_frsize);
    }

    // Unmounts (lazily, so that an open file of a crashed program does not hold it).
    void Aushaengen()
    {
        if (!eingehaengt_)
            return;
        ::umount2(QFile::encodeName(pfad_).constData(), MNT_DETACH);
        eingehaengt_ = false;
    }

private:
    QString fuellPfad() const { return pfad_ + QStringLiteral("/.fuellung"); }

    QTemporaryDir tmp_;
    QString pfad_;
    QString grund_;
    bool eingehaengt_ = false;
};

// A file that nobody may write, root included: a read-only bind mount of the file on itself
// (as root ignores the permission bits, this is how a test that runs as root gets the failures
// of a write-protected file; a write then fails with EROFS, an open for writing too). Taken off
// when the object goes. Where mounting is refused, Eingehaengt() is false and Grund() says why.
class NurLesbareDatei {
public:
    explicit NurLesbareDatei(const QString& datei) : pfad_(QFileInfo(datei).absoluteFilePath())
    {
        const QByteArray p = QFile::encodeName(pfad_);
        if (::mount(p.constData(), p.constData(), nullptr, MS_BIND, nullptr) != 0) {
            grund_ = QStringLiteral("binding %1 was refused: %2").arg(pfad_, QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        eingehaengt_ = true;
        if (::mount(p.constData(), p.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            grund_ = QStringLiteral("making %1 read-only was refused: %2")
                         .arg(pfad_, QString::fromLocal8Bit(std::strerror(errno)));
            Aushaengen();
        }
    }
    ~NurLesbareDatei() { Aushaengen(); }
    NurLesbareDatei(const NurLesbareDatei&) = delete;
    NurLesbareDatei& operator=(const NurLesbareDatei&) = delete;

    bool Eingehaengt() const { return eingehaengt_; }
    QString Grund() const { return grund_; }

    void Aushaengen()
    {
        if (!eingehaengt_)
            return;
        ::umount2(QFile::encodeName(pfad_).constData(), MNT_DETACH);
        eingehaengt_ = false;
    }

private:
    QString pfad_;
    QString grund_;
    bool eingehaengt_ = false;
};

}  // namespace helmtest

// For a test's first lines: skips the test, saying why, where the filesystem cannot be mounted,
// but fails it under CI (CI=true), where the suite runs as root and mounting works: there a
// refused mount is a fault, not a reason to leave the test out.
#define HELM_KLEINES_DATEISYSTEM_ODER_UEBERSPRINGEN(platte)                                          \
    do {                                                                                            \
        if (!(platte).Eingehaengt())                                                                \
            HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("a small filesystem could not be mounted: "          \
                                               << (platte).Grund().toStdString());                  \
    } while (0)
