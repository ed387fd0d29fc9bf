// End to end: the demo CD "NOK-Binnen" installed into fresh user folders equals the demo chart
// set it was made from, and a second installation changes nothing.
#include "ChartImportFixture.h"

#include "chartimport/engine/KartensatzInstallation.h"
#include "chartimport/engine/Schritte.h"
#include "tools/demochart/lib/DemoRender.h"
#include "tools/democd/lib/DemoCd.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ChartImport;
using namespace citest;

namespace {

class DemoCdTest : public InstallFixture {
protected:
    static void SetUpTestSuite()
    {
        demo_ = new QTemporaryDir;
        demo::GenerateOptions o;
        o.outputFolder = demo_->filePath("demo");
        QString fehler;
        ok_ = demo::GenerateDemoData(o, &fehler)
              && democd::SchreibeNokBinnen(o.outputFolder, demo_->filePath("cd/NOK-Binnen"), &fehler);
        fehler_ = fehler.toStdString();
    }
    static void TearDownTestSuite()
    {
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
    EXPECT_GT(Zeilen(installiert, "SELECT COUNT(*) FROM Nachbarn WHERE D_ID > 0")[0].toInt(), 100);
    // The active tiles are those of the demo set, byte for byte; the withdrawn one is gone.
    const QStringList aktiv = Zeilen(demoDb, "SELECT KartenName FROM Karten WHERE KarteAktiv <> 0 ORDER BY KartenName");
    ASSERT_GT(aktiv.size(), 100);
    for (const QString& n : aktiv)
        EXPECT_EQ(DateiLesen(state.strKartenPfad + n), DateiLesen(Demo("/DizaD/") + n)) << n.toStdString();
    EXPECT_FALSE(QFileInfo::exists(state.strKartenPfad + democd::ZurueckgezogeneKachel()));
    EXPECT_EQ(DateiLesen(state.strKartenPfad + "Notile.bmp"), DateiLesen(Demo("/DizaD/Notile.bmp")));

    QStringList dateien;
    for (const QString& f : QDir(state.strKartenPfad).entryList(QDir::Files))
        dateien << f + "=" + QString::fromLatin1(QCryptographicHash::hash(DateiLesen(state.strKartenPfad + f),
                                                                         QCryptographicHash::Sha1).toHex());
    const QStringList erste = Inhalt(installiert);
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
    ASSERT_EQ(KartenverbundErmitteln(*k, c, state.strKartenPfad, "UEB250.0101", namen, pos), 42);
    for (size_t i = 0; i < pos.size(); ++i) {
        EXPECT_EQ(pos[i].Left, pos[i].Spalte * 512);
        EXPECT_EQ(pos[i].Top, pos[i].Zeile * 512);
        EXPECT_TRUE(namen[int(i)].startsWith("UEB250."));
    }
}

}  // namespace
