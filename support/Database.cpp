/*
 * Runs SQL on SQLite for the program and turns failures into German texts, log lines and, in some
 * helpers, message boxes. A single statement passes through runStatement, which prepares, binds,
 * steps and collects the rows in memory, so a Recordset is filled after the SQLite statement is
 * gone; ExecuteScript and Transaction call sqlite3_exec themselves. Connection owns the handle and
 * remembers path, mode and time-out, from which Reconnect builds a new one. The recordset helpers
 * repeat a statement after a pause and a reconnect if IsReconnectError allows it. Hooks, text
 * source and named queries are process-wide, and a query must be registered before a command can
 * name it.
 */
#include "support/Database.h"

#include "support/AppTitle.h"
#include "support/modHVX.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaType>

#include <sqlite3.h>

#include "support/FehlerGrund.h"

#include <cstdio>

namespace modHVX {

// The retry rule was written for the old provider's general failure, the result it gave when
// the database file was out of reach for a moment: locked by another program, a network share
// or medium that went away, a file that could not be opened again. The SQLite results of the
// same situations are:
//   SQLITE_BUSY      another connection holds the lock longer than the busy time-out;
//   SQLITE_LOCKED    a conflict inside this process (a shared cache or an unfinished statement);
//   SQLITE_IOERR     reading or writing the file failed (all extended I/O results);
//   SQLITE_CANTOPEN  the file, its journal or a temporary file cannot be opened;
//   SQLITE_PROTOCOL  the file-locking protocol lost a race with another process.
// A fresh handle can cure each of them. All other results (syntax, missing table, read-only
// connection, constraint, corrupt file, wrong values) fail the same way again, so they are
// reported at once.
bool IsReconnectError(int sqliteResult)
{
    // The low byte holds the primary result and the higher bits the extended detail, so the mask
    // covers the whole family: SQLITE_IOERR_READ is 266, and 266 & 0xff gives 10, SQLITE_IOERR.
    switch (sqliteResult & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}

namespace {

// The hooks live in function-local statics, which are built on first use, so setting one while
// other globals are still being initialised works too. The reference lets the setters replace the
// stored function; an empty one means the built-in behaviour.
DbMessageHook& messageHook()
{
    static DbMessageHook hook;
    return hook;
}
DbPauseHook& pauseHook()
{
    static DbPauseHook hook;
    return hook;
}
DbFaultHook& faultHook()
{
    static DbFaultHook hook;
    return hook;
}

QString notOpenText() { return QStringLiteral("Die Datenbankverbindung ist nicht geöffnet."); }

// One log line per database error (modHVX::LogZeileSchreiben into "<program title>.log"):
// where, number, description and the SQL text. Values are not written: they are the user's data.
void logDbError(const QString& where, int code, const QString& text, const QString& sql)
{
    QString line = text;
    if (!sql.isEmpty())
        line += QStringLiteral(" | SQL: ") + sql;
    // Tabs and line ends become blanks so that a multi-line SQL text stays within one log entry; a
    // CR LF pair leaves two blanks.
    line.replace(QLatin1Char('\t'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    LogZeileSchreiben(ApplTitle(), where, code, line);
}

DbTextSource& textSource()
{
    static DbTextSource source;
    return source;
}

// Looks the text up by number and falls back to the built-in UTF-8 text when no source is set or
// the source returns an empty string. Placeholders such as %1 are filled by the caller afterwards,
// so a replacement text needs the same ones.
QString dbText(int number, const char* builtIn)
{
    if (textSource()) {
        const QString t = textSource()(number);
        if (!t.isEmpty())
            return t;
    }
    return QString::fromUtf8(builtIn);
}

// The engine's failure in German: what is wrong with the file itself (DbFehlerText), or the
// reason for the result code; the engine's English words are never shown.
QString engineFailure(const QString& path, int code, const char* engineText)
{
    return DbFehlerText(path, code, QString::fromUtf8(engineText ? engineText : ""));
}

// Takes the first way out that exists: the hook, a message box, or stderr. A QMessageBox needs a
// QApplication, so a console program or a plain QCoreApplication gets the line on stderr. Code 5
// with text "abc" appears as "5: abc".
void showFailure(int code, const QString& text)
{
    const QString msg = QString::number(code) + QStringLiteral(": ") + text;
    if (messageHook()) {
        messageHook()(msg);
        return;
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMessageBox box(QMessageBox::Warning, ApplTitle(), msg, QMessageBox::Ok);
        box.exec();
    } else {
        std::fprintf(stderr, "%s\n", msg.toLocal8Bit().constData());
    }
}

// The pause before a reconnect keeps the window working. Every pause gets a label of its own,
// so that a retry that starts while another one is pausing pauses too.
void retryPause(int ms, const QString& helper)
{
    // The counter is shared by all helpers, so labels do not repeat within a run: the first pause
    // might be "ADO_Open_Recordset#1" and the next "ADO_GetFromCmd_Recordset#2".
    static quint64 serial = 0;
    const QString label = helper + QLatin1Char('#') + QString::number(++serial);
    if (pauseHook()) {
        pauseHook()(ms, label);
        return;
    }
    WaitPumping(ms, label);
}

// Chooses the SQLite storage class from the type held in the variant: null or invalid becomes
// NULL, whole numbers and Bool become INTEGER, floating point REAL, byte arrays BLOB, and the rest
// TEXT. The index counts from 1, as SQLite does. False means SQLite refused the value and the
// reason is on the database handle.
bool bindValue(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return sqlite3_bind_int64(stmt, index, v.toBool() ? 1 : 0) == SQLITE_OK;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(stmt, index, v.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy. The local buffer dies when this
        // function returns, long before the statement is stepped; the text binding below needs it
        // for the same reason.
        return sqlite3_bind_blob64(stmt, index, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                                   SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default:
        break;
    }
    QString text;
    // Dates are stored as text with the largest unit first and fixed widths, so comparing the
    // strings also compares the times: "2024-03-05 14:07:09" sorts before "2024-11-01 00:00:00".
    // Fractions of a second are dropped.
    if (v.metaType().id() == QMetaType::QDateTime)
        text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    else if (v.metaType().id() == QMetaType::QDate)
        text = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    else if (v.metaType().id() == QMetaType::QTime)
        text = v.toTime().toString(QStringLiteral("HH:mm:ss"));
    else
        text = v.toString();
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text64(stmt, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                               SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

// Decides by the type of the stored value, not by the declared column type, so one column can
// yield different variant types from row to row. NULL becomes an invalid QVariant, which bindValue
// turns back into NULL.
QVariant columnValue(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_TEXT: {
        // The pointer is fetched before the byte count, because sqlite3_column_text may convert
        // the value to UTF-8 and the count must describe the converted form. Passing the length
        // also keeps text with embedded zero characters whole.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(stmt, col)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, col));
        return QVariant(QByteArray(p, sqlite3_column_bytes(stmt, col)));
    }
    default:
        return QVariant();
    }
}

// Carries everything out of runStatement by value, so that no caller has to hold a statement open.
// On failure code and text are set and rows is empty. A SELECT without hits still has returnsRows
// true, whereas an INSERT without a RETURNING clause has it false.
struct RunResult {
    int code = SQLITE_OK;
    QString text;
    bool returnsRows = false;
    QStringList names;
    std::vector<QVariantList> rows;
    qint64 changes = 0;
    bool writes = false;   // the statement changes the database
    bool ok() const { return code == SQLITE_OK; }
};

// Prepares, binds and runs one statement and reads every row.
RunResult runStatement(const Connection& conn, const QString& sql, const QVariantList& values)
{
    RunResult r;
    sqlite3* db = conn.Handle();
    if (!db) {
        r.code = SQLITE_MISUSE;
        r.text = notOpenText();
        return r;
    }
    // The hook runs before the statement is prepared; a result other than SQLITE_OK stands in for
    // the engine's failure, so the database is not touched and the callers go through their normal
    // error and retry paths.
    if (faultHook()) {
        if (const int injected = faultHook()(conn, sql); injected != SQLITE_OK) {
            r.code = injected;
            r.text = engineFailure(conn.Path(), injected, sqlite3_errstr(injected));
            return r;
        }
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail)
        != SQLITE_OK) {
        // Code and message belong to the handle and a later SQLite call may replace them, so they
        // are read before the statement is finalized. The same order is kept for failures in
        // binding and stepping.
        r.code = sqlite3_extended_errcode(db);
        r.text = engineFailure(conn.Path(), r.code, sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        return r;
    }
    // Preparing an empty text or a mere comment succeeds but yields no statement, so this case has
    // to be caught separately from the error above.
    if (!stmt) {
        r.code = SQLITE_MISUSE;
        r.text = QStringLiteral("Keine SQL-Anweisung angegeben.");
        return r;
    }
    // One statement per call: text behind it would otherwise be dropped without notice.
    for (const char* p = tail; p && *p; ++p) {
        // Only semicolons and white space may follow. "SELECT 1; " passes, while "SELECT 1; SELECT
        // 2" and even "SELECT 1; -- x" are refused before anything has run.
        if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
            sqlite3_finalize(stmt);
            r.code = SQLITE_ERROR;
            r.text = QStringLiteral("Nur eine SQL-Anweisung je Aufruf ist erlaubt.");
            return r;
        }
    }
    // SQLite would treat an unbound parameter as NULL, so a list that is too short must stop here
    // instead of running with missing values. The count is the highest parameter index: a
    // statement using only ?3 expects three values.
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != values.size()) {
        sqlite3_finalize(stmt);
        r.code = SQLITE_RANGE;
        r.text = QStringLiteral("Die Anweisung erwartet %1 Werte, übergeben wurden %2.")
                     .arg(expected)
                     .arg(values.size());
        return r;
    }
    for (int i = 0; i < values.size(); ++i) {
        if (!bindValue(stmt, i + 1, values.at(i))) {
            r.code = sqlite3_extended_errcode(db);
            r.text = engineFailure(conn.Path(), r.code, sqlite3_errmsg(db));
            sqlite3_finalize(stmt);
            return r;
        }
    }
    const int cols = sqlite3_column_count(stmt);
    r.returnsRows = cols > 0;
    for (int c = 0; c < cols; ++c)
        r.names << QString::fromUtf8(sqlite3_column_name(stmt, c));
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            QVariantList row;
            row.reserve(cols);
            for (int c = 0; c < cols; ++c)
                row << columnValue(stmt, c);
            r.rows.push_back(std::move(row));
        } else if (rc == SQLITE_DONE) {
            break;
        } else {
            r.code = sqlite3_extended_errcode(db);
            r.text = engineFailure(conn.Path(), r.code, sqlite3_errmsg(db));
            // Rows read before the failure are thrown away, so a caller cannot mistake half a
            // result for a whole one.
            r.rows.clear();
            sqlite3_finalize(stmt);
            return r;
        }
    }
    r.writes = !sqlite3_stmt_readonly(stmt);
    // The engine keeps the count of the last INSERT, UPDATE or DELETE on the handle. Without the
    // test a SELECT after an UPDATE of 7 rows would report those 7 as its own.
    r.changes = r.writes ? static_cast<qint64>(sqlite3_changes64(db)) : 0;
    sqlite3_finalize(stmt);
    return r;
}

// Opens and checks a database and hands the handle over only on full success; the caller then owns
// it and must close it. On failure *out stays null and code and text tell why. Without
// SQLITE_OPEN_CREATE a missing file is an error and is not created.
bool openHandle(const QString& path, OpenMode mode, int busyMs, sqlite3** out, int& code,
                QString& text)
{
    *out = nullptr;
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::ReadOnly)
        flags = SQLITE_OPEN_READONLY;
    else if (mode == OpenMode::ReadWriteCreate)
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still delivers a handle that carries the details and must be
        // closed. Without one, only the plain result code is left to describe the failure.
        code = db ? sqlite3_extended_errcode(db) : rc;
        text = engineFailure(path, code, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    // Set before the schema is read, so that this first access already waits for a lock held by
    // another program.
    sqlite3_busy_timeout(db, busyMs);
    // SQLite opens any file lazily; read the schema now so that a file that is no database
    // (or cannot be read) fails here, as the open of a connection should.
    char* err = nullptr;
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err) != SQLITE_OK) {
        code = sqlite3_extended_errcode(db);
        text = engineFailure(path, code, err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        sqlite3_close_v2(db);
        return false;
    }
    *out = db;
    return true;
}

struct NamedQuery {
    QString sql;
    QStringList parameters;
};

// Keys are lower-case names, and whoever looks one up must convert the name in the same way. The
// registry is filled through RegisterNamedQuery and lasts until the program ends.
QHash<QString, NamedQuery>& namedQueries()
{
    static QHash<QString, NamedQuery> queries;
    return queries;
}

// Sets a connection's busy time-out for the time of a stored command and restores it.
class BusyTimeoutScope {
public:
    BusyTimeoutScope(Connection& conn, int ms) : conn_(conn), old_(conn.BusyTimeoutMs())
    {
        conn_.SetBusyTimeoutMs(ms);
    }
    // Acts on the Connection and not on a raw handle, so the old time-out also reaches a handle
    // that Reconnect put in place meanwhile. The connection must outlive this object, because it
    // is held by reference.
    ~BusyTimeoutScope() { conn_.SetBusyTimeoutMs(old_); }

private:
    Connection& conn_;
    int old_;
};

// Runs the statement at most twice. A busy database, for example, gives: run, log, pause of 100
// ms, reconnect, second run; if that is busy too, the failure is logged, shown and returned as
// false. A syntax error is shown after the first run. The recordset pointer is set even on failure
// or when the statement returns no rows, but then it was not filled.
bool openRecordsetWithRetry(const ConnectionPtr& callerConn, RecordsetPtr& rs, const QString& sql,
                            const QVariantList& values, bool readOnly, const QString& helper)
{
    // The pause before a retry lets event handlers run; one of them may release the caller's
    // connection pointer (a window closes, a component ends). Our own reference keeps the
    // connection alive until this call is done.
    const ConnectionPtr conn = callerConn;
    rs = std::make_unique<Recordset>();
    if (!conn) {
        logDbError(helper, SQLITE_MISUSE, notOpenText(), sql);
        showFailure(SQLITE_MISUSE, notOpenText());
        return false;
    }
    bool retried = false;
    for (;;) {
        RunResult r = runStatement(*conn, sql, values);
        if (r.ok()) {
            conn->ClearError();
            if (r.writes)
                conn->SchreibenGelungen();
            if (r.returnsRows)
                rs->Fill(std::move(r.names), std::move(r.rows), readOnly);
            return true;
        }
        conn->SetError(r.code, r.text);
        if (conn->ProtokolliereFehler(r.code))
            logDbError(helper, r.code, r.text, sql);
        if (!retried && IsReconnectError(r.code)) {
            retried = true;
            retryPause(100, helper);
            if (conn->Reconnect()) {
                // The pointer belongs to the caller and event handlers ran during the pause, so
                // the second run starts with a new recordset of its own.
                rs = std::make_unique<Recordset>();
                continue;
            }
            logDbError(helper, conn->LastErrorCode(), conn->LastErrorText(), sql);
        }
        // Takes the text from the connection and not from the run: if the reconnect failed, its
        // reason is shown, for instance that an open transaction forbids it.
        showFailure(conn->LastErrorCode(), conn->LastErrorText());
        return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Connection

struct Connection::Impl {
    sqlite3* db = nullptr;
    QString path;
    OpenMode mode = OpenMode::ReadOnly;
    int busyMs = kCommandTimeoutMs;
    int reconnects = 0;
    int errCode = SQLITE_OK;
    QString errText;
    int stoerung = SQLITE_OK;   // the storing outage whose first failure was logged
    qint64 ungeloggt = 0;       // failures of it since, not logged one by one
};

Connection::Connection() : d(std::make_unique<Impl>()) {}

Connection::~Connection() { Close(); }

// Closes any earlier handle first, so after a failed Open the connection is closed and does not
// fall back to the previous database. The reconnect count starts again at 0, while path and mode
// already name the new target.
bool Connection::Open(const QString& path, OpenMode mode, int busyTimeoutMs)
{
    Close();
    d->path = path;
    d->mode = mode;
    d->busyMs = busyTimeoutMs;
    d->reconnects = 0;
    int code = SQLITE_OK;
    QString text;
    if (!openHandle(path, mode, busyTimeoutMs, &d->db, code, text)) {
        SetError(code, text);
        return false;
    }
    ClearError();
    return true;
}

void Connection::Close()
{
    if (d->db) {
        sqlite3_close_v2(d->db);
        d->db = nullptr;
    }
}

// Builds the new handle before the old one is closed, so a failed attempt leaves the old handle in
// place. After success a pointer obtained earlier from Handle() is no longer valid and must be
// fetched again. Temporary tables and other state bound to the old handle are gone.
bool Connection::Reconnect()
{
    if (!d->db) {
        SetError(SQLITE_MISUSE, notOpenText());
        return false;
    }
    // A fresh handle would drop the open transaction of the old one.
    if (!sqlite3_get_autocommit(d->db)) {
        SetError(SQLITE_MISUSE,
                 QStringLiteral("Die Verbindung kann während einer Transaktion nicht erneuert werden."));
        return false;
    }
    sqlite3* fresh = nullptr;
    int code = SQLITE_OK;
    QString text;
    if (!openHandle(d->path, d->mode, d->busyMs, &fresh, code, text)) {
        SetError(code, text);
        return false;
    }
    sqlite3_close_v2(d->db);
    d->db = fresh;
    ++d->reconnects;
    ClearError();
    return true;
}

bool Connection::IsOpen() const { return d->db != nullptr; }
bool Connection::ReadOnly() const { return d->mode == OpenMode::ReadOnly; }
QString Connection::Path() const { return d->path; }
int Connection::BusyTimeoutMs() const { return d->busyMs; }

void Connection::SetBusyTimeoutMs(int ms)
{
    d->busyMs = ms;
    if (d->db)
        sqlite3_busy_timeout(d->db, ms);
}

int Connection::ReconnectCount() const { return d->reconnects; }
int Connection::LastErrorCode() const { return d->errCode; }
QString Connection::LastErrorText() const { return d->errText; }

namespace {
// Groups a full disk, I/O failures and a read-only database: conditions that can make one write
// after another fail. ProtokolliereFehler thins out the log for these three kinds only.
bool speicherStoerung(int code)
{
    const int art = code & 0xff;
    return art == SQLITE_FULL || art == SQLITE_IOERR || art == SQLITE_READONLY;
}
}  // namespace

// Answers whether the caller should log this failure. Of an ongoing storage outage only the first
// is logged: three I/O errors in a row give true, false, false and leave ungeloggt at 2. A
// different kind, such as a full disk after I/O errors, starts a new outage with the count at 0.
// Other failures always give true and leave the outage as it is.
bool Connection::ProtokolliereFehler(int code)
{
    if (!speicherStoerung(code))
        return true;
    if ((d->stoerung & 0xff) == (code & 0xff)) {
        ++d->ungeloggt;
        return false;
    }
    d->stoerung = code;
    d->ungeloggt = 0;
    return true;
}

// Ends a recorded outage with one log line that gives the number of failures left out, then
// forgets it. Without a recorded outage it does nothing, so calling it after ordinary writes costs
// no log lines.
void Connection::SchreibenGelungen()
{
    // Inside a transaction the write is not on the disk yet: its commit tells.
    if (d->stoerung == SQLITE_OK || (d->db && !sqlite3_get_autocommit(d->db)))
        return;
    LogZeileSchreiben(ApplTitle(), QStringLiteral("Execute"), 0,
                      QStringLiteral("Die Datenbank %1 nimmt wieder Daten auf (%2 weitere gescheiterte "
                                     "Anweisungen nicht einzeln protokolliert).")
                          .arg(QDir::toNativeSeparators(d->path))
                          .arg(d->ungeloggt));
    d->stoerung = SQLITE_OK;
    d->ungeloggt = 0;
}

void Connection::ClearError()
{
    d->errCode = SQLITE_OK;
    d->errText.clear();
}

void Connection::SetError(int code, const QString& text)
{
    d->errCode = code;
    d->errText = text;
}

// Makes one attempt, without a retry or a message box; the caller learns of a failure from the
// return value and the LastError methods. Rows of a query are discarded. The affected count is set
// to 0 first, so it is also defined after a failure.
bool Connection::Execute(const QString& sql, const QVariantList& values, qint64* affected)
{
    if (affected)
        *affected = 0;
    RunResult r = runStatement(*this, sql, values);
    if (!r.ok()) {
        SetError(r.code, r.text);
        if (ProtokolliereFehler(r.code))
            logDbError(QStringLiteral("Execute"), r.code, r.text, sql);
        return false;
    }
    ClearError();
    if (r.writes)
        SchreibenGelungen();
    if (affected)
        *affected = r.changes;
    return true;
}

// Runs several statements separated by semicolons, without values and without a transaction of its
// own: if the third of five fails, the first two stay in effect unless the caller has opened a
// Transaction around the call.
bool Connection::ExecuteScript(const QString& sql)
{
    if (!d->db) {
        SetError(SQLITE_MISUSE, notOpenText());
        return false;
    }
    if (faultHook()) {
        if (const int injected = faultHook()(*this, sql); injected != SQLITE_OK) {
            SetError(injected, engineFailure(Path(), injected, sqlite3_errstr(injected)));
            if (ProtokolliereFehler(injected))
                logDbError(QStringLiteral("ExecuteScript"), injected, LastErrorText(), sql);
            return false;
        }
    }
    char* err = nullptr;
    if (sqlite3_exec(d->db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        SetError(sqlite3_extended_errcode(d->db),
                 engineFailure(Path(), sqlite3_extended_errcode(d->db), err ? err : sqlite3_errmsg(d->db)));
        sqlite3_free(err);
        if (ProtokolliereFehler(LastErrorCode()))
            logDbError(QStringLiteral("ExecuteScript"), LastErrorCode(), LastErrorText(), sql);
        return false;
    }
    ClearError();
    return true;
}

qint64 Connection::LastInsertRowId() const
{
    return d->db ? static_cast<qint64>(sqlite3_last_insert_rowid(d->db)) : 0;
}

// Finds views as well as tables and ignores the case of ASCII letters. A failed query also gives
// false, and because runStatement is called directly, the connection's last error stays unchanged.
bool Connection::TableExists(const QString& table)
{
    RunResult r = runStatement(
        *this,
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE"),
        {table});
    return r.ok() && !r.rows.empty();
}

sqlite3* Connection::Handle() const { return d->db; }

// ---------------------------------------------------------------------------------------------
// Recordset

QString Recordset::FieldName(int index) const
{
    return index >= 0 && index < names_.size() ? names_.at(index) : QString();
}

// The first match wins, so if a join delivers two columns of the same name, the second can be
// reached by index only. An unknown name gives -1, which Value(int) answers with an invalid
// QVariant.
int Recordset::FieldIndex(const QString& name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::Value(const QString& name) const { return Value(FieldIndex(name)); }

QVariant Recordset::Value(int index) const
{
    if (Eof() || Bof() || index < 0 || index >= names_.size())
        return QVariant();
    return rows_[static_cast<size_t>(pos_)].value(index);
}

void Recordset::Close()
{
    names_.clear();
    rows_.clear();
    pos_ = 0;
    open_ = false;
}

void Recordset::Fill(QStringList names, std::vector<QVariantList> rows, bool readOnly)
{
    names_ = std::move(names);
    rows_ = std::move(rows);
    pos_ = 0;
    open_ = true;
    readOnly_ = readOnly;
}

// ---------------------------------------------------------------------------------------------
// Transaction

Transaction::Transaction(const ConnectionPtr& conn) : conn_(conn)
{
    if (!conn_ || !conn_->Handle())
        return;
    sqlite3* db = conn_->Handle();
    QByteArray sql;
    if (sqlite3_get_autocommit(db)) {
        // IMMEDIATE takes the write lock now, so a busy database fails here and not halfway.
        sql = "BEGIN IMMEDIATE";
    } else {
        static quint64 serial = 0;
        // The running number gives each nested level its own name, such as helm_sp_1 and
        // helm_sp_2, so that RELEASE and ROLLBACK TO hit exactly this level. A non-empty name also
        // tells Commit and Rollback that this object is a savepoint.
        savepoint_ = QStringLiteral("helm_sp_%1").arg(++serial);
        sql = "SAVEPOINT " + savepoint_.toLatin1();
    }
    char* err = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err) == SQLITE_OK) {
        active_ = true;
    } else {
        conn_->SetError(sqlite3_extended_errcode(db),
                        engineFailure(conn_->Path(), sqlite3_extended_errcode(db), err ? err : sqlite3_errmsg(db)));
        if (conn_->ProtokolliereFehler(conn_->LastErrorCode()))
            logDbError(QStringLiteral("Transaction"), conn_->LastErrorCode(), conn_->LastErrorText(),
                       QString::fromLatin1(sql));
    }
    sqlite3_free(err);
}

// Leaving the scope without a Commit undoes the work, including on an early return or an
// exception.
Transaction::~Transaction()
{
    if (active_)
        Rollback();
}

bool Transaction::Commit()
{
    if (!active_ || !conn_->Handle())
        return false;
    sqlite3* db = conn_->Handle();
    const QByteArray sql = savepoint_.isEmpty() ? QByteArray("COMMIT")
                                                : "RELEASE " + savepoint_.toLatin1();
    char* err = nullptr;
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok) {
        conn_->SetError(sqlite3_extended_errcode(db),
                        engineFailure(conn_->Path(), sqlite3_extended_errcode(db), err ? err : sqlite3_errmsg(db)));
        if (conn_->ProtokolliereFehler(conn_->LastErrorCode()))
            logDbError(QStringLiteral("Transaction"), conn_->LastErrorCode(), conn_->LastErrorText(),
                       QString::fromLatin1(sql));
    }
    sqlite3_free(err);
    if (ok) {
        active_ = false;
        // For an inner savepoint the outer transaction is still open, so SchreibenGelungen finds
        // autocommit off and keeps the outage; the outer COMMIT reports its end.
        conn_->SchreibenGelungen();
    } else {
        // A failed COMMIT, for example on a busy database, can leave the transaction open, so it
        // is undone here. Rollback does not set an error, and the reason for the failed commit
        // stays readable on the connection.
        Rollback();
    }
    return ok;
}

void Transaction::Rollback()
{
    if (!active_)
        return;
    // Cleared before the work, so that the destructor does not roll back a second time after an
    // explicit call.
    active_ = false;
    sqlite3* db = conn_->Handle();
    if (!db)
        return;
    if (savepoint_.isEmpty()) {
        // After some errors, such as a full disk, SQLite may have rolled back by itself; a
        // ROLLBACK would then fail because no transaction is open.
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray sp = savepoint_.toLatin1();
        // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; the RELEASE
        // removes it. The outer transaction goes on with its earlier work intact.
        sqlite3_exec(db, ("ROLLBACK TO " + sp).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, ("RELEASE " + sp).constData(), nullptr, nullptr, nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// The helpers

bool RecoverInterruptedWrite(const QString& databasePath)
{
    const QString journal = databasePath + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return true;
    sqlite3* db = nullptr;
    int code = 0;
    QString text;
    // Reading the schema on a writable connection rolls a hot journal back.
    if (openHandle(databasePath, OpenMode::ReadWrite, kCommandTimeoutMs, &db, code, text))
        sqlite3_close_v2(db);
    // A journal that is left is no hot one: a reader opens the database regardless.
    db = nullptr;
    const bool readable = openHandle(databasePath, OpenMode::ReadOnly, kCommandTimeoutMs, &db, code, text);
    // After a failed open db is null, which sqlite3_close_v2 accepts as a call without effect.
    sqlite3_close_v2(db);
    return readable;
}

bool AdoOpenConnection(const QString& databasePath, ConnectionPtr& conn, const QString& workgroupFile,
                       const QString& user, const QString& password, bool readOnly, bool unusedFlag)
{
    // SQLite has no login: user and password are deliberately left untouched.
    (void)user;
    (void)password;
    (void)unusedFlag;
    // Opens a separate object, so the caller's pointer changes only once the outcome is known: to
    // the new connection on success, to null on failure. A failure is logged here but not shown.
    auto fresh = std::make_shared<Connection>();
    const int timeout = workgroupFile.isEmpty() ? kCommandTimeoutMs : kCommandTimeoutWorkgroupMs;
    if (!fresh->Open(databasePath, readOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite, timeout)) {
        logDbError(QStringLiteral("AdoOpenConnection"), fresh->LastErrorCode(), fresh->LastErrorText(),
                   databasePath);
        conn.reset();
        return false;
    }
    conn = std::move(fresh);
    return true;
}

// The parts are joined unchanged, so they must be valid SQL already. "Kunden", "*", "Nr = ?" and
// "Name" give "SELECT * From Kunden Where Nr = ? Order By Name "; the value for the question mark
// travels separately in the values list.
QString BuildSelectSql(const QString& table, const QString& fields, const QString& filter,
                       const QString& order)
{
    QString sql = QStringLiteral("SELECT ") + fields + QStringLiteral(" From ") + table
                  + QLatin1Char(' ');
    if (!filter.isEmpty())
        sql += QStringLiteral("Where ") + filter + QLatin1Char(' ');
    if (!order.isEmpty())
        sql += QStringLiteral("Order By ") + order + QLatin1Char(' ');
    return sql;
}

bool ADO_Open_Recordset(const ConnectionPtr& conn, RecordsetPtr& rs, const QString& table,
                        const QString& fields, const QString& filter, const QString& order,
                        bool readOnly, const QVariantList& values)
{
    return openRecordsetWithRetry(conn, rs, BuildSelectSql(table, fields, filter, order), values,
                                  readOnly, QStringLiteral("ADO_Open_Recordset"));
}

bool ADO_Open_RecordsetExt(const ConnectionPtr& conn, RecordsetPtr& rs, const QString& sql,
                           bool readOnly, const QVariantList& values)
{
    return openRecordsetWithRetry(conn, rs, sql, values, readOnly,
                                  QStringLiteral("ADO_Open_RecordsetExt"));
}

// Without release the caller keeps a closed, empty recordset object; with it the pointer becomes
// null. A null pointer counts as closed already.
bool AdoCloseRecordset(RecordsetPtr& rs, bool release)
{
    if (!rs)
        return true;
    if (rs->IsOpen())
        rs->Close();
    if (release)
        rs.reset();
    return true;
}

void RegisterNamedQuery(const QString& name, const QString& sql, const QStringList& parameters)
{
    // Registering a name again replaces the earlier query, also when only the case of the letters
    // differs.
    namedQueries().insert(name.toLower(), NamedQuery{sql, parameters});
}

bool HasNamedQuery(const QString& name) { return namedQueries().contains(name.toLower()); }

// Tries a stored command up to three times: twice in direct succession and, for a reconnect error
// only, once more after 100 ms on a fresh handle. A syntax error thus runs twice, a lasting lock
// three times. Failures go to the log without a message box, so the caller must look at the return
// value; affected then stays 0.
bool ADO_GetFromCmd_Recordset(Command& cmd, const QVariantList& params, RecordsetPtr& rs,
                              qint64& affected)
{
    static const QString helper = QStringLiteral("ADO_GetFromCmd_Recordset");
    affected = 0;
    rs = std::make_unique<Recordset>();
    const ConnectionPtr conn = cmd.ActiveConnection;   // kept alive for the whole call
    const auto it = namedQueries().constFind(cmd.CommandText.toLower());
    if (it == namedQueries().constEnd()) {
        logDbError(helper, SQLITE_ERROR,
                   QStringLiteral("Unbekannte Abfrage \"%1\"").arg(cmd.CommandText), QString());
        return false;
    }
    // Copied out of the registry, because event handlers running during the pause could register a
    // query, and an insertion into the hash would invalidate the iterator.
    const QString sql = it->sql;
    if (!conn) {
        logDbError(helper, SQLITE_MISUSE, notOpenText(), sql);
        return false;
    }
    cmd.CommandTimeoutMs = kStoredCommandTimeoutMs;
    BusyTimeoutScope timeout(*conn, cmd.CommandTimeoutMs);

    // The lambda asks the connection for its handle on each run through runStatement, so the same
    // code works on the new handle after a reconnect.
    auto attempt = [&]() {
        RunResult r = runStatement(*conn, sql, params);
        if (r.ok()) {
            conn->ClearError();
            affected = r.changes;
            if (r.returnsRows)
                rs->Fill(std::move(r.names), std::move(r.rows), true);
            return true;
        }
        conn->SetError(r.code, r.text);
        if (conn->ProtokolliereFehler(r.code))
            logDbError(helper + QLatin1Char(' ') + cmd.CommandText, r.code, r.text, sql);
        return false;
    };

    if (attempt())
        return true;
    conn->ClearError();
    if (attempt())
        return true;
    if (!IsReconnectError(conn->LastErrorCode()))
        return false;
    retryPause(100, helper);
    if (!conn->Reconnect()) {
        logDbError(helper + QLatin1Char(' ') + cmd.CommandText, conn->LastErrorCode(),
                   conn->LastErrorText(), sql);
        return false;
    }
    return attempt();
}

bool ADO_GetFromCmd_Recordset(const ConnectionPtr& conn, const QString& queryName,
                              const QVariantList& params, RecordsetPtr& rs, qint64& affected)
{
    Command cmd{conn, queryName, kStoredCommandTimeoutMs};
    return ADO_GetFromCmd_Recordset(cmd, params, rs, affected);
}

QString FieldText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Fifteen significant digits hide the binary rounding noise: 0.1 + 0.2 becomes 0.3.
        // QString::number always writes a point, which is then replaced by the decimal sign of the
        // default locale, giving "0,3" under a German one.
        QString s = QString::number(value.toDouble(), 'g', 15);
        s.replace(QLatin1Char('.'), QLocale().decimalPoint());
        return s;
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

QString FieldText(const Recordset& rs, const QString& field) { return FieldText(rs.Value(field)); }

// The wording of the engine is tested before the code, because a missing table or column arrives
// as the general SQLITE_ERROR and only the text tells which name is missing. Other failures are
// told apart by the primary result code.
QString DbFehlerText(const QString& databasePath, int code, const QString& engineText)
{
    const QString datei = QFileInfo(databasePath).fileName();
    // The name that SQLite gives after its fixed English words, without a schema prefix.
    const auto name = [&](const QString& vorne) {
        // From "no such table: main.Kunden" the 14 characters of the fixed words are cut off, the
        // blank is trimmed and "main." removed, which leaves "Kunden".
        QString n = engineText.mid(vorne.size()).trimmed();
        if (n.startsWith(QLatin1String("main.")))
            n = n.mid(5);
        return n;
    };
    static const QString tabelle = QStringLiteral("no such table:");
    static const QString spalte = QStringLiteral("no such column:");
    // Both values go into one arg() call, so a file name that itself contains "%2" is not filled
    // in a second pass.
    if (engineText.startsWith(tabelle))
        return dbText(1880, "In der Datenbank „%1“ fehlt die Tabelle oder Abfrage „%2“. Die Datenbank ist unvollständig "
                            "oder beschädigt.").arg(datei, name(tabelle));
    if (engineText.startsWith(spalte))
        return dbText(1881, "In der Datenbank „%1“ fehlt die Spalte „%2“. Die Datenbank ist unvollständig oder "
                            "beschädigt.").arg(datei, name(spalte));
    switch (code & 0xff) {
    case SQLITE_NOTADB:
        return dbText(1882, "Die Datei „%1“ ist keine Datenbank oder sie ist beschädigt.").arg(datei);
    case SQLITE_CORRUPT:
        return dbText(1883, "Die Datenbank „%1“ ist beschädigt.").arg(datei);
    default:
        return fehlergrund::Datenbank(code).text;
    }
}

void SetDbTextSource(DbTextSource source)
{
    textSource() = std::move(source);
}

QString ProgrammText(int number, const char* builtIn)
{
    return dbText(number, builtIn);
}

// Returns the previous hook so that a caller can put it back later; an empty hook brings back the
// message box or stderr. The pause and fault setters below follow the same pattern.
DbMessageHook SetDbMessageHook(DbMessageHook hook)
{
    DbMessageHook old = std::move(messageHook());
    messageHook() = std::move(hook);
    return old;
}

DbPauseHook SetDbPauseHook(DbPauseHook hook)
{
    DbPauseHook old = std::move(pauseHook());
    pauseHook() = std::move(hook);
    return old;
}

DbFaultHook SetDbFaultHook(DbFaultHook hook)
{
    DbFaultHook old = std::move(faultHook());
    faultHook() = std::move(hook);
    return old;
}

}  // namespace modHVX
