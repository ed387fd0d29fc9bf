// The rows of one-character entry boxes of the position windows: the latitude and longitude
// rows (hemisphere letter, digits, a fixed decimal point) and the course and speed rows of the
// dead-reckoning start. This class holds the box texts and the focus, and applies what a typed
// character or a key does to them; the windows only show it.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace modPosEntry {

// Everything in an entry window that can hold the focus.
enum class Feld : std::uint8_t {
    Keins,
    Breite,       // latitude boxes dfBreite 0..9
    Laenge,       // longitude boxes dfLaenge 0..10
    KueG,         // course boxes dfKueG 0..4
    VueG,         // speed boxes dfVueG 0..3
    PosAusKarte,  // check box "position from chart"
    Rechtswert,   // Gauss-Krüger easting field
    Hochwert,     // Gauss-Krüger northing field
    Ok,
    Abbrechen,
};

struct Fokus {
    Feld feld = Feld::Keins;
    int index = 0;
    friend bool operator==(const Fokus&, const Fokus&) = default;
};

// What a key did.
enum class Wirkung : std::uint8_t {
    Unbehandelt,  // no rule for this key: the toolkit may handle it
    Erledigt,     // handled by the rules
    OkAktion,     // the window must run its OK action (Enter in a speed box)
};

class clsZeichenfelder {
public:
    enum class Variante : std::uint8_t {
        PosEntry,          // latitude and longitude rows
        StartKoppelNav,    // latitude, longitude, course and speed rows
        StartKoppelNavGK,  // course and speed rows (the position is two numeric fields)
    };

    explicit clsZeichenfelder(Variante variante);

    Variante variante() const { return variante_; }
    bool hatZeile(Feld zeile) const;
    int anzahl(Feld zeile) const;            // number of boxes, 0 for a row the window lacks
    int dezimalpunkt(Feld zeile) const;      // index of the decimal-point box
    QString text(Feld zeile, int index) const;
    QString text(Fokus box) const { return text(box.feld, box.index); }
    // The row as read left to right, letter box included: "N5330.0000", "045.0".
    QString zeile(Feld zeile) const;
    // The number text of a row for the parse routines: its boxes after the letter, "." in
    // place of the decimal-point box, an empty box adding nothing.
    QString zahlText(Feld zeile) const;
    // The row's hemisphere letter (box 0), empty for rows without one.
    QString buchstabe(Feld zeile) const;

    // Position rows shown or hidden (the check box of the start windows). Hidden boxes keep
    // their contents but cannot take the focus.
    void setPositionSichtbar(bool sichtbar);
    bool positionSichtbar() const { return positionSichtbar_; }

    // Whether the focus can go there (the decimal points, hidden boxes and missing rows cannot).
    bool kannFokus(Fokus ziel) const;
    Fokus fokus() const { return fokus_; }
    // A focus move by the rules or the window; false when the target cannot take the focus.
    bool setzeFokus(Fokus ziel);
    // The toolkit reports that the focus arrived somewhere (Tab, mouse).
    void fokusErhalten(Fokus ziel);

    // A character typed into the box with the focus: it replaces the box's content (the box
    // selects its character when it receives the focus), then the change rules run.
    Wirkung tippen(const QString& zeichen);
    // A key pressed in the box with the focus; key codes are Qt::Key values.
    Wirkung taste(int key);

    // Writing the boxes from values: no change rule runs and the focus stays where it is.
    void fuellePosition(double laenge, double breite);
    void fuelleKurs(double kurs);
    void fuelleGeschwindigkeit(double angezeigterWert);

    // The content of a box as the user's edit left it; the change rules follow.
    void aendern(Fokus box, const QString& neu);

private:
    struct Zeile {
        Feld feld;
        int anzahl;
        int punkt;
        QString buchstaben;   // the two hemisphere letters, the first is the default
        std::vector<QString> texte;
    };

    Zeile* finde(Feld feld);
    const Zeile* finde(Feld feld) const;
    bool istPositionszeile(Feld feld) const { return feld == Feld::Breite || feld == Feld::Laenge; }
    void setzeText(Fokus box, const QString& neu, bool vomBenutzer);
    void aenderungsRegeln(Fokus box);
    Fokus nachZiffer(Fokus box) const;
    bool schrittNach(Fokus von, int richtung);
    Wirkung rechts(Fokus box);
    Wirkung links(Fokus box);
    Wirkung ruecktaste(Fokus box);
    Wirkung enter(Fokus box);
    Wirkung wechsleBuchstaben(Fokus box);
    void fuelleZeile(Feld feld, const QString& text);

    Variante variante_;
    std::vector<Zeile> zeilen_;
    Fokus fokus_;
    bool positionSichtbar_ = true;
    bool initLaeuft_ = false;   // true while values are written into the boxes
    int tiefe_ = 0;             // nesting of change rules, a guard against runaway loops
};

// "000.0" and "00.0" of the course and speed boxes, rounded half away from zero.
QString KursText(double kurs);
QString GeschwindigkeitText(double wert);

}  // namespace modPosEntry
