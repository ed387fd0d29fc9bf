// Database helpers: connections, in-memory recordsets, named queries and the one
// reconnect-and-retry rule, over SQLite's C API.
//
// Every database of the system is an SQLite file (it keeps its historical name, for example
// "WPundRouten.mdb"). All helpers run on the user-interface thread.
//
// Values never become SQL text: a filter or a statement carries "?" placeholders and the values
// travel beside it as a list that is bound in order. Table, field and order texts are names
// written by the program, never user input.
//
// A failed recordset open shows the user the error number and description only; the SQL text
// goes to the log file "<program title>.log" in modHVX::LogFolder(), together with the error.
//
// Reconnect-and-retry: a recordset open that fails with one of the results that stand for a
// broken or blocked database file (see IsReconnectError) waits 100 ms while the window keeps
// working, reconnects that one connection and tries once more. The reconnect opens a fresh
// handle on the same file with the same mode first and only then swaps it in, so other users of
// the connection never see it closed; a failed reopen keeps the old handle.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace modHVX {

// Command time-outs, used as SQLite's busy time-out (how long a statement waits for a lock
// held by another connection before it fails with SQLITE_BUSY).
constexpr int kCommandTimeoutMs = 10000;            // no workgroup argument
constexpr int kCommandTimeoutWorkgroupMs = 30000;   // a workgroup argument was passed
constexpr int kStoredCommandTimeoutMs = 60000;      // a named query run by ADO_GetFromCmd_Recordset

enum class OpenMode {
    ReadOnly,         // SQLITE_OPEN_READONLY: every write fails with SQLITE_READONLY
    ReadWrite,        // an existing file, read and write
    ReadWriteCreate,  // as ReadWrite; a missing file is created (empty)
};

// True for the SQLite results that the retry rule treats as the provider's general failure:
// the file is locked beyond the busy time-out, unreadable or gone for a moment.
bool IsReconnectError(int sqliteResult);

class Connection;
class Recordset;
using ConnectionPtr = std::shared_ptr<Connection>;
using RecordsetPtr = std::unique_ptr<Recordset>;

// One open database file. Shared by its users through ConnectionPtr.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the file; false (with LastErrorCode/LastErrorText set) when it cannot be opened.
    bool Open(const QString& path, OpenMode mode, int busyTimeoutMs = kCommandTimeoutMs);
    // Closes the connection. A retry that is pausing on this connection gives up afterwards.
    void Close();
    // Opens a fresh handle on the same file with the same mode and time-out and swaps it in;
    // on failure the current handle stays. False when the connection was never opened.
    bool Reconnect();

    bool IsOpen() const;
    bool ReadOnly() const;
    QString Path() const;
    int BusyTimeoutMs() const;
    void SetBusyTimeoutMs(int ms);
    int ReconnectCount() const;   // successful reconnects since Open

    // Last error of this connection: an SQLite result code (extended) and its description.
    int LastErrorCode() const;
    QString LastErrorText() const;
    void ClearError();

    // Runs one statement that returns no rows (INSERT, UPDATE, DELETE, DDL) with bound values.
    // No message, no retry: the caller decides; the error is logged with its SQL text.
    bool Execute(const QString& sql, const QVariantList& values = {}, qint64* affected = nullptr);
    // Runs a script of several statements without values (schema files).
    bool ExecuteScript(const QString& sql);
    qint64 LastInsertRowId() const;
    bool TableExists(const QString& table);

    // The raw handle, for the transaction helper and special needs; null when closed.
    sqlite3* Handle() const;

    // Internal: sets the error state (used by the helpers of this module).
    void SetError(int code, const QString& text);
    // Internal: the log of a storing outage (a full disk, an input/output error, a database
    // that may not be written). Its first failed statement is logged, the ones after it only
    // counted, and the first write that reaches the disk again logs one line: a recording that
    // fails twice a second for a minute leaves two lines, not a hundred and twenty.
    // ProtokolliereFehler: whether this failure is to be logged; SchreibenGelungen: a write
    // succeeded (outside a transaction, or a commit).
    bool ProtokolliereFehler(int code);
    void SchreibenGelungen();

private:
    friend class Transaction;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Result rows of one query, read completely at open. Navigation as in a static cursor:
// Eof() after the last row, Bof() before the first; an empty recordset is Eof() and Bof().
class Recordset {
public:
    Recordset() = default;

    bool IsOpen() const { return open_; }
    bool ReadOnly() const { return readOnly_; }
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    bool Eof() const { return !open_ || pos_ >= RecordCount(); }
    bool Bof() const { return !open_ || pos_ < 0 || rows_.empty(); }
    void MoveFirst() { pos_ = 0; }
    void MoveLast() { pos_ = RecordCount() - 1; }
    void MoveNext() { if (pos_ < RecordCount()) ++pos_; }
    void MovePrevious() { if (pos_ >= 0) --pos_; }
    int AbsolutePosition() const { return pos_; }   // 0-based
    void SetAbsolutePosition(int pos) { pos_ = pos; }

    int FieldCount() const { return static_cast<int>(names_.size()); }
    QString FieldName(int index) const;
    // Position of a field by name (case-insensitive); -1 when there is none.
    int FieldIndex(const QString& name) const;
    bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }
    // Value of the current row; a null QVariant at Eof/Bof, for a missing field, or for NULL.
    QVariant Value(const QString& name) const;
    QVariant Value(int index) const;

    const QStringList& FieldNames() const { return names_; }
    const std::vector<QVariantList>& Rows() const { return rows_; }

    // Empties the recordset; IsOpen() becomes false.
    void Close();

    // Filled by the open helpers.
    void Fill(QStringList names, std::vector<QVariantList> rows, bool readOnly);

private:
    QStringList names_;
    std::vector<QVariantList> rows_;
    int pos_ = 0;
    bool open_ = false;
    bool readOnly_ = true;
};

// A write transaction; rolls back when it goes out of scope without Commit().
// Inside another transaction it becomes a savepoint of it.
class Transaction {
public:
    explicit Transaction(const ConnectionPtr& conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool Active() const { return active_; }   // false when BEGIN failed
    bool Commit();
    void Rollback();

private:
    ConnectionPtr conn_;
    QString savepoint_;
    bool active_ = false;
};

// Opens a connection. The workgroup file, user and password have no meaning for SQLite: a
// non-empty workgroup path only raises the command time-out to 30 s; user and password are
// never used, stored, shown or logged. The last flag has no effect. On failure conn is reset
// and the result is false.
bool AdoOpenConnection(const QString& databasePath, ConnectionPtr& conn,
                       const QString& workgroupFile, const QString& user,
                       const QString& password, bool readOnly, bool unusedFlag = false);

// "SELECT <fields> From <table> [Where <filter> ][Order By <order> ]"
// A writer that was killed inside a transaction leaves a hot journal beside the database, and a
// read-only connection cannot open the file until a writer has rolled it back. Rolls such a
// journal back (a writable connection that reads once and closes); true when a reader can open
// the database afterwards. A database without a journal is not opened at all.
bool RecoverInterruptedWrite(const QString& databasePath);

QString BuildSelectSql(const QString& table, const QString& fields, const QString& filter,
                       const QString& order);

// Opens a new recordset from table, fields, filter (with "?" placeholders) and order, the
// filter's values bound in order. True when open; false after the failure message.
bool ADO_Open_Recordset(const ConnectionPtr& conn, RecordsetPtr& rs, const QString& table,
                        const QString& fields, const QString& filter, const QString& order,
                        bool readOnly, const QVariantList& values = {});

// The same for a whole statement with "?" placeholders. A statement that returns no rows
// (a DELETE, for example) gives true with the recordset left closed.
bool ADO_Open_RecordsetExt(const ConnectionPtr& conn, RecordsetPtr& rs, const QString& sql,
                           bool readOnly, const QVariantList& values = {});

// Closes an open recordset; with release the caller's pointer is reset. Always true.
bool AdoCloseRecordset(RecordsetPtr& rs, bool release);

// Named queries: SQL texts kept in code under a name, with the names of their "?" parameters
// in order. Registering a name again replaces it. Names are case-insensitive.
void RegisterNamedQuery(const QString& name, const QString& sql, const QStringList& parameters);
bool HasNamedQuery(const QString& name);

// A prepared call of a named query on a connection.
struct Command {
    ConnectionPtr ActiveConnection;
    QString CommandText;            // the name of a registered named query
    int CommandTimeoutMs = kStoredCommandTimeoutMs;
};

// Runs the named query with its parameter values, up to three times (a second time after any
// error, a third time after a reconnect when the second failed with a reconnect error).
// True with the rows in rs and the changed-row count in affected; false without a message.
bool ADO_GetFromCmd_Recordset(Command& cmd, const QVariantList& params, RecordsetPtr& rs,
                              qint64& affected);
bool ADO_GetFromCmd_Recordset(const ConnectionPtr& conn, const QString& queryName,
                              const QVariantList& params, RecordsetPtr& rs, qint64& affected);

// The value as text: empty for NULL; numbers without grouping, decimals with the decimal
// separator of the current locale (0 gives "0").
QString FieldText(const QVariant& value);
QString FieldText(const Recordset& rs, const QString& field);

// The description of a failure as the user reads it. The failures that say what is wrong with
// the file itself (a table, query or column that is missing, a file that is no database, a
// damaged file) get a German text that names the database file and what is missing; any other
// failure keeps the description of the database engine.
QString DbFehlerText(const QString& databasePath, int code, const QString& engineText);
// Where those texts come from: numbered texts of the program's text table once the
// configuration has loaded it (an empty text: none); until then the German texts built in.
using DbTextSource = std::function<QString(int number)>;
void SetDbTextSource(DbTextSource source);
// A numbered text of the program's table through that source, or the built-in German text
// while there is none (for the shared helpers that word a fault themselves).
QString ProgrammText(int number, const char* builtIn);

// Hooks, so that tests (and a caller without windows) can take the place of the message box
// and the pause. Each setter returns the hook it replaced; an empty function restores the
// default (message box with exclamation icon and the program title; message-pumping wait).
using DbMessageHook = std::function<void(const QString& text)>;
using DbPauseHook = std::function<void(int ms, const QString& label)>;
// Fault injection for tests: called before every statement is run; a non-zero SQLite result
// makes the statement fail with that result instead of running.
using DbFaultHook = std::function<int(const Connection& conn, const QString& sql)>;
DbMessageHook SetDbMessageHook(DbMessageHook hook);
DbPauseHook SetDbPauseHook(DbPauseHook hook);
DbFaultHook SetDbFaultHook(DbFaultHook hook);

}  // namespace modHVX
