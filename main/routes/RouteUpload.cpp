/*
 * Decides whether a route may be sent to a given GPS receiver and computes the two layouts of the
 * route window. The receiver's type number picks a rule from a fixed table, and
 * PruefeRoutenUpload() tests the route against it, returning the first refusal as text numbers or
 * a literal text. The layouts are plain rectangles, independent of any widget.
 */
#include "main/routes/RouteUpload.h"

#include <array>

namespace routes {

namespace {

constexpr int kPunkte30 = 534;      // "Bei dem Furuono GPS 30 ..."
constexpr int kPunkte20 = 535;      // "Bei dem FX 312 ..."
// The same refusal for the other receivers limited to 30 points, a text of ours.
constexpr int kPunkte30Andere = 1722;

// Empfaenger() uses the type number as index, so each row must stay at the position its first
// value names.
constexpr std::array<EmpfaengerRegel, 11> kRegeln = {{
    {0, false, 3, 999, 3, 0, 0, -1, 0},
    {1, false, 3, 999, 2, 30, kPunkte30Andere, -1, 0},
    {2, true, 3, 999, 0, 0, 0, -1, 0},
    {3, true, 2, 99, 0, 0, 0, -1, 0},
    {4, false, 6, 999999, 2, 30, kPunkte30, 30, 537},
    {5, false, 6, 999999, 3, 0, 0, -1, 0},
    {6, false, 3, 999, 3, 30, kPunkte30Andere, -1, 0},
    {7, false, 6, 999999, 2, 20, kPunkte20, 19, 538},
    {8, true, 3, 399, 0, 0, 0, -1, 0},
    {9, false, 2, 99, 2, 0, 0, 0, 539},
    {10, false, 4, 9999, 2, 0, 0, 20, 0},
}};

constexpr int kButtonW = 120;
constexpr int kButtonH = 40;

}  // namespace

const EmpfaengerRegel* Empfaenger(int typ)
{
    if (typ < 0 || typ >= static_cast<int>(kRegeln.size()))
        return nullptr;
    return &kRegeln[static_cast<size_t>(typ)];
}

QString MagellanRoutenNrText()
{
    return QStringLiteral("Max. Routennummer = 20 für Magellan!");
}

std::optional<UploadAblehnung> PruefeRoutenUpload(int typ, qint32 punkte, qint32 ersteWPNr,
                                                   qint32 routenNr)
{
    const EmpfaengerRegel* r = Empfaenger(typ);
    // An empty result means no objection, and it is also what an unknown type or one with
    // optionTyp set gets, before any number is tested.
    if (!r || r->optionTyp)
        return std::nullopt;
    // A limit of 0 points means none. For type 7, 21 points are refused with text 535, whatever
    // the numbers are.
    if (r->maxPunkte > 0 && punkte > r->maxPunkte)
        return UploadAblehnung{r->punkteText, {}, 524};
    if (ersteWPNr < 0)
        return UploadAblehnung{531, {}, 532};
    if (routenNr < 0)
        return UploadAblehnung{537, {}, 532};
    // Here a negative limit means none, and 0 is a real one: type 9 accepts only route number 0.
    if (r->maxRoutenNr >= 0 && routenNr > r->maxRoutenNr) {
        if (r->routenNrText == 0)
            return UploadAblehnung{0, MagellanRoutenNrText(), 532};
        return UploadAblehnung{r->routenNrText, {}, 532};
    }
    return std::nullopt;
}

RouteEditLayout RouteEditLayout::Senden()
{
    RouteEditLayout l;
    l.fenster = {600, 380};
    l.rahmen = {10, 10, 570, 280};
    l.grid = {20, 120, 570 - 2 * 20, 150};
    // The buttons share one row at y = 380 - 15 - 40 = 325, with left edges at 10, 230 and 460.
    const int y = l.fenster.height() - 15 - kButtonH;
    l.drucken = {l.rahmen.left(), y, kButtonW, kButtonH};
    l.zurueck = {l.rahmen.left() + l.rahmen.width() - kButtonW, y, kButtonW, kButtonH};
    // Centred on half the way from the window's left edge to the frame's right edge.
    const int mitte = (l.rahmen.left() + l.rahmen.width()) / 2;
    l.zumGPS = {mitte - kButtonW / 2, y, kButtonW, kButtonH};
    l.zumGPSSichtbar = true;
    return l;
}

RouteEditLayout RouteEditLayout::Ansehen()
{
    RouteEditLayout l;
    l.fenster = {750, 250};
    l.rahmen = {10, 10, 570, 190};
    // The grid covers the send fields.
    l.grid = {20, 30, 570 - 2 * 20, 150};
    const int x = l.fenster.width() - 10 - kButtonW;
    l.drucken = {x, l.rahmen.top() + 10, kButtonW, kButtonH};
    l.zurueck = {x, l.rahmen.top() + l.rahmen.height() - kButtonH, kButtonW, kButtonH};
    // The hidden button still gets a valid rectangle, the one of `drucken`, so only zumGPSSichtbar
    // keeps the two from overlapping.
    l.zumGPS = l.drucken;
    l.zumGPSSichtbar = false;
    return l;
}

}  // namespace routes
