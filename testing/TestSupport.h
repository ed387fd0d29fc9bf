// Small helpers shared by the test programs.
#pragma once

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

// The pixels of a colour (each channel within 40) in a part of a picture.
int pixelsOf(const QImage& image, const QRect& part, const QColor& colour);

}  // namespace helmtest

// Readable failures for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
