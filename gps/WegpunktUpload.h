// Waypoints and routes loaded into the receiver, in the dialect of the receiver type chosen in
// the settings: the receiver-type table (list entry, number formats, highest waypoint number)
// and the two uploads.
//
// Nothing is read back from the receiver. Every sentence goes through the writer, which reports
// whether it was written (the port was open). A send that did not go out completely (port
// closed, unknown receiver type, a number too large for its field, or a send that arrives while
// a route upload is still under way) writes one line to the log.
#pragma once

#include "gps/NmeaAusgabe.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace zrm3gps {

inline constexpr int AnzahlEmpfaengerTypen = 11;

// The highest waypoint number of a type; 0 for a type outside 0 to 10.
qint32 MaxWaypointNumber(int typ);

// The waypoint sentence of a type (with the Furuno transfer end for type 4 not included);
// empty when the type has none, the number does not fit its field or a value is not a number.
QByteArray WegpunktSatz(int typ, double breite, double laenge, qint32 nummer);
// The two Furuno closing sentences (without checksum).
QByteArray FurunoRoutenSatz(qint32 routenNr);
QByteArray FurunoUebertragungsEnde();

class WegpunktUpload {
public:
    // quelle ("clsZRM3Gps.SendWPL"), text.
    using Protokoll = std::function<void(const QString& quelle, const QString& text)>;

    // warten runs after every point of a type-7 route (a short wait that lets events run).
    WegpunktUpload(SatzSchreiber schreiben, std::function<void()> warten, Protokoll protokoll);

    // One waypoint under the number, in the form of the type; type 4 adds the transfer end.
    void SendWPL(int typ, double dblBreite, double dblLaenge, qint32 nWP);
    // Every point as a waypoint numbered upwards from lngAbPktNr (after the type's highest
    // number on from 0), then the route sentences of the type. true when every sentence was
    // written; false when there is no point, a sentence was not written (the upload stops
    // there), a number does not fit its field, adblLg is shorter than adblBg, the type is
    // unknown (nothing written) or another upload is under way.
    bool SendWPLRoute(int typ, qint32 lngRoutenNr, qint32 lngAbPktNr,
                      const std::vector<double>& adblBg, const std::vector<double>& adblLg);
    // A route upload is under way (a send arriving now is refused).
    bool laeuft() const { return laeuft_; }

private:
    bool schreibe(const QByteArray& satz);
    bool route(int typ, qint32 lngRoutenNr, qint32 lngAbPktNr, const std::vector<double>& adblBg,
               const std::vector<double>& adblLg, QString& grund);

    SatzSchreiber schreiben_;
    std::function<void()> warten_;
    Protokoll protokoll_;
    bool laeuft_ = false;
};

}  // namespace zrm3gps
