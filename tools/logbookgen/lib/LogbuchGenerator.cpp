/*
 * Creates a logbook database from the schema and fills its GPRMC table with a computed track.
 * ZeilenAmTag shares the rows out over the days, and SchreibeLogbuch walks through the days with
 * it, binding each second's values to one prepared INSERT. All rows belong to a single transaction
 * that is committed only when every insert has succeeded.
 */
#include "tools/logbookgen/lib/LogbuchGenerator.h"

#include "logbook/engine/modLogTool.h"
#include "support/Database.h"
#include "support/DbSchema.h"
#include "support/FormatWithDot.h"

#include <QDateTime>

#include <sqlite3.h>

#include <cmath>

namespace logbuchgen {

qint64 ZeilenAmTag(const Vorgabe& v, int tag)
{
    // This also keeps the division below from a zero divisor: with tage at 0 or less, no day
    // passes.
    if (tag < 0 || tag >= v.tage)
        return 0;
    // The remainder goes to the first days, one row each. With the defaults, 1000000 / 116 is 8620
    // with 80 left over, so days 0 to 79 get 8621 rows and the others 8620.
    return v.zeilen / v.tage + (tag < v.zeilen % v.tage ? 1 : 0);
}

bool SchreibeLogbuch(const QString& pfad, const Vorgabe& v, QString* fehler)
{
    if (!modHVX::CreateDatabaseFromSchema(pfad, QStringLiteral("logbuch"), fehler))
        return false;
    modHVX::Connection c;
    if (!c.Open(pfad, modHVX::OpenMode::ReadWrite)) {
        if (fehler)
            *fehler = c.LastErrorText();
        return false;
    }
    sqlite3* db = c.Handle();
    sqlite3_exec(db, "PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO GPRMC (Uhrzeit, Datum, TimeStamp, Status, Breite, BreiteDir, Laenge, "
                       "LaengeDir, Speed, Heading, MagVar, MagRef, Art, GPS, TrackKennung) VALUES "
                       "(?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, '1.9', 'E', 'M', 1, ?)",
                       -1, &st, nullptr);
    bool ok = st != nullptr;
    auto text = [&](int i, const QString& s) {
        const QByteArray b = s.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is gone when the
        // lambda returns, before the step.
        sqlite3_bind_text(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    };
    for (int tag = 0; ok && tag < v.tage; ++tag) {
        const qint64 n = ZeilenAmTag(v, tag);
        const QDateTime start(v.ersterTag.addDays(tag), QTime(8, 0));
        for (qint64 i = 0; ok && i < n; ++i) {
            const QDateTime t = start.addSecs(i);
            // 4 m/s to the north-east, turning slowly; the same each day.
            const double s = static_cast<double>(i);
            const double bg = 54.40 + s * 2.6e-5;
            const double lg = 10.20 + s * 3.0e-5 * (1 + 0.1 * std::sin(s / 600));
            const QString lat = zrm3logbuch::LatToText(bg);
            const QString lon = zrm3logbuch::LonToText(lg);
            text(1, t.toString(QStringLiteral("HHmmss")));
            text(2, t.toString(QStringLiteral("ddMMyy")));
            text(3, t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            // The converted text starts with the direction letter, which has a column of its own;
            // the rest is the value.
            text(4, lat.mid(1));
            text(5, lat.left(1));
            text(6, lon.mid(1));
            text(7, lon.left(1));
            text(8, modZRMConst::FormatWithDot(7.8 + 0.2 * std::sin(s / 60), QStringLiteral("0.0")));
            text(9, modZRMConst::FormatWithDot(std::fmod(49 + s / 100, 360), QStringLiteral("0.0")));
            // 1 marks the day's first row, -1 its last and 0 those between. A day with a single
            // row gets 1, since the first test wins.
            sqlite3_bind_int(st, 10, i == 0 ? 1 : i + 1 == n ? -1 : 0);
            ok = sqlite3_step(st) == SQLITE_DONE;
            // A statement must be reset before it can be bound and stepped again. The old bindings
            // stay, but each round overwrites all ten.
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok && fehler)
        *fehler = QString::fromUtf8(sqlite3_errmsg(db));
    return ok;
}

}  // namespace logbuchgen
