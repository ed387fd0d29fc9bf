// The fills of the lock operating-times window: the weekday grid (one row per weekday, one
// column per season, a further row for each further window of a weekday in a season, special
// rules marked yellow) and the holiday grid (one row per holiday rule, "REST" expanded into the
// lock's remaining holidays), with the weekday and holidays of a date emphasised. Every value of
// a query is bound.
#pragma once

#include "support/Database.h"

#include <QDateTime>
#include <QString>

class clsZRM3Cfg;

namespace helmui {
class FlexGrid;
}

namespace zrm3kanal {

// Flood colour and share of a weekday cell with a special rule.
constexpr qlonglong kSonderregelFarbe = 65535;   // yellow
constexpr int kSonderregelAnteil = -30;           // 30 % from the right edge

struct SchleusenBZFuellung {
    const clsZRM3Cfg* cfg = nullptr;
    modHVX::ConnectionPtr con;
    qint32 lngSchleusenID = 0;

    // Results of the weekday fill: the special rule's text (empty: none), and whether the lock
    // has no weekday rows at all.
    QString strSonderregel;
    bool keineWochentage = false;

    // False when a query fails (reported by the query routines), the lock has no weekday rows,
    // or a record is not usable (no message).
    bool ShowWochentage(helmui::FlexGrid& grdWT, const QDateTime& datDatum);
    // A lock without holiday rules gives an empty grid and true.
    bool ShowFeiertage(helmui::FlexGrid& grdFT, const QDateTime& datDatum);

private:
    QString text(qint32 id) const;
};

// The season column of the weekday grid whose "dd.mm - dd.mm" holds the day of the date; the
// first season column when none does.
int SaisonSpalte(const helmui::FlexGrid& grdWT, const QDate& tag);

// The date of a movable holiday (id in any letter case) in the year as "dd.MM.yyyy"; false and
// the empty text for every other id.
bool GetFeiertagDatum(const QString& strFTID, qint32 lngJahr, QString& strDatum);

}  // namespace zrm3kanal
