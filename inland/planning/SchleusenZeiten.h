// Lock operating times: the waiting time at a lock for an arrival, from the lock's windows per
// weekday and season, its days without operation, on-demand service and holiday rules in the
// inland database (V_GET_BZ_WT, V_GET_BZ_FT, V_IST_FEIERTAG), and the holiday code of a date.
//
// Times are wall-clock date-times without a zone: QDateTime in Qt::UTC, so that no
// daylight-saving shift ever moves them.
#pragma once

#include "support/Database.h"

#include <QDateTime>
#include <QString>

namespace zrm3kanal {

// Weekday code of a date, Monday first: "Mo", "Di", "Mi", "Do", "Fr", "Sa", "So".
QString WochentagCode(const QDate& datum);

// A wall-clock instant (Qt::UTC).
QDateTime Zeitpunkt(const QDate& datum, const QTime& zeit = QTime(0, 0));

// k = calendar days from datum to feiertag. k = 0 gives the code; with blnSuche, k > 0 also
// gives it and datum becomes the holiday (00:00). Else the empty text.
QString PruefeFeiertag(QDateTime& datum, const QDate& feiertag, const QString& code, bool blnSuche);

// The holiday code of the date ("NJ", "DK", "O", "OSam", "MF", "HF", "PfSam", "Pf", "Fl", "MHF",
// "TDE", "RT", "AllH", "BBT", "HllA", "W", "Silv"), or the empty text. blnRegel becomes True
// when the lock keeps the holiday (V_IST_FEIERTAG; Holy and Whit Saturday are never looked up).
// With blnSuche the next holiday of the date's year on or after it is found and datum moves
// there. A failed lookup gives the empty text. Without a connection no lookup runs.
QString GetFT(const modHVX::ConnectionPtr& conKanal, QDateTime& datum, qint32 lngSchleusenID,
              bool& blnRegel, bool blnSuche);

// Why a walk ended False (for the log and the tests).
enum class BzFehler { Keiner, Abfrage, KeineZeiten, OeffnetNicht };

// The waiting time in hours at the lock for the arrival. strNB receives the on-demand mark of
// the normal hours ("NB"), strSR the special rule's id of the day's row. True when a result was
// reached. False when a query failed, the lock has no normal hours for a day, or it does not
// open within 366 days (logged with the lock's id); dblWarten then holds the time walked so far.
bool GetSchleusenBZ(const modHVX::ConnectionPtr& conKanal, qint32 lngSchleusenID,
                    const QDateTime& ankunft, double& dblWarten, QString& strNB, QString& strSR,
                    BzFehler* fehler = nullptr);

}  // namespace zrm3kanal
