// The way through the menu column of the running program: where a cell of a menu button lies on
// the screen of a given size, and a press on a cell that changes the mode, waited for until the
// column shows its new picture.
#pragma once

#include "LaufendesProgramm.h"

#include "main/shell/MainLayout.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <algorithm>

namespace apptest {

// The middle of a cell on the screen: the button's place in the menu column, its cell grid in
// rows of columns (cells counted row by row from the top left).
inline QPoint MenuZelle(const helmshell::MainLayout& layout, const QString& knopf, int zelle)
{
    const helmshell::LayoutPlace* menue = layout.find(QStringLiteral("pbMenu"));
    const helmshell::LayoutPlace* p = layout.find(knopf);
    if (!menue || !p)
        return {};
    const int rand = helmshell::MainLayoutBorders{}.menuColumn;
    const QRect r = p->rect.translated(menue->rect.topLeft() + QPoint(rand, rand));
    const int spalten = std::max(1, p->columns), zeilen = std::max(1, p->rows);
    const double w = double(r.width()) / spalten, h = double(r.height()) / zeilen;
    return QPoint(r.x() + int(w * (zelle % spalten) + w / 2), r.y() + int(h * (zelle / spalten) + h / 2));
}

// Presses a cell that changes the menu and waits until the column shows another picture that
// then holds; false when none came within a minute.
inline bool MenuWechsel(const LaufendesProgramm& p, const helmshell::MainLayout& layout, const QString& knopf,
                        int zelle)
{
    const QRect spalte = layout.rect(QStringLiteral("pbMenu"));
    const QImage vorher = p.Bild().copy(spalte);
    if (!p.Klick(MenuZelle(layout, knopf, zelle)))
        return false;
    QImage letztes;
    int gleich = 0;
    return WarteBis(
        [&] {
            const QImage jetzt = p.Bild().copy(spalte);
            gleich = jetzt != vorher && jetzt == letztes ? gleich + 1 : 0;
            letztes = jetzt;
            return gleich >= 3;
        },
        60000, 300);
}

}  // namespace apptest
