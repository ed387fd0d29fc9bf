// The arithmetic of the start screen: where the progress bar, the version label and the title
// picture go in a client area of the given size (pixels).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace helmshell::startlayout {

constexpr int kProgressLeft = 20;
constexpr int kProgressHeight = 20;
constexpr int kProgressBottomGap = 25;   // top edge of the bar above the client area's bottom
constexpr int kVersionTop = 10;
constexpr int kVersionRightGap = 20;

// The bar at load: left 20, height 20, top 25 above the bottom; no width yet.
QRect progressAtLoad(const QSize& client);
// The width for v per cent: the same margin on both sides, the whole width at 100. No value
// for a width below zero (the bar then keeps its state).
std::optional<int> progressWidth(int clientWidth, float percent);
// Top left of the version label of the given size.
QPoint versionOrigin(const QSize& client, const QSize& label);
// Top left of the centred picture (each difference halved, the remainder dropped).
QPoint pictureOrigin(const QSize& client, const QSize& picture);

// "<title> <major>.<minor>" and "Version <major>.<minor>.<revision>".
QString caption(const QString& applTitle, int major, int minor);
QString versionText(int major, int minor, int revision);

}  // namespace helmshell::startlayout
