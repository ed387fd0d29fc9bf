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
    return zeitpunkt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString UhrzeitText(const QTime& zeit) { return zeit.toString(QStringLiteral("HH:mm:ss")); }

QDateTime ZeitpunktAusText(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Filter TagFilter(const QDate& tag) { return {QStringLiteral("Datum = ?"), {TagText(tag)}}; }

Filter TrackTagFilter(const QDate& tag)
{
    return {QStringLiteral("TimeStamp >= ? And TimeStamp < ?"),
            {ZeitpunktText(QDateTime(tag, QTime(0, 0))), ZeitpunktText(QDateTime(tag.addDays(1), QTime(0, 0)))}};
}

Filter TrackAbFilter(const QDateTime& ab) { return {QStringLiteral("TimeStamp >= ?"), {ZeitpunktText(ab)}}; }

Filter IdFilter(qint64 id) { return {QStringLiteral("Id = ?"), {id}}; }

bool Oeffnen(const QString& pfad, modHVX::ConnectionPtr& conn, const QString& arbeitsgruppe,
             const QString& user, const QString& passwort, qint32& fehlerNr, QString& fehlerText)
{
    fehlerNr = 0;
    fehlerText.clear();
    if (!modHVX::AdoOpenConnection(pfad, conn, arbeitsgruppe, user, passwort, false)) {
        // The reason, read from a connection of our own (AdoOpenConnection keeps none).
        modHVX::Connection probe;
        probe.Open(pfad, modHVX::OpenMode::ReadWrite);
        fehlerNr = probe.LastErrorCode() ? probe.LastErrorCode() : SQLITE_CANTOPEN;
        fehlerText = probe.LastErrorText().isEmpty() ? pfad : probe.LastErrorText();
        conn.reset();
        return false;
    }
    QStringList fehlend;
    QString text;
    if (!modHVX::CheckDatabaseTables(conn->Handle(), Tabellen(), &fehlend, &text)) {
        fehlerNr = SQLITE_NOTADB;
        fehlerText = fehlend.isEmpty() ? text
                                       : Text(1790, QStringLiteral("clsZRMLogbuch"))
                                             .arg(pfad, fehlend.join(QStringLiteral(", ")));
        conn.reset();
        return false;
    }
    // Each stored point is on the disk when its commit returns.
    if (!conn->Execute(QStringLiteral("PRAGMA journal_mode = DELETE"))
        || !conn->Execute(QStringLiteral("PRAGMA synchronous = FULL"))) {
        fehlerNr = conn->LastErrorCode();
        fehlerText = conn->LastErrorText();
        conn.reset();
        return false;
    }
    return true;
}

}  // namespace zrm3logbuch::logdb
