// Recording fake of the logbook: Init and the ends of a trip and of a replay go into the test's
// recorder, its destruction as "~clsZRM3Logbuch"; fixes too when asked; event remarks and the
// replay controls too. No windows; a test raises the events through events.
#pragma once

#include "logbook/interfaces/IZRM3LogbuchShell.h"
#include "testing/RecordingFake.h"

namespace testfakes {

class FakeZRM3Logbuch : public helmshell::IZRM3Logbuch {
public:
    explicit FakeZRM3Logbuch(Recorder& rec, Behaviour beh = {}) : rec_(rec), beh_(std::move(beh)) {}
    ~FakeZRM3Logbuch() override { rec_.add(QStringLiteral("~clsZRM3Logbuch")); }
    bool Init(clsZRM3Cfg&, qint16 code) override
    {
        beh_.apply(rec_, QStringLiteral("clsZRM3Logbuch.Init(%1)").arg(code));
        return beh_.initResult;
    }
    qint16 LogbuchStatus() override { return logbuchStatus; }
    bool SpeicherungGestoert() override { return speicherungGestoert; }
    qint16 logbuchStatus = 0;
    bool speicherungGestoert = false;
    // The data type is kept; fixes are recorded when recordFixes is set.
    void setNavDatenTyp(qint16 typ) override { navDatenTyp = typ; }
    qint16 NavDatenTyp() override { return navDatenTyp; }
    void NavData_Setzen(const QDateTime& t, double bg, double lg, const QString& status, double kueg,
                        double vueg, double, double, double, double, double, double) override
    {
        if (recordFixes)
            rec_.add(QStringLiteral("NavData_Setzen(%1,%2,%3,%4,%5,%6,%7)")
                         .arg(navDatenTyp)
                         .arg(t.toString(QStringLiteral("HH:mm")))
                         .arg(bg)
                         .arg(lg)
                         .arg(status)
                         .arg(kueg)
                         .arg(vueg));
    }
    qint16 navDatenTyp = 0;
    bool recordFixes = false;
    bool ShowLogbuch(bool, int, int, int, int) override { return false; }
    bool ShowBootdaten() override { return false; }
    void ShowSegelparameter() override {}
    void FahrtBeenden() override { rec_.add(QStringLiteral("FahrtBeenden")); }
    void FilmBeenden() override { rec_.add(QStringLiteral("FilmBeenden")); }
    void Fahrt_EreignisSpeichern(const QString& s) override
    {
        rec_.add(QStringLiteral("Fahrt_EreignisSpeichern(%1)").arg(s));
    }
    bool motor = true;
    bool fahrtMotor() override { return motor; }
    void FilmStoppen() override { rec_.add(QStringLiteral("FilmStoppen")); }
    void FilmFortsetzen() override { rec_.add(QStringLiteral("FilmFortsetzen")); }
    void setFilmTaktzeit(qint16 t) override { rec_.add(QStringLiteral("FilmTaktzeit(%1)").arg(t)); }
    void setFilmRecPosition(qint32 p) override { rec_.add(QStringLiteral("FilmRecPosition(%1)").arg(p)); }
    // Whether the day change finds records.
    bool tageswechselResult = false;
    bool FilmTageswechsel(const QDate& d) override
    {
        rec_.add(QStringLiteral("FilmTageswechsel(%1)").arg(d.toString(Qt::ISODate)));
        return tageswechselResult;
    }
    helmshell::LogbuchEvents events;
    helmshell::LogbuchEvents* eventSource() override { return &events; }

private:
    Recorder& rec_;
    Behaviour beh_;
};

}  // namespace testfakes
