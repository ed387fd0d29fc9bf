/*
 * Plays back the recorded track points of table GPRMC in time order, one page at a time, and
 * converts raw rows into numeric film records. A LogFilmCursor holds the current page, the row in
 * it, the day of that row, the day's point count and the zero-based place in the day. Oeffnen sets
 * the cursor, Weiter moves it on and fetches the next page when needed, and Gehe jumps within the
 * current day. All three load through laden, which replaces the page only after a complete read.
 */
#include "logbook/engine/LogFilm.h"

#include "logbook/engine/LogbuchDatenbank.h"
#include "logbook/engine/modLogTool.h"
#include "support/Database.h"

#include <sqlite3.h>

namespace zrm3logbuch {

namespace {

// laden reads these columns by number, so their order must match its field list: rowid is 0,
// TimeStamp 1, and the twelve fields follow from 2.
const QString kSpalten = QStringLiteral(
    "SELECT rowid, TimeStamp, Datum, Uhrzeit, Status, Breite, BreiteDir, Laenge, LaengeDir, Speed, "
    "Heading, MagVar, MagRef, Art FROM GPRMC ");
// rowid settles the order of points with the same time. Without it, a page break within one second
// could skip or repeat points.
const QString kOrdnung = QStringLiteral(" ORDER BY TimeStamp, rowid LIMIT %1").arg(LogFilmCursor::kSeite);

// Numbers are handed over as text too, so the conversion can treat all columns alike. NULL stays a
// null QVariant, which FilmZeileUmsetzen tells apart from empty text.
QVariant spalte(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(st, i));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    }
}

void binden(sqlite3_stmt* st, const QVariantList& werte)
{
    for (int i = 0; i < werte.size(); ++i) {
        if (werte[i].typeId() == QMetaType::LongLong || werte[i].typeId() == QMetaType::Int) {
            sqlite3_bind_int64(st, i + 1, werte[i].toLongLong());
        } else {
            const QByteArray b = werte[i].toString().toUtf8();
            // SQLite parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, which
            // is needed because b is gone after this pass of the loop.
            sqlite3_bind_text(st, i + 1, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        }
    }
}

// A whole number of exactly those characters (blanks around allowed), else -1.
int teilZahl(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= 0 ? v : -1;
}

// The date of "ddmmyy" and the time of "hhnnss"; two-digit years 00-29 are 2000-2029, 30-99
// are 1930-1999.
QDateTime ausDatumUhrzeit(const QString& datum, const QString& uhrzeit)
{
    // Text that is too short gives empty parts, which teilZahl turns into -1. Characters after the
    // sixth are ignored, so "083005.25" is read as 08:30:05.
    const int t = teilZahl(datum.mid(0, 2)), m = teilZahl(datum.mid(2, 2)), j = teilZahl(datum.mid(4, 2));
    const int h = teilZahl(uhrzeit.mid(0, 2)), n = teilZahl(uhrzeit.mid(2, 2)), s = teilZahl(uhrzeit.mid(4, 2));
    if (t < 0 || m < 0 || j < 0 || h < 0 || n < 0 || s < 0)
        return {};
    const QDate d(j < 30 ? 2000 + j : 1900 + j, m, t);
    const QTime z(h, n, s);
    if (!d.isValid() || !z.isValid())
        return {};
    return QDateTime(d, z);
}

QDate tagVon(const QString& timeStamp) { return QDate::fromString(timeStamp.left(10), QStringLiteral("yyyy-MM-dd")); }

}  // namespace

// The tens stand for the letter, the units for the suffix: "M" gives 10, "S" gives 20 and "S/L"
// gives 23. The comparison is exact; any other text gives 0.
qint16 SegelCode(const QString& art)
{
    static const char* const status[] = {"", "/W", "/A", "/L", "/X"};
    for (int sm = 0; sm < 2; ++sm)
        for (int s = 0; s < 5; ++s)
            if (art == QLatin1String(sm == 0 ? "M" : "S") + QLatin1String(status[s]))
                return static_cast<qint16>((sm + 1) * 10 + s);
    return 0;
}

// Stops with false at the first required field that is NULL. satz then holds just what was
// converted up to there and is not a usable record.
bool FilmZeileUmsetzen(const LogFilmZeile& z, FilmSatz& satz)
{
    satz = {};
    QDateTime zeit = logdb::ZeitpunktAusText(z.timeStamp);
    if (!zeit.isValid()) {
        // The separate date and time columns are a fallback for a time stamp that cannot be read.
        if (z.datum.isNull() || z.uhrzeit.isNull())
            return false;
        zeit = ausDatumUhrzeit(z.datum.toString(), z.uhrzeit.toString());
        if (!zeit.isValid())
            return false;
    }
    satz.datDatumZeit = zeit;
    if (z.breite.isNull())
        return false;
    const QString b = z.breite.toString();
    // Two digits of degrees, then minutes: "5430.60" becomes 54 + 30.60 / 60 = 54.51. South turns
    // negative; a missing direction leaves the value positive.
    satz.dblBreite = LeadingNumber(b.left(2)) + LeadingNumber(b.mid(2)) / 60.0;
    if (z.breiteDir.toString() == QLatin1String("S"))
        satz.dblBreite = -satz.dblBreite;
    if (z.laenge.isNull())
        return false;
    const QString l = z.laenge.toString();
    // Longitude has three digits of degrees: "00930.00" becomes 9.5, and west turns negative.
    satz.dblLaenge = LeadingNumber(l.left(3)) + LeadingNumber(l.mid(3)) / 60.0;
    if (z.laengeDir.toString() == QLatin1String("W"))
        satz.dblLaenge = -satz.dblLaenge;
    if (z.heading.isNull())
        return false;
    satz.dblKueg = LeadingNumber(z.heading.toString());
    if (z.speed.isNull())
        return false;
    satz.dblVueG = LeadingNumber(z.speed.toString());
    if (z.status.isNull())
        return false;
    satz.strStatus = z.status.toString();
    if (z.art.isNull())
        return false;
    satz.strFahrtArt = z.art.toString();
    satz.intSegel = SegelCode(satz.strFahrtArt);
    if (z.magVar.isNull())
        return false;
    satz.dblMagnVar = LeadingNumber(z.magVar.toString());
    if (z.magRef.toString() == QLatin1String("W"))
        satz.dblMagnVar = -satz.dblMagnVar;
    return true;
}

// Gives -1 without an open connection, but 0 both for a day without points and for a failed query.
qint32 TrackpunkteDesTages(const modHVX::ConnectionPtr& con, const QDate& tag)
{
    if (!con || !con->IsOpen())
        return -1;
    const logdb::Filter f = logdb::TrackTagFilter(tag);
    modHVX::RecordsetPtr rs;
    if (!modHVX::ADO_Open_Recordset(con, rs, QStringLiteral("GPRMC"), logdb::kFelderAnzahl, f.text, QString(),
                                    false, f.werte))
        return 0;
    const qint32 n = rs->Eof() ? 0 : rs->Value(0).toInt();
    modHVX::AdoCloseRecordset(rs, true);
    return n;
}

LogFilmCursor::LogFilmCursor(modHVX::ConnectionPtr con) : con_(std::move(con)) {}

bool LogFilmCursor::laden(const QString& sql, const QVariantList& werte)
{
    sqlite3* db = con_ ? con_->Handle() : nullptr;
    if (!db) {
        fehlerNr_ = SQLITE_MISUSE;
        fehlerText_ = QStringLiteral("no connection");
        return false;
    }
    // Rows are collected in a local page, so after an error the cursor still has its old page and
    // row.
    std::vector<LogFilmZeile> neu;
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &st, nullptr);
    if (rc == SQLITE_OK) {
        binden(st, werte);
        neu.reserve(kSeite);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            LogFilmZeile z;
            z.rowid = sqlite3_column_int64(st, 0);
            z.timeStamp = spalte(st, 1).toString();
            QVariant* felder[] = {&z.datum,    &z.uhrzeit, &z.status, &z.breite,  &z.breiteDir, &z.laenge,
                                  &z.laengeDir, &z.speed,  &z.heading, &z.magVar, &z.magRef,    &z.art};
            for (int i = 0; i < 12; ++i)
                *felder[i] = spalte(st, i + 2);
            neu.push_back(std::move(z));
        }
        // SQLITE_DONE is the normal end of the rows; anything else that ends the loop is an error.
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        // Read before sqlite3_finalize, because further calls may change the error state of the
        // connection.
        fehlerNr_ = sqlite3_extended_errcode(db);
        fehlerText_ = modHVX::DbFehlerText(QString::fromUtf8(sqlite3_db_filename(db, "main")), fehlerNr_,
                                           QString::fromUtf8(sqlite3_errmsg(db)));
    }
    // Also runs after a failed prepare, where st is null and the call does nothing.
    sqlite3_finalize(st);
    if (rc != SQLITE_OK)
        return false;
    seite_ = std::move(neu);
    index_ = 0;
    eof_ = seite_.empty();
    return true;
}

void LogFilmCursor::tagSetzen(const QDate& tag)
{
    tag_ = tag;
    tagAnzahl_ = TrackpunkteDesTages(con_, tag);
}

// Starts at the first point at or after ab. Finding none is a success with the end flag set; day
// and position then keep their former values.
bool LogFilmCursor::Oeffnen(const QDateTime& ab)
{
    const QString von = logdb::ZeitpunktText(ab);
    if (!laden(kSpalten + QStringLiteral("WHERE TimeStamp >= ?") + kOrdnung, {von}))
        return false;
    if (eof_)
        return true;
    tagSetzen(tagVon(Zeile().timeStamp));
    // Place in its day: the day's points before it (same second: those written before it).
    modHVX::RecordsetPtr rs;
    const QString tagBeginn = logdb::ZeitpunktText(QDateTime(tag_, QTime(0, 0)));
    // Counts the points of the day that sort before the current one, which is its zero-based
    // place: the third point of a day gets 2. The comparison uses time and rowid just as the page
    // order does.
    if (!modHVX::ADO_Open_Recordset(con_, rs, QStringLiteral("GPRMC"), logdb::kFelderAnzahl,
                                    QStringLiteral("TimeStamp >= ? And (TimeStamp < ? Or (TimeStamp = ? And rowid < ?))"),
                                    QString(), true, {tagBeginn, Zeile().timeStamp, Zeile().timeStamp, Zeile().rowid})) {
        // Without a known place the cursor would be half set up, so it is put at the end instead.
        eof_ = true;
        seite_.clear();
        return false;
    }
    position_ = rs->Eof() ? 0 : rs->Value(0).toInt();
    return true;
}

bool LogFilmCursor::Weiter()
{
    if (eof_)
        return true;
    // A copy, because loading the next page replaces the row it comes from.
    const LogFilmZeile letzte = Zeile();
    ++index_;
    if (index_ >= static_cast<int>(seite_.size())) {
        if (static_cast<int>(seite_.size()) < kSeite) {
            // The last page was short: nothing follows.
            seite_.clear();
            index_ = 0;
            // Continues right behind the last row in the order of time and rowid: after rowid 7, a
            // point of the same second with rowid 8 follows, one with rowid 5 does not. An empty
            // result sets the end flag.
            eof_ = true;
        } else if (!laden(kSpalten + QStringLiteral("WHERE TimeStamp >= ? And (TimeStamp > ? Or rowid > ?)") + kOrdnung,
                          {letzte.timeStamp, letzte.timeStamp, letzte.rowid})) {
            // The next call can then try the same step again.
            --index_;  // stays on the row it had
            return false;
        }
    }
    if (eof_) {
        ++position_;
        return true;
    }
    const QDate tag = tagVon(Zeile().timeStamp);
    // A new day starts again at position 0 with its own count. A row whose time stamp has no
    // readable date is counted with the current day.
    if (tag.isValid() && tag != tag_) {
        tagSetzen(tag);
        position_ = 0;
    } else {
        ++position_;
    }
    return true;
}

// index counts from 0 within the current day, and a value outside it changes nothing. Since the
// day is kept when the film reaches its end, a jump back is still possible from there.
bool LogFilmCursor::Gehe(qint32 index)
{
    if (index < 0 || index >= tagAnzahl_ || !tag_.isValid())
        return false;
    const QDate tag = tag_;
    const qint32 anzahl = tagAnzahl_;
    // Skips index rows from the start of the day; the check against tagAnzahl_ above keeps the
    // target from falling into a later day.
    if (!laden(kSpalten + QStringLiteral("WHERE TimeStamp >= ?") + kOrdnung + QStringLiteral(" OFFSET ?"),
               {logdb::ZeitpunktText(QDateTime(tag, QTime(0, 0))), qint64(index)}))
        return false;
    tag_ = tag;
    tagAnzahl_ = anzahl;
    position_ = index;
    return true;
}

}  // namespace zrm3logbuch
