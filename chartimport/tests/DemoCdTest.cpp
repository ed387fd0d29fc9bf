// End to end: the demo CD "NOK-Binnen" installed into fresh user folders equals the demo chart
// set it was made from, and a second installation changes nothing.
#include "ChartImportFixture.h"

#include "chartimport/engine/KartensatzInstallation.h"
#include "chartimport/engine/Schritte.h"
#include "tools/demochart/lib/DemoRender.h"
#include "tools/democd/lib/DemoCd.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ChartImport;
using namespace citest;

namespace {

// Installs generated demo CDs into fresh user folders and compares the resulting databases and
// files with the demo set or with an earlier installation. The demo data and both CD folders are
// made once for the whole suite, since the tests merely read them; whether that worked is kept in
// ok_ and fehler_, which each test checks first. The fixture then gives every test its own
// configuration, and the test points the state at a CD folder before it starts the installation.
// Contents are flattened into string lists, so that one comparison covers several tables and
// folders.
class DemoCdTest : public InstallFixture {
protected:
    static void SetUpTestSuite()
    {
        demo_ = new QTemporaryDir;
        demo::GenerateOptions o;
        o.outputFolder = demo_->filePath("demo");
        QString fehler;
        // The chain stops at the first failure, so the text kept in fehler_ comes from the step
        // that failed.
        ok_ = demo::GenerateDemoData(o, &fehler)
              && democd::SchreibeNokBinnen(o.outputFolder, demo_->filePath("cd/NOK-Binnen"), &fehler)
              && democd::SchreibeNokSee(o.outputFolder, demo_->filePath("cd/NOK-See"), &fehler);
        fehler_ = fehler.toStdString();
    }
    static void TearDownTestSuite()
    {
        // Deleting the object also removes the folder with the demo set and both CDs.
        delete demo_;
        demo_ = nullptr;
    }
    QString Demo(const QString& p = {}) const { return demo_->filePath("demo") + p; }

    static QTemporaryDir* demo_;
    static bool ok_;
    static std::string fehler_;
};
QTemporaryDir* DemoCdTest::demo_ = nullptr;
bool DemoCdTest::ok_ = false;
std::string DemoCdTest::fehler_;

// Collects what two chart databases must have in common. The IDs of Karten and Nachbarn are left
// out because they are assigned on insertion and may differ between equal sets. Sorting by name or
// key makes the order of insertion irrelevant.
QStringList Inhalt(const ConnectionPtr& c)
{
    QStringList r;
    r << Zeilen(c, "SELECT KartenName, GesamtkartenName, \"Maßstab\", KarteAktiv, GeoLaengeOL, GeoBreiteOL, GeoLaengeUR, "
                   "GeoBreiteUR, GradproPixelWO, KonstKO, Breitenberechnung, GroesseXinPix, GroesseYinPix, Aufloesung, "
                   "Projektion, Kartendatum, Laengeneinheit, GeoBreiteMM, GeoLaengeMM, DatumKarte, Kartensatz, "
                   "Quellkarte FROM Karten ORDER BY KartenName");
    r << Zeilen(c, "SELECT Karte, A, B, C, D, E, F, G, H, ALeft, ATop, DLeft, DTop, FLeft, FTop, HLeft, HTop "
                   "FROM Nachbarn ORDER BY Karte, rowid");
    r << Zeilen(c, "SELECT * FROM Katalog ORDER BY KatalogNr") << Zeilen(c, "SELECT * FROM Stand ORDER BY Datum");
    return r;
}

TEST_F(DemoCdTest, NokBinnenGleichDemDemosatzUndZweimalGleich)
{
    ASSERT_TRUE(ok_) << fehler_;
    Vorbereiten(2, kSatzBinnen);
    state.strQuelle = demo_->filePath("cd/NOK-Binnen");
    fenster.fortschrittAufzeichnen = false;
    KartensatzInstallieren(*k);
    ASSERT_FALSE(state.blnFehler) << fenster.ereignisse.join("\n").toStdString();

    // Opened read-only, unlike Oeffnen of the fixture, because both databases are merely compared.
    auto lesen = [](const QString& p) {
        auto c = std::make_shared<modHVX::Connection>();
        return c->Open(p, modHVX::OpenMode::ReadOnly) ? c : nullptr;
    };
    ConnectionPtr demoDb = lesen(Demo("/zrm3.mdb"));
    ConnectionPtr installiert = lesen(cfg->strDBKarten);
    ASSERT_TRUE(demoDb && installiert);
    EXPECT_EQ(Inhalt(installiert), Inhalt(demoDb));
    // Every identifier of Nachbarn names the row of the tile it stands beside.
    EXPECT_EQ(Zeilen(installiert, "SELECT COUNT(*) FROM Nachbarn n WHERE n.ID <> (SELECT ID FROM Karten WHERE KartenName = n.Karte) "
                                  "OR n.D_ID <> COALESCE((SELECT ID FROM Karten WHERE KartenName = n.D), -1) "
                                  "OR n.A_ID <> COALESCE((SELECT ID FROM Karten WHERE KartenName = n.A), -1)"),
              QStringList{"0"});
    // Makes sure that the zero above was not reached merely because the table holds hardly any
    // neighbours.
    EXPECT_GT(Zeilen(installiert, "SELECT COUNT(*) FROM Nachbarn WHERE D_ID > 0")[0].toInt(), 100);
    // The active tiles are those of the demo set, byte for byte; the withdrawn one is gone.
    const QStringList aktiv = Zeilen(demoDb, "SELECT KartenName FROM Karten WHERE KarteAktiv <> 0 ORDER BY KartenName");
    ASSERT_GT(aktiv.size(), 100);
    for (const QString& n : aktiv)
        EXPECT_EQ(DateiLesen(state.strKartenPfad + n), DateiLesen(Demo("/DizaD/") + n)) << n.toStdString();
    EXPECT_FALSE(QFileInfo::exists(state.strKartenPfad + democd::ZurueckgezogeneKachel()));
    EXPECT_EQ(DateiLesen(state.strKartenPfad + "Notile.bmp"), DateiLesen(Demo("/DizaD/Notile.bmp")));

    // One entry "name=hash" per file, so that an added, missing or altered file shows up when the
    // lists are compared after the second installation.
    QStringList dateien;
    for (const QString& f : QDir(state.strKartenPfad).entryList(QDir::Files))
        dateien << f + "=" + QString::fromLatin1(QCryptographicHash::hash(DateiLesen(state.strKartenPfad + f),
                                                                         QCryptographicHash::Sha1).toHex());
    const QStringList erste = Inhalt(installiert);
    // The connection is released before the installation writes to the same database, and a new
    // one reads the result afterwards.
    installiert->Close();
    KartensatzInstallieren(*k);
    ASSERT_FALSE(state.blnFehler);
    installiert = lesen(cfg->strDBKarten);
    EXPECT_EQ(Inhalt(installiert), erste);
    QStringList danach;
    for (const QString& f : QDir(state.strKartenPfad).entryList(QDir::Files))
        danach << f + "=" + QString::fromLatin1(QCryptographicHash::hash(DateiLesen(state.strKartenPfad + f),
                                                                        QCryptographicHash::Sha1).toHex());
    EXPECT_EQ(danach, dateien);
}

TEST_F(DemoCdTest, KartenverbundVonUeb250AufDemInstalliertenSatz)
{
    ASSERT_TRUE(ok_) << fehler_;
    Vorbereiten(2, kSatzBinnen);
    state.strQuelle = demo_->filePath("cd/NOK-Binnen");
    fenster.fortschrittAufzeichnen = false;
    KartensatzInstallieren(*k);
    ASSERT_FALSE(state.blnFehler);
    ConnectionPtr c = Oeffnen(cfg->strDBKarten);
    QStringList namen;
    std::vector<Kartenposition> pos;
    // The return value is the number of tiles found. Names and positions are parallel lists, with
    // entry i of both describing the same tile.
    ASSERT_EQ(KartenverbundErmitteln(*k, c, state.strKartenPfad, "UEB250.0101", namen, pos), 42);
    for (size_t i = 0; i < pos.size(); ++i) {
        // Tiles are 512 pixels wide and high, so column 3 starts at 1536 and the tile in row 0 and
        // column 0 lies at the origin.
        EXPECT_EQ(pos[i].Left, pos[i].Spalte * 512);
        EXPECT_EQ(pos[i].Top, pos[i].Zeile * 512);
        EXPECT_TRUE(namen[int(i)].startsWith("UEB250."));
    }
}

TEST_F(DemoCdTest, NokSeeFuelltHafenPlaeneFotosUndWegpunkte)
{
    ASSERT_TRUE(ok_) << fehler_;
    Vorbereiten(0, kSatzKueste);
    // The set database lies one folder below the CD's root, the photos at the root.
    state.strQuellWurzel = demo_->filePath("cd/NOK-See");
    state.strQuelle = demo_->filePath("cd/NOK-See/Satz1");
    fenster.fortschrittAufzeichnen = false;
    ConnectionPtr wp = Oeffnen(cfg->strDBWPRouten);
    // The user's own waypoint carries the same Katalog value as the waypoints of the CD and
    // differates from them by wp_selbst 1. It must survive, so the installation may not clear
    // waypoints by Katalog alone.
    ASSERT_TRUE(Ausfuehren(wp, "INSERT INTO Wegpunkte (wp_name, wp_selbst, Katalog) VALUES ('Eigener', 1, '1/')"));
    // Closed before the installation opens the same file; the harbour database below is treated
    // likewise.
    wp->Close();
    ConnectionPtr hafen = Oeffnen(cfg->strDBHafenHabu);
    // The handbook already holds a row before the installation, so the merge does not start from
    // an empty table.
    ASSERT_TRUE(Ausfuehren(hafen, "INSERT INTO Hafen1 VALUES ('Cuxhaven', 'HK_Cuxhaven.bmp')"));
    hafen->Close();
    ASSERT_TRUE(KartensatzStarten(*k));
    // The return value of KartensatzStarten does not tell whether the installation succeeded: it
    // is also true for a refused set. The flag has to be checked separately.
    ASSERT_FALSE(state.blnFehler) << fenster.ereignisse.join("\n").toStdString();
    EXPECT_EQ(fenster.Mit("Frage").size(), 2);

    // Opens the databases anew on each call, so that the same function can capture the state after
    // the first and after the second installation. File hashes are included, which makes changed
    // plans, photos and tiles visible too.
    auto inhalt = [&] {
        QStringList r;
        r << Zeilen(Oeffnen(cfg->strDBHafenHabu), "SELECT * FROM Hafen1 ORDER BY Hafenname")
          << Zeilen(Oeffnen(cfg->strDBDetailPlan), "SELECT * FROM Detail1 ORDER BY DetailKarteName")
          << Zeilen(Oeffnen(cfg->strDBWPRouten), "SELECT wp_name, wp_selbst, Katalog FROM Wegpunkte ORDER BY wp_name")
          << Zeilen(Oeffnen(cfg->strDBKarten), "SELECT Datum FROM Stand ORDER BY Datum");
        for (const QString& d : {cfg->strDetailplanpfad, state.strFotoPfad, state.strKartenPfad})
            for (const QString& f : QDir(d).entryList(QDir::Files))
                r << f + "=" + QString::fromLatin1(QCryptographicHash::hash(DateiLesen(d + f), QCryptographicHash::Sha1).toHex());
        return r;
    };
    const QStringList erste = inhalt();
    int n = 0;
    // Returns the first element of an array and writes its length to n.
    const democd::Hafen* h = democd::NokSeeHaefen(&n);
    for (int i = 0; i < n; ++i) {
        const QString d = QString::fromLatin1(h[i].datei);
        // All names derive from datei: for a value "abc" the handbook row names HK_abc.bmp, the
        // plan row links DP_abc.bmp with DH_abc.bmp, and the photo is abc.jpg.
        EXPECT_TRUE(erste.contains(QString::fromUtf8(h[i].ort) + "|HK_" + d + ".bmp")) << h[i].ort;
        EXPECT_TRUE(erste.contains("DP_" + d + ".bmp|DH_" + d + ".bmp")) << h[i].ort;
        for (const QString& f : {cfg->strDetailplanpfad + "HK_" + d + ".bmp", cfg->strDetailplanpfad + "DP_" + d + ".bmp",
                                 cfg->strDetailplanpfad + "DH_" + d + ".bmp", state.strFotoPfad + d + ".jpg"})
            EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    }
    // filter matches parts of an entry, so the withdrawn harbour may appear neither in a table row
    // nor in a file name.
    EXPECT_TRUE(erste.filter(democd::ZurueckgezogenerHafen()).isEmpty());
    EXPECT_TRUE(erste.contains("Eigener|1|1/"));
    // Rows are "name|wp_selbst|Katalog", so this counts the waypoints that came from the CD and
    // leaves out 'Eigener'.
    EXPECT_GE(erste.filter("|0|1/").size(), 5);
    // contains compares whole entries, and a date standing alone can come from the Stand query.
    // The newer state must be there and the older one must not.
    EXPECT_TRUE(erste.contains("2024-05-01"));
    EXPECT_FALSE(erste.contains("2023-11-01"));

    fenster.ereignisse.clear();
    ASSERT_TRUE(KartensatzStarten(*k));
    ASSERT_FALSE(state.blnFehler);
    // The second installation may neither duplicate nor lose anything, the user's own waypoint
    // included.
    EXPECT_EQ(inhalt(), erste);
}

TEST_F(DemoCdTest, JederKannVonDerCdInstallieren)
{
    // Files readable by everyone, folders open to everyone: another user installs from the
    // same CD folder.
    ASSERT_TRUE(ok_) << fehler_;
    int dateien = 0;
    // Hidden entries are included, because a single unreadable file would be enough to disturb
    // another user's installation.
    QDirIterator it(demo_->filePath("cd"), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &st), 0);
        // The mask keeps the nine permission bits and drops the file type, which st_mode also
        // contains. Folders need the execute bit to be entered, hence 0755 against 0644 for files.
        EXPECT_EQ(st.st_mode & 0777, it.fileInfo().isDir() ? 0755u : 0644u) << pfad.toStdString();
        dateien += !it.fileInfo().isDir();
    }
    // An empty folder would pass the loop without a single check.
    EXPECT_GT(dateien, 100);
}

TEST_F(DemoCdTest, NokSeeInDerBinnenausgabe)
{
    // The inland edition keeps no harbour handbook: the coastal CD is refused with text 1010
    // and no harbour or plan database is made.
    ASSERT_TRUE(ok_) << fehler_;
    Vorbereiten(2, kSatzKueste);
    // The file must be absent beforehand, or the check at the end would say nothing about this
    // installation.
    ASSERT_FALSE(QFileInfo::exists(cfg->strDBHafenHabu));
    state.strQuellWurzel = demo_->filePath("cd/NOK-See");
    state.strQuelle = demo_->filePath("cd/NOK-See/Satz1");
    fenster.fortschrittAufzeichnen = false;
    // True even though the set is refused; the refusal shows in blnFehler.
    ASSERT_TRUE(KartensatzStarten(*k));
    EXPECT_TRUE(state.blnFehler);
    EXPECT_EQ(fenster.Mit("Meldung").size(), 1);
    // value(0) gives an empty text if no message was recorded, so the test fails normally instead
    // of reading past the end of the list.
    EXPECT_TRUE(fenster.Mit("Meldung").value(0).contains("Die Hafenhandbuch-Datenbank konnte nicht geöffnet werden!"));
    EXPECT_FALSE(QFileInfo::exists(cfg->strDBHafenHabu));
    EXPECT_FALSE(QFileInfo::exists(cfg->strDBDetailPlan));
    // The refusal must come before any tile is copied, leaving the chart folder as empty as it
    // was.
    EXPECT_TRUE(QDir(state.strKartenPfad).entryList(QDir::Files).isEmpty());
}

}  // namespace
