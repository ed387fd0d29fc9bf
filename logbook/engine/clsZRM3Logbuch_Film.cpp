// The replay of recorded track points: start, the tick, tempo, position, day change and end.
#include "logbook/engine/LogFilm.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/clsZRM3Logbuch.h"

#include <algorithm>

namespace zrm3logbuch {

namespace {
const QString kModul = QStringLiteral("clsZRMLogbuch");
// At tempo 0 each tick plays one row, which makes two rows a second.
constexpr int kFilmIntervallMs = 500;
}  // namespace

// The former clock is stopped before it is replaced. Passing null leaves no clock, and the next
// FilmUhr call makes a Qt clock.
void clsZRM3Logbuch::setFilmUhr(std::unique_ptr<helmui::PulseClock> uhr)
{
    if (oEventTimerToern_)
        oEventTimerToern_->Stop();
    oEventTimerToern_ = std::move(uhr);
    if (oEventTimerToern_)
        oEventTimerToern_->Timer = [this] { FilmTick(); };
}

// The clock is made on first use. The reference holds only until setFilmUhr puts another clock in
// its place.
helmui::PulseClock& clsZRM3Logbuch::FilmUhr()
{
    if (!oEventTimerToern_)
        setFilmUhr(std::make_unique<helmui::QtPulseClock>());
    return *oEventTimerToern_;
}

qint32 clsZRM3Logbuch::CountDayRecords(const QDate& tag) const { return TrackpunkteDesTages(conLog, tag); }

qint32 clsZRM3Logbuch::FilmRecPosition() const { return rsFilm_ ? rsFilm_->Position() : 0; }

size_t clsZRM3Logbuch::FilmZeilenGehalten() const { return rsFilm_ ? rsFilm_->Gehalten() : 0; }

// Stops the clock and drops the cursor. The clock object stays and serves the next replay.
void clsZRM3Logbuch::filmAufraeumen()
{
    if (oEventTimerToern_)
        oEventTimerToern_->Stop();
    rsFilm_.reset();
}

// Opens a cursor at the start time, asks the FilmStart receiver and starts the clock. The status
// members change only at the very end, once the clock runs.
bool clsZRM3Logbuch::FilmStarten(const QDateTime& datStart)
{
    rsFilm_.reset();
    nFilmAnzahl_ = CountDayRecords(datStart.date());
    rsFilm_ = std::make_unique<LogFilmCursor>(conLog);
    rsFilm_->Oeffnen(datStart);
    if (rsFilm_->Eof()) {
        Meldung(QMessageBox::Information,
                Text(1384, kModul).arg(datStart.date().toString(QStringLiteral("dd.MM.yyyy"))), ApplTitle());
        return false;
    }
    filmTakt_ = 0;
    bool cancel = false;
    // cancel comes back by reference, so the receiver has to run directly within the emit. It may
    // also end the replay, hence the test of rsFilm_ after it.
    emit FilmStart(nFilmAnzahl_, cancel);
    if (cancel || !rsFilm_)
        return false;
    helmui::PulseClock& uhr = FilmUhr();
    uhr.Start(kFilmIntervallMs);
    if (!uhr.IsRunning()) {
        Meldung(QMessageBox::Critical, FehlerText(1385, kModul, 0, Text(1800, kModul)), ApplTitle());
        return false;
    }
    iLogStatus = 1;
    nFilmTick_ = 0;
    iFilmStatus_ = 1;
    return true;
}

// Plays the current row first and moves the cursor afterwards, so the row at the start position is
// shown too.
void clsZRM3Logbuch::FilmTick()
{
    if (iFilmStatus_ != 1)
        return;
    // A negative tempo lets ticks pass: with -3 the divisor is 4, so ticks 0, 4 and 8 play a row
    // and the others only count, one row every two seconds.
    if (filmTakt_ < 0 && nFilmTick_ % (1 - filmTakt_) != 0) {
        ++nFilmTick_;
        return;
    }
    ++nFilmTick_;
    if (iLogStatus != 1 || !rsFilm_ || rsFilm_->Eof())
        return;
    FilmSatz s;
    const bool umgesetzt = FilmZeileUmsetzen(rsFilm_->Zeile(), s);
    const qint32 nr = rsFilm_->Position();
    // Both failures carry the text "Fehler!"; the error number is -1 for a row that could not be
    // converted and 0 for a failed move.
    const auto fehlerSatz = [&](qint16 intError) {
        emit NavdataToernChanged(nr, s.datDatumZeit, s.dblBreite, s.dblLaenge, QString(), s.dblKueg, s.dblVueG,
                                 s.dblMagnVar, 0, 0, 0, 0, 0, s.intSegel, 0, intError, QStringLiteral("Fehler!"));
    };
    if (!umgesetzt) {
        // The row stays: the next playing tick reads it again.
        fehlerSatz(-1);
        return;
    }
    emit NavdataToernChanged(nr, s.datDatumZeit, s.dblBreite, s.dblLaenge, s.strStatus, s.dblKueg, s.dblVueG,
                             s.dblMagnVar, 0, 0, 0, 0, 0, s.intSegel, 0, 0, s.strFahrtArt);
    // The handler may have moved, ended or restarted the replay.
    if (!rsFilm_ || rsFilm_->Eof())
        return;
    // One step is always made, a positive tempo adds that many: with 3 the cursor moves four rows
    // and three of them are not shown. The loop stops at the end of the track.
    bool ok = rsFilm_->Weiter();
    for (int i = 0; ok && i < filmTakt_ && !rsFilm_->Eof(); ++i)
        ok = rsFilm_->Weiter();
    if (!ok) {
        LogError(QStringLiteral("clsZRM3Logbuch.FilmTick"), rsFilm_->FehlerNr(), rsFilm_->FehlerText());
        fehlerSatz(0);
    }
}

// Pauses only: the clock goes on and FilmTick returns at its first test, so the position is kept.
void clsZRM3Logbuch::FilmStoppen() { iFilmStatus_ = 2; }

void clsZRM3Logbuch::FilmFortsetzen()
{
    // With the count at 0 the next tick plays a row at once, also at a slow tempo.
    nFilmTick_ = 0;
    iFilmStatus_ = 1;
}

void clsZRM3Logbuch::setFilmTaktzeit(qint16 intTakt)
{
    // The range ends at one row in eleven ticks (-10) and eleven rows per tick (10); a value of 25
    // becomes 10.
    filmTakt_ = static_cast<qint16>(std::clamp<int>(intTakt, -10, 10));
}

// Ticks are held off during the move. Afterwards the replay plays, even if it was paused before.
void clsZRM3Logbuch::setFilmRecPosition(qint32 lngPos)
{
    iFilmStatus_ = 2;
    if (rsFilm_) {
        // Bounded by the day of the current row; a failed move is ignored.
        const qint32 anzahl = rsFilm_->TagAnzahl();
        // Positions count from 0: with 120 points, 500 becomes 119 and -4 becomes 0.
        const qint32 ziel = lngPos < 0 ? 0 : (lngPos < anzahl ? lngPos : anzahl - 1);
        rsFilm_->Gehe(ziel);
    }
    iFilmStatus_ = 1;
}

// A day without track points is refused before anything changes, and the running replay goes on.
// If the cursor of the new day cannot be opened or has no row, the replay stays paused.
bool clsZRM3Logbuch::FilmTageswechsel(const QDate& datNewDate)
{
    if (!rsFilm_)
        return false;
    const qint32 n = CountDayRecords(datNewDate);
    if (n <= 0)
        return false;
    iFilmStatus_ = 2;
    nFilmAnzahl_ = n;
    bool cancel = false;  // not read: the day changes anyway
    emit FilmStart(n, cancel);
    // The receiver of FilmStart may have ended the replay; a new cursor would bring it back.
    if (!rsFilm_)
        return false;
    auto neu = std::make_unique<LogFilmCursor>(conLog);
    const bool offen = neu->Oeffnen(QDateTime(datNewDate, QTime(0, 0)));
    rsFilm_ = std::move(neu);
    if (!offen || rsFilm_->Eof())
        return false;
    iFilmStatus_ = 1;
    return true;
}

void clsZRM3Logbuch::FilmBeenden()
{
    // Set first, so that a tick still arriving does nothing.
    iFilmStatus_ = 0;
    filmAufraeumen();
    // Only a replay's status: a recording that runs keeps its status, so that it is still
    // ended with its end mark.
    if (iLogStatus == 1) {
        iLogStatus = 0;
        // The logbook window opened during the replay allows recording again as the receiver
        // delivers.
        bGPSGueltig = empfangGueltig_;
    }
    emit FilmEnde();
}

}  // namespace zrm3logbuch
