// Database templates: the schema files of data/schema, compiled in, from which a missing
// database is created, and the check that a database file from outside (an import, a chart set)
// has the tables its users need (and, strictly, the columns its schema gives them).
//
// Schema names are the file names without ".sql": "karten" (chart database), "wpundrouten"
// (waypoints and routes), "kanal" (inland database), "logbuch" (logbook and its template),
// "jobs" (job queue), "hafenhandbuch", "detailplaene" and "kartensatz" (database of a chart set).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct sqlite3;

namespace modHVX {

// The schemas compiled into the program, sorted by name.
QStringList DbSchemaNames();

// The SQL text of a schema; empty when there is no schema of that name.
QByteArray DbSchemaText(const QString& schemaName);

// Creates the database file `path` from the schema. The database is built in a temporary file
// beside `path` and renamed to `path` only when every statement of the schema succeeded, so a
// half-made database is never left behind. An existing file is never replaced: the result is
// then false and the file stays as it is. On failure `errorText` (when given) receives a
// description for the log.
bool CreateDatabaseFromSchema(const QString& path, const QString& schemaName,
                              QString* errorText = nullptr);

// The same from a schema given as SQL text (statements separated by ";").
bool CreateDatabaseFromSql(const QString& path, const QByteArray& sql,
                           QString* errorText = nullptr);

// True when the database holds every one of `requiredTables` (tables or views; names compared
// without regard to letter case). `missing` receives the names that are not there. The file is
// opened read-only and never changed; a file that is missing or is no SQLite database gives
// false with `errorText` set and `missing` empty.
bool CheckDatabaseTables(const QString& path, const QStringList& requiredTables,
                         QStringList* missing = nullptr, QString* errorText = nullptr);

// The same check on an open database handle (for example Connection::Handle()).
bool CheckDatabaseTables(sqlite3* db, const QStringList& requiredTables,
                         QStringList* missing = nullptr, QString* errorText = nullptr);

// The column names of a table or view in their order; empty when it does not exist.
QStringList DatabaseTableColumns(sqlite3* db, const QString& table);

// What the column check found wrong with one table.
struct TableFault {
    enum class Kind {
        Missing,         // no table or view of that name
        NotATable,       // a view (or other object) stands in the table's place
        MissingColumns,  // the table lacks columns of the schema
    };
    QString table;
    Kind kind = Kind::Missing;
    QStringList columns;  // the missing columns, in the schema's order
};

// The stricter check of a file from outside against its schema: each of `tables` (every table
// of the schema when empty) must be a table, not a view, and hold every column that the schema
// gives it (names compared without regard to letter case; further columns are allowed).
// `faults` receives one entry per table that fails, in the order of `tables`. The database is
// only read. A handle on a file that is no SQLite database, or a schema that is unknown, gives
// false with `errorText` set and `faults` empty.
bool CheckDatabaseColumns(sqlite3* db, const QString& schemaName, const QStringList& tables = {},
                          std::vector<TableFault>* faults = nullptr, QString* errorText = nullptr);

}  // namespace modHVX
