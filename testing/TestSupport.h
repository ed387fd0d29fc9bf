// Small helpers shared by the test programs.
#pragma once

#include "Lesbar.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace helmtest {

// Folder of the project's own sample files (tiles, route files, NMEA logs).
QString testDataDir();
// Folder of the installable data (texts, pictures, database schemas).
QString dataDir();
// Folder of the real receiver logs shared with the project; may be missing on a bare checkout.
QString sharedDataDir();

// A run of continuous integration (CI=true): the machine has everything the suite needs, so a
// test that finds something missing fails there instead of skipping.
bool UnterCi();

// A fresh temporary folder per test, removed afterwards.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }
    QString path(const QString& name = {}) const
    {
        return name.isEmpty() ? tmp_.path() : tmp_.filePath(name);
    }
    QTemporaryDir tmp_;
};

// Writes the bytes to a file; returns false on failure.
bool writeTextFile(const QString& path, const QByteArray& bytes);
QByteArray readFileBytes(const QString& path);

// The folder that HELM_SHOTS names for the tests' pictures, made when missing; empty when the
// variable is not set: then tests write no pictures at all.
QString shotsDir();
// Saves the picture as NAME (a file name with its ending) into shotsDir(). Without that folder
// nothing is written and the answer is true; false when the file could not be written.
bool saveShot(const QImage& image, const QString& name);

// The pixels of a colour (each channel within 40) in a part of a picture.
int pixelsOf(const QImage& image, const QRect& part, const QColor& colour);

}  // namespace helmtest

// For a test's first lines, where it lacks what it needs (a display, a tool, a program of the
// build): skips the test with the reason, but fails it under CI (helmtest::UnterCi()).
#define HELM_UEBERSPRINGEN_AUSSER_UNTER_CI(...)                                                  \
    do {                                                                                        \
        if (helmtest::UnterCi())                                                                \
            FAIL() << "under CI=true nothing is left out: " << __VA_ARGS__;                     \
        GTEST_SKIP() << __VA_ARGS__;                                                            \
    } while (0)
