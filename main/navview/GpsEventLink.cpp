/*
 * Turns the signals of the GPS component into calls on the window's position events.
 * ConnectGpsEvents checks the type of the source, then makes four links tied to the context
 * object, packing the values of both fix signals into one navigation record on the way. The links
 * hold a plain reference to the position events, so that object must live as long as the links do.
 * A build without the component connects nothing and reports false.
 */
#include "main/navview/GpsEventLink.h"

#include "main/navview/NavPositionEvents.h"

#ifdef HELM_HAVE_ZRM3GPS
#include "gps/clsZRM3Gps.h"
#endif

namespace helmnav {

// Each successful call adds a fresh set of links, since Qt does not recognise lambdas as
// duplicates; a second call for the same source would deliver each event twice.
bool ConnectGpsEvents(QObject* source, NavPositionEvents& events, QObject* context,
                      std::function<void(bool, qint16)> onGpsStatus)
{
#ifdef HELM_HAVE_ZRM3GPS
    auto* src = qobject_cast<zrm3gps::clsZRM3Gps*>(source);
    // The cast yields null for a null source as well as for an object of another class, so both
    // end here before a link exists.
    if (!src)
        return false;
    // The record is filled by position, not by name, so the order here must match the fields of
    // NavDaten; many neighbours are doubles, and a swap would compile unnoticed.
    const auto record = [](const QDateTime& t, double bg, double lg, const QString& status,
                           double kueg, double vueg, double magn, double hdop, double hoehe,
                           const QString& windStatus, double windv, const QString& windvUnit,
                           double windDir, const QString& windRef, double tiefe, double vdw,
                           double swr, double swg, double wwg, double wwr) {
        return helmshell::NavDaten{t,     bg,    lg,         status, kueg,      vueg,    magn,
                                   hdop,  hoehe, windStatus, windv,  windvUnit, windDir, windRef,
                                   tiefe, vdw,   swr,        swg,    wwg,       wwr};
    };
    QObject::connect(src, &zrm3gps::clsZRM3Gps::GPSDaten, context,
                     [&events, record](const QDateTime& t, double bg, double lg, const QString& status,
                                       double kueg, double& vueg, double magn, double hdop, double hoehe,
                                       const QString& ws, double wv, const QString& wu, double wd,
                                       const QString& wr, double tiefe, double vdw, double swr,
                                       double swg, double wwg, double wwr) {
                         events.objGPS_GPSDaten(record(t, bg, lg, status, kueg, vueg, magn, hdop, hoehe,
                                                       ws, wv, wu, wd, wr, tiefe, vdw, swr, swg, wwg, wwr));
                     });
    // The callback is copied into the lambda, so the caller's own function object may go away
    // after the call.
    QObject::connect(src, &zrm3gps::clsZRM3Gps::GPSDatenStatus, context,
                     [&events, onGpsStatus](bool neu, qint16 typ) {
                         if (onGpsStatus)
                             onGpsStatus(neu, typ);
                         else
                             events.objGPS_GPSDatenStatus(neu, typ);
                     });
    QObject::connect(src, &zrm3gps::clsZRM3Gps::KNDaten, context,
                     [&events, record](const QDateTime& t, double bg, double lg, const QString& status,
                                       double kueg, double& vueg, double magn, double hdop, double hoehe,
                                       const QString& ws, double wv, const QString& wu, double wd,
                                       const QString& wr, double tiefe, double vdw, double swr,
                                       double swg, double wwg, double wwr) {
                         events.objGPS_KNDaten(record(t, bg, lg, status, kueg, vueg, magn, hdop, hoehe,
                                                      ws, wv, wu, wd, wr, tiefe, vdw, swr, swg, wwg, wwr));
                     });
    QObject::connect(src, &zrm3gps::clsZRM3Gps::KNDatenStatus, context,
                     [&events](bool neu) { events.objGPS_KNDatenStatus(neu); });
    return true;
#else
    (void)source;
    (void)events;
    (void)context;
    (void)onGpsStatus;
    return false;
#endif
}

}  // namespace helmnav
