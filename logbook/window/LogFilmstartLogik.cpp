/*
 * Works out the numbers behind a replay start: a day's recorded span, stepped dates and hours, and
 * the combined start time. The functions keep no state, so a caller passes in the current inputs
 * and takes back the result.
 */
#include "logbook/window/LogFilmstartLogik.h"

#include "logbook/engine/LogbuchDatenbank.h"

namespace zrm3logbuch {

Tagesspanne LogFilmstartLogik::Spanne(const modHVX::ConnectionPtr& con, const QDate& tag)
{
    Tagesspanne s;
    if (!con || !con->IsOpen() || !tag.isValid())
        return s;
    const logdb::Filter f = logdb::TrackTagFilter(tag);
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(con, rs, QStringLiteral("GPRMC"), logdb::kFelderSpanne, f.text, QString(), true,
                                    f.werte)
        || rs->Eof())
        return s;
    const QDateTime von = logdb::ZeitpunktAusText(rs->Value(0).toString());
    const QDateTime bis = logdb::ZeitpunktAusText(rs->Value(1).toString());
    // Both ends must parse; otherwise the untouched result with vorhanden false goes back.
    if (!von.isValid() || !bis.isValid())
        return s;
    const QDateTime null(tag, QTime(0, 0));
    s.vorhanden = true;
    // The division drops seconds: a first point at 08:15:59 gives 495.
    s.vonMinute = static_cast<int>(null.secsTo(von) / 60);
    s.bisMinute = static_cast<int>(null.secsTo(bis) / 60);
    return s;
}

QDate LogFilmstartLogik::DatumSpin(const QDate& tag, int richtung)
{
    return richtung == 1 ? tag.addDays(-1) : richtung == 2 ? tag.addDays(1) : tag;
}

QTime LogFilmstartLogik::StundeSpin(const QTime& zeit, int richtung)
{
    // QTime::addSecs wraps at midnight, so without the hour limits 00:30 would step back to 23:30.
    if (richtung == 1 && zeit.hour() > 0)
        return zeit.addSecs(-3600);
    if (richtung == 2 && zeit.hour() <= 22)
        return zeit.addSecs(3600);
    return zeit;
}

std::optional<QDateTime> LogFilmstartLogik::Startzeit(const QDate& tag, const QTime& zeit)
{
    if (!tag.isValid() || !zeit.isValid())
        return std::nullopt;
    return QDateTime(tag, zeit);
}

}  // namespace zrm3logbuch
