// Installation of an inland data set: the update file beside the inland database, the
// settings naming it, the pictures it names, and every failure leaving the settings as they
// were.
#include "ChartImportFixture.h"

#include "chartimport/engine/KanalDaten.h"
#include "support/DateiErsatz.h"
#include "support/FehlerGrund.h"
#include "support/ProgrammEnde.h"
#include "support/modHVX.h"
#include "pictures/QGFMessages.h"
#include "pictures/clsZRM3QGF.h"
#include "tools/democd/lib/DemoCd.h"
#include "tools/demokanal/lib/DemoKanal.h"

#include <gtest/gtest.h>

using namespace ChartImport;
using namespace citest;

namespace {

class KanalDatenTest : public InstallFixture {
protected:
    void SetUp() override
    {
        InstallFixture::SetUp();
        Vorbereiten(2, kSatzKIS);
        quelle = tempPath(QStringLiteral("KIS"));
        QDir().mkpath(quelle + QStringLiteral("/BILDER"));
        state.strQuelle = quelle + QStringLiteral("/neu.mdb");
        ASSERT_TRUE(modHVX::CreateDatabaseFromSchema(state.strQuelle, QStringLiteral("kanal")));
        altDB = cfg->strDBKanal;
        altIni = modHVX::ReadIniString(cfg->strIniDatei, "Kanal", "KanalMDB");
        fenster.fortschrittAufzeichnen = false;
        daten.strQuellOrdner = quelle;
        altDbHook = modHVX::SetDbMessageHook([this](const QString& t) { dbMeldungen << t; });
    }
    void TearDown() override
    {
        modHVX::SetDbMessageHook(altDbHook);
        modHVX::SetEndeVonAussen(false);
    }

    // Picture names into the object tables of the chosen database.
    void Bilder(const QStringList& bild1, const QStringList& bild2 = {}, const QString& tabelle = "Bruecken")
    {
        ConnectionPtr c = Oeffnen(state.strQuelle);
        ASSERT_TRUE(c);
        for (qsizetype i = 0; i < bild1.size(); ++i)
            ASSERT_TRUE(Ausfuehren(c, QStringLiteral("INSERT INTO %1 (Bild1, Bild2) VALUES (?, ?)").arg(tabelle),
                                   {bild1[i], i < bild2.size() ? QVariant(bild2[i]) : QVariant()}));
    }
    void BildDatei(const QString& name, const QByteArray& inhalt)
    {
        ASSERT_TRUE(DateiSchreiben(quelle + QStringLiteral("/BILDER/") + name, inhalt));
    }
    QString Update() const
    {
        return QFileInfo(cfg->strDBKanal).absolutePath() + QStringLiteral("/Update_neu.mdb");
    }
    QString Ziel(const QString& name) const { return state.strApplDatenPfad + QStringLiteral("KISBilder/") + name; }
    void ErwarteUnveraendert()
    {
        EXPECT_EQ(cfg->strDBKanal, altDB);
        EXPECT_EQ(modHVX::ReadIniString(cfg->strIniDatei, "Kanal", "KanalMDB"), altIni);
        EXPECT_FALSE(QFileInfo::exists(Update()));
    }

    QString quelle, altDB, altIni;
    QStringList dbMeldungen;
    modHVX::DbMessageHook altDbHook;
};

TEST_F(KanalDatenTest, StagtDieDateiUndDieBilder)
{
    Bilder({"a.jpg", "b.jpg", "a.jpg"}, {"b.jpg", QString()});
    Bilder({"a.jpg"}, {"plan_x.png"}, "Schleusen");
    BildDatei("a.jpg", "AAAA");
    BildDatei("b.jpg", "BB");
    // An old copy of b.jpg is replaced; the files are copied once each.
    ASSERT_TRUE(DateiSchreiben(Ziel("b.jpg"), "alt"));
    fenster.antworten = {true};
    EXPECT_EQ(KISStarten(*k), -1);
    EXPECT_EQ(fenster.Mit("Frage").size(), 1);
    EXPECT_EQ(fenster.Mit("Frage").value(0), "Frage Frage [" + cfg->ApplTitle() + "] "
                                                 + k->Text(1080) + " -> Ja");
    EXPECT_EQ(DateiLesen(Update()), DateiLesen(state.strQuelle));
    EXPECT_EQ(cfg->strDBKanal, QFileInfo(altDB).absolutePath() + "/neu.mdb");
    EXPECT_EQ(modHVX::ReadIniString(cfg->strIniDatei, "Kanal", "KanalMDB"), "neu.mdb");
    EXPECT_EQ(DateiLesen(Ziel("a.jpg")), "AAAA");
    EXPECT_EQ(DateiLesen(Ziel("b.jpg")), "BB");
    EXPECT_FALSE(QFileInfo::exists(Ziel("plan_x.png"))) << "a missing picture is skipped";
    EXPECT_EQ(fenster.Mit("Status: Installiere Datei: a.jpg").size(), 1);
    EXPECT_EQ(fenster.Mit("Meldung").value(0), "Meldung Information [" + cfg->ApplTitle() + "] " + k->Text(1218));
}

TEST_F(KanalDatenTest, OhneBilderFragtNichtsUndGelingt)
{
    Bilder({"a.jpg"});
    EXPECT_EQ(KISStarten(*k), -1);  // BILDER is empty: no question
    EXPECT_TRUE(fenster.Mit("Frage").isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Update()));
    BildDatei("a.jpg", "A");
    fenster.ereignisse.clear();
    fenster.antworten = {false};  // No: no database opening, no copy
    EXPECT_EQ(KISStarten(*k), -1);
    EXPECT_FALSE(QFileInfo::exists(Ziel("a.jpg")));
}

TEST_F(KanalDatenTest, LeereBilderlisteGelingt)
{
    BildDatei("a.jpg", "A");
    daten.blnFotos = true;
    EXPECT_EQ(KanalDatenInstallieren(*k), -1);
    EXPECT_TRUE(QFileInfo::exists(Update()));
}

TEST_F(KanalDatenTest, AlteUpdateDateiWirdErsetzt)
{
    ASSERT_TRUE(DateiSchreiben(Update(), "von einem frueheren Lauf"));
    EXPECT_EQ(KanalDatenInstallieren(*k), -1);
    EXPECT_EQ(DateiLesen(Update()), DateiLesen(state.strQuelle));
}

TEST_F(KanalDatenTest, GleicherNameWieDieAktuelleDatenbank)
{
    const QString name = QFileInfo(altDB).fileName();
    const QString datei = quelle + QLatin1Char('/') + name;
    ASSERT_TRUE(QFile::rename(state.strQuelle, datei));
    state.strQuelle = datei;
    EXPECT_EQ(KanalDatenInstallieren(*k), -1);
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(altDB).absolutePath() + "/Update_" + name));
    EXPECT_EQ(cfg->strDBKanal, altDB);
    EXPECT_EQ(modHVX::ReadIniString(cfg->strIniDatei, "Kanal", "KanalMDB"), name);
}

// Failures after the copy: nothing stays staged, the settings name the old database, text 1222.
struct Fehlerfall {
    const char* name;
    double freiDelta;   // free bytes relative to the pictures' total
    bool kaputt;        // the picture list cannot be read
};
using helmtest::PrintTo;   // the cases print as their names

class KanalDatenFehlerTest : public KanalDatenTest, public ::testing::WithParamInterface<Fehlerfall> {};

TEST_P(KanalDatenFehlerTest, NimmtAllesZurueck)
{
    const Fehlerfall& f = GetParam();
    Bilder({"a.jpg", "b.jpg"});
    BildDatei("a.jpg", "AAAA");
    BildDatei("b.jpg", "BB");
    if (f.kaputt) {
        ConnectionPtr c = Oeffnen(state.strQuelle);
        ASSERT_TRUE(Ausfuehren(c, "DROP TABLE Wehre"));
    }
    const double summe = 6;
    auto alt = SetFreierSpeicherHook([&](const QString&) { return summe + f.freiDelta; });
    daten.blnFotos = true;
    const qint16 r = KanalDatenInstallieren(*k);
    SetFreierSpeicherHook(alt);
    if (f.freiDelta >= 0 && !f.kaputt) {
        EXPECT_EQ(r, -1) << "free bytes equal to the total pass";
        return;
    }
    EXPECT_EQ(r, 0);
    ErwarteUnveraendert();
    EXPECT_FALSE(QFileInfo::exists(Ziel("a.jpg")));
    EXPECT_EQ(fenster.Mit("Meldung").value(0), "Meldung Fehler [" + cfg->ApplTitle() + "] " + k->Text(1222));
    EXPECT_EQ(dbMeldungen.size(), f.kaputt ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Faelle, KanalDatenFehlerTest,
                         ::testing::Values(Fehlerfall{"EinByteZuWenig", -1, false},
                                           Fehlerfall{"GenauGenug", 0, false},
                                           Fehlerfall{"ListeNichtLesbar", 1000, true}),
                         [](const ::testing::TestParamInfo<Fehlerfall>& i) { return std::string(i.param.name); });

// The program asked to end from outside while the installation runs: it stops, and nothing of
// it takes effect at the next start (no update file, the settings naming the old database).
struct EndeFall {
    const char* name;
    bool beiDerFrage;   // the end closes the picture question (unanswered, so "Nein")
    int nachBildern;    // else: it comes while this many pictures are copied
};

void PrintTo(const EndeFall& f, std::ostream* os)
{
    *os << f.name;
}

class KanalDatenEndeTest : public KanalDatenTest, public ::testing::WithParamInterface<EndeFall> {};

TEST_P(KanalDatenEndeTest, NimmtNichtsVor)
{
    const EndeFall& f = GetParam();
    Bilder({"a.jpg", "b.jpg", "c.jpg"});
    for (const char* n : {"a.jpg", "b.jpg", "c.jpg"})
        BildDatei(n, n);
    if (f.beiDerFrage) {
        fenster.antworten = {false};
        fenster.beiEreignis = [](const QString& zeile) {
            if (zeile.startsWith("Frage"))
                modHVX::SetEndeVonAussen(true);
        };
    } else {
        fenster.antworten = {true};
        fenster.beiEreignis = [&](const QString& zeile) {
            if (zeile.startsWith("Status: Installiere Datei: ")
                && fenster.Mit("Status: Installiere Datei: ").size() == f.nachBildern)
                modHVX::SetEndeVonAussen(true);
        };
    }
    EXPECT_EQ(KISStarten(*k), 0);
    ErwarteUnveraendert();
    EXPECT_TRUE(fenster.Mit("Meldung").isEmpty()) << fenster.ereignisse.join("\n").toStdString();
    if (f.nachBildern == 1) {
        EXPECT_FALSE(QFileInfo::exists(Ziel("c.jpg"))) << "the copy stops at once";
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, KanalDatenEndeTest,
                         ::testing::Values(EndeFall{"BeiDerBilderfrage", true, 0},
                                           EndeFall{"BeimErstenBild", false, 1},
                                           EndeFall{"BeimLetztenBild", false, 3}),
                         [](const ::testing::TestParamInfo<EndeFall>& i) { return std::string(i.param.name); });

TEST_F(KanalDatenTest, StagtErstWennAlleBilderDaSind)
{
    // A run killed while it copies the pictures must leave nothing that the next start takes
    // over: until the last picture is in place there is no update file, and the settings name
    // the old database.
    Bilder({"a.jpg", "b.jpg"});
    BildDatei("a.jpg", "A");
    BildDatei("b.jpg", "B");
    int geprueft = 0;
    fenster.beiPumpen = [&] {
        EXPECT_FALSE(QFileInfo::exists(Update()));
        EXPECT_EQ(modHVX::ReadIniString(cfg->strIniDatei, "Kanal", "KanalMDB"), altIni);
        ++geprueft;
    };
    daten.blnFotos = true;
    EXPECT_EQ(KanalDatenInstallieren(*k), -1);
    EXPECT_GT(geprueft, 0);
    EXPECT_TRUE(QFileInfo::exists(Update()));
    EXPECT_EQ(modHVX::ReadIniString(cfg->strIniDatei, "Kanal", "KanalMDB"), "neu.mdb");
}

TEST_F(KanalDatenTest, EinstellungenNichtGeschriebenNimmtDasUpdateZurueck)
{
    // The settings file cannot be replaced (a full disk): the update file goes again, the
    // configuration keeps the old database, and the box says why.
    Bilder({"a.jpg"});
    BildDatei("a.jpg", "A");
    const QString ini = QFileInfo(cfg->strIniDatei).canonicalFilePath();
    const auto alt = DateiErsatz::SetFehlerEinspeisung([ini](DateiErsatz::Schritt schritt, const QString& ziel) {
        return schritt == DateiErsatz::Schritt::Schreiben && QFileInfo(ziel).canonicalFilePath() == ini ? ENOSPC : 0;
    });
    daten.blnFotos = true;
    const qint16 r = KanalDatenInstallieren(*k);
    DateiErsatz::SetFehlerEinspeisung(alt);
    EXPECT_EQ(r, 0);
    ErwarteUnveraendert();
    const QString grund = fehlergrund::MitRat(DateiErsatz::Grund(ENOSPC));
    EXPECT_EQ(fenster.Mit("Meldung").value(0),
              "Meldung Fehler [" + cfg->ApplTitle() + "] " + k->Text(1867).replace("%1", grund) + "|" + k->Text(1222));
    EXPECT_FALSE(grund.contains("disk")) << grund.toStdString();
}

TEST_F(KanalDatenTest, NamenMitPfadWerdenNichtBenutzt)
{
    Bilder({"../../ausserhalb.jpg", "/etc/passwd", "ok.jpg"});
    BildDatei("ok.jpg", "OK");
    ASSERT_TRUE(DateiSchreiben(quelle + "/ausserhalb.jpg", "X"));
    daten.blnFotos = true;
    EXPECT_EQ(KanalDatenInstallieren(*k), -1);
    EXPECT_EQ(DateiLesen(Ziel("ok.jpg")), "OK");
    EXPECT_EQ(QDir(state.strApplDatenPfad + "KISBilder").entryList(QDir::Files), QStringList{"ok.jpg"});
    EXPECT_FALSE(QFileInfo::exists(state.strApplDatenPfad + "ausserhalb.jpg"));
}

TEST_F(KanalDatenTest, FehlendeDatei)
{
    state.strQuelle = quelle + "/weg.mdb";
    EXPECT_EQ(KanalDatenInstallieren(*k), 0);
    EXPECT_EQ(fenster.Mit("Meldung").value(0),
              "Meldung Fehler [" + cfg->ApplTitle() + "] " + k->Text(1219) + "|" + k->Text(1222));
    EXPECT_EQ(cfg->strDBKanal, altDB);
}

TEST_F(KanalDatenTest, DemoKanalMitAllenBildern)
{
    // The demo inland database names its object pictures; each one in BILDER is installed.
    ASSERT_TRUE(QFile::remove(state.strQuelle));
    QString fehler;
    ASSERT_TRUE(demokanal::ErzeugeDemoKanal(state.strQuelle, 1, &fehler)) << fehler.toStdString();
    ConnectionPtr c = Oeffnen(state.strQuelle);
    const QStringList namen = Zeilen(c, KanalBilderSql());
    c->Close();
    // One file per picture: the tables name one of them in two letter cases.
    QStringList bilder;
    for (const QString& name : namen)
        if (name != "<null>" && IstEinfacherDateiname(name)) {
            BildDatei(name, name.toUtf8());
            bilder << name.toLower();
        }
    bilder.removeDuplicates();
    daten.blnFotos = true;
    EXPECT_EQ(KanalDatenInstallieren(*k), -1);
    EXPECT_EQ(QDir(state.strApplDatenPfad + "KISBilder").entryList(QDir::Files).size(), bilder.size());
}

// A picture that the tables name in two letter cases is one picture: installed once, over the
// file of that name already there in whatever case.
TEST_F(KanalDatenTest, EinBildInZweiSchreibweisenIstEineDatei)
{
    Bilder({"KAMMER.BMP", "kammer.bmp"}, {"Kammer.bmp"});
    BildDatei("kammer.bmp", "NEU");
    QDir().mkpath(Ziel(QString()));
    ASSERT_TRUE(DateiSchreiben(Ziel("kammer.bmp"), "ALT"));
    daten.blnFotos = true;
    EXPECT_EQ(KanalDatenInstallieren(*k), -1);
    EXPECT_EQ(QDir(Ziel(QString())).entryList(QDir::Files), QStringList{"kammer.bmp"});
    EXPECT_EQ(DateiLesen(Ziel("kammer.bmp")), "NEU");
}

// The demo CD's inland data set, installed with its pictures over the demo's own ones: every
// picture it names is there once and reads as a picture.
TEST_F(KanalDatenTest, DemoCdMitBildernLiestJedesBild)
{
    const QString cd = tempPath(QStringLiteral("CD/NOK-KIS"));
    QString fehler;
    ASSERT_TRUE(democd::SchreibeNokKis(cd, &fehler)) << fehler.toStdString();
    state.strQuelle = cd + QStringLiteral("/Kanal.mdb");
    daten.strQuellOrdner = cd;
    // The demo's own pictures, as a program that ran before holds them.
    QDir().mkpath(Ziel(QString()));
    ASSERT_TRUE(DateiSchreiben(Ziel("schleuse_kammer.bmp"), "alt"));
    daten.blnFotos = true;
    ASSERT_EQ(KanalDatenInstallieren(*k), -1);

    const QStringList dateien = QDir(Ziel(QString())).entryList(QDir::Files);
    QStringList klein;
    for (const QString& d : dateien)
        klein << d.toLower();
    klein.removeDuplicates();
    EXPECT_EQ(klein.size(), dateien.size()) << dateien.join(' ').toStdString();

    QGFLoader::SetMessageSink([](QGFLoader::MessageIcon, const QString&, const QString& text) {
        ADD_FAILURE() << text.toStdString();
    });
    clsZRM3QGF qgf;
    qgf.Init(tempPath("Helm.ini"), tempPath("Karten"), tempPath(QString()));
    const tiles::TileDevice geraet{};
    qgf.InitDC(&geraet);
    ConnectionPtr c = Oeffnen(state.strQuelle);
    ASSERT_TRUE(c);
    int gelesen = 0;
    for (const QString& name : Zeilen(c, KanalBilderSql())) {
        if (name == "<null>" || name.trimmed().isEmpty())
            continue;
        const QString datei = DateiImOrdner(Ziel(QString()), name.trimmed());
        ASSERT_FALSE(datei.isEmpty()) << name.toStdString();
        const QGFLoader::Picture bild = qgf.LoadQGF(datei);
        EXPECT_EQ(qgf.ErrorNumber(), 0) << name.toStdString();
        EXPECT_FALSE(bild.isEmpty()) << name.toStdString();
        ++gelesen;
    }
    c->Close();
    QGFLoader::SetMessageSink({});
    EXPECT_GE(gelesen, 8);
    EXPECT_NE(DateiLesen(Ziel("schleuse_kammer.bmp")), "alt");
}

}  // namespace
