/*
 * Computes positions, sizes and captions for the start screen from the given numbers alone,
 * without touching a window.
 */
#include "main/shell/StartScreenLayout.h"

#include <cmath>

namespace helmshell::startlayout {

QRect progressAtLoad(const QSize& client)
{
    return QRect(kProgressLeft, client.height() - kProgressBottomGap, 0, kProgressHeight);
}

std::optional<int> progressWidth(int clientWidth, float percent)
{
    // Client width 840 at 50 per cent: (840 - 40) / 100 * 50 = 400. A client narrower than 40
    // gives a negative width for a positive percentage, hence no value.
    const double width =
        (static_cast<double>(clientWidth) - 2.0 * kProgressLeft) / 100.0 * percent;
    if (!std::isfinite(width) || width < 0.0)
        return std::nullopt;
    return static_cast<int>(std::lround(width));
}

QPoint versionOrigin(const QSize& client, const QSize& label)
{
    return QPoint(client.width() - kVersionRightGap - label.width(), kVersionTop);
}

QPoint pictureOrigin(const QSize& client, const QSize& picture)
{
    // A picture 100 wider than the client starts at -50, so both sides are cut equally.
    return QPoint((client.width() - picture.width()) / 2, (client.height() - picture.height()) / 2);
}

QString caption(const QString& applTitle, int major, int minor)
{
    return applTitle + QLatin1Char(' ') + QString::number(major) + QLatin1Char('.')
           + QString::number(minor);
}

QString versionText(int major, int minor, int revision)
{
    return QStringLiteral("Version ") + QString::number(major) + QLatin1Char('.')
           + QString::number(minor) + QLatin1Char('.') + QString::number(revision);
}

}  // namespace helmshell::startlayout
