// The installation driver killed at points of the sequence: the chart database, opened
// read-only as the chart automat opens it, holds the state before or after the installation,
// and a second run ends in the state after it.
#include "ChartImportFixture.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

using namespace ChartImport;
using namespace citest;

namespace {

struct Abbruch {
    const char* name;
    const char* zeile;   // the driver stops right after printing it, then it is killed
    bool kueste = false; // a coastal set in the sea edition (else an inland set, inland edition)
};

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
    bool Treiber(const QString& anhalten, QString* ausgabe = nullptr)
    {
        QProcess p;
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
        p.waitForFinished(60000);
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

}  // namespace
