/*
 * Keeps the application title in a static created on first use, and works out the log folder,
 * creating it with any missing parents on each call.
 */
#include "support/AppTitle.h"

#include <QDir>
#include <QStandardPaths>

namespace modHVX {

namespace {
QString& titleStore()
{
    static QString title = QStringLiteral("ZRM-Navigation");
    return title;
}
}  // namespace

QString ApplTitle() { return titleStore(); }
void SetApplTitle(const QString& title) { titleStore() = title; }

QString LogFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Qt returns an empty string when it finds no location.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share/Helmstation");
    const QString dir = base + QStringLiteral("/log");
    QDir().mkpath(dir);
    return dir;
}

}  // namespace modHVX
