/*
 * Gives the tests their data folders, file reading and writing, optional screenshots and a
 * tolerant pixel count. The folders are fixed at build time by macros, while CI and HELM_SHOTS are
 * read from the environment on each call.
 */
#include "TestSupport.h"

#include <cstdlib>

#include <QDir>
#include <QFile>

namespace helmtest {

QString testDataDir() { return QStringLiteral(HELM_TESTDATA_DIR); }
QString dataDir() { return QStringLiteral(HELM_DATA_DIR); }
QString sharedDataDir() { return QStringLiteral(HELM_SHARED_DATA_DIR); }

bool UnterCi() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

QString shotsDir()
{
    const QString dir = qEnvironmentVariable("HELM_SHOTS");
    if (dir.isEmpty())
        return {};
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

bool saveShot(const QImage& image, const QString& name)
{
    const QString dir = shotsDir();
    return dir.isEmpty() || image.save(dir + QLatin1Char('/') + name);
}

bool writeTextFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// An unreadable file and an empty one both give an empty array.
QByteArray readFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

int pixelsOf(const QImage& image, const QRect& part, const QColor& colour)
{
    int n = 0;
    // Clipped to the image, so a part reaching outside is counted only where pixels exist; without
    // overlap the loops do not run.
    const QRect r = part & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison is strict: a channel differing by 39 still matches, one by 40 does
            // not.
            n += std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40
                 && std::abs(c.blue() - colour.blue()) < 40;
        }
    return n;
}

}  // namespace helmtest
