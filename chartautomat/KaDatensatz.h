// The chart record of one tile as the record editor lists it: the fields of its `Karten` row
// with their names and values as text, without the row's first field (its identifier).
#pragma once

#include <QString>

#include <vector>

#include "support/Database.h"

namespace ka {

struct DatensatzFeld {
    QString name;
    QString wert;  // empty for Null
};

enum class DatensatzErgebnis {
    Fehler,    // the row could not be read (the shared recordset routine has said why)
    Leer,      // no row of that name (also for an empty name)
    Gefunden,  // the fields are in `felder`
};

// Reads the `Karten` row whose KartenName is `kartenName` (the first one when there are
// several). The name is a bound value, never part of the statement.
DatensatzErgebnis KartenDatensatzLesen(const modHVX::ConnectionPtr& con, const QString& kartenName,
                                       std::vector<DatensatzFeld>& felder);

// The record editor lets only values be typed over (column 1), never field names.
constexpr bool DatensatzZelleBearbeitbar(int col) { return col == 1; }

}  // namespace ka
