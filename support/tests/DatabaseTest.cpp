/*
 * Runs the connection, recordset and named-query helpers against a small SQLite file that is
 * rebuilt for each fixture test. Three replaceable hooks link the tests to the helpers: the fault
 * hook can fail a statement with a chosen result code, the pause hook takes the place of the wait
 * before a reconnect, and the message hook collects the texts meant for the user. A test opens a
 * connection, sets up its faults, calls a helper and then compares the return value with the
 * collected messages, pauses, reconnect count, row count and log text. The hooks are shared by the
 * whole process, so they go in after the table is built and come out again in TearDown. The tests
 * without the fixture check pure text functions that need no database.
 */
#include "support/AppTitle.h"
#include "support/Database.h"

#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTimer>

#include <sqlite3.h>

using namespace modHVX;

namespace {

// A database file with one table, the hooks replaced by counters.
class DatabaseTest : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        dbPath = path(QStringLiteral("WPundRouten.mdb"));
        Connection setup;
        ASSERT_TRUE(setup.Open(dbPath, OpenMode::ReadWriteCreate));
        ASSERT_TRUE(setup.ExecuteScript(QStringLiteral(
            "CREATE TABLE Wegpunkte (wp_nummer INTEGER PRIMARY KEY, wp_name TEXT, wp_eigene INTEGER,"
            " wp_breite_grad REAL);"
            "INSERT INTO Wegpunkte VALUES (1, 'Kiel', 1, 54.32);"
            "INSERT INTO Wegpunkte VALUES (2, 'Fehmarn', 0, 54.45);"
            "INSERT INTO Wegpunkte VALUES (3, NULL, 1, 54.09);")));
        // Each setter returns the hook it replaces, which TearDown puts back. Later changes inside
        // a test need no undoing of their own for that reason. The lambdas capture this, so they
        // must not outlive the fixture.
        oldMessage = SetDbMessageHook([this](const QString& text) { messages << text; });
        oldPause = SetDbPauseHook([this](int ms, const QString& label) {
            pauses << label;
            pauseMs = ms;
            // Runs inside the helper's wait, after the failed attempt and before the reconnect. A
            // test can move the file or close the connection at exactly that point.
            if (duringPause)
                duringPause();
        });
        oldFault = SetDbFaultHook({});
    }
    void TearDown() override
    {
        SetDbMessageHook(oldMessage);
        SetDbPauseHook(oldPause);
        SetDbFaultHook(oldFault);
    }

    // Uses EXPECT because ASSERT needs a function that returns void. A failed open therefore comes
    // back as a null pointer, and tests that depend on the connection check it themselves.
    ConnectionPtr open(bool readOnly = false, const QString& workgroup = {})
    {
        ConnectionPtr conn;
        EXPECT_TRUE(AdoOpenConnection(dbPath, conn, workgroup, {}, {}, readOnly));
        return conn;
    }
    // Fails the first `count` statements whose text contains `part` with `code`.
    void failStatements(const QString& part, int code, int count)
    {
        // The arguments are captured by copy, but the counter is the member seen, which goes on
        // counting across calls. A test that sets up faults a second time must reset it first.
        // With count 1 the first match makes seen 1 and gets the code, the second makes it 2 and
        // passes. Statements without the text pass uncounted, and the comparison is
        // case-sensitive.
        SetDbFaultHook([=, this](const Connection&, const QString& sql) {
            if (!sql.contains(part))
                return SQLITE_OK;
            ++seen;
            return seen <= count ? code : SQLITE_OK;
        });
    }
    int rowCount()
    {
        // The count statement itself contains "Wegpunkte", so an active fault hook would fail it
        // or count it. The hook is set aside for the query and put back before returning.
        const DbFaultHook fault = SetDbFaultHook({});
        // A separate read-only connection sees what has been committed to the file, not the
        // pending changes of the connection under test.
        auto conn = std::make_shared<Connection>();
        EXPECT_TRUE(conn->Open(dbPath, OpenMode::ReadOnly));
        RecordsetPtr rs;
        EXPECT_TRUE(ADO_Open_RecordsetExt(conn, rs, QStringLiteral("SELECT count(*) FROM Wegpunkte"), true));
        SetDbFaultHook(fault);
        // -1 can't be a row count, so a failed query can't pass for an empty table.
        return rs && !rs->Eof() ? rs->Value(0).toInt() : -1;
    }
    QByteArray logText() const
    {
        // Reads the log as a whole, including lines from before the current test step. A test
        // interested in new lines notes the size first and cuts there.
        return helmtest::readFileBytes(LogFolder() + QLatin1Char('/') + ApplTitle() + QStringLiteral(".log"));
    }

    QString dbPath;
    QStringList messages;
    QStringList pauses;
    // Length of the latest pause; earlier ones are overwritten, while pauses keeps a label for
    // each.
    int pauseMs = 0;
    // Statements that matched the fault hook, both failed and passed, so it also tells how often a
    // helper ran its statement.
    int seen = 0;
    std::function<void()> duringPause;
    DbMessageHook oldMessage;
    DbPauseHook oldPause;
    DbFaultHook oldFault;
};

TEST_F(DatabaseTest, OpenSetsModeAndCommandTimeout)
{
    struct Case {
        bool readOnly;
        QString workgroup;
        int timeoutMs;
    };
    // The timeout depends on whether a workgroup is given, not on the mode: 10000 ms without one,
    // 30000 ms with one, for both read-only and writable connections.
    const Case cases[] = {
        {true, {}, 10000},
        {false, {}, 10000},
        {true, QStringLiteral("/nirgends/System.mdw"), 30000},   // the file is never opened
        {false, QStringLiteral("System.mdw"), 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workgroup.toStdString());
        ConnectionPtr conn = open(c.readOnly, c.workgroup);
        ASSERT_TRUE(conn);
        EXPECT_EQ(conn->ReadOnly(), c.readOnly);
        EXPECT_EQ(conn->BusyTimeoutMs(), c.timeoutMs);
    }
}

TEST_F(DatabaseTest, FailedOpenResetsConnectionAndNeverLogsTheLogin)
{
    helmtest::writeTextFile(path(QStringLiteral("kaputt.mdb")), "Das ist keine Datenbank, nur Text.");
    const QString cases[] = {path(QStringLiteral("fehlt.mdb")), path(QStringLiteral("kaputt.mdb"))};
    for (const QString& file : cases) {
        SCOPED_TRACE(file.toStdString());
        // Starts with a live object so that the null check below proves the failed open cleared
        // the pointer. A null start would pass even if the helper left it alone.
        ConnectionPtr conn = std::make_shared<Connection>();
        EXPECT_FALSE(AdoOpenConnection(file, conn, QStringLiteral("System.mdw"),
                                       QStringLiteral("Skipper"), QStringLiteral("Geheim-4711"), false));
        EXPECT_FALSE(conn);
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("fehlt.mdb"))));   // not created by the open
    EXPECT_FALSE(logText().contains("Geheim-4711"));
    EXPECT_TRUE(messages.isEmpty());   // the caller reports a failed open
}

TEST_F(DatabaseTest, ReadOnlyConnectionRefusesWrites)
{
    ConnectionPtr conn = open(true);
    ASSERT_TRUE(conn);
    EXPECT_FALSE(conn->Execute(QStringLiteral("UPDATE Wegpunkte SET wp_name = ?"), {QStringLiteral("x")}));
    // SQLite keeps the primary code in the low byte of an extended code. SQLITE_READONLY_DBMOVED,
    // for example, is 1032, and 1032 & 0xff gives 8, which is SQLITE_READONLY.
    EXPECT_EQ(conn->LastErrorCode() & 0xff, SQLITE_READONLY);

    RecordsetPtr rs;
    EXPECT_FALSE(ADO_Open_RecordsetExt(conn, rs, QStringLiteral("DELETE FROM Wegpunkte"), false));
    EXPECT_EQ(messages.size(), 1);      // at once: a read-only refusal is no reconnect case
    EXPECT_TRUE(pauses.isEmpty());
    EXPECT_EQ(conn->ReconnectCount(), 0);
    EXPECT_EQ(rowCount(), 3);
}

TEST_F(DatabaseTest, ValuesWithQuotesAreStoredAndReadBackUnchanged)
{
    ConnectionPtr conn = open();
    // Values that would break or change a statement if they were pasted into its text: quotes, a
    // comment mark, a second statement, a placeholder, wildcards and umlauts. Each is bound for
    // the insert and bound again for the lookup, so both directions are covered.
    const QString values[] = {
        QStringLiteral("Skipper's Hafen"),
        QStringLiteral("\"Nord\"-Mole"),
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("'; DROP TABLE Wegpunkte; --"),
        QStringLiteral("Ümlaut ß ? %_"),
    };
    // The loop uses 101 to 105, clear of the rows 1 to 3 from SetUp.
    int id = 100;
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        ++id;
        qint64 affected = 0;
        ASSERT_TRUE(conn->Execute(QStringLiteral("INSERT INTO Wegpunkte (wp_nummer, wp_name, wp_eigene) VALUES (?, ?, ?)"),
                                  {id, v, true}, &affected));
        EXPECT_EQ(affected, 1);
        RecordsetPtr rs;
        ASSERT_TRUE(ADO_Open_Recordset(conn, rs, QStringLiteral("Wegpunkte"), QStringLiteral("*"),
                                       QStringLiteral("wp_name = ?"), {}, true, {v}));
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->Value(QStringLiteral("wp_name")).toString(), v);
        EXPECT_EQ(rs->Value(QStringLiteral("wp_nummer")).toInt(), id);
        EXPECT_EQ(rs->Value(QStringLiteral("wp_eigene")).toInt(), 1);   // booleans are 1/0
    }
    // The table is still there after the DROP TABLE text was stored, so that text was treated as
    // data. The lower-case spelling also shows that the lookup ignores case.
    EXPECT_TRUE(conn->TableExists(QStringLiteral("wegpunkte")));
    EXPECT_TRUE(messages.isEmpty());
}

TEST(DatabaseQuery, BuildSelectSql)
{
    struct Case {
        const char* fields;
        const char* filter;
        const char* order;
        const char* sql;
    };
    // Compared character for character: each part ends with a space, so the statement does too,
    // and an empty filter or order drops its keyword as well. A ? in the filter passes through for
    // later binding.
    const Case cases[] = {
        {"*", "", "", "SELECT * From Wegpunkte "},
        {"max(wp_nummer)", "wp_eigene<>0", "", "SELECT max(wp_nummer) From Wegpunkte Where wp_eigene<>0 "},
        {"wp_name", "", "wp_nummer", "SELECT wp_name From Wegpunkte Order By wp_nummer "},
        {"*", "wp_nummer = ?", "wp_name DESC",
         "SELECT * From Wegpunkte Where wp_nummer = ? Order By wp_name DESC "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildSelectSql(QStringLiteral("Wegpunkte"), QString::fromLatin1(c.fields),
                                 QString::fromLatin1(c.filter), QString::fromLatin1(c.order)),
                  QString::fromLatin1(c.sql));
}

TEST_F(DatabaseTest, RecordsetNavigatesAndFindsFieldsByNameOrPosition)
{
    ConnectionPtr conn = open(true);
    RecordsetPtr rs;
    // All three latitudes, 54.32, 54.45 and 54.09, lie above 54.0, so the filter keeps every row
    // and the descending order gives 3, 2, 1.
    ASSERT_TRUE(ADO_Open_Recordset(conn, rs, QStringLiteral("Wegpunkte"), QStringLiteral("wp_nummer, wp_name"),
                                   QStringLiteral("wp_breite_grad > ?"), QStringLiteral("wp_nummer DESC"),
                                   true, {54.0}));
    ASSERT_TRUE(rs->IsOpen());
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->FieldCount(), 2);
    EXPECT_EQ(rs->FieldIndex(QStringLiteral("WP_NAME")), 1);
    EXPECT_EQ(rs->FieldIndex(QStringLiteral("fehlt")), -1);
    QList<int> order;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        order << rs->Value(0).toInt();
    EXPECT_EQ(order, (QList<int>{3, 2, 1}));
    // The loop has run past the last row. Reading there gives an invalid QVariant instead of a
    // stale value.
    EXPECT_FALSE(rs->Value(QStringLiteral("wp_name")).isValid());   // at Eof
    rs->MoveLast();
    // In descending order the last row is number 1, Kiel, and the first is number 3, whose name is
    // NULL and reads as a null text.
    EXPECT_EQ(FieldText(*rs, QStringLiteral("wp_name")), QStringLiteral("Kiel"));
    rs->MoveFirst();
    EXPECT_EQ(FieldText(*rs, QStringLiteral("Wp_Name")), QString());   // NULL

    // Reuses the recordset that is still open. A query that finds nothing still succeeds and
    // leaves it open, with Eof and Bof both true.
    ASSERT_TRUE(ADO_Open_Recordset(conn, rs, QStringLiteral("Wegpunkte"), QStringLiteral("*"),
                                   QStringLiteral("wp_nummer = ?"), {}, true, {99}));
    EXPECT_TRUE(rs->IsOpen());
    EXPECT_TRUE(rs->Eof());
    EXPECT_TRUE(rs->Bof());
    EXPECT_EQ(rs->RecordCount(), 0);

    // With false the recordset is closed but the object stays; with true the pointer is reset as
    // well. Closing a null pointer counts as success.
    EXPECT_TRUE(AdoCloseRecordset(rs, false));
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->IsOpen());
    EXPECT_TRUE(AdoCloseRecordset(rs, true));
    EXPECT_FALSE(rs);
    EXPECT_TRUE(AdoCloseRecordset(rs, true));   // nothing to close
}

TEST_F(DatabaseTest, BadStatementsFailWithOneMessageThatShowsNoSql)
{
    ConnectionPtr conn = open();
    struct Case {
        const char* sql;
        QVariantList values;
    };
    const Case cases[] = {
        {"SELECT * FROM Geheimtabelle WHERE a = ?", {1}},               // no such table
        {"SELECT * FROM Wegpunkte WHERE wp_nummer = ?", {}},            // a value missing
        {"SELECT * FROM Wegpunkte WHERE wp_nummer = ?", {1, 2}},        // one value too many
        {"SELECT 1; DROP TABLE Wegpunkte", {}},                         // a second statement
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        messages.clear();
        RecordsetPtr rs;
        EXPECT_FALSE(ADO_Open_RecordsetExt(conn, rs, QString::fromLatin1(c.sql), true, c.values));
        // The helper hands back a recordset object even on failure, so callers have to look at the
        // return value or IsOpen, not at the pointer.
        ASSERT_TRUE(rs);
        EXPECT_FALSE(rs->IsOpen());
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral(": ")));
        EXPECT_FALSE(messages[0].contains(QStringLiteral("SELECT"), Qt::CaseInsensitive));
        EXPECT_FALSE(messages[0].contains(QStringLiteral("Wegpunkte")));
    }
    EXPECT_TRUE(pauses.isEmpty());
    EXPECT_EQ(conn->ReconnectCount(), 0);
    EXPECT_EQ(rowCount(), 3);
    // The full statement goes to the log with its ? placeholder, while the message to the user
    // leaves it out.
    EXPECT_TRUE(logText().contains("SELECT * FROM Geheimtabelle WHERE a = ?"));
}

TEST_F(DatabaseTest, StatementWithoutRowsLeavesRecordsetClosed)
{
    ConnectionPtr conn = open();
    RecordsetPtr rs;
    // The bound true compares as 1 and matches rows 1 and 3, so one row is left. Success with a
    // closed recordset is the normal outcome for a statement that returns no rows.
    ASSERT_TRUE(ADO_Open_RecordsetExt(conn, rs, QStringLiteral("DELETE FROM Wegpunkte WHERE wp_eigene = ?"),
                                      false, {true}));
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->IsOpen());
    EXPECT_EQ(rowCount(), 1);
}

// The reconnect-and-retry rule of the two recordset helpers.
struct RetryCase {
    const char* name;
    int code;          // injected result
    int failures;      // how many attempts fail
    bool ext;          // ADO_Open_RecordsetExt instead of ADO_Open_Recordset
    bool result;
    // Reconnects that succeeded, as ReconnectCount reports them; an attempt that fails isn't
    // counted.
    int reconnects;
    int pausesExpected;
    int messagesExpected;
};

class DatabaseRetryTest : public DatabaseTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(DatabaseRetryTest, FollowsTheRetryRule)
{
    const RetryCase& c = GetParam();
    ConnectionPtr conn = open();
    // Both helpers produce SQL that contains the table name, so one pattern catches either path,
    // first attempt and retry alike.
    failStatements(QStringLiteral("Wegpunkte"), c.code, c.failures);
    RecordsetPtr rs;
    const bool ok = c.ext ? ADO_Open_RecordsetExt(conn, rs, QStringLiteral("SELECT * FROM Wegpunkte"), true)
                          : ADO_Open_Recordset(conn, rs, QStringLiteral("Wegpunkte"), QStringLiteral("*"),
                                               {}, {}, true);
    EXPECT_EQ(ok, c.result);
    EXPECT_EQ(conn->ReconnectCount(), c.reconnects);
    EXPECT_EQ(pauses.size(), c.pausesExpected);
    EXPECT_EQ(messages.size(), c.messagesExpected);
    if (!pauses.isEmpty()) {
        EXPECT_EQ(pauseMs, 100);
        EXPECT_TRUE(pauses[0].startsWith(c.ext ? QStringLiteral("ADO_Open_RecordsetExt")
                                               : QStringLiteral("ADO_Open_Recordset")));
    }
    if (ok) {
        EXPECT_EQ(rs->RecordCount(), 3);
    }
    if (!messages.isEmpty()) {
        // The message carries the injected code in full, extended part included: SQLITE_IOERR_READ
        // is 266, so the text starts with "266: ".
        EXPECT_TRUE(messages[0].startsWith(QString::number(c.code) + QStringLiteral(": ")));
    }
    // Holds for failed cases too: giving up on a statement doesn't close the connection.
    EXPECT_TRUE(conn->IsOpen());
}

// Busy, locked, can't-open and I/O errors earn one pause, one reconnect and one more attempt.
// IoErrTwice fails, pauses, reconnects, fails again and then shows its single message. Plain
// errors, constraint violations and corruption give up at once with a message and no pause.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseRetryTest,
    ::testing::Values(
        RetryCase{"BusyOnce", SQLITE_BUSY, 1, false, true, 1, 1, 0},
        RetryCase{"LockedOnceExt", SQLITE_LOCKED, 1, true, true, 1, 1, 0},
        RetryCase{"CantOpenOnce", SQLITE_CANTOPEN, 1, false, true, 1, 1, 0},
        RetryCase{"IoErrTwice", SQLITE_IOERR_READ, 2, false, false, 1, 1, 1},
        RetryCase{"BusyTwiceExt", SQLITE_BUSY, 2, true, false, 1, 1, 1},
        RetryCase{"ErrorNoRetry", SQLITE_ERROR, 1, false, false, 0, 0, 1},
        RetryCase{"ConstraintNoRetry", SQLITE_CONSTRAINT, 1, true, false, 0, 0, 1},
        RetryCase{"CorruptNoRetry", SQLITE_CORRUPT, 1, false, false, 0, 0, 1}),
    [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

TEST_F(DatabaseTest, FailedReconnectKeepsTheConnectionAndShowsOneMessage)
{
    ConnectionPtr conn = open();
    failStatements(QStringLiteral("Wegpunkte"), SQLITE_IOERR, 1);
    // The file is gone by the time the helper reopens it, so the reconnect fails. The message then
    // starts with 14, SQLITE_CANTOPEN, not with the injected 10, SQLITE_IOERR.
    duringPause = [this] { QFile::rename(dbPath, dbPath + QStringLiteral(".weg")); };
    RecordsetPtr rs;
    EXPECT_FALSE(ADO_Open_Recordset(conn, rs, QStringLiteral("Wegpunkte"), QStringLiteral("*"), {}, {}, true));
    EXPECT_EQ(pauses.size(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::number(SQLITE_CANTOPEN)));   // the reconnect's error
    EXPECT_EQ(conn->ReconnectCount(), 0);
    EXPECT_TRUE(conn->IsOpen());   // others go on using the old handle
}

TEST_F(DatabaseTest, ConnectionClosedByItsOwnerDuringThePauseIsNotReopened)
{
    ConnectionPtr conn = open();
    failStatements(QStringLiteral("Wegpunkte"), SQLITE_BUSY, 1);
    // The injected busy error would normally lead to a reconnect, but the closed state wins: the
    // helper gives up with one message and doesn't undo the owner's Close.
    duringPause = [&conn] { conn->Close(); };
    RecordsetPtr rs;
    EXPECT_FALSE(ADO_Open_Recordset(conn, rs, QStringLiteral("Wegpunkte"), QStringLiteral("*"), {}, {}, true));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(conn->IsOpen());
}

// The owner lets go of its connection while the retry pauses (a window closes, a component
// ends): the helper still holds the connection it was given, gives up without a crash and
// leaves the released connection closed after its own use.
TEST_F(DatabaseTest, ConnectionReleasedByItsOwnerDuringThePauseGivesUpSafely)
{
    for (const bool ext : {false, true}) {
        SCOPED_TRACE(ext ? "ADO_Open_RecordsetExt" : "ADO_Open_Recordset");
        messages.clear();
        // Without this the second helper's first statement would make seen 2, above the limit of
        // 1, and pass without a pause.
        seen = 0;
        ConnectionPtr conn = open();
        // Watches the connection without owning it, so it can show whether the helper or its
        // recordset still holds a reference after the call.
        std::weak_ptr<Connection> watch = conn;
        failStatements(QStringLiteral("Wegpunkte"), SQLITE_BUSY, 1);
        duringPause = [&conn] {
            conn->Close();
            conn.reset();
        };
        RecordsetPtr rs;
        const bool ok = ext ? ADO_Open_RecordsetExt(conn, rs, QStringLiteral("SELECT * FROM Wegpunkte"), true)
                            : ADO_Open_Recordset(conn, rs, QStringLiteral("Wegpunkte"),
                                                 QStringLiteral("*"), {}, {}, true);
        EXPECT_FALSE(ok);
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(conn, nullptr);
        EXPECT_TRUE(watch.expired());   // nothing keeps the released connection alive
    }
    // The last lambda refers to conn from inside the loop, which no longer exists here.
    duringPause = nullptr;
}

// A retry that starts while another retry of the same helper is pausing pauses as well (with the
// real message-pumping wait), and both succeed on their own reconnect.
TEST_F(DatabaseTest, NestedRetryPausesToo)
{
    // An empty hook brings back the built-in wait. It has to process events, otherwise the timer
    // below couldn't fire during the outer pause.
    SetDbPauseHook({});
    ConnectionPtr conn = open();
    // The outer statement fails first and starts its pause. After about 10 ms the timer starts the
    // inner call, which takes the second failure, pauses, reconnects and succeeds. The outer call
    // then resumes, reconnects and succeeds as well, which makes two reconnects.
    failStatements(QStringLiteral("Wegpunkte"), SQLITE_BUSY, 2);
    bool innerOk = false;
    // Stays negative if the timer doesn't fire, which fails the check on the inner duration.
    qint64 innerMs = -1;
    QTimer::singleShot(10, [&] {
        QElapsedTimer t;
        t.start();
        RecordsetPtr inner;
        innerOk = ADO_Open_Recordset(conn, inner, QStringLiteral("Wegpunkte"), QStringLiteral("*"), {}, {}, true);
        innerMs = t.elapsed();
    });
    RecordsetPtr rs;
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(ADO_Open_Recordset(conn, rs, QStringLiteral("Wegpunkte"), QStringLiteral("*"), {}, {}, true));
    EXPECT_TRUE(innerOk);
    // Leaves 10 ms of slack below the 100 ms pause.
    EXPECT_GE(innerMs, 90);
    EXPECT_GE(t.elapsed(), 100);
    EXPECT_EQ(conn->ReconnectCount(), 2);
    EXPECT_TRUE(messages.isEmpty());
}

// The named query run with up to three attempts.
struct CommandCase {
    const char* name;
    int code;
    int failures;
    bool result;
    // Runs of the statement, counted as it passes the fault hook.
    int executions;
    // Also the expected number of pauses, since here each reconnect is preceded by one.
    int reconnects;
};

class DatabaseCommandTest : public DatabaseTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(DatabaseCommandTest, RunsUpToThreeTimes)
{
    const CommandCase& c = GetParam();
    RegisterNamedQuery(QStringLiteral("WegpunkteAb"),
                       QStringLiteral("SELECT wp_nummer FROM Wegpunkte WHERE wp_nummer >= ? ORDER BY wp_nummer"),
                       {QStringLiteral("abNummer")});
    ConnectionPtr conn = open();
    int timeoutSeen = 0;
    SetDbFaultHook([&](const Connection& cn, const QString& sql) {
        if (!sql.contains(QStringLiteral("wp_nummer >=")))
            return SQLITE_OK;
        // Read while the statement runs, because the longer timeout applies just for the command
        // and is set back before the helper returns.
        timeoutSeen = cn.BusyTimeoutMs();
        ++seen;
        return seen <= c.failures ? c.code : SQLITE_OK;
    });
    // Spelled differently from the registration, since names are matched without regard to case.
    Command cmd{conn, QStringLiteral("wegpunkteab")};
    RecordsetPtr rs;
    qint64 affected = -1;
    // The 2 is bound to the >= condition, so rows 2 and 3 come back.
    EXPECT_EQ(ADO_GetFromCmd_Recordset(cmd, {2}, rs, affected), c.result);
    EXPECT_EQ(seen, c.executions);
    EXPECT_EQ(conn->ReconnectCount(), c.reconnects);
    EXPECT_EQ(pauses.size(), c.reconnects);
    if (!pauses.isEmpty()) {
        EXPECT_TRUE(pauses[0].startsWith(QStringLiteral("ADO_GetFromCmd_Recordset")));
    }
    // Even a final failure shows no message here, unlike the two open helpers. The caller learns
    // of it from the return value.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(timeoutSeen, kStoredCommandTimeoutMs);
    EXPECT_EQ(conn->BusyTimeoutMs(), kCommandTimeoutMs);   // restored afterwards
    // Started at -1, so 0 proves that the helper sets it, on failure as well.
    EXPECT_EQ(affected, 0);
    if (c.result) {
        EXPECT_EQ(rs->RecordCount(), 2);
    }
}

// The second run follows at once, whatever the error. A third happens after a pause and a
// reconnect, and just for a connection-type error: two busy results lead to run three, two plain
// errors end after run two. A third failure is final.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseCommandTest,
    ::testing::Values(CommandCase{"FirstRunWorks", SQLITE_OK, 0, true, 1, 0},
                      CommandCase{"SecondRunWorks", SQLITE_ERROR, 1, true, 2, 0},
                      CommandCase{"ThirdRunAfterReconnect", SQLITE_BUSY, 2, true, 3, 1},
                      CommandCase{"OtherErrorTwice", SQLITE_ERROR, 2, false, 2, 0},
                      CommandCase{"BusyThreeTimes", SQLITE_BUSY, 3, false, 3, 1}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST_F(DatabaseTest, NamedQueriesCheckNameAndParametersAndCountChanges)
{
    RegisterNamedQuery(QStringLiteral("WegpunktLoeschen"), QStringLiteral("DELETE FROM Wegpunkte WHERE wp_nummer = ?"),
                       {QStringLiteral("nummer")});
    EXPECT_TRUE(HasNamedQuery(QStringLiteral("WEGPUNKTLOESCHEN")));
    ConnectionPtr conn = open();
    RecordsetPtr rs;
    qint64 affected = 0;
    // An unknown name and a missing parameter value both fail before anything is deleted, as the
    // unchanged count of 3 shows.
    EXPECT_FALSE(ADO_GetFromCmd_Recordset(conn, QStringLiteral("GibtEsNicht"), {}, rs, affected));
    EXPECT_FALSE(ADO_GetFromCmd_Recordset(conn, QStringLiteral("WegpunktLoeschen"), {}, rs, affected));
    EXPECT_EQ(rowCount(), 3);
    EXPECT_TRUE(ADO_GetFromCmd_Recordset(conn, QStringLiteral("WegpunktLoeschen"), {2}, rs, affected));
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_TRUE(messages.isEmpty());
}

TEST(DatabaseFieldText, NullNumbersAndTexts)
{
    // A default-constructed QLocale holds the current default. The default applies to the whole
    // process, so it is put back at the end for the tests that follow.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        QVariant value;
        QString text;
    };
    // Under the German locale the decimal sign is a comma, but there is no thousands separator:
    // 1234567.25 becomes "1234567,25". A double without a fraction shows no decimals.
    const Case cases[] = {
        {QVariant(), QString()},
        {QVariant(qlonglong(0)), QStringLiteral("0")},
        {QVariant(qlonglong(-12345678901LL)), QStringLiteral("-12345678901")},
        {QVariant(0.0), QStringLiteral("0")},
        {QVariant(1.5), QStringLiteral("1,5")},
        {QVariant(1234567.25), QStringLiteral("1234567,25")},
        {QVariant(QStringLiteral("Hafen")), QStringLiteral("Hafen")},
        {QVariant(QString()), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldText(c.value), c.text) << c.value.typeName();
    QLocale::setDefault(saved);
}

TEST_F(DatabaseTest, TransactionCommitsOrRollsBack)
{
    ConnectionPtr conn = open();
    {
        Transaction t(conn);
        ASSERT_TRUE(t.Active());
        ASSERT_TRUE(conn->Execute(QStringLiteral("DELETE FROM Wegpunkte WHERE wp_nummer = ?"), {1}));
        EXPECT_FALSE(conn->Reconnect());   // a fresh handle would lose the transaction
        // no Commit: rolled back at the end of the scope
    }
    // Row 1 is back once the first block ends without a commit.
    EXPECT_EQ(rowCount(), 3);
    {
        Transaction outer(conn);
        ASSERT_TRUE(conn->Execute(QStringLiteral("DELETE FROM Wegpunkte WHERE wp_nummer = ?"), {1}));
        {
            Transaction inner(conn);
            ASSERT_TRUE(inner.Active());
            ASSERT_TRUE(conn->Execute(QStringLiteral("DELETE FROM Wegpunkte WHERE wp_nummer = ?"), {2}));
        }   // only the inner deletion is undone
        // Commits the deletion of row 1, while row 2 returned when inner went out of scope. Three
        // rows minus one leaves two.
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(rowCount(), 2);
    // Allowed again because no transaction is open any more.
    EXPECT_TRUE(conn->Reconnect());
}

}  // namespace

// The faults of a file itself are said in German with the database's name and what is missing;
// other failures are said by their reason, never in the engine's English words.
TEST(DbFehlerTextTest, FileFaultsInGerman)
{
    struct Fall {
        int code;
        const char* engine;
        const char* erwartet;
    };
    // The database is named by its file name without the folder. The missing object is taken from
    // the engine's text: the prefix "main." is dropped, but a table name before a column stays.
    const Fall faelle[] = {
        {1, "no such table: V_KWSZweige", "In der Datenbank „Kanal.mdb“ fehlt die Tabelle oder Abfrage „V_KWSZweige“."},
        {1, "no such table: main.Abzweige", "In der Datenbank „Kanal.mdb“ fehlt die Tabelle oder Abfrage „Abzweige“."},
        {1, "no such column: Abzweige.KWSKnotenID", "In der Datenbank „Kanal.mdb“ fehlt die Spalte „Abzweige.KWSKnotenID“."},
        {26, "file is not a database", "Die Datei „Kanal.mdb“ ist keine Datenbank oder sie ist beschädigt."},
        {11, "database disk image is malformed", "Die Datenbank „Kanal.mdb“ ist beschädigt."},
        {19, "UNIQUE constraint failed: Wegpunkte.wp_nummer", "der Eintrag passt nicht in die Datenbank"},
        {13, "database or disk is full", "der Datenträger ist voll"},
    };
    for (const Fall& f : faelle)
        EXPECT_TRUE(modHVX::DbFehlerText(QStringLiteral("/daten/KanalMDB/Kanal.mdb"), f.code, QString::fromUtf8(f.engine))
                        .startsWith(QString::fromUtf8(f.erwartet)))
            << f.engine;
}

namespace {

// A storing outage (two failed writes a second for a minute on a full disk) leaves one log line
// when it begins and one when a write reaches the disk again; reads in between, which succeed,
// do not end it.
TEST_F(DatabaseTest, AStoringOutageLogsItsBeginningAndItsEndOnly)
{
    ConnectionPtr conn = open();
    ASSERT_TRUE(conn);
    // The log may already hold lines, so the later checks look at what was added after this point.
    const QByteArray vorher = logText();
    failStatements(QStringLiteral("INSERT"), SQLITE_FULL, 120);
    for (int i = 0; i < 120; ++i) {
        EXPECT_FALSE(conn->Execute(QStringLiteral("INSERT INTO Wegpunkte (wp_name) VALUES (?)"), {QStringLiteral("x")}));
        // Twelve reads run between the failing inserts. They don't contain "INSERT", so they pass
        // without using up one of the 120 failures.
        if (i % 10 == 0)
            EXPECT_TRUE(conn->Execute(QStringLiteral("SELECT count(*) FROM Wegpunkte")));
    }
    // The last read is at i = 110 and nine failed inserts follow it, so the connection's last
    // error is the full disk.
    EXPECT_EQ(conn->LastErrorText(), QStringLiteral("der Datenträger ist voll"));
    // This is insert number 121, past the limit of 120, so it reaches the file and ends the
    // outage.
    EXPECT_TRUE(conn->Execute(QStringLiteral("INSERT INTO Wegpunkte (wp_name) VALUES (?)"), {QStringLiteral("y")}));
    // Log lines end with CR LF. Skipping empty parts drops the piece behind the final line end,
    // which would otherwise count as a third line.
    const QStringList zeilen = QString::fromUtf8(logText().mid(vorher.size())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 2) << zeilen.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("der Datenträger ist voll"))) << zeilen[0].toStdString();
    // Of the 120 failures the first has its own log line, so 119 are reported as further ones.
    EXPECT_TRUE(zeilen[1].contains(QStringLiteral("nimmt wieder Daten auf (119 weitere"))) << zeilen[1].toStdString();
    // A new outage is logged again.
    seen = 0;
    // With the counter back at zero the next insert is number 1 and fails. Otherwise it would be
    // number 122 and pass.
    failStatements(QStringLiteral("INSERT"), SQLITE_IOERR_WRITE, 1);
    EXPECT_FALSE(conn->Execute(QStringLiteral("INSERT INTO Wegpunkte (wp_name) VALUES (?)"), {QStringLiteral("z")}));
    // The two lines of the first outage plus one for the new beginning.
    EXPECT_EQ(QString::fromUtf8(logText().mid(vorher.size())).count(QStringLiteral("\r\n")), 3);
}

}  // namespace
