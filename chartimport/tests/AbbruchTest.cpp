// The installation driver killed at points of the sequence: the chart database, opened
// read-only as the chart automat opens it, holds the state before or after the installation,
// and a second run ends in the state after it. Killed inside its writes too (a preloaded
// library counts every file write, truncation, sync, rename and deletion and kills the driver
// at a chosen one): after a restart every database opens read-only, and a rerun ends with
// exactly the folders of an uninterrupted installation.
#include "ChartImportFixture.h"

#include "chartimport/component/clsChartImport.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <random>

using namespace ChartImport;
using namespace citest;

namespace {

struct Abbruch {
    const char* name;
    const char* zeile;   // the driver stops right after printing it, then it is killed
    bool kueste = false; // a coastal set in the sea edition (else an inland set, inland edition)
    int abschnitt = 0;   // kills inside the writes: which share of the writes (see below)
};

void PrintTo(const Abbruch& a, std::ostream* os)
{
    *os << a.name;
}

// The kills at every write are shared out over this many test instances, which run side by side.
constexpr int kAbschnitte = 8;

class AbbruchTest : public InstallFixture, public ::testing::WithParamInterface<Abbruch> {
protected:
    void SetUp() override
    {
        InstallFixture::SetUp();
        kueste_ = GetParam().kueste;
        Vorbereiten(kueste_ ? 0 : 2, kueste_ ? kSatzKueste : kSatzBinnen);
        ASSERT_TRUE(KachelgitterEintragen(satz, "K", 4, 4));
        for (int z = 0; z < 4; ++z)
            for (int s = 0; s < 4; ++s)
                ASSERT_TRUE(DateiSchreiben(state.strQuelle + "/Karten/" + Kachelname("K", z, s, 2), QByteArray(3000, char('a' + s))));
        ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Katalog (KatalogNr, KatalogName, KatalogRef) VALUES (1, 'K', 'K.0000')"));
        ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Stand VALUES ('2026-06-01')"));
        if (kueste_) {
            ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO hafen1 VALUES ('Kiel', 'kiel.bmp'), ('Laboe', 'laboe.bmp')"));
            ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO detail1 VALUES ('plan.bmp', 'grund.bmp')"));
            ASSERT_TRUE(Ausfuehren(satz, "INSERT INTO Wegpunkte (wp_name, wp_selbst, Katalog) VALUES ('W1', 0, '1/'), ('W2', 0, '1/')"));
            for (const char* n : {"kiel.bmp", "laboe.bmp", "plan.bmp", "grund.bmp"})
                ASSERT_TRUE(DateiSchreiben(state.strQuelle + "/Plaene/" + n, QByteArray(2000, 'p')));
            ASSERT_TRUE(DateiSchreiben(state.strQuelle + "/PHOTOS/f.jpg", "foto"));
        }
        satz->Close();
        // The driver gets a configuration object of its own on the same folders.
        cfg.reset();
    }
    // Runs the driver; with a stop line it is killed there. true when it ended by itself with 0.
    // The environment is the driver's (the kill library and its settings).
    bool Treiber(const QString& anhalten, QString* ausgabe = nullptr,
                 const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(umgebung);
        QStringList args{"--satz", state.strQuelle, "--programm", programDir(), "--dokumente", documentsDir(),
                         "--edition", kueste_ ? "0" : "2", "--ohne-fortschritt"};
        if (!anhalten.isEmpty())
            args << "--anhalten-bei" << anhalten;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(KARTENSATZ_TREIBER), args);
        if (!p.waitForStarted(10000))
            return false;
        QByteArray text;
        if (!anhalten.isEmpty()) {
            while (!text.contains(anhalten.toUtf8()) && p.state() == QProcess::Running) {
                p.waitForReadyRead(200);
                text += p.readAll();
            }
            ::kill(pid_t(p.processId()), SIGKILL);
            p.waitForFinished(10000);
            if (ausgabe)
                *ausgabe = QString::fromUtf8(text);
            return false;
        }
        p.waitForFinished(120000);
        text += p.readAll();
        if (ausgabe)
            *ausgabe = QString::fromUtf8(text);
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    bool kueste_ = false;
    // The chart database as the chart automat sees it; "<Fehler>" when it cannot be read.
    QStringList Kartenstand(const QString& pfad)
    {
        auto c = std::make_shared<modHVX::Connection>();
        if (!c->Open(pfad, modHVX::OpenMode::ReadOnly))
            return {"<nicht lesbar>"};
        QStringList r = Zeilen(c, "SELECT KartenName, GesamtkartenName, KarteAktiv FROM Karten ORDER BY KartenName");
        r << Zeilen(c, "SELECT n.Karte, n.D, (SELECT KartenName FROM Karten WHERE ID = n.D_ID) FROM Nachbarn n ORDER BY Karte");
        r << Zeilen(c, "SELECT KatalogNr, KatalogName FROM Katalog") << Zeilen(c, "SELECT Datum FROM Stand");
        r << Zeilen(c, "SELECT COUNT(*) FROM Umgebung");
        return r;
    }
};

TEST_P(AbbruchTest, AltOderNeuUndWiederholungNeu)
{
    // The chart database path as the driver's configuration has it.
    auto probe = makeConfig();
    ASSERT_TRUE(probe->Init(kueste_ ? 0 : 2, programDir()));
    const QString db = probe->strDBKarten;
    const QStringList andere{probe->strDBHafenHabu, probe->strDBDetailPlan, probe->strDBWPRouten};
    probe.reset();
    // The other user databases, each on its own: harbours, plans, catalogue waypoints.
    auto andereStaende = [&] {
        std::vector<QStringList> r;
        const char* abfragen[] = {"SELECT * FROM Hafen1 ORDER BY Hafenname", "SELECT * FROM Detail1",
                                  "SELECT wp_name FROM Wegpunkte ORDER BY wp_name"};
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_shared<modHVX::Connection>();
            r.push_back(c->Open(andere[i], modHVX::OpenMode::ReadWrite) ? Zeilen(c, abfragen[i]) : QStringList{"<fehlt>"});
        }
        return r;
    };
    const QStringList alt = Kartenstand(db);
    const auto altAndere = andereStaende();

    QString ausgabe;
    EXPECT_FALSE(Treiber(QString::fromUtf8(GetParam().zeile), &ausgabe));
    ASSERT_TRUE(ausgabe.contains(QString::fromUtf8(GetParam().zeile))) << ausgabe.toStdString();
    const QStringList nachAbbruch = Kartenstand(db);
    const auto andereNachAbbruch = andereStaende();

    ASSERT_TRUE(Treiber(QString(), &ausgabe)) << ausgabe.toStdString();
    const QStringList neu = Kartenstand(db);
    EXPECT_NE(neu, alt);
    EXPECT_TRUE(neu.contains("K.0000|K|1"));
    EXPECT_TRUE(neu.contains("K.0000|K.0001|K.0001"));
    EXPECT_TRUE(nachAbbruch == alt || nachAbbruch == neu) << nachAbbruch.join("\n").toStdString();
    const auto andereNeu = andereStaende();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(andereNachAbbruch[i] == altAndere[i] || andereNachAbbruch[i] == andereNeu[i])
            << i << ": " << andereNachAbbruch[i].join("\n").toStdString();
    }
    if (kueste_) {
        EXPECT_TRUE(andereNeu[0].contains("Kiel|kiel.bmp") && andereNeu[2].contains("W2"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Punkte, AbbruchTest,
    ::testing::Values(Abbruch{"ArbeitskopieOffen", "Status: Öffne Datenbank..."},
                      Abbruch{"MittenImKachelkopieren", "Status: Installiere Datei: K.0102"},
                      Abbruch{"Kartentabelle", "Status: Übernahme neuer Einträge..."},
                      Abbruch{"ZwischenRuecksetzenUndAktivieren", "AnzeigeProdukt"},
                      Abbruch{"Katalog", "Status: Abgleich der Kataloge..."},
                      Abbruch{"VorDemUmbenennen", "Status: Komprimiere Datenbank..."},
                      Abbruch{"NachDemUmbenennen", "Sanduhr aus"},
                      Abbruch{"KuesteFotos", "Status: Installiere Datei: f.jpg", true},
                      Abbruch{"KuesteHafenabgleich", "Status: Übernahme neuer Einträge...", true},
                      Abbruch{"KuesteHafenLoeschliste", "Status: Vorbereitung der Hafentabelle...", true},
                      Abbruch{"KuesteDetailplaene", "Status: Abgleich der Detailpläne...", true},
                      Abbruch{"KuesteWegpunkte", "Status: Abgleich der Wegpunktliste...", true},
                      Abbruch{"KuesteKatalog", "Status: Abgleich der Kataloge...", true}),
    [](const ::testing::TestParamInfo<Abbruch>& i) { return std::string(i.param.name); });

// ---- Kills inside the writes ---------------------------------------------------------------

// A folder tree copied file by file (the starting state of every trial).
void Abbilden(const QString& von, const QString& nach)
{
    QDir(nach).removeRecursively();
    QDir().mkpath(nach);
    QDirIterator it(von, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString ziel = nach + QLatin1Char('/') + QDir(von).relativeFilePath(pfad);
        if (it.fileInfo().isDir())
            QDir().mkpath(ziel);
        else
            QFile::copy(pfad, ziel);
    }
}

// What a folder holds: each file by its path, with its size and hash, a database by its dump
// (its schema and every table's rows in rowid order).
QStringList Zustand(const QString& ordner)
{
    QStringList r;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString name = QDir(ordner).relativeFilePath(pfad);
        QFile f(pfad);
        f.open(QIODevice::ReadOnly);
        const QByteArray inhalt = f.readAll();
        if (inhalt.startsWith(QByteArray("SQLite format 3", 16))) {
            // Read-only, as a reader after the installation opens it: a database left with a
            // hot journal shows as unreadable.
            auto c = std::make_shared<modHVX::Connection>();
            if (!c->Open(pfad, modHVX::OpenMode::ReadOnly)) {
                r << name + QStringLiteral(" (Datenbank nicht lesbar: ") + c->LastErrorText() + QLatin1Char(')');
                continue;
            }
            r << name + QStringLiteral(" (Datenbank)");
            const QStringList schema = Zeilen(c, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name");
            for (const QString& z : schema)
                r << QStringLiteral("  ") + z;
            for (const QString& z : schema) {
                const QStringList teile = z.split(QLatin1Char('|'));
                if (teile.value(0) != QLatin1String("table"))
                    continue;
                for (const QString& zeile : Zeilen(c, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(teile.value(1))))
                    r << QStringLiteral("  ") + teile.value(1) + QStringLiteral(": ") + zeile;
            }
            c->Close();
        } else {
            r << QStringLiteral("%1 %2 %3").arg(name).arg(inhalt.size()).arg(QString::fromLatin1(
                     QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex()));
        }
    }
    r.sort();
    return r;
}

// The first lines where two states part, for the failure message.
std::string Unterschied(const QStringList& a, const QStringList& b)
{
    std::string t;
    int weg = 0, dazu = 0;
    for (const QString& z : a)
        if (!b.contains(z) && weg++ < 12)
            t += "- " + z.toStdString() + "\n";
    for (const QString& z : b)
        if (!a.contains(z) && dazu++ < 12)
            t += "+ " + z.toStdString() + "\n";
    // The files and databases of both, to see where they part.
    for (const QString& z : b)
        if (!z.startsWith(QLatin1Char(' ')))
            t += "  " + z.toStdString() + "\n";
    return t;
}

class SchreibabbruchTest : public AbbruchTest {
protected:
    QProcessEnvironment Umgebung(long abbruchBei, const QString& zaehler = {}) const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("LD_PRELOAD", QStringLiteral(SCHREIBABBRUCH_BIBLIOTHEK));
        // A sanitizer build's runtime need not come first for this library.
        e.insert("ASAN_OPTIONS", e.value("ASAN_OPTIONS") + (e.value("ASAN_OPTIONS").isEmpty() ? "" : ":")
                                     + "verify_asan_link_order=0");
        e.insert("HELM_ABBRUCH_BEI", QString::number(abbruchBei));
        if (!zaehler.isEmpty())
            e.insert("HELM_ABBRUCH_ZAEHLER", zaehler);
        return e;
    }
    void Zuruecksetzen()
    {
        Abbilden(tempPath("anfang/Programm"), QDir(programDir()).absolutePath());
        Abbilden(tempPath("anfang/Dokumente"), documentsDir());
    }
    // A start of the program on the folders: its configuration object and the installation
    // component, as at every start.
    void Neustart()
    {
        auto c = makeConfig();
        ASSERT_TRUE(c->Init(kueste_ ? 0 : 2, programDir()));
        clsChartImport ci;
        ASSERT_TRUE(ci.Init(*c, nullptr));
    }
};

// Each file of a folder by its path, with its size and hash.
std::map<QString, QByteArray> Dateistand(const QString& ordner)
{
    std::map<QString, QByteArray> r;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        QFile f(pfad);
        f.open(QIODevice::ReadOnly);
        const QByteArray inhalt = f.readAll();
        r[QDir(ordner).relativeFilePath(pfad)] =
            QByteArray::number(inhalt.size()) + ' ' + QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex();
    }
    return r;
}

// The files that two states hold differently.
std::string Unterschied(const std::map<QString, QByteArray>& a, const std::map<QString, QByteArray>& b)
{
    std::string t;
    for (const auto& [name, stand] : a)
        if (!b.count(name))
            t += "- " + name.toStdString() + "\n";
        else if (b.at(name) != stand)
            t += "~ " + name.toStdString() + "\n";
    for (const auto& [name, stand] : b)
        if (!a.count(name))
            t += "+ " + name.toStdString() + "\n";
    return t;
}

// What an installation that did not reach its end leaves: the working copies of the set
// database and of the chart database, the compaction target, each with its journal.
bool IstInstallationsrest(const QString& name)
{
    const QString datei = QFileInfo(name).fileName();
    for (const char* rest : {"KANASatz.mdb", "ZRM3Satz.mdb", "Satz.mdb", "Installation.mdb", "Packed.mdb"})
        for (const char* endung : {"", "-journal", "-wal", "-shm"})
            if (datei == QLatin1String(rest) + QLatin1String(endung))
                return true;
    return false;
}

TEST_P(SchreibabbruchTest, JederAbbruchEndetBeimNeuenLaufWieOhneAbbruch)
{
    Abbilden(QDir(programDir()).absolutePath(), tempPath("anfang/Programm"));
    Abbilden(documentsDir(), tempPath("anfang/Dokumente"));
    auto probe = makeConfig();
    ASSERT_TRUE(probe->Init(kueste_ ? 0 : 2, programDir()));
    const QString karten = probe->strDBKarten;
    const QStringList datenbanken{probe->strDBKarten, probe->strDBHafenHabu, probe->strDBDetailPlan, probe->strDBWPRouten};
    probe.reset();
    const QStringList alt = Kartenstand(karten);

    // The installation without a kill, counting the writes.
    Zuruecksetzen();
    const QString zaehlerDatei = tempPath("zaehler");
    QString ausgabe;
    ASSERT_TRUE(Treiber(QString(), &ausgabe, Umgebung(0, zaehlerDatei))) << ausgabe.toStdString();
    const long schreibzugriffe = DateiLesen(zaehlerDatei).trimmed().toLong();
    ASSERT_GT(schreibzugriffe, 20);
    const QStringList ohneAbbruch = Zustand(documentsDir());
    const QStringList neu = Kartenstand(karten);
    ASSERT_NE(neu, alt);

    // A kill at every write: this instance takes every one of kAbschnitte, starting at its own.
    std::vector<long> punkte;
    for (long p = 1 + GetParam().abschnitt; p <= schreibzugriffe; p += kAbschnitte)
        punkte.push_back(p);
    SCOPED_TRACE(std::to_string(schreibzugriffe) + " Schreibzugriffe");
    int mitJournal = 0;
    int reste = 0;

    for (const long punkt : punkte) {
        SCOPED_TRACE("Abbruch beim Schreibzugriff " + std::to_string(punkt));
        Zuruecksetzen();
        EXPECT_FALSE(Treiber(QString(), &ausgabe, Umgebung(punkt)));
        // The chart database as the chart automat opens it: the old state or the new one.
        const QStringList nachAbbruch = Kartenstand(karten);
        EXPECT_TRUE(nachAbbruch == alt || nachAbbruch == neu) << nachAbbruch.join("\n").toStdString();
        for (const QString& db : datenbanken)
            mitJournal += QFileInfo::exists(db + "-journal");
        // The next start removes what the killed run left and touches nothing else: every
        // other file stays byte for byte (but a user database that the start rolls back, with
        // its journal).
        const std::map<QString, QByteArray> vorNeustart = Dateistand(documentsDir());
        for (const auto& [name, stand] : vorNeustart)
            reste += IstInstallationsrest(name);
        // After the next start every database the installation writes opens read-only.
        Neustart();
        std::map<QString, QByteArray> erwartet;
        for (const auto& [name, stand] : vorNeustart)
            if (!IstInstallationsrest(name) && !name.endsWith("-journal") && !vorNeustart.count(name + "-journal"))
                erwartet[name] = stand;
        std::map<QString, QByteArray> nachNeustart = Dateistand(documentsDir());
        for (const auto& [name, stand] : nachNeustart)
            EXPECT_FALSE(IstInstallationsrest(name)) << name.toStdString() << " ist nach dem Neustart noch da";
        std::erase_if(nachNeustart, [&](const auto& e) {
            return e.first.endsWith("-journal") || vorNeustart.count(e.first + "-journal") > 0;
        });
        EXPECT_TRUE(nachNeustart == erwartet) << Unterschied(erwartet, nachNeustart);
        for (const QString& db : datenbanken) {
            if (!QFileInfo::exists(db))
                continue;
            auto c = std::make_shared<modHVX::Connection>();
            EXPECT_TRUE(c->Open(db, modHVX::OpenMode::ReadOnly) && !Zeilen(c, "SELECT name FROM sqlite_master").contains("<Fehler>"))
                << db.toStdString();
        }
        ASSERT_TRUE(Treiber(QString(), &ausgabe)) << ausgabe.toStdString();
        const QStringList wiederholt = Zustand(documentsDir());
        EXPECT_EQ(wiederholt, ohneAbbruch) << Unterschied(ohneAbbruch, wiederholt);
        for (const QString& z : wiederholt)
            EXPECT_FALSE(z.contains("-journal")) << z.toStdString();
    }
    RecordProperty("Abbrueche", int(punkte.size()));
    RecordProperty("MitJournal", mitJournal);
    // The kills do leave installation files behind, so the check above that a restart removes
    // them has something to find.
    EXPECT_GT(reste, 0);
    RecordProperty("Installationsreste", reste);
    std::printf("%d Abbrueche, %d mit Journal einer Nutzerdatenbank, %d Installationsreste\n", int(punkte.size()),
                mitJournal, reste);
}

std::vector<Abbruch> Abschnitte()
{
    std::vector<Abbruch> r;
    static std::vector<std::string> namen;
    namen.reserve(2 * kAbschnitte);
    for (const bool kueste : {false, true})
        for (int a = 0; a < kAbschnitte; ++a) {
            namen.push_back(std::string(kueste ? "Kuestensatz" : "Binnensatz") + std::to_string(a + 1));
            r.push_back(Abbruch{namen.back().c_str(), "", kueste, a});
        }
    return r;
}

INSTANTIATE_TEST_SUITE_P(Saetze, SchreibabbruchTest, ::testing::ValuesIn(Abschnitte()),
                         [](const ::testing::TestParamInfo<Abbruch>& i) { return std::string(i.param.name); });

}  // namespace
