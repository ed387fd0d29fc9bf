// What the main program uses of the logbook component. Its events (FilmStart, FilmEnde,
// NavdataToernChanged) are signals of eventSource().
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class QObject;
class clsZRM3Cfg;

namespace helmshell {

class IZRM3Logbuch {
public:
    virtual ~IZRM3Logbuch() = default;
    virtual bool Init(clsZRM3Cfg& oZRM3Cfg, qint16 intClientApp) = 0;
    // -1 not initialised, 0 idle, 1 replay, 2 recording GPS, 3 recording dead reckoning.
    virtual qint16 LogbuchStatus() = 0;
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
    virtual QObject* eventSource() = 0;
};

}  // namespace helmshell
