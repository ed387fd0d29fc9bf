// What the benchmarks against the sqlite3 shell share: running a script through the shell and
// the median of repeated figures.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace benchshell {

// Seconds the sqlite3 shell takes for the script on the file (its start included), or -1.
inline double Shell(const QString& datei, const QString& skript)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), datei});
    if (!p.waitForStarted())
        return -1;
    p.write(skript.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    p.readAllStandardOutput();
    return t.nsecsElapsed() / 1e9;
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace benchshell
