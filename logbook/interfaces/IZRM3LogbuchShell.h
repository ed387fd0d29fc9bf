// What the main program uses of the logbook component. Its events are the signals of the
// LogbuchEvents object returned by eventSource(), raised synchronously.
#pragma once

#include "logbook/interfaces/LogbuchEvents.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

class clsZRM3Cfg;

namespace helmshell {

class IZRM3Logbuch {
public:
    virtual ~IZRM3Logbuch() = default;
    virtual bool Init(clsZRM3Cfg& oZRM3Cfg, qint16 intClientApp) = 0;
    // -1 not initialised, 0 idle, 1 replay, 2 recording GPS, 3 recording dead reckoning.
    virtual qint16 LogbuchStatus() = 0;
    // A recording runs but its points cannot be stored at present (a full disk, say); it stores
    // again by itself once the logbook takes rows again.
    virtual bool SpeicherungGestoert() = 0;
    // 0 none, 1 GPS, 2 dead reckoning.
    virtual void setNavDatenTyp(qint16 intTyp) = 0;
    virtual qint16 NavDatenTyp() = 0;
    // A fix for the logbook; it decides whether a track point is stored.
    virtual void NavData_Setzen(const QDateTime& datDatumZeit, double dblBreite, double dblLaenge,
                                const QString& strStatus, double dblKueg, double dblVueg,
                                double dblMagnVar, double dblHDOP, double dblHoehe,
                                double dblWindstaerke, double dblWindrichtung, double dblTiefe) = 0;
    virtual bool ShowLogbuch(bool blnGPSValid, int x, int y, int w, int h) = 0;
    virtual bool ShowBootdaten() = 0;
    virtual void ShowSegelparameter() = 0;
    virtual void FahrtBeenden() = 0;
    virtual void FilmBeenden() = 0;
    // While a trip is recorded, one event row with the current fix and sBemerkung as remark.
    virtual void Fahrt_EreignisSpeichern(const QString& sBemerkung) = 0;
    // The current trip is under engine (chooses the ship symbol).
    virtual bool fahrtMotor() = 0;
    // Replay control from the main window's replay panel.
    virtual void FilmStoppen() = 0;
    virtual void FilmFortsetzen() = 0;
    // Replay tempo, clamped to -10..10.
    virtual void setFilmTaktzeit(qint16 intTakt) = 0;
    // Jump to that record of the day (clamped) and run from there.
    virtual void setFilmRecPosition(qint32 lngPos) = 0;
    // True when the new day has records and the replay reopened on it.
    virtual bool FilmTageswechsel(const QDate& datNewDate) = 0;
    virtual LogbuchEvents* eventSource() = 0;
};

}  // namespace helmshell
