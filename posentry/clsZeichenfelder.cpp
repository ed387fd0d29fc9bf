/*
 * Turns typed characters and keys into box texts and focus moves. An edit goes through setzeText,
 * which stores the character and then runs aenderungsRegeln; those rules may correct the text
 * through setzeText again and choose the next focus. Pre-filling writes a whole row straight into
 * the texts, so it moves nothing. The rules move the focus through setzeFokus, which refuses
 * missing rows, decimal points and hidden position boxes and then leaves it where it was.
 */
#include "posentry/clsZeichenfelder.h"

#include "support/NmeaText.h"

#include <Qt>

#include <cmath>

namespace modPosEntry {

namespace {

bool istZiffer(const QString& s)
{
    // Only ASCII digits count; an empty box is not a digit.
    return s.size() == 1 && s[0] >= QLatin1Char('0') && s[0] <= QLatin1Char('9');
}

// Tenths of a value, rounded half away from zero, as a "0...0.0" text with `ganze` digits.
QString zehntelText(double wert, int ganze)
{
    // Rounding to whole tenths before splitting keeps the carry right: 9.96 becomes 100 tenths and
    // gives "10.0", not "9.10". A value with too many digits gives a longer text, which the
    // filling functions refuse by its length.
    const auto zehntel = static_cast<long long>(std::llround(wert * 10.0));
    return QString::number(zehntel / 10).rightJustified(ganze, QLatin1Char('0'))
           + QLatin1Char('.') + QString::number(zehntel % 10);
}

}  // namespace

QString KursText(double kurs) { return zehntelText(kurs, 3); }
QString GeschwindigkeitText(double wert) { return zehntelText(wert, 2); }

clsZeichenfelder::clsZeichenfelder(Variante variante) : variante_(variante)
{
    // The count includes the letter and point boxes: latitude has a letter, two degree and two
    // minute digits, the point at index 5 and four decimals, ten in all. Digit boxes start empty,
    // the letter box with the first letter.
    auto neueZeile = [this](Feld feld, int anzahl, int punkt, const char* buchstaben) {
        Zeile z{feld, anzahl, punkt, QString::fromLatin1(buchstaben),
                std::vector<QString>(static_cast<size_t>(anzahl))};
        z.texte[static_cast<size_t>(punkt)] = QStringLiteral(".");
        if (!z.buchstaben.isEmpty())
            z.texte[0] = z.buchstaben.left(1);
        zeilen_.push_back(std::move(z));
    };
    if (variante != Variante::StartKoppelNavGK) {
        neueZeile(Feld::Breite, 10, 5, "NS");
        neueZeile(Feld::Laenge, 11, 6, "EW");
    }
    if (variante != Variante::PosEntry) {
        neueZeile(Feld::KueG, 5, 3, "");
        neueZeile(Feld::VueG, 4, 2, "");
    }
}

// Null for a row this variant lacks. The pointer stays valid through nested rule calls because
// zeilen_ grows only in the constructor.
clsZeichenfelder::Zeile* clsZeichenfelder::finde(Feld feld)
{
    for (auto& z : zeilen_)
        if (z.feld == feld)
            return &z;
    return nullptr;
}

const clsZeichenfelder::Zeile* clsZeichenfelder::finde(Feld feld) const
{
    for (const auto& z : zeilen_)
        if (z.feld == feld)
            return &z;
    return nullptr;
}

bool clsZeichenfelder::hatZeile(Feld zeile) const { return finde(zeile) != nullptr; }

int clsZeichenfelder::anzahl(Feld zeile) const
{
    const Zeile* z = finde(zeile);
    return z ? z->anzahl : 0;
}

int clsZeichenfelder::dezimalpunkt(Feld zeile) const
{
    const Zeile* z = finde(zeile);
    return z ? z->punkt : -1;
}

QString clsZeichenfelder::text(Feld zeile, int index) const
{
    const Zeile* z = finde(zeile);
    if (!z || index < 0 || index >= z->anzahl)
        return {};
    return z->texte[static_cast<size_t>(index)];
}

QString clsZeichenfelder::zeile(Feld zeile) const
{
    QString s;
    if (const Zeile* z = finde(zeile))
        for (const auto& t : z->texte)
            s += t;
    return s;
}

QString clsZeichenfelder::zahlText(Feld zeile) const
{
    const Zeile* z = finde(zeile);
    if (!z)
        return {};
    QString s;
    // An empty box closes up instead of leaving a gap: 5, empty, 3, 0 before the point read as
    // "530.".
    for (int i = z->buchstaben.isEmpty() ? 0 : 1; i < z->anzahl; ++i)
        s += i == z->punkt ? QStringLiteral(".") : z->texte[static_cast<size_t>(i)];
    return s;
}

QString clsZeichenfelder::buchstabe(Feld zeile) const
{
    const Zeile* z = finde(zeile);
    return (z && !z->buchstaben.isEmpty()) ? z->texte[0] : QString();
}

void clsZeichenfelder::setPositionSichtbar(bool sichtbar)
{
    // Only this variant has both position rows and the check box that hides them.
    if (variante_ != Variante::StartKoppelNav)
        return;
    positionSichtbar_ = sichtbar;
}

bool clsZeichenfelder::kannFokus(Fokus ziel) const
{
    switch (ziel.feld) {
    case Feld::Keins:
        return false;
    case Feld::Ok:
    case Feld::Abbrechen:
        return true;
    case Feld::PosAusKarte:
        return variante_ != Variante::PosEntry;
    case Feld::Rechtswert:
    case Feld::Hochwert:
        return false;   // not one of these rows; the Gauss-Krüger window handles its fields
    default:
        break;
    }
    const Zeile* z = finde(ziel.feld);
    if (!z || ziel.index < 0 || ziel.index >= z->anzahl || ziel.index == z->punkt)
        return false;
    return positionSichtbar_ || !istPositionszeile(ziel.feld);
}

bool clsZeichenfelder::setzeFokus(Fokus ziel)
{
    if (!kannFokus(ziel))
        return false;
    fokus_ = ziel;
    return true;
}

// Taken over without a test, which is why tippen and taste ask kannFokus again before acting.
void clsZeichenfelder::fokusErhalten(Fokus ziel) { fokus_ = ziel; }

// A user's edit counts even with the same text, so typing 5 over a 5 still moves the focus on. For
// a rule's write the comparison ends the recursion once the text is settled.
void clsZeichenfelder::setzeText(Fokus box, const QString& neu, bool vomBenutzer)
{
    Zeile* z = finde(box.feld);
    if (!z || box.index < 0 || box.index >= z->anzahl || box.index == z->punkt)
        return;
    QString& alt = z->texte[static_cast<size_t>(box.index)];
    const QString wert = neu.left(1);   // every box holds at most one character
    // An edit by the user always counts as a change; a rule's write only when the text differs.
    if (!vomBenutzer && wert == alt)
        return;
    // Stored before the rules run, because they read the character back from the row.
    alt = wert;
    if (!initLaeuft_)
        aenderungsRegeln(box);
}

void clsZeichenfelder::aendern(Fokus box, const QString& neu) { setzeText(box, neu, true); }

// The box must belong to an existing row. From latitude box 4 the next index, 5, is the point, so
// the focus goes to 6.
Fokus clsZeichenfelder::nachZiffer(Fokus box) const
{
    const Zeile* z = finde(box.feld);
    if (box.index < z->anzahl - 1) {
        const int naechste = box.index + 1 == z->punkt ? box.index + 2 : box.index + 1;
        return {box.feld, naechste};
    }
    switch (box.feld) {
    case Feld::Breite:
        return {Feld::Laenge, 0};
    case Feld::KueG:
        return {Feld::VueG, 0};
    default:
        return {Feld::Ok, 0};   // longitude and speed rows end at the OK button
    }
}

void clsZeichenfelder::aenderungsRegeln(Fokus box)
{
    // Each rule writes at most once more into the same box; the guard only protects the window
    // against a rule loop that must not happen.
    if (tiefe_ > 4)
        return;
    // Every path below must reach the decrement; a return in between would leave tiefe_ raised and
    // in time switch the rules off.
    ++tiefe_;
    Zeile* z = finde(box.feld);
    const QString t = z->texte[static_cast<size_t>(box.index)];
    if (box.index == 0 && !z->buchstaben.isEmpty()) {
        const QString gross = t.toUpper();
        // The size is tested first because contains() is true for an empty string. A deleted or
        // unknown letter falls back to the default, so "x" in the latitude row becomes "N", while
        // "s" becomes "S".
        if (t.size() != 1 || !z->buchstaben.contains(gross))
            setzeText(box, z->buchstaben.left(1), false);
        else if (gross != t)
            setzeText(box, gross, false);
        if (z->texte[0].size() == 1)
            setzeFokus({box.feld, 1});
    } else if (!istZiffer(t)) {
        // The nested call finds the box already empty and stops there. The focus stays, so the
        // user can type again in the same box.
        setzeText(box, QString(), false);
    } else {
        setzeFokus(nachZiffer(box));
    }
    --tiefe_;
}

// A step of the arrow keys and the backspace: to the neighbouring box, or one further when
// that box cannot take the focus (the decimal point).
bool clsZeichenfelder::schrittNach(Fokus von, int richtung)
{
    const int letzte = anzahl(von.feld) - 1;
    const int eins = von.index + richtung;
    const int zwei = von.index + 2 * richtung;
    if (eins >= 0 && eins <= letzte && setzeFokus({von.feld, eins}))
        return true;
    return zwei >= 0 && zwei <= letzte && setzeFokus({von.feld, zwei});
}

// Inside the row this is one step; from the last box the focus changes rows. Since longitude leads
// back to latitude, this key does not go from the position to the course.
Wirkung clsZeichenfelder::rechts(Fokus box)
{
    if (box.index < anzahl(box.feld) - 1) {
        schrittNach(box, +1);
        return Wirkung::Erledigt;
    }
    switch (box.feld) {
    case Feld::Breite:
        setzeFokus({Feld::Laenge, 0});
        break;
    case Feld::Laenge:
        setzeFokus({Feld::Breite, 0});   // the position rows form a ring
        break;
    case Feld::KueG:
        setzeFokus({Feld::VueG, 0});
        break;
    default:
        setzeFokus({Feld::Ok, 0});
        break;
    }
    return Wirkung::Erledigt;
}

Wirkung clsZeichenfelder::links(Fokus box)
{
    if (box.index > 0) {
        schrittNach(box, -1);
        return Wirkung::Erledigt;
    }
    switch (box.feld) {
    case Feld::Breite:
        setzeFokus({Feld::Laenge, anzahl(Feld::Laenge) - 1});
        break;
    case Feld::Laenge:
        setzeFokus({Feld::Breite, anzahl(Feld::Breite) - 1});
        break;
    case Feld::KueG:
        // Back into the longitude row; the Gauss-Krüger start has no box before it. A hidden
        // longitude row refuses the focus, which then stays here.
        if (variante_ == Variante::StartKoppelNav)
            setzeFokus({Feld::Laenge, anzahl(Feld::Laenge) - 1});
        break;
    default:
        setzeFokus({Feld::KueG, anzahl(Feld::KueG) - 1});
        break;
    }
    return Wirkung::Erledigt;
}

// A filled box is only emptied; a further press on the empty box steps back and empties the one
// before it. From latitude box 6 the point at 5 refuses the focus, so box 4 is taken.
Wirkung clsZeichenfelder::ruecktaste(Fokus box)
{
    if (!text(box).isEmpty()) {
        setzeText(box, QString(), true);   // the box deletes its character as usual
        return Wirkung::Erledigt;
    }
    if (box.index == 0)
        return Wirkung::Erledigt;
    const Fokus eins{box.feld, box.index - 1};
    const Fokus zwei{box.feld, box.index - 2};
    // The focus moves before the text is cleared, because clearing can move it again: in the
    // letter box the rule restores the default letter and sends the focus back to box 1.
    if (setzeFokus(eins))
        setzeText(eins, QString(), false);
    else if (zwei.index >= 0 && setzeFokus(zwei))
        setzeText(zwei, QString(), false);
    return Wirkung::Erledigt;
}

Wirkung clsZeichenfelder::enter(Fokus box)
{
    switch (box.feld) {
    case Feld::KueG:
        setzeFokus({Feld::VueG, 0});
        return Wirkung::Erledigt;
    // Returned rather than done here, since this class knows no OK test; the window runs it.
    case Feld::VueG:
        return Wirkung::OkAktion;
    default:
        setzeFokus({Feld::Ok, 0});   // in a position box Enter only moves to OK
        return Wirkung::Erledigt;
    }
}

Wirkung clsZeichenfelder::wechsleBuchstaben(Fokus box)
{
    const Zeile* z = finde(box.feld);
    if (box.index != 0 || z->buchstaben.isEmpty())
        return Wirkung::Erledigt;
    const QString gross = text(box).toUpper();
    // Both arrow keys swap the two letters. The write runs the change rules, so the focus then
    // moves on to box 1.
    if (gross == z->buchstaben.left(1))
        setzeText(box, z->buchstaben.mid(1, 1), false);
    else if (gross == z->buchstaben.mid(1, 1))
        setzeText(box, z->buchstaben.left(1), false);
    return Wirkung::Erledigt;
}

Wirkung clsZeichenfelder::tippen(const QString& zeichen)
{
    // The focus may be on a button, the check box or a hidden row; such input is left to the
    // toolkit.
    if (!finde(fokus_.feld) || !kannFokus(fokus_) || zeichen.isEmpty())
        return Wirkung::Unbehandelt;
    setzeText(fokus_, zeichen, true);
    return Wirkung::Erledigt;
}

Wirkung clsZeichenfelder::taste(int key)
{
    if (!finde(fokus_.feld) || !kannFokus(fokus_))
        return Wirkung::Unbehandelt;
    const Fokus box = fokus_;
    switch (key) {
    case Qt::Key_Right:
        return rechts(box);
    case Qt::Key_Left:
        return links(box);
    case Qt::Key_Backspace:
        return ruecktaste(box);
    case Qt::Key_Delete:
        if (!text(box).isEmpty())
            setzeText(box, QString(), true);
        return Wirkung::Erledigt;
    case Qt::Key_Up:
    case Qt::Key_Down:
        return wechsleBuchstaben(box);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return enter(box);
    default:
        return Wirkung::Unbehandelt;
    }
}

// The row must exist and the text must have one character for each box, which the callers check
// first. The text's own point is skipped, and no rule runs because setzeText is bypassed.
void clsZeichenfelder::fuelleZeile(Feld feld, const QString& text)
{
    Zeile* z = finde(feld);
    for (int i = 0; i < z->anzahl; ++i)
        if (i != z->punkt)
            z->texte[static_cast<size_t>(i)] = text.mid(i, 1);
}

void clsZeichenfelder::fuellePosition(double laenge, double breite)
{
    if (!hatZeile(Feld::Breite))
        return;
    initLaeuft_ = true;
    // A value that does not give the row's exact layout (not a number, beyond the poles or the
    // date line by far) ends the filling; the boxes keep what they hold.
    const QString b = modZRMConst::NmeaLatitudeText(breite);
    // Latitude comes first: if it is refused, longitude is not touched either, but a refused
    // longitude leaves the new latitude in place.
    if (b.size() == anzahl(Feld::Breite)) {
        fuelleZeile(Feld::Breite, b);
        const QString l = modZRMConst::NmeaLongitudeText(laenge);
        if (l.size() == anzahl(Feld::Laenge))
            fuelleZeile(Feld::Laenge, l);
    }
    initLaeuft_ = false;
}

void clsZeichenfelder::fuelleKurs(double kurs)
{
    if (!hatZeile(Feld::KueG))
        return;
    initLaeuft_ = true;
    const QString t = KursText(kurs);
    // 45 gives "045.0", which fits the five boxes; 1000 would give six characters and leaves the
    // row unchanged.
    if (t.size() == anzahl(Feld::KueG))
        fuelleZeile(Feld::KueG, t);
    initLaeuft_ = false;
}

void clsZeichenfelder::fuelleGeschwindigkeit(double angezeigterWert)
{
    if (!hatZeile(Feld::VueG))
        return;
    initLaeuft_ = true;
    const QString t = GeschwindigkeitText(angezeigterWert);
    // 7.25 gives "07.3". 99.96 would round to "100.0", one character too many, so the boxes keep
    // their contents.
    if (t.size() == anzahl(Feld::VueG))
        fuelleZeile(Feld::VueG, t);
    initLaeuft_ = false;
}

}  // namespace modPosEntry
