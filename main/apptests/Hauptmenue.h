// The main window of the running program as the tests drive it: the places of the menu cells,
// a press that changes the menu, and the boat at its fix on the chart.
#pragma once

#include "LaufendesProgramm.h"
#include "SchiffsMarke.h"

#include "main/shell/MainLayout.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <algorithm>
#include <optional>

namespace apptest {

// The layout of the main window on the harness's display.
inline const helmshell::MainLayout& Hauptlayout()
{
    static const helmshell::MainLayout layout = helmshell::ComputeMainLayout(QSize(1920, 1200));
    return layout;
}

// The place of a menu cell on the screen: the button's place in the menu column, its cell grid
// in rows of columns.
inline QPoint ZellenMitte(const helmshell::MainLayout& layout, const QString& knopf, int zelle)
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

// The menu column's picture, to see that a mode change has been drawn.
inline QImage MenueBild(const QImage& bild, const helmshell::MainLayout& layout)
{
    return bild.copy(layout.rect(QStringLiteral("pbMenu")));
}

// Presses a cell that changes the menu and waits until the menu column shows another picture
// that then holds; false when none came within a minute.
inline bool MenueWechsel(const LaufendesProgramm& p, const helmshell::MainLayout& layout, const QString& knopf,
                         int zelle)
{
    const QImage vorher = MenueBild(p.Bild(), layout);
    if (!p.Klick(ZellenMitte(layout, knopf, zelle)))
        return false;
    QImage letztes;
    int gleich = 0;
    return WarteBis(
        [&] {
            const QImage jetzt = MenueBild(p.Bild(), layout);
            gleich = jetzt != vorher && jetzt == letztes ? gleich + 1 : 0;
            letztes = jetzt;
            return gleich >= 3;
        },
        60000, 300);
}

inline bool MenueWechsel(const LaufendesProgramm& p, const QString& knopf, int zelle)
{
    return MenueWechsel(p, Hauptlayout(), knopf, zelle);
}

// The boat's place on the screen and whether its mark is drawn there, from the picture and the
// view the chart drew last.
struct BootAufDemSchirm {
    QImage bild;
    std::optional<Ansicht> ansicht;
    std::optional<QPointF> punkt;   // none: the view does not show the fix
    Marke marke;
    bool markiert = false;
};

inline BootAufDemSchirm BootBei(const LaufendesProgramm& p, double lg, double bg)
{
    BootAufDemSchirm b;
    b.bild = p.Bild();
    b.ansicht = LetzteAnsicht(p.Ansichtsdatei());
    if (!b.ansicht)
        return b;
    if (const std::optional<QPointF> f = Fensterpunkt(*b.ansicht, lg, bg))
        b.punkt = QPointF(Hauptlayout().rect(QStringLiteral("pbKarte")).topLeft()) + *f;
    const QRect karte = Hauptlayout().rect(QStringLiteral("pbKarte"));
    b.markiert = b.punkt && karte.contains(b.punkt->toPoint())
                 && MarkiertBei(b.bild, *b.punkt, *b.ansicht, &b.marke);
    return b;
}

// Waits until the boat at its fix is marked on the screen; the last look in `b`.
inline bool WarteAufBoot(const LaufendesProgramm& p, double lg, double bg, int ms, BootAufDemSchirm* b = nullptr)
{
    BootAufDemSchirm letzter;
    const bool da = WarteBis(
        [&] {
            letzter = BootBei(p, lg, bg);
            return letzter.markiert;
        },
        ms, 500);
    if (b)
        *b = letzter;
    return da;
}

inline std::string Beschreibung(const BootAufDemSchirm& b)
{
    if (!b.ansicht)
        return "no view drawn";
    std::string s = "view centre " + std::to_string(b.ansicht->mitteLg) + "," + std::to_string(b.ansicht->mitteBg);
    if (!b.punkt)
        return s + ", the fix not on the screen";
    return s + ", boat at " + std::to_string(b.punkt->x()) + "," + std::to_string(b.punkt->y()) + ": ship "
           + std::to_string(b.marke.schiff) + ", crosshair " + std::to_string(b.marke.kreuz);
}

}  // namespace apptest
