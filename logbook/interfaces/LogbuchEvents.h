// The logbook component's six events, in their dispatch order, and the change of its storing
// state. The component derives from this class; its recording fake owns one and raises the
// events inside its calls.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

namespace helmshell {

class LogbuchEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Before a replay starts and after each day change; a handler sets blnCancel to refuse.
    void FilmStart(qint32 lngAnzahlRecords, bool& blnCancel);
    void StartImportPPC(qint32& lngAnzahl);
    void ImportPPC(qint32& lngDatei);
    // The replay was ended from the logbook window or at shut-down.
    void FilmEnde();
    // One replayed record per emitted tick.
    void NavdataToernChanged(qint32 lngRecNummer, const QDateTime& datDatumZeit, double dblBreite,
                             double dblLaenge, const QString& strStatus, double dblKueg, double dblVueG,
                             double dblMagnVar, double dblHDOP, double dblHoehe, double dblWindstaerke,
                             double dblWindrichtung, double dblTiefe, qint16 intSegel, qint32 lngSatzNr,
                             qint16 intError, const QString& strFahrtArt);
    // Every fix that NavData_Setzen accepts.
    void NavPositionChanged(const QDateTime& datTimestamp, double dblLg, double dblBg, double dblKueg,
                            double dblVueG);
    // The recording's points began or ceased to fail to be stored (IZRM3Logbuch::SpeicherungGestoert).
    void SpeicherzustandGeaendert(bool blnGestoert);
};

}  // namespace helmshell
