// The replacing write: a failure at any step leaves the old file byte for byte (or no file where
// there was none); a success replaces the file whole, keeping its permissions and links.
// (Failures of the system calls themselves, injected into a child process, are the write-failure
// table of the program's test program.)
#include "support/DateiErsatz.h"

#include "testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Schritt = DateiErsatz::Schritt;

class DateiErsatzTest : public helmtest::TempDirTest {
protected:
    void TearDown() override { DateiErsatz::SetFehlerEinspeisung({}); }
    QString ziel() const { return path(QStringLiteral("Daten.bin")); }
    QStringList dateien() const { return QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    static mode_t modus(const QString& p)
    {
        struct stat st {};
        ::stat(QFile::encodeName(p).constData(), &st);
        return st.st_mode & 07777;
    }
};

TEST_F(DateiErsatzTest, ReplacesWholeKeepingPermissionsAndFollowingALink)
{
    ASSERT_TRUE(helmtest::writeTextFile(ziel(), "alt"));
    ASSERT_EQ(::chmod(QFile::encodeName(ziel()).constData(), 0640), 0);
    const QByteArray neu(200000, 'n');   // more than one buffer of any kind
    ASSERT_TRUE(DateiErsatz::Ersetzen(ziel(), neu));
    EXPECT_EQ(helmtest::readFileBytes(ziel()), neu);
    EXPECT_EQ(modus(ziel()), mode_t(0640));
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("Daten.bin")});

    // Through a link: the file it names gets the content, the link stays a link.
    const QString link = path(QStringLiteral("Verweis.bin"));
    ASSERT_TRUE(QFile::link(ziel(), link));
    ASSERT_TRUE(DateiErsatz::Ersetzen(link, "ueber den Verweis"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(helmtest::readFileBytes(ziel()), QByteArray("ueber den Verweis"));
    // Links in a circle name no file: refused, both links stay.
    const QString a = path(QStringLiteral("Kreis-a")), b = path(QStringLiteral("Kreis-b"));
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    QString grund;
    EXPECT_FALSE(DateiErsatz::Ersetzen(a, "im Kreis", &grund));
    EXPECT_FALSE(grund.isEmpty());
    EXPECT_TRUE(QFileInfo(a).isSymLink());
    EXPECT_TRUE(QFileInfo(b).isSymLink());
    ASSERT_TRUE(QFile::remove(a) && QFile::remove(b));

    // A new file gets the usual permissions.
    const mode_t maske = ::umask(022);
    ASSERT_TRUE(DateiErsatz::Ersetzen(path(QStringLiteral("neu.bin")), "x"));
    ::umask(maske);
    EXPECT_EQ(modus(path(QStringLiteral("neu.bin"))), mode_t(0644));
}

struct FehlerFall {
    Schritt schritt;
    int fehlerNr;
    const char* grund;
};

void PrintTo(const FehlerFall& c, std::ostream* os) { *os << "step " << static_cast<int>(c.schritt) << ", errno " << c.fehlerNr; }

class DateiErsatzFehlerTest : public DateiErsatzTest, public ::testing::WithParamInterface<FehlerFall> {};

// Every step that fails leaves the old file as it was and no new file beside it, and says why;
// a target that did not exist is not made.
TEST_P(DateiErsatzFehlerTest, FailingStepLeavesTheOldFileAndNoNewOne)
{
    const FehlerFall f = GetParam();
    const QByteArray alt = "[Allgemein]\r\nScroll=3\r\n";
    ASSERT_TRUE(helmtest::writeTextFile(ziel(), alt));
    DateiErsatz::SetFehlerEinspeisung([&](Schritt s, const QString&) { return s == f.schritt ? f.fehlerNr : 0; });
    for (const QString& datei : {ziel(), path(QStringLiteral("fehlt.bin"))}) {
        SCOPED_TRACE(datei.toStdString());
        QString fehler;
        EXPECT_FALSE(DateiErsatz::Ersetzen(datei, QByteArray(5000, 'n'), &fehler));
        EXPECT_EQ(fehler, QString::fromUtf8(f.grund));
        EXPECT_EQ(helmtest::readFileBytes(ziel()), alt);
        EXPECT_EQ(dateien(), QStringList{QStringLiteral("Daten.bin")});
    }
    // The step-by-step use reports the same and refuses to go on.
    DateiErsatz d(ziel());
    const bool ok = d.Oeffnen() && d.Schreiben("abc", 3) && d.Abschliessen();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(d.Gescheitert());
    EXPECT_EQ(d.Fehlernummer(), f.fehlerNr);
    EXPECT_FALSE(d.Schreiben("def", 3));
    EXPECT_FALSE(d.Abschliessen());
    EXPECT_EQ(helmtest::readFileBytes(ziel()), alt);
}

INSTANTIATE_TEST_SUITE_P(
    Schritte, DateiErsatzFehlerTest,
    ::testing::Values(FehlerFall{Schritt::Oeffnen, EACCES, "keine Schreibberechtigung"},
                      FehlerFall{Schritt::Schreiben, ENOSPC, "der Datenträger ist voll"},
                      FehlerFall{Schritt::Schreiben, EIO, "Ein-/Ausgabefehler des Datenträgers"},
                      FehlerFall{Schritt::Sync, ENOSPC, "der Datenträger ist voll"},
                      FehlerFall{Schritt::Sync, EIO, "Ein-/Ausgabefehler des Datenträgers"},
                      FehlerFall{Schritt::Schliessen, EIO, "Ein-/Ausgabefehler des Datenträgers"},
                      FehlerFall{Schritt::Umbenennen, EROFS, "der Datenträger ist schreibgeschützt"}));

TEST_F(DateiErsatzTest, WhatCannotBeReplacedIsRefusedAndAnUnfinishedWriteDiscarded)
{
    // A folder in the target's place, a folder that does not exist.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Ordner"))));
    DateiErsatz ordner(path(QStringLiteral("Ordner")));
    EXPECT_FALSE(ordner.Oeffnen());
    EXPECT_EQ(ordner.Fehlernummer(), EISDIR);
    QString fehler;
    EXPECT_FALSE(DateiErsatz::Ersetzen(path(QStringLiteral("fehlt/Daten.bin")), "x", &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("fehlt"))));

    // Given up, or left without Abschliessen: the old file stays, the new one goes. While it
    // is written, the new file has no name (a program killed then leaves nothing behind).
    ASSERT_TRUE(helmtest::writeTextFile(ziel(), "alt"));
    {
        DateiErsatz d(ziel());
        ASSERT_TRUE(d.Oeffnen());
        ASSERT_TRUE(d.Schreiben("neu", 3));
        EXPECT_EQ(dateien(), QStringList{QStringLiteral("Daten.bin")});
    }
    DateiErsatz d(ziel());
    ASSERT_TRUE(d.Oeffnen());
    ASSERT_TRUE(d.Schreiben("neu", 3));
    d.Verwerfen();
    EXPECT_EQ(helmtest::readFileBytes(ziel()), QByteArray("alt"));
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("Daten.bin")});

    // A copy from a source that is not there makes nothing.
    EXPECT_FALSE(DateiErsatz::Kopieren(path(QStringLiteral("keine.bin")), ziel()));
    EXPECT_EQ(helmtest::readFileBytes(ziel()), QByteArray("alt"));
}

}  // namespace
