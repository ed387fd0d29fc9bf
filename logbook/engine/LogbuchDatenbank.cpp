/*
 * Turns days and times into the texts stored in the logbook, builds filters with bound values, and
 * opens and checks logbook files. Oeffnen connects first, then runs PruefeLogbuchdatei on the open
 * handle, and sets the journal and sync modes last, so a file that fails the check does not get
 * that far. Each failure resets the connection, so callers get either a checked one or none.
 */
#include "logbook/engine/LogbuchDatenbank.h"

#include "logbook/engine/LogbuchGlobal.h"
#include "support/DbSchema.h"

#include <sqlite3.h>

namespace zrm3logbuch::logdb {

const QStringList& Tabellen()
{
    static const QStringList t = {QStringLiteral("GPRMC"),   QStringLiteral("Nautik"),
                                  QStringLiteral("Wetter"),  QStringLiteral("Technik"),
                                  QStringLiteral("Ereignisse"), QStringLiteral("Allgemein")};
    return t;
}

QString TagText(const QDate& tag) { return tag.toString(QStringLiteral("yyyy-MM-dd")); }

QString ZeitpunktText(const QDateTime& zeitpunkt)
{
    // Fixed width with the largest unit first makes comparing the texts the same as comparing the
    // times; the range filters on TimeStamp rest on this. Milliseconds are dropped.
    return zeitpunkt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString UhrzeitText(const QTime& zeit) { return zeit.toString(QStringLiteral("HH:mm:ss")); }

QDateTime ZeitpunktAusText(const QString& text)
{
    // A text in another form gives an invalid QDateTime, which the caller has to test for.
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Filter TagFilter(const QDate& tag) { return {QStringLiteral("Datum = ?"), {TagText(tag)}}; }

Filter TrackTagFilter(const QDate& tag)
{
    // For 2024-05-31 the bounds are '2024-05-31 00:00:00' and '2024-06-01 00:00:00': a point at
    // 23:59:59 belongs to the day, one at the next midnight does not.
    return {QStringLiteral("TimeStamp >= ? And TimeStamp < ?"),
            {ZeitpunktText(QDateTime(tag, QTime(0, 0))), ZeitpunktText(QDateTime(tag.addDays(1), QTime(0, 0)))}};
}

Filter TrackAbFilter(const QDateTime& ab) { return {QStringLiteral("TimeStamp >= ?"), {ZeitpunktText(ab)}}; }

Filter IdFilter(qint64 id) { return {QStringLiteral("Id = ?"), {id}}; }

bool PruefeLogbuchdatei(sqlite3* db, const QString& pfad, QString& meldung)
{
    const QString modul = QStringLiteral("clsZRMLogbuch");
    std::vector<modHVX::TableFault> fehler;
    QString grund;
    if (!modHVX::CheckDatabaseColumns(db, QStringLiteral("logbuch"), Tabellen(), &fehler, &grund)) {
        // No listed fault means the comparison itself could not be made, so the reason in `grund`
        // is all there is to tell.
        if (fehler.empty()) {
            meldung = Text(1902, modul).arg(pfad, grund);
            return false;
        }
        using Art = modHVX::TableFault::Kind;
        QStringList fehlend;
        for (const auto& f : fehler)
            if (f.kind == Art::Missing)
                fehlend << f.table;
        // Missing tables come first and are named together; a view in a table's place or missing
        // columns are reported only when no table is missing.
        if (!fehlend.isEmpty()) {
            meldung = Text(1790, modul).arg(pfad, fehlend.join(QStringLiteral(", ")));
            return false;
        }
        for (const auto& f : fehler)
            if (f.kind == Art::NotATable) {
                meldung = Text(1900, modul).arg(pfad, f.table);
                return false;
            }
        // The first table that lacks columns, with at most six of them named.
        const modHVX::TableFault& f = fehler.front();
        // Eight missing columns give six names and "…"; exactly six give the names alone.
        QStringList spalten = f.columns.mid(0, 6);
        if (f.columns.size() > 6)
            spalten << QStringLiteral("…");
        meldung = Text(1901, modul).arg(pfad, f.table, spalten.join(QStringLiteral(", ")));
        return false;
    }
    meldung.clear();
    return true;
}

bool Oeffnen(const QString& pfad, modHVX::ConnectionPtr& conn, const QString& arbeitsgruppe,
             const QString& user, const QString& passwort, qint32& fehlerNr, QString& fehlerText)
{
    fehlerNr = 0;
    fehlerText.clear();
    if (!modHVX::AdoOpenConnection(pfad, conn, arbeitsgruppe, user, passwort, false)) {
        // The reason, read from a connection of our own (AdoOpenConnection keeps none).
        modHVX::Connection probe;
        // The probe may succeed or have no code to give. SQLITE_CANTOPEN then stands in, so that a
        // failure does not leave fehlerNr at 0.
        probe.Open(pfad, modHVX::OpenMode::ReadWrite);
        fehlerNr = probe.LastErrorCode() ? probe.LastErrorCode() : SQLITE_CANTOPEN;
        fehlerText = Text(1902, QStringLiteral("clsZRMLogbuch"))
                         .arg(pfad, probe.LastErrorText().isEmpty() ? QString::number(fehlerNr)
                                                                    : probe.LastErrorText());
        conn.reset();
        return false;
    }
    QString text;
    if (!PruefeLogbuchdatei(conn->Handle(), pfad, text)) {
        // One number serves for every failed check, a missing column included; what was wrong is
        // only in the text.
        fehlerNr = SQLITE_NOTADB;
        fehlerText = text;
        conn.reset();
        return false;
    }
    // Each stored point is on the disk when its commit returns.
    if (!conn->Execute(QStringLiteral("PRAGMA journal_mode = DELETE"))
        || !conn->Execute(QStringLiteral("PRAGMA synchronous = FULL"))) {
        // Number and text are read before the reset, because they belong to the connection it lets
        // go.
        fehlerNr = conn->LastErrorCode();
        fehlerText = conn->LastErrorText();
        conn.reset();
        return false;
    }
    return true;
}

}  // namespace zrm3logbuch::logdb
