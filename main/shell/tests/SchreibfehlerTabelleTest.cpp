// The write-failure table: every replacing write of the program and of the tools that replace
// files, each system call of the write made to fail (a full disk, an input/output error) by a
// library preloaded into the writing process. Afterwards the folder holds exactly the files it
// held before, byte for byte, and the write said that it failed.
#include "testing/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#ifdef HELM_SCHREIBFEHLER

namespace {

struct Weg {
    const char* name;
    const char* datei;   // the file written, in the failing folder
    bool neu;            // the write makes a new file (so no rename replaces one)
    bool mitGrund;       // the write names the reason of its failure
    bool weitereNeue = false;   // the write makes further new files besides the one replaced
};

// The writes through the driver, and the two tools.
const Weg kWege[] = {
    {"Einstellungen", "ZRMKanal.Ini", false, true},
    {"Konfiguration", "ZRMKanal.Ini", false, true},
    {"Kopie", "Log_Standard.mdb", false, true},
    {"Vorlage", "ZRMKanal.Ini", true, true},
    {"Kartensatz", "K.0001", false, false},
    {"Route", "050524143000.000", false, false},
    {"Wegpunkte", "wp.txt", false, false},
    {"Protokoll", "GPSProtokoll.txt", false, true},
    {"Bild", "K.0001.bmp", false, false},
    {"Kachel", "K.0002", false, true},
    {"tileencoder", "K.0003", false, true},
    {"picturegen", "icon101.png", false, true, true},
};

struct Fall {
    const Weg* weg;
    const char* aufruf;
    const char* art;
};

void PrintTo(const Fall& c, std::ostream* os) { *os << c.weg->name << " " << c.aufruf << " " << c.art; }

std::vector<Fall> alleFaelle()
{
    std::vector<Fall> r;
    for (const Weg& w : kWege)
        for (const char* aufruf : {"write", "fsync", "close", "link", "rename"}) {
            if (w.neu && std::string(aufruf) == "rename")
                continue;   // a new file gets its name without a rename
            for (const char* art : {"ENOSPC", "EIO"})
                r.push_back({&w, aufruf, art});
        }
    return r;
}

struct Lauf {
    int rc = -1;
    QString ausgabe;
};

class SchreibfehlerTest : public helmtest::TempDirTest {
protected:
    QString quelle() const { return path(QStringLiteral("Quelle")); }
    QString ordner() const { return path(QStringLiteral("Ziel")); }
    QString ziel(const Weg& w) const { return ordner() + QLatin1Char('/') + QLatin1String(w.datei); }

    static Lauf starte(const QString& programm, const QStringList& args, const QProcessEnvironment& env)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programm, args);
        Lauf l;
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished(5000);
            l.ausgabe = QStringLiteral("(did not end)");
            return l;
        }
        l.rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        l.ausgabe = QString::fromUtf8(p.readAll());
        return l;
    }

    // Puts the old file (and what the write reads) in place.
    void Vorbereiten(const Weg& w)
    {
        ASSERT_TRUE(QDir().mkpath(ordner()));
        if (std::string(w.name) == "picturegen") {
            ASSERT_TRUE(QFile::copy(helmtest::dataDir() + QStringLiteral("/pictures/pictures.tsv"),
                                    ordner() + QStringLiteral("/pictures.tsv")));
            ASSERT_TRUE(helmtest::writeTextFile(ziel(w), "altes Bild"));
            return;
        }
        const Lauf l = starte(QStringLiteral(SCHREIBFEHLER_TREIBER),
                              {QStringLiteral("vorbereiten"), QLatin1String(w.name), quelle(), ziel(w)},
                              QProcessEnvironment::systemEnvironment());
        ASSERT_EQ(l.rc, 0) << l.ausgabe.toStdString();
    }

    // The write, under the failing library when a call is given.
    Lauf Schreiben(const Weg& w, const char* aufruf = nullptr, const char* art = nullptr)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (aufruf) {
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SCHREIBABBRUCH_BIBLIOTHEK));
            // A sanitizer build's runtime need not come first for this library.
            const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
            env.insert(QStringLiteral("HELM_FEHLER_AUFRUF"), QLatin1String(aufruf));
            env.insert(QStringLiteral("HELM_FEHLER_ART"), QLatin1String(art));
            env.insert(QStringLiteral("HELM_FEHLER_ORDNER"), ordner());
        }
        const std::string name = w.name;
        if (name == "tileencoder")
            return starte(QStringLiteral(TILEENCODER_PROGRAMM),
                          {QStringLiteral("tile"), QStringLiteral("BM"), quelle() + QStringLiteral("/quelle.bmp"), ziel(w)},
                          env);
        if (name == "picturegen")
            return starte(QStringLiteral(PICTUREGEN_PROGRAMM), {ordner()}, env);
        return starte(QStringLiteral(SCHREIBFEHLER_TREIBER),
                      {QStringLiteral("schreiben"), QLatin1String(w.name), quelle(), ziel(w)}, env);
    }

    // Every file of the failing folder with its bytes.
    std::map<QString, QByteArray> Stand() const
    {
        std::map<QString, QByteArray> r;
        QDirIterator it(ordner(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            r[QDir(ordner()).relativeFilePath(p)] = helmtest::readFileBytes(p);
        }
        return r;
    }
};

// Without a failure every way writes its file (so the table below tests writes that happen).
TEST_F(SchreibfehlerTest, EveryWayWritesWithoutAFailure)
{
    for (const Weg& w : kWege) {
        SCOPED_TRACE(w.name);
        QDir(ordner()).removeRecursively();
        QDir(quelle()).removeRecursively();
        Vorbereiten(w);
        const std::map<QString, QByteArray> vorher = Stand();
        const Lauf l = Schreiben(w);
        EXPECT_EQ(l.rc, 0) << l.ausgabe.toStdString();
        ASSERT_TRUE(QFileInfo::exists(ziel(w)));
        const QByteArray alt = vorher.count(QLatin1String(w.datei)) ? vorher.at(QLatin1String(w.datei)) : QByteArray();
        EXPECT_NE(helmtest::readFileBytes(ziel(w)), alt);
        EXPECT_FALSE(helmtest::readFileBytes(ziel(w)).isEmpty());
    }
}

class SchreibfehlerTabelle : public SchreibfehlerTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(SchreibfehlerTabelle, OldFilesStayWholeAndTheFailureIsSaid)
{
    const Fall& f = GetParam();
    Vorbereiten(*f.weg);
    const std::map<QString, QByteArray> vorher = Stand();
    const Lauf l = Schreiben(*f.weg, f.aufruf, f.art);
    // The driver answers 1 for a failure it was told of; a tool ends with an error code.
    EXPECT_NE(l.rc, 0) << l.ausgabe.toStdString();
    EXPECT_NE(l.rc, -1) << l.ausgabe.toStdString();
    if (f.weg->mitGrund) {
        const char* grund = std::string(f.art) == "EIO" ? "Ein-/Ausgabefehler des Datenträgers"
                                                        : "der Datenträger ist voll";
        EXPECT_TRUE(l.ausgabe.contains(QString::fromUtf8(grund))) << l.ausgabe.toStdString();
    }
    const std::map<QString, QByteArray> nachher = Stand();
    for (const auto& [name, bytes] : vorher) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(nachher.count(name));
        EXPECT_TRUE(nachher.at(name) == bytes) << "changed: " << nachher.at(name).size() << " bytes, were "
                                               << bytes.size();
    }
    // A failing rename touches only the replacements: new files of a tool that makes several
    // are complete without one.
    const bool neueErlaubt = f.weg->weitereNeue && std::string(f.aufruf) == "rename";
    for (const auto& [name, bytes] : nachher) {
        if (!neueErlaubt)
            EXPECT_TRUE(vorher.count(name)) << "left behind: " << name.toStdString();
        else if (!vorher.count(name))
            EXPECT_FALSE(bytes.isEmpty()) << "empty: " << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Wege, SchreibfehlerTabelle, ::testing::ValuesIn(alleFaelle()),
                         [](const ::testing::TestParamInfo<Fall>& i) {
                             return std::string(i.param.weg->name) + "_" + i.param.aufruf + "_" + i.param.art;
                         });

// The folder is flushed after the new file got its name: a folder that cannot be flushed is
// said. A new file then goes again; a replaced one holds the old or the new bytes whole (the
// rename has happened when the flush after it fails), and nothing else is left behind.
struct OrdnerFall {
    const Weg* weg;
    const char* art;
};

void PrintTo(const OrdnerFall& f, std::ostream* os) { *os << f.weg->name << " " << f.art; }

class OrdnerSync : public SchreibfehlerTest, public ::testing::WithParamInterface<OrdnerFall> {};

TEST_P(OrdnerSync, FailingFolderFlushIsSaid)
{
    const OrdnerFall& f = GetParam();
    Vorbereiten(*f.weg);
    const std::map<QString, QByteArray> vorher = Stand();
    const Lauf l = Schreiben(*f.weg, "dirsync", f.art);
    EXPECT_NE(l.rc, 0) << l.ausgabe.toStdString();
    EXPECT_NE(l.rc, -1) << l.ausgabe.toStdString();
    if (f.weg->mitGrund) {
        const char* grund = std::string(f.art) == "EIO" ? "Ein-/Ausgabefehler des Datenträgers"
                                                        : "der Datenträger ist voll";
        EXPECT_TRUE(l.ausgabe.contains(QString::fromUtf8(grund))) << l.ausgabe.toStdString();
    }
    const std::map<QString, QByteArray> nachher = Stand();
    if (f.weg->neu)
        EXPECT_FALSE(nachher.count(QLatin1String(f.weg->datei))) << "a new file stayed";
    for (const auto& [name, bytes] : nachher) {
        SCOPED_TRACE(name.toStdString());
        if (!f.weg->weitereNeue)
            EXPECT_TRUE(vorher.count(name)) << "left behind";
        EXPECT_FALSE(bytes.isEmpty());
    }
}

std::vector<OrdnerFall> ordnerFaelle()
{
    std::vector<OrdnerFall> r;
    for (const Weg& w : kWege)
        for (const char* art : {"ENOSPC", "EIO"})
            r.push_back({&w, art});
    return r;
}

INSTANTIATE_TEST_SUITE_P(Wege, OrdnerSync, ::testing::ValuesIn(ordnerFaelle()),
                         [](const ::testing::TestParamInfo<OrdnerFall>& i) {
                             return std::string(i.param.weg->name) + "_" + i.param.art;
                         });

}  // namespace

#else

// A build without the driver or the failing library has no table: said, not silently empty.
TEST(SchreibfehlerTabelle, Fehlt)
{
    HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("needs schreibfehler_treiber and the schreibabbruch library (the chart "
                                       "import, the receiver, the picture decoder and the chart automat are "
                                       "not built)");
}

#endif
