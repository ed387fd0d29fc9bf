// The day statistics without a window: the day's track points read, summed by TrackStatistics,
// and every value label of the statistics window as text, in either unit. The distances and
// speeds of both units are formed from the sums, so switching the unit back and forth never
// changes a value.
#pragma once

#include "logbook/engine/modLogTool.h"
#include "support/Database.h"

#include <QDate>
#include <QString>

#include <array>

namespace zrm3logbuch {

class TagesStatistik {
public:
    enum class Ergebnis {
        Gefuellt,     // rows found and summed (see berechnungOk)
        Lesefehler,   // the rows could not be read (the database helper has said why)
        KeineDaten,   // the day has no track point
    };
    // The unit of the distance and speed values ([Logbuch] Einheit).
    enum Einheit { Seemeilen = 0, Kilometer = 1 };
    static constexpr int kLabels = 21;

    Ergebnis Lesen(const modHVX::ConnectionPtr& conn, const QDate& tag);

    // The sums over the day; false when TrackStatistics stopped at a faulty row.
    TrackSummen summen;
    bool berechnungOk = true;

    // Value label i (0 to 20) of the window: 0 to 11 the first and last fix, 12 to 20 the
    // speeds, distances and times overall, under sail and under motor.
    QString Label(int i, Einheit einheit) const;

    // "53° 30.12' " from "5330.1290": degrees, then the minutes cut to two decimals.
    static QString BreitenText(const QString& breite);
    static QString LaengenText(const QString& laenge);

private:
    std::array<QString, 12> fix_{};
};

// The unit stored in the settings file; anything but 1 reads as nautical miles.
TagesStatistik::Einheit GespeicherteEinheit();
void EinheitSpeichern(TagesStatistik::Einheit einheit);

}  // namespace zrm3logbuch
