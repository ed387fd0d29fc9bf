// The inland information window of the running program as the tests drive it: its menu
// buttons by the window's own layout, and the rows of its object list by their colour.
#pragma once

#include "LaufendesProgramm.h"

#include "inland/browser/KanalinfoLayout.h"

#include <QColor>
#include <QImage>
#include <QPoint>

#include <optional>

namespace apptest {

// A button of the window's menu column (the window fills the screen).
inline QPoint KisKnopf(const Fenster& kis, const char* name)
{
    zrm3kanal::KanalinfoMasse m;
    m.W = kis.rect.width();
    m.H = kis.rect.height();
    const zrm3kanal::KanalinfoGeometrie g = zrm3kanal::KanalinfoAnordnen(m);
    const QPoint menue = g[QStringLiteral("pbMenu")].topLeft() + QPoint(2, 2);
    return kis.rect.topLeft() + menue + g[QString::fromLatin1(name)].center();
}

// The last of the object list's yellow rows (the one furthest along the waterway from where
// the window started).
inline std::optional<QPoint> LetzteGelbeZeile(const QImage& bild, const Fenster& kis)
{
    const auto gelb = [&](int y) {
        int n = 0;
        for (int x = kis.rect.left() + 60; x < kis.rect.left() + 250; ++x) {
            const QColor c = bild.pixelColor(x, y);
            n += c.red() > 230 && c.green() > 230 && c.blue() < 60 ? 1 : 0;
        }
        return n >= 20;
    };
    int unten = -1;
    for (int y = kis.rect.bottom() - 80; y > kis.rect.top() + 120 && unten < 0; --y)
        if (gelb(y))
            unten = y;
    if (unten < 0)
        return std::nullopt;
    int oben = unten;
    while (oben > kis.rect.top() + 120 && gelb(oben - 1))
        --oben;
    return QPoint(kis.rect.left() + 150, (oben + unten) / 2);
}

}  // namespace apptest
