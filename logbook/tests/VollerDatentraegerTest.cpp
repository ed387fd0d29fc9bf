// The recording on a logbook whose filesystem runs full: a small tmpfs of the test's own holds
// the logbook folder. Stores that fail are said once with the reason, the state shows it, the
// recording stores again by itself when there is room, nothing stored before is lost, and an end
// that found no room is written later (before the next start, with the next fix, at the end of
// the component). Where mounting is refused the tests skip.
#include "LogbuchTestHilfe.h"
#include "logbook/engine/LogbuchDatenbank.h"
#include "testing/KleinesDateisystem.h"
#include "testing/TestSupport.h"

#include <QFile>

using namespace logbuchtest;

namespace {

class VollerDatentraeger : public LogbuchFixture {
protected:
    void SetUp() override
    {
        LogbuchFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(initConfig(2));
        // The logbook folder onto the small filesystem, with the files the configuration made.
        const QString ordner = cfg->strLogbuchpfad;
        std::vector<std::pair<QString, QByteArray>> dateien;
        for (const QString& n : QDir(ordner).entryList(QDir::Files))
            dateien.emplace_back(n, helmtest::readFileBytes(ordner + n));
        platte = std::make_unique<helmtest::KleinesDateisystem>(1024 * 1024, ordner);
        HELM_KLEINES_DATEISYSTEM_ODER_UEBERSPRINGEN(*platte);
        for (const auto& [n, inhalt] : dateien)
            ASSERT_TRUE(helmtest::writeTextFile(ordner + n, inhalt));
        log = std::make_unique<zrm3logbuch::clsZRM3Logbuch>();
        ASSERT_TRUE(log->Init(*cfg, 2)) << (meldungen.empty() ? std::string() : meldungen[0].text.toStdString());
        QObject::connect(log.get(), &helmshell::LogbuchEvents::SpeicherzustandGeaendert,
                         [this](bool g) { zustaende.push_back(g); });
        log->setNavDatenTyp(1);
    }
    void TearDown() override
    {
        LogbuchFixture::TearDown();   // the logbook closes before its filesystem goes
        platte.reset();
    }

    // The n-th fix of the trip: 0.001° (about 111 m) north of the one before, n seconds on.
    bool schritt(int n) { return fix(zeit(n), 54.0 + n * 0.001, 9.5); }
    // The track points as "second of the trip:mark", in the order written.
    static QString marken(const std::vector<QVariantList>& z)
    {
        QStringList m;
        for (const QVariantList& r : z)
            m << QStringLiteral("%1:%2").arg(zeit(0).secsTo(zrm3logbuch::logdb::ZeitpunktAusText(r[0].toString())))
                     .arg(r[1].toInt());
        return m.join(QLatin1Char(' '));
    }
    QString marken() { return marken(zeilen(QStringLiteral("SELECT TimeStamp, TrackKennung FROM GPRMC ORDER BY rowid"))); }
    QString bemerkungen()
    {
        QStringList b;
        for (const QVariantList& z : zeilen(QStringLiteral("SELECT Bemerkung FROM Nautik ORDER BY ID")))
            b << z[0].toString();
        return b.join(QStringLiteral(" | "));
    }

    std::unique_ptr<helmtest::KleinesDateisystem> platte;
    std::vector<bool> zustaende;
};

TEST_F(VollerDatentraeger, SagtEsEinmalZeigtEsUndSpeichertWiederWennPlatzIst)
{
    schritt(0);
    ASSERT_TRUE(log->FahrtStarten());
    EXPECT_TRUE(schritt(1));
    EXPECT_TRUE(schritt(2));

    ASSERT_TRUE(platte->Fuellen());
    for (int n = 3; n <= 6; ++n)
        EXPECT_FALSE(schritt(n)) << n;
    // Said once, with the database's reason, without holding up the fixes.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(meldungen[0].blockierend);
    EXPECT_TRUE(meldungen[0].text.startsWith(QStringLiteral("Die Logbuchaufzeichnung kann keine Trackpunkte speichern.")))
        << meldungen[0].text.toStdString();
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("Fehler: 13 der Datenträger ist voll. Bitte schaffen Sie Platz auf dem Datenträger.")))
        << meldungen[0].text.toStdString();
    // The recording runs on and says that it stores nothing.
    EXPECT_EQ(log->LogbuchStatus(), 2);
    EXPECT_TRUE(log->SpeicherungGestoert());
    EXPECT_EQ(zustaende, std::vector<bool>{true});

    ASSERT_TRUE(platte->Freigeben());
    EXPECT_TRUE(schritt(7));
    EXPECT_FALSE(log->SpeicherungGestoert());
    EXPECT_EQ(zustaende, (std::vector<bool>{true, false}));
    EXPECT_TRUE(schritt(8));

    // Full once more: the state shows it again, the message is not repeated.
    ASSERT_TRUE(platte->Fuellen());
    EXPECT_FALSE(schritt(9));
    EXPECT_TRUE(log->SpeicherungGestoert());
    EXPECT_EQ(meldungen.size(), 1u);
    ASSERT_TRUE(platte->Freigeben());
    EXPECT_TRUE(schritt(10));

    log->FahrtBeenden();
    EXPECT_FALSE(log->EndeAusstehend());
    EXPECT_EQ(marken(), QStringLiteral("0:1 1:0 2:0 7:0 8:0 10:0 10:-1"));
    EXPECT_EQ(bemerkungen(), QStringLiteral("Aufzeichnung gestartet | Aufzeichnung beendet"));
    EXPECT_EQ(meldungen.size(), 1u);
}

// How an end that finds the disk full is made up for, by what comes next.
struct NachtragFall {
    const char* name;
    enum Danach { NaechsterFix, NaechsterStart, Zerstoerung } danach;
};
void PrintTo(const NachtragFall& f, std::ostream* os) { *os << f.name; }

class EndeAufVollerPlatte : public VollerDatentraeger, public ::testing::WithParamInterface<NachtragFall> {};

TEST_P(EndeAufVollerPlatte, WirdNachgetragenSobaldPlatzIst)
{
    schritt(0);
    ASSERT_TRUE(log->FahrtStarten());
    EXPECT_TRUE(schritt(1));
    ASSERT_TRUE(platte->Fuellen());
    log->FahrtBeenden();
    // Ended all the same, said once (the first failure of this recording), nothing half written.
    EXPECT_EQ(log->LogbuchStatus(), 0);
    EXPECT_FALSE(log->SpeicherungGestoert());
    EXPECT_TRUE(log->EndeAusstehend());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.startsWith(QStringLiteral("Das Ende der Logbuchaufzeichnung kann nicht gespeichert werden.")))
        << meldungen[0].text.toStdString();
    EXPECT_TRUE(meldungen[0].text.contains(QStringLiteral("der Datenträger ist voll")));
    EXPECT_EQ(marken(), QStringLiteral("0:1 1:0"));
    EXPECT_EQ(bemerkungen(), QStringLiteral("Aufzeichnung gestartet"));
    // Fixes on the full disk leave it owed.
    EXPECT_FALSE(schritt(2));
    EXPECT_TRUE(log->EndeAusstehend());
    // So does a start on the full disk: refused as before.
    meldungen.clear();
    EXPECT_FALSE(log->FahrtStarten());
    EXPECT_EQ(log->LogbuchStatus(), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_TRUE(meldungen[0].text.startsWith(QStringLiteral("Fehler beim Starten der Logbuchaufzeichnung!\nFehler: 13 ")))
        << meldungen[0].text.toStdString();
    EXPECT_TRUE(log->EndeAusstehend());

    ASSERT_TRUE(platte->Freigeben());
    const QString mitEnde = QStringLiteral("0:1 1:0 1:-1");
    switch (GetParam().danach) {
    case NachtragFall::NaechsterFix:
        // No recording: a fix stores no point, only the end, tried once a minute of the
        // receiver's time.
        EXPECT_FALSE(schritt(3));
        EXPECT_TRUE(log->EndeAusstehend());
        EXPECT_FALSE(schritt(62));
        EXPECT_EQ(marken(), mitEnde);
        break;
    case NachtragFall::NaechsterStart: {
        schritt(3);
        ASSERT_TRUE(log->FahrtStarten());
        EXPECT_EQ(marken(), mitEnde + QStringLiteral(" 3:1"));
        EXPECT_EQ(bemerkungen(),
                  QStringLiteral("Aufzeichnung gestartet | Aufzeichnung beendet | Aufzeichnung gestartet"));
        return;
    }
    case NachtragFall::Zerstoerung: {
        const QString pfad = logbuchPfad();
        log.reset();
        modHVX::ConnectionPtr c;
        ASSERT_TRUE(modHVX::AdoOpenConnection(pfad, c, {}, {}, {}, true));
        modHVX::RecordsetPtr rs;
        ASSERT_TRUE(modHVX::ADO_Open_RecordsetExt(
            c, rs, QStringLiteral("SELECT TimeStamp, TrackKennung FROM GPRMC ORDER BY rowid"), true));
        EXPECT_EQ(marken(rs->Rows()), mitEnde);
        return;
    }
    }
    EXPECT_FALSE(log->EndeAusstehend());
    EXPECT_EQ(bemerkungen(), QStringLiteral("Aufzeichnung gestartet | Aufzeichnung beendet"));
}

INSTANTIATE_TEST_SUITE_P(Logbuch, EndeAufVollerPlatte,
                         ::testing::Values(NachtragFall{"NaechsterFix", NachtragFall::NaechsterFix},
                                           NachtragFall{"NaechsterStart", NachtragFall::NaechsterStart},
                                           NachtragFall{"Zerstoerung", NachtragFall::Zerstoerung}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
