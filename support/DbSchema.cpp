/*
 * Creates SQLite database files from SQL scripts embedded as Qt resources and checks existing
 * databases against a table list or such a script. Creation looks the script up by name, runs it
 * in a hidden temporary file in the target's folder and renames that file to the target once it is
 * complete. The column check builds the same script in memory, caches the resulting table and
 * column names behind a mutex and compares the real database with them. Failures come back as
 * false with a German text through an optional pointer, and the caller decides what to show.
 */
#include "support/DbSchema.h"

#include "support/Database.h"
#include "support/FehlerGrund.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <utility>

// The resources live in this library; registering them explicitly keeps them available
// also when the library is linked statically.
static void initDbSchemaResources()
{
    // Both functions that read the resource folder call this first. It stands outside the
    // namespace because Q_INIT_RESOURCE cannot be used inside one.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(dbschema); });
}

namespace modHVX {

namespace {

const QString kResourceFolder = QStringLiteral(":/schema");

// The error pointer is optional throughout, so a null pointer just drops the text.
void setError(QString* errorText, const QString& text)
{
    if (errorText)
        *errorText = text;
}

// Call this before the handle is closed or used again, since the text describes the handle's
// latest error. A null handle after an open means SQLite had no memory for it, hence the
// SQLITE_NOMEM text.
QString sqliteText(sqlite3* db)
{
    return db ? DbFehlerText(QString::fromUtf8(sqlite3_db_filename(db, "main")), sqlite3_extended_errcode(db),
                             QString::fromUtf8(sqlite3_errmsg(db)))
              : fehlergrund::Datenbank(SQLITE_NOMEM).text;
}

// Removes a temporary database and the journal SQLite may have left beside it.
void removeTemporary(const QString& tmpPath)
{
    // Often there is no journal; removing a missing file merely returns false, which is ignored.
    QFile::remove(tmpPath + QStringLiteral("-journal"));
    QFile::remove(tmpPath);
}

// Runs the schema in one transaction on a fresh file; false with the error on any failure.
bool buildDatabase(const QString& tmpPath, const QByteArray& sql, QString* errorText)
{
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE the file must exist already. The caller has made it with zero
    // length, which SQLite accepts as an empty database.
    int rc = sqlite3_open_v2(QFile::encodeName(tmpPath).constData(), &db, SQLITE_OPEN_READWRITE,
                             nullptr);
    if (rc != SQLITE_OK) {
        setError(errorText, QStringLiteral("Die neue Datenbank kann nicht angelegt werden: %1")
                                .arg(sqliteText(db)));
        // A failed open can still hand out a handle that has to be released; closing a null one
        // does nothing.
        sqlite3_close(db);
        return false;
    }
    char* message = nullptr;
    // The script runs inside this transaction, so it must not contain a BEGIN of its own: SQLite
    // refuses a nested one. Each later step runs only while rc is still SQLITE_OK.
    rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, &message);
    if (rc == SQLITE_OK) {
        sqlite3_free(message);
        message = nullptr;
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
    }
    if (rc == SQLITE_OK) {
        // Freed and reset before each further step, so that a message present at the end belongs
        // to the step that failed.
        sqlite3_free(message);
        message = nullptr;
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, &message);
    }
    bool ok = rc == SQLITE_OK;
    if (!ok) {
        // The text is composed before the ROLLBACK, which would overwrite the error stored in the
        // connection.
        setError(errorText, QStringLiteral("Fehler im Datenbankschema: %1")
                                .arg(message ? QString::fromUtf8(message) : sqliteText(db)));
        // If BEGIN itself failed there is no transaction and this fails too, so its result is
        // ignored.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_free(message);
    // A close that is refused, for instance because a statement is still open, leaves the handle
    // valid: its error can be read, and sqlite3_close_v2 then releases it as soon as possible. An
    // earlier schema error keeps its text.
    if (sqlite3_close(db) != SQLITE_OK) {
        if (ok)
            setError(errorText, QStringLiteral("Die neue Datenbank kann nicht geschlossen werden: %1")
                                    .arg(sqliteText(db)));
        sqlite3_close_v2(db);
        ok = false;
    }
    return ok;
}

}  // namespace

QStringList DbSchemaNames()
{
    initDbSchemaResources();
    QStringList names;
    const QStringList files =
        QDir(kResourceFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // Cuts off the four characters of ".sql", so "abc.sql" gives "abc".
    for (const QString& file : files)
        names << file.chopped(4);
    return names;
}

QByteArray DbSchemaText(const QString& schemaName)
{
    initDbSchemaResources();
    // A name containing a slash or a dot gives an empty text, so the lookup stays inside the
    // schema folder.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plainName.match(schemaName).hasMatch())
        return {};
    // The name is lower-cased, so "Abc" and "abc" read the same file, and the resource files need
    // lower-case names.
    QFile file(kResourceFolder + QLatin1Char('/') + schemaName.toLower() + QStringLiteral(".sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool CreateDatabaseFromSchema(const QString& path, const QString& schemaName, QString* errorText)
{
    const QByteArray sql = DbSchemaText(schemaName);
    // An empty text stands for a refused name, a missing resource and an empty script alike.
    if (sql.isEmpty()) {
        setError(errorText, QStringLiteral("Unbekanntes Datenbankschema \"%1\"").arg(schemaName));
        return false;
    }
    return CreateDatabaseFromSql(path, sql, errorText);
}

// Removes what a creation left behind when the program ended before its rename or cleanup, and
// returns the number of files deleted. It cannot tell such a file from one still being filled, so
// it must not run during a creation for the same target.
int RemoveStaleCreationFiles(const QString& path)
{
    const QFileInfo target(path);
    // A path that ends in a slash has no file name and matches nothing.
    if (path.isEmpty() || target.fileName().isEmpty())
        return 0;
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        return 0;
    // The names CreateDatabaseFromSql gives its temporary file: "." + name + "." + six
    // characters + ".neu", with the journal SQLite keeps beside it.
    const QRegularExpression ours(
        QStringLiteral("^\\.%1\\.[A-Za-z0-9]{6}\\.neu(-journal)?$")
            .arg(QRegularExpression::escape(target.fileName())));
    int removed = 0;
    // The wildcards only preselect; the expression above limits the hits to this target. For
    // "a.mdb" the file ".a.mdb.x1Y2z3.neu" matches, ".b.mdb.x1Y2z3.neu" does not. QDir::Hidden is
    // needed because the names begin with a dot.
    const QStringList names = folder.entryList({QStringLiteral(".*.neu"), QStringLiteral(".*.neu-journal")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QFileInfo f(folder.filePath(name));
        if (!ours.match(name).hasMatch() || f.isSymLink())
            continue;
        if (QFile::remove(f.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

// The target appears under its name only after the script is committed and the database closed. An
// existing file is refused, never overwritten.
bool CreateDatabaseFromSql(const QString& path, const QByteArray& sql, QString* errorText)
{
    if (sql.trimmed().isEmpty()) {
        setError(errorText, QStringLiteral("Das Datenbankschema ist leer"));
        return false;
    }
    const QFileInfo target(path);
    // exists() follows links and is false for a dangling one, so links are tested separately.
    if (path.isEmpty() || target.exists() || target.isSymLink()) {
        setError(errorText, QStringLiteral("Die Datei %1 existiert bereits").arg(path));
        return false;
    }
    const QDir folder = target.absoluteDir();
    if (!folder.exists()) {
        setError(errorText, QStringLiteral("Das Verzeichnis %1 existiert nicht").arg(folder.path()));
        return false;
    }

    // A hidden name that no file list of the program picks up (it does not end in ".mdb").
    QTemporaryFile tmp(folder.filePath(QStringLiteral(".%1.XXXXXX.neu").arg(target.fileName())));
    // The file must outlive this object under its new name. Every failure after the open therefore
    // has to call removeTemporary itself.
    tmp.setAutoRemove(false);
    if (!tmp.open()) {
        setError(errorText, QStringLiteral("Im Verzeichnis %1 kann keine Datei angelegt werden: %2")
                                .arg(folder.path(), fehlergrund::Datei(tmp).text));
        return false;
    }
    // The XXXXXX is replaced only when the file is opened, so the path is read after that.
    const QString tmpPath = tmp.fileName();
    tmp.close();

    // The helper has closed its SQLite handle on success and failure, so the file can be renamed
    // or removed afterwards.
    if (!buildDatabase(tmpPath, sql, errorText)) {
        removeTemporary(tmpPath);
        return false;
    }
    // QFile::rename never replaces an existing file, so a file that appeared meanwhile stays.
    if (!QFile::rename(tmpPath, target.absoluteFilePath())) {
        setError(errorText, QStringLiteral("Die Datenbank %1 kann nicht angelegt werden").arg(path));
        removeTemporary(tmpPath);
        return false;
    }
    return true;
}

// Views count as tables here and names are compared without regard to case. A false result with an
// empty missing list means that the database could not be read, not that tables are absent.
bool CheckDatabaseTables(sqlite3* db, const QStringList& requiredTables, QStringList* missing,
                         QString* errorText)
{
    if (missing)
        missing->clear();
    if (!db) {
        setError(errorText, QStringLiteral("Die Datenbank ist nicht geöffnet"));
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM main.sqlite_master WHERE type IN ('table', 'view')",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        setError(errorText, QStringLiteral("Die Datenbank kann nicht gelesen werden: %1")
                                .arg(sqliteText(db)));
        sqlite3_finalize(stmt);
        return false;
    }
    QStringList present;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        present << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    // The loop also ends on an error. Going on with a partial list would report existing tables as
    // missing.
    if (rc != SQLITE_DONE) {
        setError(errorText, QStringLiteral("Die Datenbank kann nicht gelesen werden: %1")
                                .arg(sqliteText(db)));
        return false;
    }
    QStringList absent;
    for (const QString& table : requiredTables) {
        if (!present.contains(table, Qt::CaseInsensitive))
            absent << table;
    }
    if (missing)
        *missing = absent;
    if (!absent.isEmpty()) {
        setError(errorText, QStringLiteral("In der Datenbank fehlen die Tabellen: %1")
                                .arg(absent.join(QStringLiteral(", "))));
        return false;
    }
    return true;
}

bool CheckDatabaseTables(const QString& path, const QStringList& requiredTables,
                         QStringList* missing, QString* errorText)
{
    if (missing)
        missing->clear();
    // Checked first so that a missing file or a folder gets its own text instead of SQLite's open
    // error.
    if (!QFileInfo(path).isFile()) {
        setError(errorText, QStringLiteral("Die Datei %1 existiert nicht").arg(path));
        return false;
    }
    sqlite3* db = nullptr;
    // Opening reads little of the file; one that is no database usually shows up only in the query
    // of the overload called below.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        setError(errorText, QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: %2")
                                .arg(path, sqliteText(db)));
        sqlite3_close(db);
        return false;
    }
    const bool ok = CheckDatabaseTables(db, requiredTables, missing, errorText);
    sqlite3_close(db);
    return ok;
}

// An empty list can mean a null handle, an unknown table or a failed query; the caller cannot tell
// these apart.
QStringList DatabaseTableColumns(sqlite3* db, const QString& table)
{
    QStringList columns;
    if (!db)
        return columns;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &stmt, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return columns;
    }
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), name.size(), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return columns;
}

namespace {

using SchemaTables = std::vector<std::pair<QString, QStringList>>;

// The tables of a schema with their columns, read from the schema built in memory (once per
// schema and process). False when the schema is unknown or does not build.
bool schemaTables(const QString& schemaName, SchemaTables& out, QString* errorText)
{
    static std::mutex mutex;
    static std::map<QString, SchemaTables> cache;
    // Held during the build too, so a second caller waits and then finds the cached result.
    // Failures are not cached and are tried again on the next call.
    const std::lock_guard<std::mutex> lock(mutex);
    const QString key = schemaName.toLower();
    if (const auto it = cache.find(key); it != cache.end()) {
        out = it->second;
        return true;
    }
    const QByteArray sql = DbSchemaText(schemaName);
    if (sql.isEmpty()) {
        setError(errorText, QStringLiteral("Unbekanntes Datenbankschema \"%1\"").arg(schemaName));
        return false;
    }
    sqlite3* mem = nullptr;
    char* message = nullptr;
    bool ok = sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
              && sqlite3_exec(mem, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK;
    SchemaTables tables;
    sqlite3_stmt* stmt = nullptr;
    // In LIKE a plain underscore matches any character, so it is escaped to exclude just SQLite's
    // own tables such as sqlite_sequence. Views of the schema are left out as well.
    if (ok && sqlite3_prepare_v2(mem,
                                 "SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                 "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
                                 -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            tables.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                                QStringList());
    } else {
        ok = false;
    }
    sqlite3_finalize(stmt);
    if (ok) {
        for (auto& [table, columns] : tables)
            columns = DatabaseTableColumns(mem, table);
    } else {
        // Composed before the message is freed and the handle closed, because the text comes from
        // one of them.
        setError(errorText, QStringLiteral("Fehler im Datenbankschema: %1")
                                .arg(message ? QString::fromUtf8(message) : sqliteText(mem)));
    }
    sqlite3_free(message);
    sqlite3_close(mem);
    if (!ok)
        return false;
    cache[key] = tables;
    out = std::move(tables);
    return true;
}

// The kind of the object of that name ("table", "view", ...); empty when there is none.
// False when the database cannot be read.
bool objectType(sqlite3* db, const QString& name, QString& type, QString* errorText)
{
    type.clear();
    sqlite3_stmt* stmt = nullptr;
    // NOCASE ignores case for ASCII letters only. The comparison in ORDER BY yields 1 or 0, so a
    // table would come before a view.
    if (sqlite3_prepare_v2(db,
                           "SELECT type FROM main.sqlite_master WHERE name = ?1 COLLATE NOCASE "
                           "AND type IN ('table', 'view') ORDER BY type = 'table' DESC LIMIT 1",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        setError(errorText, QStringLiteral("Die Datenbank kann nicht gelesen werden: %1")
                                .arg(sqliteText(db)));
        sqlite3_finalize(stmt);
        return false;
    }
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(stmt, 1, n.constData(), n.size(), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    // SQLITE_DONE without a row means there is no such object: the result is true and type stays
    // empty.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        setError(errorText, QStringLiteral("Die Datenbank kann nicht gelesen werden: %1")
                                .arg(sqliteText(db)));
        return false;
    }
    return true;
}

QString faultText(const TableFault& f)
{
    switch (f.kind) {
    case TableFault::Kind::Missing:
        return QStringLiteral("die Tabelle %1 fehlt").arg(f.table);
    case TableFault::Kind::NotATable:
        return QStringLiteral("%1 ist keine Tabelle").arg(f.table);
    case TableFault::Kind::MissingColumns:
        return QStringLiteral("in der Tabelle %1 fehlen die Spalten %2")
            .arg(f.table, f.columns.join(QStringLiteral(", ")));
    }
    return {};
}

}  // namespace

// Reports missing tables, views in place of tables, and missing columns. Extra tables or columns
// pass, and column types are not compared. Unlike CheckDatabaseTables, a view is not accepted as a
// table.
bool CheckDatabaseColumns(sqlite3* db, const QString& schemaName, const QStringList& tables,
                          std::vector<TableFault>* faults, QString* errorText)
{
    if (faults)
        faults->clear();
    if (!db) {
        setError(errorText, QStringLiteral("Die Datenbank ist nicht geöffnet"));
        return false;
    }
    SchemaTables schema;
    if (!schemaTables(schemaName, schema, errorText))
        return false;
    QStringList wanted = tables;
    // An empty list asks for every table of the schema.
    if (wanted.isEmpty())
        for (const auto& t : schema)
            wanted << t.first;
    std::vector<TableFault> found;
    for (const QString& table : wanted) {
        QString type;
        // A read error ends the check with the caller's fault list still empty, so partial
        // findings are not handed out.
        if (!objectType(db, table, type, errorText))
            return false;
        TableFault f;
        f.table = table;
        if (type.isEmpty()) {
            f.kind = TableFault::Kind::Missing;
            found.push_back(f);
            continue;
        }
        if (type != QLatin1String("table")) {
            f.kind = TableFault::Kind::NotATable;
            found.push_back(f);
            continue;
        }
        const QStringList present = DatabaseTableColumns(db, table);
        // If the schema has A and B and the database only a, the fault lists B. A requested table
        // that the schema does not know is checked for existence only.
        for (const auto& [name, columns] : schema) {
            if (name.compare(table, Qt::CaseInsensitive) != 0)
                continue;
            for (const QString& c : columns)
                if (!present.contains(c, Qt::CaseInsensitive))
                    f.columns << c;
        }
        if (!f.columns.isEmpty()) {
            f.kind = TableFault::Kind::MissingColumns;
            found.push_back(f);
        }
    }
    if (!found.empty()) {
        QStringList parts;
        for (const TableFault& f : found)
            parts << faultText(f);
        setError(errorText, QStringLiteral("Die Datenbank passt nicht zum Schema \"%1\": %2")
                                .arg(schemaName, parts.join(QStringLiteral("; "))));
    }
    // Taken before the move below, after which the content of found can no longer be relied on.
    const bool ok = found.empty();
    if (faults)
        *faults = std::move(found);
    return ok;
}

}  // namespace modHVX
