// Set database opening, folder counting and copying, free space, names.
#include "ChartImportFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ChartImport;
using namespace citest;

namespace {

// Each test gets an empty source folder and an empty target folder, so exact counts and folder
// listings can be checked.
class ToolsTest : public InstallFixture {
protected:
    void SetUp() override
    {
        // The override hides the base SetUp, so it has to be called by hand, before anything that
        // relies on the fixture.
        InstallFixture::SetUp();
        Vorbereiten();
        quelle = tempPath(QStringLiteral("quelle"));
        ziel = tempPath(QStringLiteral("ziel"));
        QDir().mkpath(quelle);
        // The target must exist beforehand: OrdnerKopieren answers -2 for a missing one, as
        // OrdnerKopierenErgebnisse checks.
        QDir().mkpath(ziel);
    }
    QString quelle, ziel;
};

TEST_F(ToolsTest, OrdnerZaehlenPrueftDenPlatzGenau)
{
    ASSERT_TRUE(DateiSchreiben(quelle + "/a", QByteArray(10, 'a')));
    ASSERT_TRUE(DateiSchreiben(quelle + "/b", QByteArray(5, 'b')));
    // The hidden file and the one in the subfolder are 100 bytes each, so counting either would
    // break both the expected 2 and the 15-byte limit.
    ASSERT_TRUE(DateiSchreiben(quelle + "/.versteckt", QByteArray(100, 'h')));
    ASSERT_TRUE(DateiSchreiben(quelle + "/unter/c", QByteArray(100, 'c')));
    struct Fall { bool pruefen; double frei; qint32 erwartet; };
    // a and b need 10 + 5 = 15 bytes. Exactly 15 free is enough, 14 gives -1, and without the
    // check even 0 free returns the count.
    for (const Fall& f : {Fall{false, 0, 2}, Fall{true, 15, 2}, Fall{true, 14, -1}, Fall{true, 1e12, 2}})
        EXPECT_EQ(OrdnerZaehlen(quelle, f.pruefen, f.frei), f.erwartet) << f.frei;
    EXPECT_EQ(OrdnerZaehlen(quelle + "/fehlt", false, 0), -2);
}

TEST_F(ToolsTest, OrdnerKopierenUeberschreibtSchreibgeschuetztesUndLaesstUnterordner)
{
    ASSERT_TRUE(DateiSchreiben(quelle + "/a.bmp", "neu"));
    ASSERT_TRUE(DateiSchreiben(quelle + "/.b", "versteckt"));
    ASSERT_TRUE(DateiSchreiben(quelle + "/unter/c", "c"));
    ASSERT_TRUE(DateiSchreiben(ziel + "/a.bmp", "alt"));
    // A read-only file in the target must not stop the copy, and the replacement must end up
    // writable.
    QFile::setPermissions(ziel + "/a.bmp", QFileDevice::ReadOwner);
    EXPECT_EQ(OrdnerKopieren(fenster, quelle, ziel, 1e12), 0);
    EXPECT_EQ(DateiLesen(ziel + "/a.bmp"), "neu");
    EXPECT_TRUE(QFileInfo(ziel + "/a.bmp").isWritable());
    EXPECT_EQ(DateiLesen(ziel + "/.b"), "versteckt");
    EXPECT_FALSE(QFileInfo::exists(ziel + "/unter"));
    // Hidden files are copied but not counted: the bar may pass 100 %.
    EXPECT_EQ(fenster.Mit("StatusWert"), (QStringList{"StatusWert 1/1", "StatusWert 2/1"}));
    // The hidden file comes first because the dot sorts before the letter a.
    EXPECT_EQ(fenster.Mit("Status:"), (QStringList{"Status: Installiere Datei: .b", "Status: Installiere Datei: a.bmp"}));
}

TEST_F(ToolsTest, OrdnerKopierenErgebnisse)
{
    // Empty folder: nothing reported.
    EXPECT_EQ(OrdnerKopieren(fenster, quelle, ziel, 0), 0);
    // This has to be checked before the copies below, which may add events to the same list.
    EXPECT_TRUE(fenster.ereignisse.isEmpty());
    ASSERT_TRUE(DateiSchreiben(quelle + "/a", QByteArray(10, 'a')));
    // Not enough space: nothing written.
    EXPECT_EQ(OrdnerKopieren(fenster, quelle, ziel, 9), -1);
    EXPECT_FALSE(QFileInfo::exists(ziel + "/a"));
    // 10 bytes free for a 10-byte file is just enough; the 9 above was one too few.
    EXPECT_EQ(OrdnerKopieren(fenster, quelle, ziel, 10), 0);
    // A source that cannot be listed is a copy failure, not a lack of space.
    EXPECT_EQ(OrdnerKopieren(fenster, quelle + "/fehlt", ziel, 1e12), -2);
    // A target folder that does not exist.
    EXPECT_EQ(OrdnerKopieren(fenster, quelle, ziel + "/fehlt", 1e12), -2);
}

TEST_F(ToolsTest, DateiKopierenLaesstDasZielBeiFehlerStehen)
{
    ASSERT_TRUE(DateiSchreiben(ziel + "/x", "alt"));
    EXPECT_FALSE(DateiKopieren(quelle + "/fehlt", ziel + "/x"));
    EXPECT_EQ(DateiLesen(ziel + "/x"), "alt");
    // Hidden entries are listed too, so a temporary file left behind by the failed copy would show
    // up here.
    EXPECT_EQ(QDir(ziel).entryList(QDir::Files | QDir::Hidden), QStringList{"x"});
}

TEST_F(ToolsTest, FreierSpeicherDesVolumens)
{
    const double frei = FreierSpeicher(ziel);
    EXPECT_GT(frei, 0.0);
    // A folder still to be made is measured on its nearest existing parent (the same volume;
    // other programs may write to it between the two calls, so only near the same figure).
    EXPECT_NEAR(FreierSpeicher(ziel + "/noch/nicht"), frei, frei * 0.05);
    // No path gives exactly 0.0, not the figure of the working folder.
    EXPECT_EQ(FreierSpeicher(QString()), 0.0);
}

TEST_F(ToolsTest, NullZuTextUndNamen)
{
    // Qt compares a null and an empty QString as equal, so this accepts either.
    EXPECT_EQ(NullZuText(QVariant()), QString());
    EXPECT_EQ(NullZuText(QVariant(5)), QStringLiteral("5"));
    EXPECT_EQ(NullZuText(QVariant(QStringLiteral("x"))), QStringLiteral("x"));
    struct Fall { const char* name; bool gut; };
    // Blank names, a leading "..", both slashes, a colon and wildcards are refused; single dots
    // and spaces inside a name are allowed.
    for (const Fall& f : {Fall{"KMI050.0406", true}, Fall{"  ", false}, Fall{"", false}, Fall{"../x", false},
                          Fall{"..x", false}, Fall{"a/b", false}, Fall{"a\\b", false}, Fall{"C:x", false},
                          Fall{"*.bmp", false}, Fall{"a?", false}, Fall{"Plan 1.bmp", true}})
        EXPECT_EQ(IstEinfacherDateiname(QString::fromUtf8(f.name)), f.gut) << f.name;
    ASSERT_TRUE(DateiSchreiben(quelle + "/Plan.BMP", "p"));
    // The search ignores case but returns the spelling found on disk.
    EXPECT_EQ(DateiImOrdner(quelle, "plan.bmp"), quelle + "/Plan.BMP");
    // This path leads to the existing file, yet it is refused because it is more than a plain
    // name.
    EXPECT_EQ(DateiImOrdner(quelle, "../quelle/Plan.BMP"), QString());
}

TEST_F(ToolsTest, DatenbankOeffnenNachArt)
{
    ConnectionPtr c;
    // 0 and 5 lie just outside the accepted modes 1 to 4. The list is cleared in each round so
    // that exactly one message per call can be required.
    for (int modus : {0, 5}) {
        fenster.ereignisse.clear();
        EXPECT_EQ(DatenbankOeffnen(*k, SatzPfad(), c, modus), -1);
        ASSERT_EQ(fenster.ereignisse.size(), 1);
        EXPECT_TRUE(fenster.ereignisse[0].startsWith("Meldung Fehler [] Fehler beim Öffnen der Datenbank|" + SatzPfad()))
            << fenster.ereignisse[0].toStdString();
    }
    fenster.ereignisse.clear();
    for (int modus : {1, 2, 3, 4}) {
        EXPECT_EQ(DatenbankOeffnen(*k, SatzPfad(), c, modus), 0);
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->ReadOnly());
    }
    EXPECT_EQ(DatenbankOeffnen(*k, tempPath("fehlt.mdb"), c, 3), -1);
    // c still held the connection from mode 4, so this shows that a failed open also releases the
    // old one.
    EXPECT_FALSE(c);
    EXPECT_FALSE(QFileInfo::exists(tempPath("fehlt.mdb")));
    // Nothing has been cleared since before the loop, so the four successful opens and the missing
    // file were all silent.
    EXPECT_TRUE(fenster.ereignisse.isEmpty());
}

}  // namespace
