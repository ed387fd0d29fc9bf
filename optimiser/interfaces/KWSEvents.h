// The route optimiser's events. The optimiser derives from this class; its recording fake owns
// one and raises the events inside its calls, so callers connect to one signal class.
#pragma once

#include <QObject>
#include <QString>

namespace helmshell {

class KWSEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // An error inside the optimiser (handled by the host only).
    void KWSRuntimeError(qint32 ErrCode, const QString& ErrDescription);
    // End of a route search: 1 a route was found, -5 cancelled, any other value no route.
    void KWSOptimizerFinished(qint16 intReturnValue, const QString& strReturnMessage);
    // Progress of a route search.
    void Optimiere(qint32 lngNr, qint32 lngVon);
    void ExecStateChange(qint16 intState);
    // End of a radius search, with the count and "OK".
    void KWSUmkreisSucheFinished(qint16 intReturnValue, const QString& strReturnMessage);
    // An object was added to the radius search's result; the count so far.
    void KWSUmkreisSucheObjGefunden(qint32 lngNum);
};

}  // namespace helmshell
