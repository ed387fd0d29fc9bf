// What the running program reports of its windows' texts and their room (the file that the
// variable HELM_TEXTRAUM names; the program writes it anew twice a second): read back, and
// waited for until a window's texts hold still.
#pragma once

#include "LaufendesProgramm.h"

#include <QFile>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace apptest {

struct BerichtText {
    qulonglong fenster = 0;
    QString titel, art, ort, text;
    QRect flaeche, raum;
    QString stoesst;   // the findings: what covers the letters or what they run into, glyphs
                       // cut, a label not level with its field
    bool passt = false;
    // The line as the program wrote it, for messages.
    QString zeile;
};

struct Textbericht {
    qint64 stand = -1;
    std::vector<Fenster> fenster;   // the windows shown, with their Qt titles
    std::vector<BerichtText> texte;

    std::vector<BerichtText> Von(qulonglong id) const
    {
        std::vector<BerichtText> v;
        for (const BerichtText& t : texte)
            if (t.fenster == id)
                v.push_back(t);
        return v;
    }
    bool Hat(qulonglong id) const
    {
        for (const Fenster& f : fenster)
            if (f.id == id)
                return true;
        return false;
    }
};

inline QRect BerichtRechteck(const QString& s)
{
    const QStringList z = s.split(QLatin1Char(','));
    return z.size() == 4 ? QRect(z[0].toInt(), z[1].toInt(), z[2].toInt(), z[3].toInt()) : QRect();
}

inline QString BerichtUnmaskiert(const QString& s)
{
    QString aus;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('\\') || i + 1 == s.size()) {
            aus += s[i];
            continue;
        }
        const QChar c = s[++i];
        aus += c == QLatin1Char('n') ? QChar(QLatin1Char('\n'))
               : c == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
               : c == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                       : c;
    }
    return aus;
}

inline std::optional<Textbericht> LiesTextbericht(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Textbericht b;
    for (const QString& zeile : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList s = zeile.split(QLatin1Char('\t'));
        if (s[0] == QLatin1String("#stand")) {
            b.stand = s.value(1).toLongLong();
        } else if (s[0] == QLatin1String("#fenster") && s.size() >= 4) {
            Fenster w;
            w.id = s[1].toULongLong();
            w.name = BerichtUnmaskiert(s[2]);
            w.rect = BerichtRechteck(s[3]);
            b.fenster.push_back(w);
        } else if (s.size() == 9) {
            BerichtText t;
            t.fenster = s[0].toULongLong();
            t.titel = BerichtUnmaskiert(s[1]);
            t.art = s[2];
            t.ort = BerichtUnmaskiert(s[3]);
            t.text = BerichtUnmaskiert(s[4]);
            t.flaeche = BerichtRechteck(s[5]);
            t.raum = BerichtRechteck(s[6]);
            t.stoesst = BerichtUnmaskiert(s[7]);
            t.passt = s[8] == QLatin1String("1");
            t.zeile = zeile;
            b.texte.push_back(t);
        }
    }
    if (b.stand < 0)
        return std::nullopt;
    return b;
}

// The texts of a window once three reports in a row have shown them alike in their places and
// findings (the window has filled itself; shown values such as a clock may go on changing);
// nothing when the window did not show in the report within the time.
inline std::optional<std::vector<BerichtText>> TexteWennRuhig(const QString& datei, qulonglong fenster, int ms)
{
    std::vector<QString> letzte;
    qint64 stand = -1;
    int gleich = 0;
    std::optional<std::vector<BerichtText>> ergebnis;
    WarteBis(
        [&] {
            const std::optional<Textbericht> b = LiesTextbericht(datei);
            if (!b || b->stand == stand || !b->Hat(fenster))
                return false;
            stand = b->stand;
            std::vector<QString> jetzt;
            std::vector<BerichtText> texte = b->Von(fenster);
            for (const BerichtText& t : texte)
                jetzt.push_back(t.ort + QLatin1Char('\t') + t.zeile.section(QLatin1Char('\t'), 6, 8));
            gleich = jetzt == letzte ? gleich + 1 : 0;
            letzte = jetzt;
            if (gleich >= 2)
                ergebnis = texte;
            return gleich >= 2;
        },
        ms, 200);
    return ergebnis;
}

// The middle of a text that the window shows (a button's caption, an entry), found by its text
// (without access-key marks; with `anfang` by its beginning) and, when given, by a part of its
// place's name, on the screen; waits up to ms for the report to show it. Null when it did not.
inline QPoint TextPunkt(const LaufendesProgramm& p, const QString& datei, qulonglong fenster, const QString& text,
                        bool anfang = false, const QString& ort = {}, int ms = 20000)
{
    QPoint punkt;
    WarteBis(
        [&] {
            std::optional<Fenster> f;
            for (const Fenster& w : p.Fensterliste())
                if (w.id == fenster)
                    f = w;
            const std::optional<Textbericht> b = LiesTextbericht(datei);
            if (!f || !b)
                return false;
            for (const BerichtText& t : b->Von(fenster)) {
                const QString ohne = QString(t.text).remove(QLatin1Char('&'));
                if ((anfang ? ohne.startsWith(text) : ohne == text) && t.ort.contains(ort)) {
                    punkt = f->rect.topLeft() + t.raum.center();
                    return true;
                }
            }
            return false;
        },
        ms, 250);
    return punkt;
}

// Clicks the middle of a text of the window as the report places it (see TextPunkt). False when
// the text did not show in the report within 20 s.
inline bool KlickAufText(const LaufendesProgramm& p, const QString& bericht, qulonglong fenster, const QString& text,
                         bool anfang = false, const QString& ort = {})
{
    const QPoint punkt = TextPunkt(p, bericht, fenster, text, anfang, ort);
    return !punkt.isNull() && p.Klick(punkt);
}

// Whether the window shows a text that contains `teil` (a message box's text), in the report.
inline bool ZeigtText(const QString& datei, qulonglong fenster, const QString& teil, int ms = 20000)
{
    return WarteBis(
        [&] {
            const std::optional<Textbericht> b = LiesTextbericht(datei);
            if (!b)
                return false;
            for (const BerichtText& t : b->Von(fenster))
                if (t.text.contains(teil))
                    return true;
            return false;
        },
        ms, 250);
}

}  // namespace apptest
