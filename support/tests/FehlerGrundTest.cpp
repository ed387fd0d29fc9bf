// Failure reasons in German with the advice that fits them: the system's error numbers and the
// database engine's result codes alike, and through the places that turn failures into text.
#include "support/FehlerGrund.h"

#include "support/DateiErsatz.h"
#include "support/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <ostream>

namespace {

// Checks that error numbers turn into exactly the German reason and advice listed here. The table
// rows reach the parameterised test through GetParam, which asks the system or the database side
// of fehlergrund and compares the reason, the advice and the two joined. A second test provokes
// failures in DateiErsatz and Connection and reads the text they hand out. The reason is also a
// key, since RatZu finds the advice from it, so its wording cannot change on one side alone.
struct GrundFall {
    const char* name;
    bool datenbank;   // a result code of the engine, else a system error number
    int nummer;
    const char* grund;
    const char* rat;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GrundFall; without it a failing case prints as the raw bytes of the struct.
void PrintTo(const GrundFall& f, std::ostream* os) { *os << f.name; }

class FehlerGrundTest : public ::testing::TestWithParam<GrundFall> {};

TEST_P(FehlerGrundTest, DeutscherGrundMitPassendemRat)
{
    const GrundFall& f = GetParam();
    // The flag is needed because the two number ranges overlap: on Linux 5 is both EIO and
    // SQLITE_BUSY.
    const fehlergrund::Grund g = f.datenbank ? fehlergrund::Datenbank(f.nummer) : fehlergrund::System(f.nummer);
    EXPECT_EQ(g.text.toStdString(), f.grund);
    EXPECT_EQ(g.rat.toStdString(), f.rat);
    // The reason has no full stop and the advice brings its own, so the join adds just the one
    // between them.
    EXPECT_EQ(g.MitRat().toStdString(), std::string(f.grund) + ". " + f.rat);
    // The advice is found again from the reason alone (as a caller that holds only the text
    // gets it).
    EXPECT_EQ(fehlergrund::RatZu(g.text).toStdString(), f.rat);
}

// Rows with the same reason must share their advice, as RatZu sees only the text: ENOSPC and
// SQLITE_FULL give one reason and both take this constant.
constexpr const char* kPlatz = "Bitte schaffen Sie Platz auf dem Datenträger.";
constexpr const char* kPruefen = "Bitte prüfen Sie den Datenträger und seinen Anschluss.";
constexpr const char* kRechte = "Bitte prüfen Sie die Zugriffsrechte der Datei und ihres Ordners.";
constexpr const char* kSchutz = "Bitte heben Sie den Schreibschutz auf oder wählen Sie einen anderen Datenträger.";
constexpr const char* kPfad = "Bitte prüfen Sie den Pfad und die Verknüpfungen darin.";
constexpr const char* kSicherung = "Bitte ersetzen Sie die Datei durch eine Sicherung.";
constexpr const char* kVorhanden = "Bitte prüfen Sie, ob der Datenträger angeschlossen und die Datei vorhanden ist.";
constexpr const char* kAnderes = "Bitte schließen Sie das andere Programm und versuchen Sie es erneut.";

// EOVERFLOW covers a number without a wording of its own: it shows as the bare number, 75 on
// Linux, with general advice. SQLITE_IOERR_WRITE is an extended code, 778, whose low byte 10 is
// SQLITE_IOERR; it must still give the plain I/O reason.
INSTANTIATE_TEST_SUITE_P(
    Faelle, FehlerGrundTest,
    ::testing::Values(
        GrundFall{"ENOSPC", false, ENOSPC, "der Datenträger ist voll", kPlatz},
        GrundFall{"EDQUOT", false, EDQUOT, "der Datenträger ist voll", kPlatz},
        GrundFall{"EIO", false, EIO, "Ein-/Ausgabefehler des Datenträgers", kPruefen},
        GrundFall{"EACCES", false, EACCES, "keine Schreibberechtigung", kRechte},
        GrundFall{"EPERM", false, EPERM, "keine Schreibberechtigung", kRechte},
        GrundFall{"EROFS", false, EROFS, "der Datenträger ist schreibgeschützt", kSchutz},
        GrundFall{"ELOOP", false, ELOOP, "die symbolischen Verknüpfungen des Pfades bilden einen Kreis", kPfad},
        GrundFall{"ENOENT", false, ENOENT, "die Datei oder ihr Ordner ist nicht vorhanden", kVorhanden},
        GrundFall{"EISDIR", false, EISDIR, "an der Stelle der Datei steht ein Ordner", kPfad},
        GrundFall{"EBUSY", false, EBUSY, "die Datei ist gerade von einem anderen Programm belegt", kAnderes},
        GrundFall{"EOVERFLOW", false, EOVERFLOW, "Systemfehler Nr. 75", "Bitte versuchen Sie es erneut."},
        GrundFall{"SqliteFull", true, SQLITE_FULL, "der Datenträger ist voll", kPlatz},
        GrundFall{"SqliteIoErrWrite", true, SQLITE_IOERR_WRITE, "Ein-/Ausgabefehler des Datenträgers", kPruefen},
        GrundFall{"SqliteReadonly", true, SQLITE_READONLY, "die Datenbank ist schreibgeschützt", kSchutz},
        GrundFall{"SqliteCorrupt", true, SQLITE_CORRUPT, "die Datenbank ist beschädigt", kSicherung},
        GrundFall{"SqliteNotADb", true, SQLITE_NOTADB, "die Datei ist keine Datenbank", kSicherung},
        GrundFall{"SqliteCantOpen", true, SQLITE_CANTOPEN, "die Datenbankdatei kann nicht geöffnet werden", kVorhanden},
        GrundFall{"SqliteBusy", true, SQLITE_BUSY, "die Datenbank wird gerade von einem anderen Programm benutzt", kAnderes},
        GrundFall{"SqlitePerm", true, SQLITE_PERM, "keine Schreibberechtigung", kRechte}),
    [](const ::testing::TestParamInfo<GrundFall>& i) { return std::string(i.param.name); });

// At the sources: a replaced file whose name is a link loop, and a database that cannot take a
// row, each say their reason in German.
TEST(FehlerGrundQuellen, DateiersatzUndDatenbankSagenDenGrundDeutsch)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a.ini")), b = dir.filePath(QStringLiteral("b.ini"));
    // The target comes first: a points to b, which does not exist yet, and the next call closes
    // the loop.
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    QString grund;
    EXPECT_FALSE(DateiErsatz::Ersetzen(a, "x", &grund));
    EXPECT_EQ(grund.toStdString(), "die symbolischen Verknüpfungen des Pfades bilden einen Kreis");
    EXPECT_EQ(fehlergrund::RatZu(grund).toStdString(), kPfad);

    // The missing-table message below quotes this file name without its folder, so the two must
    // change together.
    const QString pfad = dir.filePath(QStringLiteral("WPundRouten.mdb"));
    modHVX::Connection conn;
    ASSERT_TRUE(conn.Open(pfad, modHVX::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(conn.Execute(QStringLiteral("CREATE TABLE t (n INTEGER UNIQUE)")));
    ASSERT_TRUE(conn.Execute(QStringLiteral("INSERT INTO t VALUES (1)")));
    EXPECT_FALSE(conn.Execute(QStringLiteral("INSERT INTO t VALUES (1)")));
    EXPECT_EQ(conn.LastErrorText().toStdString(), "der Eintrag passt nicht in die Datenbank");
    EXPECT_FALSE(conn.Execute(QStringLiteral("SELECT * FROM fehlt")));
    EXPECT_EQ(conn.LastErrorText().toStdString(),
              "In der Datenbank „WPundRouten.mdb“ fehlt die Tabelle oder Abfrage „fehlt“. Die Datenbank ist "
              "unvollständig oder beschädigt.");
    // The hook's return value takes the place of the engine's result. The value 2 would not break
    // the UNIQUE column, so the failure can come only from the hook.
    const auto alt = modHVX::SetDbFaultHook([](const modHVX::Connection&, const QString&) { return SQLITE_FULL; });
    EXPECT_FALSE(conn.Execute(QStringLiteral("INSERT INTO t VALUES (2)")));
    // The former hook goes back before the test ends, or later tests would meet the fault too.
    // EXPECT_FALSE above does not leave the test when it fails, so this line is still reached;
    // ASSERT_FALSE would skip it.
    modHVX::SetDbFaultHook(alt);
    EXPECT_EQ(conn.LastErrorText().toStdString(), "der Datenträger ist voll");
}

}  // namespace
