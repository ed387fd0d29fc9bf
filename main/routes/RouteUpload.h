// What the route window does with each receiver type when it sends the route, as data: which
// boxes it shows, how many digits they take, the highest waypoint number, the most points of a
// route and the route numbers a receiver accepts; the checks of a route upload in their order;
// and the pixel layouts of the route window's two forms.
#pragma once

#include <QRect>
#include <QString>

#include <optional>

namespace routes {

struct EmpfaengerRegel {
    int typ;
    // Option types send waypoints only and offer the two send options; the others send the
    // waypoints and then the route.
    bool optionTyp;
    int wpStellen;        // characters the waypoint-number box takes
    qint32 maxWPNr;       // highest waypoint number
    int routenStellen;    // characters the route-number box takes (0: no box)
    qint32 maxPunkte;     // most points of a route (0: no limit)
    int punkteText;       // the refusal of a longer route
    qint32 maxRoutenNr;   // highest route number (-1: no limit)
    int routenNrText;     // its refusal (0: the literal Magellan text)
};

// The rule of a receiver type 0 to 10; null for any other value.
const EmpfaengerRegel* Empfaenger(int typ);

// The refusal of an upload: a text number (or a literal text) and the title's number.
struct UploadAblehnung {
    int textId = 0;
    QString text;     // used when textId is 0
    int titelId = 0;  // 524 "Information" or 532 "Meldung"
};
// The refusal of the Magellan receiver's route numbers, a literal of the window.
QString MagellanRoutenNrText();

// Checks a route upload of a route type in the window's order: the points of the route, then
// the first waypoint number, then the route number. Nothing when it may be sent.
std::optional<UploadAblehnung> PruefeRoutenUpload(int typ, qint32 punkte, qint32 ersteWPNr,
                                                   qint32 routenNr);

// The route window's geometry in one of its two forms, pixels.
struct RouteEditLayout {
    QSize fenster;
    QRect rahmen;   // the frame of the send fields
    QRect grid;     // lies above the frame
    QRect drucken, zurueck, zumGPS;
    bool zumGPSSichtbar = false;

    static RouteEditLayout Senden();
    static RouteEditLayout Ansehen();
};

}  // namespace routes
