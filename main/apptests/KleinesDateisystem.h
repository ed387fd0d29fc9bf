// A small file system of the test's own, to run the program on a disk that fills up: a tmpfs of
// the given size mounted on a fresh folder, and unmounted again when the object goes (also when
// the test fails on the way). Mounting needs root; where it is refused, Bereit() is false and
// Fehler() says why.
//
//   apptest::KleinesDateisystem platte(16 * 1024 * 1024);
//   if (!platte.Bereit()) ...                     // skip (or fail, see PruefeBereit)
//   ... put the documents folder on platte.Pfad() ...
//   platte.Fuellen();                             // the disk is full now
//   platte.Freigeben();                           // and has its space again
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace apptest {

class KleinesDateisystem {
public:
    explicit KleinesDateisystem(qint64 bytes);
    // Unmounts (detached, so a file still open in it does not keep it), then removes the folder.
    ~KleinesDateisystem();
    KleinesDateisystem(const KleinesDateisystem&) = delete;
    KleinesDateisystem& operator=(const KleinesDateisystem&) = delete;

    bool Bereit() const { return eingehaengt_; }
    QString Fehler() const { return fehler_; }
    // The mounted folder.
    QString Pfad() const { return ordner_.path(); }

    // Fills every free byte with a filler file; true when the file system is full.
    bool Fuellen();
    // Removes the filler file: the space is free again.
    bool Freigeben();
    // The free bytes.
    qint64 Frei() const;

private:
    QTemporaryDir ordner_;
    bool eingehaengt_ = false;
    QString fehler_;
};

// For a test's first lines: skips the test, saying why, where the file system cannot be mounted,
// but fails it under CI (CI=true), where the suite runs as root and mounting works: there a
// refused mount is a fault, not a reason to leave the test out.
#define HELM_KLEINES_DATEISYSTEM_ODER_UEBERSPRINGEN(platte)                                             \
    do {                                                                                           \
        if (!(platte).Bereit()) {                                                                  \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                               \
                FAIL() << "a small file system could not be mounted: " << (platte).Fehler().toStdString(); \
            GTEST_SKIP() << "a small file system could not be mounted: " << (platte).Fehler().toStdString(); \
        }                                                                                          \
    } while (0)

}  // namespace apptest
