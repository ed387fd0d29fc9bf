// Key sequences for the entry boxes, written as short texts: every token of one character is
// typed, "<Right>", "<Left>", "<Up>", "<Down>", "<BS>", "<Del>", "<Enter>" are keys, and
// "@B4", "@L10", "@K0", "@V3", "@OK" put the focus there as a mouse click would.
#pragma once

#include "posentry/clsZeichenfelder.h"

#include <QString>
#include <QStringList>
#include <Qt>

#include <string>

namespace posentrytest {

inline modPosEntry::Fokus FokusAus(const QString& name)
{
    using modPosEntry::Feld;
    if (name == QLatin1String("OK"))
        return {Feld::Ok, 0};
    if (name == QLatin1String("CANCEL"))
        return {Feld::Abbrechen, 0};
    if (name == QLatin1String("CB"))
        return {Feld::PosAusKarte, 0};
    const QChar z = name.isEmpty() ? QChar() : name[0];
    const int i = name.mid(1).toInt();
    if (z == QLatin1Char('B'))
        return {Feld::Breite, i};
    if (z == QLatin1Char('L'))
        return {Feld::Laenge, i};
    if (z == QLatin1Char('K'))
        return {Feld::KueG, i};
    if (z == QLatin1Char('V'))
        return {Feld::VueG, i};
    return {Feld::Keins, 0};
}

inline int TasteAus(const QString& name)
{
    if (name == QLatin1String("<Right>")) return Qt::Key_Right;
    if (name == QLatin1String("<Left>")) return Qt::Key_Left;
    if (name == QLatin1String("<Up>")) return Qt::Key_Up;
    if (name == QLatin1String("<Down>")) return Qt::Key_Down;
    if (name == QLatin1String("<BS>")) return Qt::Key_Backspace;
    if (name == QLatin1String("<Del>")) return Qt::Key_Delete;
    if (name == QLatin1String("<Enter>")) return Qt::Key_Return;
    return 0;
}

// A row as text with "_" for an empty box: "N53_0.____".
inline QString Anzeige(const modPosEntry::clsZeichenfelder& f, modPosEntry::Feld zeile)
{
    QString s;
    for (int i = 0; i < f.anzahl(zeile); ++i) {
        const QString t = f.text(zeile, i);
        s += t.isEmpty() ? QStringLiteral("_") : t;
    }
    return s;
}

// Runs the sequence on the model; returns the effect of the last key.
inline modPosEntry::Wirkung Spiele(modPosEntry::clsZeichenfelder& f, const char* folge)
{
    modPosEntry::Wirkung w = modPosEntry::Wirkung::Unbehandelt;
    const QStringList tokens = QString::fromUtf8(folge).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& t : tokens) {
        if (t.startsWith(QLatin1Char('@')))
            f.fokusErhalten(FokusAus(t.mid(1)));
        else if (t.startsWith(QLatin1Char('<')))
            w = f.taste(TasteAus(t));
        else
            w = f.tippen(t);
    }
    return w;
}

}  // namespace posentrytest
