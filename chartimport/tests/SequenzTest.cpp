// The installation sequence on the recording window: event lists of an inland and a coastal
// set, refusals before any user database is touched, a full disk, a tile that does not arrive.
#include "ChartImportFixture.h"

#include "chartimport/component/clsChartImport.h"
#include "chartimport/engine/KartensatzInstallation.h"
#include "chartimport/engine/Schritte.h"

#include "support/DateiErsatz.h"
#include "testing/TestSupport.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <cerrno>
#include <map>

#include <sys/stat.h>

using namespace ChartImport;
using namespace citest;

namespace {

QByteArray Pruefsumme(const QString& pfad)
{
    return QCryptographicHash::hash(DateiLesen(pfad), QCryptographicHash::Sha256);
}

class SequenzTest : public InstallFixture {
protected:
    void TearDown() override
    {
        SetFreierSpeicherHook({});
        InstallFixture::TearDown();
    }
    // A set of a 2 x 2 chart "KMI050" (tile .0101 withdrawn), a catalogue and two dates; a
    // coastal set adds two harbours, a plan and two catalogue waypoints, and a photo.
    void Satz(qint16 edition, qint32 typ)
    {
        Vorbereiten(edition, typ);
        ASSERT_TRUE(KachelgitterEintragen(satz, "KMI050", 2, 2));
        for (const char* n : {"KMI050.0000", "KMI050.0001", "KMI050.0100", "KMI050.0101"})
            ASSERT_TRUE(DateiSchreiben(state.strQuelle + "/Karten/" + n, QByteArray("Kachel ") + n));
        ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Kartenloeschen VALUES ('KMI050.0101')"));
        ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Katalog (KatalogNr, KatalogName, KatalogRef) VALUES (1, 'NOK', 'KMI050.0000')"));
        ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Stand VALUES ('2026-03-01'), ('2026-06-01')"));
        if (typ != kSatzBinnen) {
            ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO hafen1 VALUES ('Kiel', 'kiel.bmp'), ('Husum', 'husum.bmp')"));
            ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Hafenloeschen VALUES ('Husum')"));
            ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO detail1 VALUES ('plan.bmp', 'grund.bmp')"));
            ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Wegpunkte (wp_name, wp_selbst, Katalog) VALUES ('W1', 0, '1/'), ('W2', 0, '1/')"));
            for (const char* n : {"kiel.bmp", "husum.bmp", "plan.bmp", "grund.bmp"})
                ASSERT_TRUE(DateiSchreiben(state.strQuelle + "/Plaene/" + n, n));
            ASSERT_TRUE(DateiSchreiben(state.strQuelle + "/PHOTOS/foto1.jpg", "foto"));
            daten.blnFotos = true;
            daten.strFotoQuelle = state.strQuelle + "/PHOTOS";
        }
        satz->Close();
    }
    // The recorded lines without progress and per-file status lines.
    QStringList Ablauf() const
    {
        QStringList r;
        for (const QString& e : fenster.ereignisse)
            if (!e.startsWith("StatusWert") && !e.startsWith("Status: Installiere"))
                r << e;
        return r;
    }
    QStringList NutzerDatenbanken() const
    {
        return {cfg->strDBKarten, cfg->strDBHafenHabu, cfg->strDBDetailPlan, cfg->strDBWPRouten};
    }
    std::vector<QByteArray> Stand() const
    {
        std::vector<QByteArray> r;
        for (const QString& p : NutzerDatenbanken())
            r.push_back(Pruefsumme(p));
        return r;
    }
    ConnectionPtr Lesen(const QString& pfad)
    {
        auto c = std::make_shared<modHVX::Connection>();
        return c->Open(pfad, modHVX::OpenMode::ReadOnly) ? c : nullptr;
    }
};

const QString kTitel = QStringLiteral("[VH-Karteninstallation] ");

TEST_F(SequenzTest, BinnensatzAblauf)
{
    Satz(2, kSatzBinnen);
    // The program folder as the demo lays it out: the pictures of data/ in its Bilder folder.
    QDir().mkpath(cfg->strBilderpfad);
    for (const QFileInfo& fi : QDir(helmtest::dataDir() + "/pictures/Bilder").entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(fi.filePath(), cfg->strBilderpfad + fi.fileName()));
    KartensatzInstallieren(*k);
    EXPECT_FALSE(state.blnFehler);
    const QString appl = "[" + cfg->ApplTitle() + "] ";
    EXPECT_EQ(Ablauf(), (QStringList{
        "Sanduhr an", "Hintergrund gesperrt", "Status: Kopiere Datenbank...", "Status: Öffne Datenbank...",
        "Status: Öffne Datenbank...", "Status: Vorbereitung der Karteninstallation...",
        "Status: Abgleich der Kartentabelle...", "Warten 1", "Status: Vorbereitung des Datenabgleichs...",
        "Status: Übernahme neuer Einträge...", "Status: ",
        "Status: Abgleich der Kartenbeziehungen...", "Warten 1", "Status: Vorbereitung des Datenabgleichs...",
        "Status: Übernahme neuer Einträge...", "Status: ",
        "Status: Bereinigung des Kartenverzeichnisses...", "Warten 1", "Status: Aktiviere Karten...", "Warten 1",
        "AnzeigeProdukt " + cfg->strBilderpfad + "InfoWetter.bmp",
        "Status: Abgleich der Kataloge...", "Warten 1", "Status: Komprimiere Datenbank...", "Sanduhr aus",
        "Status: ", "Meldung Information " + kTitel + "Der Kartensatz wurde erfolgreich installiert!"}))
        << Ablauf().join("\n").toStdString();
    EXPECT_EQ(fenster.Mit("Warten").size(), 5);
    // The weather picture that the window is asked to show is there and loads.
    const QStringList bild = fenster.Mit("AnzeigeProdukt");
    ASSERT_EQ(bild.size(), 1);
    EXPECT_FALSE(QImage(bild[0].mid(QStringLiteral("AnzeigeProdukt ").size())).isNull()) << bild[0].toStdString();
    ConnectionPtr kc = Lesen(cfg->strDBKarten);
    ASSERT_TRUE(kc);
    EXPECT_EQ(Zeilen(kc, "SELECT KartenName, GesamtkartenName, KarteAktiv FROM Karten ORDER BY KartenName"),
              (QStringList{"KMI050.0000|KMI050|1", "KMI050.0001|KMI050|1", "KMI050.0100|KMI050|1", "KMI050.0101|KMI050|0"}));
    EXPECT_EQ(Zeilen(kc, "SELECT Datum FROM Stand"), QStringList{"2026-06-01"});
    EXPECT_EQ(Zeilen(kc, "SELECT KatalogName FROM Katalog"), QStringList{"NOK"});
    EXPECT_EQ(DateiLesen(state.strKartenPfad + "KMI050.0001"), "Kachel KMI050.0001");
    EXPECT_FALSE(QFileInfo::exists(state.strKartenPfad + "KMI050.0101"));
    // Working copy, chart copy and compaction target are gone.
    EXPECT_FALSE(QFileInfo::exists(state.strApplDatenPfad + state.strSatzDB));
    EXPECT_FALSE(QFileInfo::exists(KartenArbeitskopie(cfg->strDBKarten)));
    EXPECT_FALSE(QFileInfo::exists(KartenKomprimiert(cfg->strDBKarten)));
}

TEST_F(SequenzTest, KuestensatzAblaufUndZweiteInstallationGleich)
{
    Satz(0, kSatzKueste);
    ConnectionPtr wp = Oeffnen(cfg->strDBWPRouten);
    ASSERT_TRUE(Ausfuehren(wp, "INSERT INTO Wegpunkte (wp_name, wp_selbst, Katalog) VALUES ('Eigen', 1, '1/')"));
    wp->Close();
    KartensatzInstallieren(*k);
    EXPECT_FALSE(state.blnFehler);
    const QStringList ablauf = Ablauf();
    const QStringList erwartetAnfang{
        "Sanduhr an", "Hintergrund gesperrt", "Status: Kopiere Datenbank...", "Status: Öffne Datenbank...",
        "Status: Öffne Datenbank...", "Warten 1", "Status: Kopiere Fotos...", "Warten 2",
        "Status: Abgleich des Hafenhandbuchs...", "Warten 2", "Status: Vorbereitung des Datenabgleichs...",
        "Status: Übernahme neuer Einträge...", "Status: ", "Status: Vorbereitung der Hafentabelle...",
        "Status: Öffne Datenbank...", "Status: Abgleich der Detailpläne...", "Warten 2",
        "Status: Vorbereitung des Datenabgleichs...", "Status: Übernahme neuer Einträge...", "Status: ",
        "Status: Vorbereitung der Detailpläne...", "Status: Öffne Datenbank...",
        "Status: Vorbereitung der Karteninstallation..."};
    EXPECT_EQ(ablauf.mid(0, erwartetAnfang.size()), erwartetAnfang) << ablauf.join("\n").toStdString();
    const int wpIndex = ablauf.indexOf("Status: Abgleich der Wegpunktliste...");
    ASSERT_GT(wpIndex, 0);
    EXPECT_EQ(ablauf[wpIndex - 2], "Status: Öffne Datenbank...");
    EXPECT_EQ(fenster.Mit("Warten").size(), 11);
    EXPECT_EQ(ablauf.last(), "Meldung Information " + kTitel + "Der Kartensatz wurde erfolgreich installiert!");

    auto inhalt = [&] {
        QStringList r;
        r << Zeilen(Lesen(cfg->strDBHafenHabu), "SELECT * FROM Hafen1 ORDER BY Hafenname")
          << Zeilen(Lesen(cfg->strDBDetailPlan), "SELECT * FROM Detail1")
          << Zeilen(Lesen(cfg->strDBWPRouten), "SELECT wp_name, wp_selbst FROM Wegpunkte ORDER BY wp_name");
        ConnectionPtr kc = Lesen(cfg->strDBKarten);
        r << Zeilen(kc, "SELECT KartenName, GesamtkartenName, KarteAktiv FROM Karten ORDER BY KartenName")
          << Zeilen(kc, "SELECT n.Karte, n.D, (SELECT KartenName FROM Karten WHERE ID = n.D_ID) FROM Nachbarn n ORDER BY Karte")
          << Zeilen(kc, "SELECT * FROM Katalog") << Zeilen(kc, "SELECT * FROM Stand");
        for (const QString& d : {state.strKartenPfad, cfg->strDetailplanpfad, state.strFotoPfad})
            for (const QString& f : QDir(d).entryList(QDir::Files))
                r << f + "=" + QString::fromLatin1(Pruefsumme(d + f).toHex());
        return r;
    };
    const QStringList erste = inhalt();
    EXPECT_TRUE(erste.contains("Kiel|kiel.bmp"));
    EXPECT_FALSE(erste.contains("Husum|husum.bmp"));
    EXPECT_TRUE(erste.contains("plan.bmp|grund.bmp"));
    EXPECT_TRUE(erste.contains("Eigen|1"));
    EXPECT_TRUE(erste.contains("W1|0"));
    EXPECT_TRUE(erste.contains("KMI050.0000|KMI050.0001|KMI050.0001"));
    EXPECT_TRUE(QFileInfo::exists(state.strFotoPfad + "foto1.jpg"));
    EXPECT_TRUE(QFileInfo::exists(cfg->strDetailplanpfad + "kiel.bmp"));

    fenster.ereignisse.clear();
    KartensatzInstallieren(*k);
    EXPECT_FALSE(state.blnFehler);
    EXPECT_EQ(inhalt(), erste);
}

// A file that the installation replaces keeps the permissions it had: the chart database
// (replaced by its compacted copy), the harbour handbook (changed in place) and a tile that the
// set brings again.
class RechteTest : public SequenzTest, public ::testing::WithParamInterface<int> {};

TEST_P(RechteTest, ErsetzteDateienBehaltenIhreRechte)
{
    const mode_t modus = mode_t(GetParam());
    Satz(0, kSatzKueste);
    const QString kachel = state.strKartenPfad + "KMI050.0000";
    ASSERT_TRUE(DateiSchreiben(kachel, "alt"));
    const QStringList dateien{cfg->strDBKarten, cfg->strDBHafenHabu, kachel};
    for (const QString& d : dateien)
        ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), modus), 0) << d.toStdString();
    KartensatzInstallieren(*k);
    ASSERT_FALSE(state.blnFehler) << fenster.ereignisse.join("\n").toStdString();
    EXPECT_EQ(DateiLesen(kachel), "Kachel KMI050.0000");
    for (const QString& d : dateien) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(d).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, modus) << d.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Modi, RechteTest, ::testing::Values(0600, 0640),
                         [](const ::testing::TestParamInfo<int>& i) { return "Modus0" + std::to_string(i.param / 64) + std::to_string(i.param / 8 % 8) + std::to_string(i.param % 8); });

struct Verweigerung {
    const char* name;
    qint16 edition;
    const char* satzSql;   // run on the set database before the installation; "-" removes it
    const char* text;
};

class VerweigerungTest : public SequenzTest, public ::testing::WithParamInterface<Verweigerung> {};

TEST_P(VerweigerungTest, VorJederNutzerdatenbank)
{
    const Verweigerung& f = GetParam();
    Satz(f.edition, kSatzKueste);
    if (QByteArray(f.satzSql) == "-") {
        QFile::remove(SatzPfad());
    } else if (*f.satzSql) {
        ASSERT_TRUE(Ausfuehren(Oeffnen(SatzPfad()), f.satzSql));
    }
    const auto vorher = Stand();
    // Nothing is created in the user-data folder (the set's working copy aside, which the next
    // installation replaces).
    auto dateien = [this] {
        QStringList l = QDir(state.strApplDatenPfad).entryList(QDir::Files | QDir::Hidden);
        l.removeAll(state.strSatzDB);
        return l;
    };
    const QStringList dateienVorher = dateien();
    KartensatzInstallieren(*k);
    EXPECT_TRUE(state.blnFehler);
    EXPECT_EQ(dateien(), dateienVorher);
    EXPECT_EQ(fenster.Mit("Meldung"), QStringList{"Meldung Fehler " + kTitel + QString::fromUtf8(f.text)
                                                  + "|Die Karteninstallation wird beendet."});
    EXPECT_EQ(Stand(), vorher);
    EXPECT_TRUE(QDir(state.strKartenPfad).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, VerweigerungTest,
    ::testing::Values(
        Verweigerung{"SatzdatenbankFehlt", 0, "-",
                     "Die Kartensatz-Datenbank konnte nicht kopiert werden!|Kritischer Fehler: die Datei oder ihr "
                     "Ordner ist nicht vorhanden.|Bitte prüfen Sie, ob der Datenträger angeschlossen und die Datei "
                     "vorhanden ist."},
        Verweigerung{"SatzdatenbankOhneTabelle", 0, "DROP TABLE Kartenloeschen",
                     "Kritischer Fehler: Delta-Datenbank konnte nicht geöffnet werden!"},
        // The inland edition has no harbour handbook: a coastal set is refused there.
        Verweigerung{"KuestensatzImBinnenprogramm", 2, "",
                     "Kritischer Fehler: Die Hafenhandbuch-Datenbank konnte nicht geöffnet werden!"}),
    [](const ::testing::TestParamInfo<Verweigerung>& i) { return std::string(i.param.name); });

// The set's database cannot be copied (the disk fills while it is copied): the box says why and
// what to do, after "Kritischer Fehler:"; nothing of the user's is touched.
TEST_F(SequenzTest, SatzdatenbankAufVollerPlatteSagtDenGrund)
{
    Satz(0, kSatzKueste);
    const QString kopie = state.strApplDatenPfad + state.strSatzDB;
    const auto vorher = Stand();
    const auto alt = DateiErsatz::SetFehlerEinspeisung([kopie](DateiErsatz::Schritt schritt, const QString& ziel) {
        return schritt == DateiErsatz::Schritt::Schreiben && ziel == kopie ? ENOSPC : 0;
    });
    KartensatzInstallieren(*k);
    DateiErsatz::SetFehlerEinspeisung(alt);
    EXPECT_TRUE(state.blnFehler);
    const QString text = QStringLiteral("Die Kartensatz-Datenbank konnte nicht kopiert werden!\nKritischer Fehler: der "
                                        "Datenträger ist voll.\nBitte schaffen Sie Platz auf dem Datenträger.\nDie "
                                        "Karteninstallation wird beendet.");
    EXPECT_EQ(fenster.Mit("Meldung"), QStringList{"Meldung Fehler " + kTitel + QString(text).replace('\n', '|')});
    EXPECT_EQ(Stand(), vorher);
    // The box as the installation shows it.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("VH-Karteninstallation"), text, QMessageBox::Ok);
    box.adjustSize();
    EXPECT_TRUE(helmtest::saveShot(box.grab().toImage(), QStringLiteral("installation-platte-voll.png")));
}

TEST_F(SequenzTest, KeinPlatzFuerKachelnNachHafenUndPlaenen)
{
    Satz(0, kSatzKueste);
    const QString kartenPfad = state.strKartenPfad;
    SetFreierSpeicherHook([kartenPfad](const QString& p) { return p == kartenPfad ? 10.0 : 1e12; });
    const QByteArray kartenVorher = Pruefsumme(cfg->strDBKarten);
    KartensatzInstallieren(*k);
    EXPECT_TRUE(state.blnFehler);
    EXPECT_EQ(fenster.Mit("Meldung").size(), 1);
    EXPECT_TRUE(fenster.Mit("Meldung")[0].contains("Kein Speicherplatz auf der Festplatte!"));
    EXPECT_EQ(Zeilen(Lesen(cfg->strDBHafenHabu), "SELECT Hafenname FROM Hafen1"), QStringList{"Kiel"});
    EXPECT_EQ(Zeilen(Lesen(cfg->strDBDetailPlan), "SELECT DetailKarteName FROM Detail1"), QStringList{"plan.bmp"});
    EXPECT_EQ(Pruefsumme(cfg->strDBKarten), kartenVorher);
    EXPECT_FALSE(QFileInfo::exists(KartenArbeitskopie(cfg->strDBKarten)));
}

TEST_F(SequenzTest, KachelDieNichtAnkommtBleibtInaktiv)
{
    Satz(2, kSatzBinnen);
    // A tile that cannot be read: the copy stops there with warning 1024.
    QFile::remove(state.strQuelle + "/Karten/KMI050.0001");
    ASSERT_TRUE(QFile::link(state.strQuelle + "/Karten/fehlt", state.strQuelle + "/Karten/KMI050.0001"));
    KartensatzInstallieren(*k);
    EXPECT_FALSE(state.blnFehler);
    EXPECT_EQ(fenster.Mit("Meldung"),
              (QStringList{"Meldung Ausrufezeichen " + kTitel + "Fehler beim Installieren der Karten!",
                           "Meldung Information " + kTitel + "Der Kartensatz wurde erfolgreich installiert!"}));
    EXPECT_EQ(Zeilen(Lesen(cfg->strDBKarten), "SELECT KartenName, KarteAktiv FROM Karten ORDER BY KartenName"),
              (QStringList{"KMI050.0000|1", "KMI050.0001|0", "KMI050.0100|0", "KMI050.0101|0"}));
}

TEST_F(SequenzTest, FehlgeschlageneAktivierungStelltDenStandVorDemRuecksetzenHer)
{
    Satz(2, kSatzBinnen);
    ConnectionPtr kc = Oeffnen(cfg->strDBKarten);
    // A chart of an earlier set, active although its file is gone; an update that fails midway.
    ASSERT_TRUE(Ausfuehren(kc, "INSERT INTO Karten (KartenName, KarteAktiv) VALUES ('ALT.01', 1)"));
    ASSERT_TRUE(Ausfuehren(kc, "CREATE TRIGGER t BEFORE UPDATE OF KarteAktiv ON Karten WHEN new.KarteAktiv = 1 "
                               "AND new.KartenName = 'KMI050.0100' BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    kc->Close();
    // Leftovers of an interrupted run: a read-only working copy and stale work files.
    ASSERT_TRUE(DateiSchreiben(state.strApplDatenPfad + state.strSatzDB, "alt"));
    QFile::setPermissions(state.strApplDatenPfad + state.strSatzDB, QFileDevice::ReadOwner);
    ASSERT_TRUE(DateiSchreiben(KartenArbeitskopie(cfg->strDBKarten), "alt"));
    ASSERT_TRUE(DateiSchreiben(KartenKomprimiert(cfg->strDBKarten), "alt"));
    KartensatzInstallieren(*k);
    EXPECT_FALSE(state.blnFehler);
    EXPECT_EQ(fenster.Mit("Meldung"),
              (QStringList{"Meldung Ausrufezeichen [" + cfg->ApplTitle() + "] Fehler beim Aktivieren der Karten",
                           "Meldung Information " + kTitel + "Der Kartensatz wurde erfolgreich installiert!"}));
    EXPECT_EQ(Zeilen(Lesen(cfg->strDBKarten), "SELECT KartenName, KarteAktiv FROM Karten ORDER BY KartenName"),
              (QStringList{"ALT.01|1", "KMI050.0000|0", "KMI050.0001|0", "KMI050.0100|0", "KMI050.0101|0"}));
    EXPECT_FALSE(QFileInfo::exists(state.strApplDatenPfad + state.strSatzDB));
    EXPECT_FALSE(QFileInfo::exists(KartenArbeitskopie(cfg->strDBKarten)));
    EXPECT_FALSE(QFileInfo::exists(KartenKomprimiert(cfg->strDBKarten)));
}

TEST_F(SequenzTest, LaufzeitfehlerIstKritisch)
{
    Satz(0, kSatzKueste);
    ConnectionPtr s = Oeffnen(SatzPfad());
    ASSERT_TRUE(Ausfuehren(s, "DROP TABLE Hafenloeschen"));
    ASSERT_TRUE(Ausfuehren(s, "CREATE VIEW Hafenloeschen AS SELECT HafenName FROM gibtsnicht"));
    s->Close();
    const QByteArray kartenVorher = Pruefsumme(cfg->strDBKarten);
    KartensatzInstallieren(*k);
    EXPECT_TRUE(state.blnFehler);
    ASSERT_EQ(fenster.Mit("Meldung").size(), 1);
    EXPECT_TRUE(fenster.Mit("Meldung")[0].startsWith("Meldung Fehler " + kTitel + "Laufzeitfehler "));
    // The harbour phase is committed up to there; the chart database was not reached.
    EXPECT_EQ(Zeilen(Lesen(cfg->strDBHafenHabu), "SELECT Hafenname FROM Hafen1 ORDER BY Hafenname"),
              (QStringList{"Husum", "Kiel"}));
    EXPECT_EQ(Pruefsumme(cfg->strDBKarten), kartenVorher);
}

// ---- What an installation that did not reach its end leaves ----------------------------------

// Each file and link below the folder by its path: a file's checksum, a link's target.
std::map<QString, QByteArray> Ordnerstand(const QString& ordner)
{
    std::map<QString, QByteArray> r;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        r[QDir(ordner).relativeFilePath(pfad)] =
            it.fileInfo().isSymLink() ? "-> " + it.fileInfo().symLinkTarget().toUtf8() : Pruefsumme(pfad).toHex();
    }
    return r;
}

enum class Danach { Neustart, Installation };

class ResteTest : public SequenzTest, public ::testing::WithParamInterface<Danach> {
protected:
    // A start of the program on the folders: the configuration object and the installation
    // component, as at every start.
    void Neustart()
    {
        auto c = makeConfig();
        ASSERT_TRUE(c->Init(2, programDir()));
        clsChartImport ci;
        ASSERT_TRUE(ci.Init(*c, nullptr));
    }
};

TEST_P(ResteTest, KeinPlatzFuerKachelnUndDerNaechsteLaufRaeumtAuf)
{
    Satz(2, kSatzBinnen);
    const QString u = state.strApplDatenPfad;
    // Too little room for the tiles: the installation is refused after the working copy of the
    // set database was made.
    const QString kartenPfad = state.strKartenPfad;
    SetFreierSpeicherHook([kartenPfad](const QString& p) { return p == kartenPfad ? 10.0 : 1e12; });
    KartensatzInstallieren(*k);
    ASSERT_TRUE(state.blnFehler);
    ASSERT_TRUE(fenster.Mit("Meldung").value(0).contains("Kein Speicherplatz auf der Festplatte!"));
    ASSERT_TRUE(QFileInfo::exists(u + "KANASatz.mdb"));
    SetFreierSpeicherHook({});
    // What an earlier run of a coastal set left, and what is the user's: a new chart database
    // kept for the user, a file of a similar name, a link under a working copy's name.
    ASSERT_TRUE(DateiSchreiben(u + "ZRM3Satz.mdb", "alt"));
    ASSERT_TRUE(DateiSchreiben(u + "ZRM3Satz.mdb-journal", "alt"));
    ASSERT_TRUE(DateiSchreiben(KartenBehalten(cfg->strDBKarten), "behalten"));
    ASSERT_TRUE(DateiSchreiben(u + "KANASatz.mdb.txt", "Notiz"));
    ASSERT_TRUE(DateiSchreiben(tempPath("fremd/Satz.mdb"), "fremd"));
    ASSERT_TRUE(QFile::link(tempPath("fremd/Satz.mdb"), u + "Satz.mdb"));
    const std::map<QString, QByteArray> vorher = Ordnerstand(documentsDir());
    const QStringList reste{"KANASatz.mdb", "ZRM3Satz.mdb", "ZRM3Satz.mdb-journal"};

    if (GetParam() == Danach::Neustart) {
        Neustart();
        // The leftovers are gone; every other file is as it was, byte for byte.
        std::map<QString, QByteArray> erwartet = vorher;
        for (const QString& rest : reste)
            ASSERT_EQ(erwartet.erase(QDir(documentsDir()).relativeFilePath(u + rest)), 1u) << rest.toStdString();
        EXPECT_EQ(Ordnerstand(documentsDir()), erwartet);
    } else {
        fenster.ereignisse.clear();
        state.blnFehler = false;
        KartensatzInstallieren(*k);
        EXPECT_FALSE(state.blnFehler);
        EXPECT_EQ(Zeilen(Lesen(cfg->strDBKarten), "SELECT KatalogName FROM Katalog"), QStringList{"NOK"});
        for (const QString& rest : reste)
            EXPECT_FALSE(QFileInfo::exists(u + rest)) << rest.toStdString();
    }
    EXPECT_EQ(DateiLesen(KartenBehalten(cfg->strDBKarten)), "behalten");
    EXPECT_EQ(DateiLesen(u + "KANASatz.mdb.txt"), "Notiz");
    EXPECT_TRUE(QFileInfo(u + "Satz.mdb").isSymLink());
    EXPECT_EQ(DateiLesen(tempPath("fremd/Satz.mdb")), "fremd");
    EXPECT_FALSE(QFileInfo::exists(KartenArbeitskopie(cfg->strDBKarten)));
    EXPECT_FALSE(QFileInfo::exists(KartenKomprimiert(cfg->strDBKarten)));
}

INSTANTIATE_TEST_SUITE_P(Danach, ResteTest, ::testing::Values(Danach::Neustart, Danach::Installation),
                         [](const ::testing::TestParamInfo<Danach>& i) {
                             return i.param == Danach::Neustart ? "Neustart" : "NaechsteInstallation";
                         });

TEST_F(ResteTest, NeueKartendatenbankDieNichtAnIhrenPlatzKannBleibtFuerDenNutzer)
{
    Satz(2, kSatzBinnen);
    const QString db = cfg->strDBKarten;
    const QString alt = tempPath("karten-alt.mdb");
    // While the catalogues are reconciled, the chart database's place is taken by a folder:
    // neither the compacted copy nor the working copy can be renamed there.
    fenster.beiEreignis = [&](const QString& zeile) {
        if (zeile == "Status: Abgleich der Kataloge..." && !QFileInfo(db).isDir()) {
            ASSERT_TRUE(QFile::rename(db, alt));
            ASSERT_TRUE(QDir().mkpath(db));
        }
    };
    // Charts kept from an earlier failure stay as they are.
    ASSERT_TRUE(DateiSchreiben(KartenBehalten(db), "frueher"));
    KartensatzInstallieren(*k);
    fenster.beiEreignis = nullptr;
    EXPECT_EQ(DateiLesen(KartenBehalten(db)), "frueher");
    const QString behalten = QFileInfo(db).absolutePath() + "/Karten_neu-2.mdb";
    EXPECT_EQ(fenster.Mit("Meldung Ausrufezeichen"),
              QStringList{"Meldung Ausrufezeichen [" + cfg->ApplTitle()
                          + "] Die Kartendatenbank konnte nicht durch die neue ersetzt werden!|Die neuen Karten liegen in "
                          + behalten + "."});
    ASSERT_TRUE(QFileInfo(behalten).isFile());
    EXPECT_EQ(Zeilen(Lesen(behalten), "SELECT KatalogName FROM Katalog"), QStringList{"NOK"});
    EXPECT_FALSE(QFileInfo::exists(KartenArbeitskopie(db)));
    // The chart database back in its place, the next start keeps the new one for the user.
    ASSERT_TRUE(QDir(db).removeRecursively());
    ASSERT_TRUE(QFile::rename(alt, db));
    const QByteArray stand = Pruefsumme(behalten);
    Neustart();
    EXPECT_EQ(Pruefsumme(behalten), stand);
}

}  // namespace
