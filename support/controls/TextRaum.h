// Whether the texts of a window can be read whole: for every shown caption (labels, buttons and
// the cells of the menu buttons, check boxes and option buttons, the shown entry of a drop-down
// list, input fields, frame titles, the fixed cells of the grids, header sections and list
// entries) the place its letters take, measured the way the control draws them, against the room
// it has there: its own drawing room, cut by every parent it lies in, less what stands over it
// (a part of the window stacked above) and less the room of a control beside it that it runs into.
// The glyphs themselves (the ink of the letters, from the highest top to the lowest descender)
// stand inside that room, and a label beside an input field stands level with it.
//
// The program writes these findings to a file when the environment variable HELM_TEXTRAUM names
// one (StarteTextraumBericht): twice a second, for every window on the screen. Without the
// variable nothing of this runs.
#pragma once

#include <QFont>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QComboBox;
class QTimer;
class QWidget;

namespace helmui {

struct TextImRaum {
    QString art;    // "Label", "Knopf" (a button's or a menu cell's caption), "Wahl" (check box,
                    // option button), "Liste" (shown entry of a drop-down list), "Feld" (input
                    // field), "Rahmen" (frame title), "Titel" (fixed grid cell, header section),
                    // "Zelle" (a grid's other cells), "Eintrag" (entry of a list)
    QString ort;    // object names (or class names) from the window down to the control; a cell
                    // or entry adds its place, e.g. "gridNautik[0,1]"
    QString text;
    QRect flaeche;  // where the text's letters stand, in pixels of the window
    QRect raum;     // what can be seen of the room it is drawn into, in pixels of the window
    QString stoesst;   // what stands over the letters or what they run into (empty: nothing)
    QRect tinte;       // where the glyphs stand: the lines' ink from the highest glyph's top to
                       // the lowest glyph's bottom, across the letters' width (empty: no ink)
    QString feld;      // the input field beside a label, the one it names (empty: none)
    int versatz = 0;   // pixels the label stands below (+) or above (-) that field's level: the
                       // nearer of its vertical centre and its baseline to the field's

    // The letters lie inside the room (a line's lower and upper edge may reach a quarter of the
    // line height beyond it: those pixels hold no letters), their glyphs wholly inside it,
    // nothing covers them, and a label stands level with the field it names.
    bool Passt() const;
    // What was found beyond the letters' place (covered, run into, glyphs cut, not level), in
    // words; empty when nothing.
    QString Befund() const;
    int zeilenhoehe = 0;
};

// How far a label may stand off its field's level, in pixels.
inline constexpr int kEbenToleranz = 3;

// The texts of a window (the window and what it holds, not the windows it opens); only what is
// shown counts.
std::vector<TextImRaum> TexteImFenster(QWidget* fenster);

// One line of the report: tab-separated window id, window title, art, ort, text (line breaks as
// "\n"), letters "x,y,w,h", room "x,y,w,h", the findings (Befund), and 1 when the text fits.
QString TextraumZeile(const QWidget* fenster, const TextImRaum& t);

// The report of every shown window into a file, written anew (a whole file at a time) every
// `ms` milliseconds: a first line "#stand" and the number of the report, then one line per text.
class TextraumBericht : public QObject {
    Q_OBJECT
public:
    TextraumBericht(const QString& datei, int ms, QObject* parent = nullptr);
    void Schreiben();

private:
    QString datei_;
    QTimer* takt_;
    qint64 stand_ = 0;
};

// The width at which a drop-down list shows each of its entries whole (its frame, arrow and
// margins in its style, as the measure above takes them).
int ListenBreite(const QComboBox* liste);

// A text for a room of fixed size (a line of an instrument): the font at which it stands whole
// in the room. The given font when the text fits on one line; else a smaller size, in half
// points down to `eineZeile` points, on one line; else the largest size down to `zweiZeilen`
// points at which it stands whole on two lines (wrapped at blanks); else that smallest size on
// two lines.
struct Einpassung {
    QFont schrift;
    bool umbruch = false;
};
Einpassung TextEinpassen(const QFont& schrift, const QString& text, const QSize& raum, double eineZeile = 8,
                         double zweiZeilen = 6);

// Starts the report when HELM_TEXTRAUM names a file; nothing otherwise.
void StarteTextraumBericht(QObject* parent);

}  // namespace helmui
