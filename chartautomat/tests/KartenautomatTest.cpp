// The chart automat on the demo chart databases: opening, chart-set parameters, chart choice,
// tile field and its scene calls, conversions over whole fields.
#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

#include "KaTestSupport.h"
#include "support/AppTitle.h"

namespace {

QString LogText()
{
    QFile f(modHVX::LogFolder() + QStringLiteral("/ZRM3Dll_KA.log"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void LogLeeren()
{
    QFile::remove(modHVX::LogFolder() + QStringLiteral("/ZRM3Dll_KA.log"));
}

bool Ausfuehren(const QString& db, const QString& sql)
{
    modHVX::Connection con;
    if (!con.Open(db, modHVX::OpenMode::ReadWrite))
        return false;
    const bool ok = con.Execute(sql);
    con.Close();
    return ok;
}

QStringList Tokens(const QString& namen)
{
    QStringList t = namen.split(QLatin1Char('#'));
    EXPECT_EQ(t.size(), 26);
    EXPECT_TRUE(t.last().isEmpty());
    t.removeLast();
    return t;
}

}  // namespace

// ---- chart database and chart-set parameters ------------------------------------------------

TEST_F(AutomatTest, SystemTexteWerdenErkannt)
{
    struct Fall {
        const char* system;
        const char* bezug;
        bool ergebnis;
        int16_t code, datum, einheit;
    } faelle[] = {
        {" gk_3grad ", "DHDN", true, 2, 1, 2},
        {"GK_6GRAD", " ed50", true, 4, 2, 2},
        {"UTM", "WGS_72", true, 3, 11, 2},
        {"GEODEZIMAL", "RD_NAP", true, 6, 7, 0},
        {"LAMBERT", "WGS_84", false, 0, 10, 0},
        {"GEODEZIMAL", "POTSDAM", false, 6, 0, 0},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        const QString db = path(QStringLiteral("s%1.mdb").arg(n++));
        ASSERT_TRUE(demo::WriteChartDatabase(demo::MercatorSet(), db));
        ASSERT_TRUE(Ausfuehren(db, QStringLiteral("UPDATE System SET Koordinatensystem = '%1', Bezugssystem = '%2'")
                                       .arg(QString::fromLatin1(f.system), QString::fromLatin1(f.bezug))));
        NeuerAutomat();
        EXPECT_EQ(automat_->Init(db, QString(), QString(), QString(), true, nullptr, 2), f.ergebnis) << f.system;
        int16_t k = -1, d = -1, e = -1;
        EXPECT_EQ(automat_->SystemGeoParam(k, d, e), 0);
        EXPECT_EQ(k, f.code) << f.system;
        EXPECT_EQ(d, f.datum) << f.bezug;
        EXPECT_EQ(e, f.einheit) << f.system;
        // Two distinct active scales: the largest of them.
        EXPECT_EQ(automat_->GroessterAktiverMassstab(), 250000);
    }
}

TEST_F(AutomatTest, OhneGueltigesSystemFalseMitLogzeile)
{
    const QString db = path(QStringLiteral("k.mdb"));
    ASSERT_TRUE(demo::WriteChartDatabase(demo::MercatorSet(), db));
    ASSERT_TRUE(Ausfuehren(db, QStringLiteral("UPDATE System SET Gueltig = 0")));
    LogLeeren();
    NeuerAutomat();
    EXPECT_FALSE(automat_->Init(db, QString(), QString(), QString(), true, nullptr, 2));
    const QString log = LogText();
    EXPECT_TRUE(log.contains(QStringLiteral("\tclsKartenautomat.IKartenautomat_Init\t0\t\r\n"))) << log.toStdString();
    // The connection stays open.
    EXPECT_TRUE(automat_->KartenVorhanden());
}

TEST_F(AutomatTest, NichtOeffnendeDatenbankMeldetUndLoggtKeinPasswort)
{
    LogLeeren();
    NeuerAutomat();
    const QString fehlt = path(QStringLiteral("fehlt.mdb"));
    EXPECT_FALSE(automat_->Init(fehlt, QStringLiteral("system.mdw"), QStringLiteral("kapitaen"),
                                QStringLiteral("Geheim123"), true, nullptr, 2));
    ASSERT_EQ(meldungen_.size(), 1);
    EXPECT_EQ(meldungen_.at(0), QStringLiteral("Die Kartendatenbank ") + fehlt
                                    + QStringLiteral("\nkann nicht geöffnet werden!"));
    EXPECT_FALSE(automat_->KartenVorhanden());
    const QString log = LogText();
    EXPECT_FALSE(log.contains(QStringLiteral("Geheim123")));
    EXPECT_FALSE(log.contains(QStringLiteral("kapitaen")));
}

TEST_F(AutomatTest, SchliessenUndWiederoeffnen)
{
    Starte(demo::MercatorSet());
    EXPECT_TRUE(automat_->KartenVorhanden());
    EXPECT_EQ(automat_->AktStand(), QStringLiteral("01.05.2024"));
    EXPECT_TRUE(automat_->ChangeDatabaseState(true));
    EXPECT_TRUE(automat_->ChangeDatabaseState(false));
    EXPECT_TRUE(automat_->ChangeDatabaseState(false));
    EXPECT_FALSE(automat_->KartenVorhanden());
    EXPECT_EQ(automat_->AktStand(), QStringLiteral("--.--.----"));
    EXPECT_TRUE(automat_->ChangeDatabaseState(true));
    EXPECT_TRUE(automat_->KartenVorhanden());
    // Read-only: the file cannot be written through the automat's connection.
    EXPECT_FALSE(automat_->conZRM()->Execute(QStringLiteral("DELETE FROM Karten")));
    EXPECT_TRUE(automat_->KartenVorhanden());
}

TEST_F(AutomatTest, LeererStandUndKeineAktivenKarten)
{
    const QString db = path(QStringLiteral("leer.mdb"));
    ASSERT_TRUE(demo::WriteChartDatabase(demo::GaussKruegerSet(), db));
    ASSERT_TRUE(Ausfuehren(db, QStringLiteral("DELETE FROM Stand")));
    ASSERT_TRUE(Ausfuehren(db, QStringLiteral("UPDATE Karten SET KarteAktiv = 0")));
    NeuerAutomat();
    ASSERT_TRUE(automat_->Init(db, QString(), QString(), QString(), true, nullptr, 2));
    EXPECT_EQ(automat_->AktStand(), QString());
    EXPECT_FALSE(automat_->KartenVorhanden());
    EXPECT_EQ(automat_->GroessterAktiverMassstab(), 100000000);
}

// ---- chart choice --------------------------------------------------------------------------

TEST_F(AutomatTest, DreiKartenGleichenMassstabsImKreis)
{
    Starte(demo::MercatorSet());
    const double lg = demo::kRendsburg.lg, bg = demo::kRendsburg.bg;
    EXPECT_EQ(automat_->MinMassatabAnPosition(lg, bg), 50000);
    Ladung l = Lade(lg, bg, 50000);
    ASSERT_GT(l.ergebnis, 0);
    EXPECT_EQ(automat_->FeldKartenname(), QStringLiteral("KMI050"));
    EXPECT_EQ(l.massstab, 50000);
    EXPECT_EQ(l.anzahl, 3);
    EXPECT_EQ(l.vor, -1);
    EXPECT_EQ(l.nach, 250000);
    EXPECT_EQ(l.aufl, 144);
    EXPECT_EQ(l.auflNach, 144);
    EXPECT_EQ(l.auflVor, -1);
    EXPECT_EQ(l.einheit, 0);
    EXPECT_TRUE(l.referenz.startsWith(QStringLiteral("KMI050.")));
    const char* folge[] = {"RDN050", "RDS050", "KMI050", "RDN050"};
    for (const char* name : folge) {
        l = Lade(lg, bg, -3);
        ASSERT_GT(l.ergebnis, 0);
        EXPECT_EQ(automat_->FeldKartenname(), QString::fromUtf8(name));
        EXPECT_EQ(l.anzahl, 3);
    }
    bool valid = false;
    QString name, proj, datum;
    EXPECT_FALSE(automat_->KachelfeldInfo(valid, name, proj, datum));
    EXPECT_TRUE(valid);
    EXPECT_EQ(name, QStringLiteral("RDN050"));
    EXPECT_EQ(proj, QStringLiteral("MERCATOR"));
    EXPECT_EQ(datum, QStringLiteral("WGS_84"));
}

TEST_F(AutomatTest, NaechsterMassstabUndGleichstand)
{
    Starte(demo::MercatorSet());
    struct Fall {
        int32_t soll, massstab;
    } faelle[] = {
        {100000, 50000},
        {150000, 50000},   // equal distance to 50 000 and 250 000: the earlier entry
        {150001, 250000},
        {1000000, 250000},
        {1, 50000},
    };
    for (const Fall& f : faelle) {
        const Ladung l = Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, f.soll);
        ASSERT_GT(l.ergebnis, 0) << f.soll;
        EXPECT_EQ(l.massstab, f.massstab) << f.soll;
    }
    // Positive scale: always the first chart of that scale.
    EXPECT_EQ(automat_->FeldKartenname(), QStringLiteral("KMI050"));
}

TEST_F(AutomatTest, VerschiebungUmEineKachelUndGleichesFeldZweimal)
{
    Starte(demo::MercatorSet());
    double lg = 0, bg = 0;
    TileMitte(QStringLiteral("UEB250.0303"), lg, bg);
    Ladung l = Lade(lg, bg, 250000);
    ASSERT_EQ(l.ergebnis, 25);
    auto calls = KachelAufrufe();
    ASSERT_EQ(calls.size(), 1u);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(calls[0].codes[size_t(i)], -2) << i;
    QStringList t = Tokens(calls[0].namen);
    EXPECT_EQ(t.at(0), QStringLiteral("/karten/UEB250.0101"));
    EXPECT_EQ(t.at(12), QStringLiteral("/karten/UEB250.0303"));
    EXPECT_EQ(t.at(24), QStringLiteral("/karten/UEB250.0505"));

    // One tile to the east, following the position: 20 textures move, 5 are loaded.
    TileMitte(QStringLiteral("UEB250.0304"), lg, bg);
    l = Lade(lg, bg, -1);
    ASSERT_EQ(l.ergebnis, 25);
    EXPECT_EQ(l.referenz, QStringLiteral("UEB250.0304"));
    calls = KachelAufrufe();
    ASSERT_EQ(calls.size(), 1u);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(calls[0].codes[size_t(r * 5 + c)], c < 4 ? r * 5 + c + 1 : -2) << r << "," << c;

    // The same field again by a positive scale: nothing to do for the scene.
    l = Lade(lg, bg, 250000);
    ASSERT_EQ(l.ergebnis, 25);
    calls = KachelAufrufe();
    ASSERT_EQ(calls.size(), 1u);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(calls[0].codes[size_t(i)], -1) << i;

    // A rewritten tile is loaded again even where it stays, once.
    automat_->KachelNeuLaden(QStringLiteral("UEB250.0304"));
    l = Lade(lg, bg, 250000);
    calls = KachelAufrufe();
    ASSERT_EQ(calls.size(), 1u);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(calls[0].codes[size_t(i)], i == 12 ? -2 : -1) << i;
    l = Lade(lg, bg, 250000);
    calls = KachelAufrufe();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].codes[12], -1);
}

TEST_F(AutomatTest, InnerhalbDerReferenzkachelKeinSzenenaufruf)
{
    Starte(demo::MercatorSet());
    double lg = 0, bg = 0;
    TileMitte(QStringLiteral("UEB250.0303"), lg, bg);
    Ladung l = Lade(lg, bg, 250000);
    ASSERT_EQ(l.ergebnis, 25);
    KachelAufrufe();
    aufrufe_->clear();
    TileMitte(QStringLiteral("UEB250.0303"), lg, bg, 0.25, 0.75);
    const Ladung l2 = Lade(lg, bg, -1);
    EXPECT_EQ(l2.ergebnis, 25);
    EXPECT_TRUE(aufrufe_->empty());
    // The reference pixel moved with the position: a quarter tile west, a quarter south.
    EXPECT_EQ(l2.x, l.x - 128);
    EXPECT_EQ(l2.y, l.y - 128);
    int32_t X = 0, Y = 0;
    ASSERT_TRUE(automat_->GeoInMapPixel(lg, bg, X, Y));
    EXPECT_EQ(X, l2.x);
    EXPECT_EQ(Y, l2.y);
}

TEST_F(AutomatTest, FehlgeschlagenesMinusEinsBleibtBisPositiverMassstab)
{
    Starte(demo::MercatorSet());
    double lg = 0, bg = 0;
    TileMitte(QStringLiteral("UEB250.0303"), lg, bg);
    ASSERT_EQ(Lade(lg, bg, 250000).ergebnis, 25);
    // Outside the chart: nothing found, outputs untouched, field stays valid.
    const Ladung aus = Lade(12.5, 54.3, -1);
    EXPECT_EQ(aus.ergebnis, -1);
    EXPECT_EQ(aus.referenz, QStringLiteral("unberührt"));
    EXPECT_TRUE(automat_->FeldGueltig());
    EXPECT_EQ(automat_->Kachelanzahl(), 0);
    // Back inside the reference tile: the stored count of the failed search answers.
    EXPECT_EQ(Lade(lg, bg, -1).ergebnis, -1);
    EXPECT_EQ(Lade(lg, bg, -1).ergebnis, -1);
    // A positive scale builds the field again.
    EXPECT_EQ(Lade(lg, bg, 250000).ergebnis, 25);
    EXPECT_EQ(Lade(lg, bg, -1).ergebnis, 25);
}

TEST_F(AutomatTest, PlatzhalterBei85AberNichtBei86)
{
    Starte(demo::MercatorSet());
    EXPECT_EQ(automat_->MinMassatabAnPosition(20.0, 85.0), -1000);
    Ladung l = Lade(20.0, 85.0, 50000);
    ASSERT_EQ(l.ergebnis, 1);
    EXPECT_EQ(l.referenz, QStringLiteral("Notile.bmp"));
    EXPECT_EQ(l.x, 1280);
    EXPECT_EQ(l.y, 1280);
    EXPECT_EQ(l.vor, -1);
    EXPECT_EQ(l.nach, -1);
    EXPECT_EQ(l.anzahl, -99);  // not written for the placeholder
    auto calls = KachelAufrufe();
    ASSERT_EQ(calls.size(), 1u);
    const QStringList t = Tokens(calls[0].namen);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(t.at(i), i == 12 ? QStringLiteral("/karten/Notile.bmp") : QStringLiteral("NOTILE"));
    bool valid = false;
    QString name, proj, datum;
    automat_->KachelfeldInfo(valid, name, proj, datum);
    EXPECT_TRUE(valid);
    EXPECT_EQ(name, QStringLiteral("#NONE#"));
    EXPECT_EQ(proj, QStringLiteral("<LINEAR>"));
    EXPECT_EQ(datum, QStringLiteral("----"));
    QString einheit;
    // The placeholder keeps the chart set's sea miles, and says so.
    EXPECT_DOUBLE_EQ(automat_->SmInLaengenwert(1.0, &einheit), 1.0);
    EXPECT_EQ(einheit, QStringLiteral("sm"));

    const Ladung l86 = Lade(20.0, 86.0, 50000);
    EXPECT_EQ(l86.ergebnis, 0);
    EXPECT_EQ(l86.referenz, QStringLiteral("unberührt"));
    automat_->KachelfeldInfo(valid, name, proj, datum);
    EXPECT_FALSE(valid);
    EXPECT_TRUE(proj.isEmpty());
    // A negative mode that finds nothing leaves the flag as it is.
    EXPECT_EQ(Lade(20.0, 86.0, -1).ergebnis, -1);
}

TEST_F(AutomatTest, PlatzhalterHatPassendeSchritte)
{
    Starte(demo::MercatorSet());
    ASSERT_EQ(Lade(8.0, 54.0, 1000000).ergebnis, 1);
    const ka::FeldGeometrie& g = automat_->Feldgeometrie();
    EXPECT_DOUBLE_EQ(g.xSchritt, 0.01953125);
    EXPECT_DOUBLE_EQ(g.konstKO, g.xSchritt);
    // The frame stays on the globe: 25 degrees either side of 54° N.
    EXPECT_NEAR(g.rahmenSued, 54.0 - 1280 * 0.01953125, 1e-9);
    EXPECT_NEAR(g.rahmenNord, 54.0 + 1279 * 0.01953125, 1e-9);
    EXPECT_NEAR(g.rahmenWest, 8.0 - 1280 * 0.01953125, 1e-9);
    // Scale: 50 degrees of latitude over 2559 pixels of 25.4 / 144 mm.
    EXPECT_NEAR(automat_->FeldMassstab(), 49.98046875 * 111120.0 * 1000.0 / (2559 * 25.4 / 144.0), 1.0);
    double x = 0, y = 0;
    ASSERT_TRUE(automat_->MapPixelInGeo(1280, 1280, x, y));
    EXPECT_DOUBLE_EQ(x, 8.0);
    EXPECT_DOUBLE_EQ(y, 54.0);
}

TEST_F(AutomatTest, InaktiveKachelBleibtLeer)
{
    Starte(demo::MercatorSet());
    double lg = 0, bg = 0;
    TileMitte(QStringLiteral("KMI050.0406"), lg, bg);
    // Only the overview covers the inactive tile's area.
    EXPECT_EQ(automat_->MinMassatabAnPosition(lg, bg), 250000);
    TileMitte(QStringLiteral("KMI050.0404"), lg, bg);
    const Ladung l = Lade(lg, bg, 50000);
    ASSERT_GT(l.ergebnis, 0);
    EXPECT_EQ(l.referenz, QStringLiteral("KMI050.0404"));
    auto calls = KachelAufrufe();
    ASSERT_EQ(calls.size(), 1u);
    const QStringList t = Tokens(calls[0].namen);
    // Row 3, column 5 of the chart is the cell east-east of the centre (row 2, column 4).
    EXPECT_EQ(calls[0].codes[14], -3);
    EXPECT_EQ(t.at(14), QStringLiteral("NOTILE"));
    EXPECT_EQ(t.at(13), QStringLiteral("/karten/KMI050.0405"));
    // The rows below the chart's last row are empty too.
    EXPECT_EQ(t.at(20), QStringLiteral("NOTILE"));
    EXPECT_EQ(l.ergebnis, 14);  // 3 rows x 5 columns, one of them inactive
}

// Whole numbers of a chart row that do not fit a 32-bit integer (a broken or foreign chart
// database) are refused like a text in a number field: no undefined conversion, no garbage
// tile height in the field geometry.
TEST_F(AutomatTest, ZahlenAusserhalbDes32BitBereichsSindUngueltig)
{
    Starte(demo::MercatorSet());
    for (const char* wert : {"1e300", "-3e9", "4294967808"}) {
        ASSERT_TRUE(Ausfuehren(dbPfad_, QStringLiteral("UPDATE Karten SET GroesseYinPix = %1 WHERE KartenName = 'KMI050.0404'")
                                            .arg(QString::fromLatin1(wert))));
        ASSERT_TRUE(automat_->ChangeDatabaseState(false));
        ASSERT_TRUE(automat_->ChangeDatabaseState(true));
        double lg = 0, bg = 0;
        TileMitte(QStringLiteral("KMI050.0404"), lg, bg);
        LogLeeren();
        Lade(lg, bg, 250000);   // another field first, so the next load builds anew
        LogLeeren();
        const Ladung l = Lade(lg, bg, 50000);
        ASSERT_GT(l.ergebnis, 0) << wert;
        EXPECT_EQ(l.referenz, QStringLiteral("KMI050.0404"));
        EXPECT_TRUE(LogText().contains(QStringLiteral("clsKartenautomat.Kartenparameter\t0\tUngültiger Wert in GroesseYinPix")))
            << wert << LogText().toStdString();
    }
}

TEST_F(AutomatTest, GefaehrlicheKachelnamenErreichenDieSzeneNicht)
{
    const QString db = path(QStringLiteral("zrm3.mdb"));
    ASSERT_TRUE(demo::WriteChartDatabase(demo::MercatorSet(), db));
    ASSERT_TRUE(Ausfuehren(db, QStringLiteral("INSERT INTO Karten (KartenName, KarteAktiv) VALUES ('../../etc/passwd', 1)")));
    ASSERT_TRUE(Ausfuehren(db, QStringLiteral("INSERT INTO Karten (KartenName, KarteAktiv) VALUES ('O''Brien.0101', 1)")));
    ASSERT_TRUE(Ausfuehren(db, QStringLiteral("UPDATE Nachbarn SET D = '../../etc/passwd', H = 'O''Brien.0101' WHERE Karte = 'UEB250.0303'")));
    LogLeeren();
    NeuerAutomat();
    ASSERT_TRUE(automat_->Init(db, QString(), QString(), QString(), true, nullptr, 2));
    automat_->setKartenpfad(QStringLiteral("/karten/"));
    set_ = demo::MercatorSet();
    double lg = 0, bg = 0;
    TileMitte(QStringLiteral("UEB250.0303"), lg, bg);
    // 25 cells less the refused one and the two outer cells that were reached only through
    // the changed neighbours (which have no neighbours of their own).
    ASSERT_EQ(Lade(lg, bg, 250000).ergebnis, 22);
    auto calls = KachelAufrufe();
    ASSERT_EQ(calls.size(), 1u);
    const QStringList t = Tokens(calls[0].namen);
    EXPECT_FALSE(calls[0].namen.contains(QStringLiteral("..")));
    EXPECT_EQ(t.at(13), QStringLiteral("NOTILE"));
    // A quote in a name is an ordinary character: the values are bound, never spliced in.
    EXPECT_EQ(t.at(11), QStringLiteral("/karten/O'Brien.0101"));
    EXPECT_TRUE(LogText().contains(QStringLiteral("Kachelname abgewiesen: ../../etc/passwd")));
}

TEST_F(AutomatTest, WiedereintrittWaehrendDesLadensGibtMinusEins)
{
    Starte(demo::MercatorSet());
    int32_t innen = 0;
    scene_->onTiles = [this, &innen] { innen = Lade(9.0, 54.2, 250000).ergebnis; };
    double lg = 0, bg = 0;
    TileMitte(QStringLiteral("UEB250.0303"), lg, bg);
    EXPECT_EQ(Lade(lg, bg, 250000).ergebnis, 25);
    EXPECT_EQ(innen, -1);
}

TEST_F(AutomatTest, SzenenrahmenUndKanaldaten)
{
    Starte(demo::MercatorSet());
    double lg = 0, bg = 0;
    TileMitte(QStringLiteral("UEB250.0303"), lg, bg);
    ASSERT_EQ(Lade(lg, bg, 250000).ergebnis, 25);
    const ka::FeldGeometrie& g = automat_->Feldgeometrie();
    ASSERT_EQ(aufrufe_->size(), 4u);
    const SceneAufruf& p = (*aufrufe_)[1];
    EXPECT_EQ(p.art, SceneAufruf::GlobalParams);
    EXPECT_DOUBLE_EQ(p.a, g.rahmenWest);
    EXPECT_DOUBLE_EQ(p.b, g.rahmenNord);
    EXPECT_DOUBLE_EQ(p.c, g.xSchritt);
    EXPECT_DOUBLE_EQ(p.d, g.pixelProMinute);
    EXPECT_EQ((*aufrufe_)[2].art, SceneAufruf::GeoPos);
    EXPECT_EQ((*aufrufe_)[2].n, 1);
    EXPECT_EQ((*aufrufe_)[3].art, SceneAufruf::KanalData);
    EXPECT_EQ((*aufrufe_)[3].n, 0);
    EXPECT_EQ((*aufrufe_)[3].m, 255);
    // The reference tile's north-west corner is field pixel (1024, 1536), within the half
    // pixel by which the field is anchored at the position itself.
    double x = 0, y = 0;
    ASSERT_TRUE(automat_->MapPixelInGeo(1024, 1536, x, y));
    EXPECT_NEAR(x, g.kachelOL_X, 0.5 * g.xSchritt);
    EXPECT_NEAR(y, g.kachelOL_Y, 0.5 * g.ySchritt);

    // With the inland overlay on, the frame and the scale go to the scene.
    automat_->setKanalVektorAn(true);
    aufrufe_->clear();
    TileMitte(QStringLiteral("UEB250.0304"), lg, bg);
    ASSERT_EQ(Lade(lg, bg, 250000).ergebnis, 25);
    ASSERT_EQ(aufrufe_->size(), 4u);
    EXPECT_EQ((*aufrufe_)[2].n, 250000);
    EXPECT_DOUBLE_EQ((*aufrufe_)[2].c, automat_->Feldgeometrie().rahmenOst);
    EXPECT_EQ((*aufrufe_)[3].n, 1);
}

TEST_F(AutomatTest, OhneBinnenausgabeKeineVektordaten)
{
    Starte(demo::MercatorSet(), 0);
    double lg = 0, bg = 0;
    TileMitte(QStringLiteral("UEB250.0303"), lg, bg);
    ASSERT_EQ(Lade(lg, bg, 250000).ergebnis, 25);
    EXPECT_EQ(aufrufe_->size(), 1u);
}

// ---- conversions over whole fields ----------------------------------------------------------

TEST_F(AutomatTest, RundreisePixelWgsPixelMercator)
{
    Starte(demo::MercatorSet());
    for (int32_t soll : {50000, 250000}) {
        ASSERT_GT(Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, soll).ergebnis, 0);
        for (int32_t py = 0; py < 2560; py += 15) {
            for (int32_t px = 0; px < 2560; px += 15) {
                double lg = 0, bg = 0;
                ASSERT_TRUE(automat_->MapPixelInGeo(px, py, lg, bg));
                int32_t X = -1, Y = -1;
                ASSERT_TRUE(automat_->GeoInMapPixel(lg, bg, X, Y));
                ASSERT_EQ(X, px) << soll << " " << py;
                ASSERT_EQ(Y, py) << soll << " " << px;
            }
        }
    }
    // Sea miles: the chart set's unit; the unit text is the chart's.
    QString e;
    EXPECT_DOUBLE_EQ(automat_->SmInLaengenwert(2.5, &e), 2.5);
    EXPECT_EQ(e, QStringLiteral("SM"));
}

TEST_F(AutomatTest, RundreisePixelWgsPixelGaussKrueger)
{
    Starte(demo::GaussKruegerSet());
    int16_t k = 0, d = 0, e = 0;
    automat_->SystemGeoParam(k, d, e);
    EXPECT_EQ(k, 2);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(e, 2);
    EXPECT_EQ(automat_->GroessterAktiverMassstab(), 100000000);
    const Ladung l = Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, 25000);
    ASSERT_GT(l.ergebnis, 0);
    EXPECT_EQ(l.einheit, 2);
    EXPECT_EQ(automat_->Feldgeometrie().breitenmodus, ka::kLinear);
    // The reference pixel is where the position is.
    int32_t X = 0, Y = 0;
    ASSERT_TRUE(automat_->GeoInMapPixel(demo::kRendsburg.lg, demo::kRendsburg.bg, X, Y));
    EXPECT_EQ(X, l.x);
    EXPECT_EQ(Y, l.y);
    for (int32_t py = 0; py < 2560; py += 15) {
        for (int32_t px = 0; px < 2560; px += 15) {
            double lg = 0, bg = 0;
            ASSERT_TRUE(automat_->MapPixelInGeo(px, py, lg, bg));
            ASSERT_TRUE(automat_->GeoInMapPixel(lg, bg, X, Y));
            ASSERT_EQ(X, px) << py;
            ASSERT_EQ(Y, py) << px;
        }
    }
    QString einheit;
    EXPECT_NEAR(automat_->SmInLaengenwert(1.0, &einheit), 1852.0, 1e-9);
    EXPECT_EQ(einheit, QStringLiteral("M"));
    EXPECT_NEAR(automat_->KnInGeschwindigkeitswert(10.0, &einheit), 18.52, 1e-9);
    EXPECT_EQ(einheit, QStringLiteral("km/h"));
    EXPECT_TRUE(dbMeldungen_->isEmpty()) << dbMeldungen_->join(QLatin1Char('|')).toStdString();
}

TEST_F(AutomatTest, PlatzhalterImGitterKartensatz)
{
    Starte(demo::GaussKruegerSet());
    ASSERT_EQ(Lade(8.0, 54.0, 25000).ergebnis, 1);
    const ka::FeldGeometrie& g = automat_->Feldgeometrie();
    // Ten degrees as metres (60 sea miles a degree), the reference point in the chart system.
    EXPECT_NEAR(g.xSchritt, 10.0 * 60.0 * 1852.0 / 512.0, 1e-9);
    EXPECT_DOUBLE_EQ(g.konstKO, g.xSchritt);
    EXPECT_GT(g.refX, 3000000.0);
    EXPECT_GT(g.refY, 5900000.0);
    double lg = 0, bg = 0;
    ASSERT_TRUE(automat_->MapPixelInGeo(1280, 1280, lg, bg));
    EXPECT_NEAR(lg, 8.0, 1e-6);
    EXPECT_NEAR(bg, 54.0, 1e-6);
    EXPECT_NEAR(automat_->FeldMassstab(), 1e7 * 1.23, 1e6);
}

// Outside every chart the placeholder field keeps the display unit of the chart set (the last
// field's), so its unit text must name that unit: a distance in sea miles or metres shown as
// "km" would be plainly wrong on the course pilot and in the route lists.
TEST_F(AutomatTest, PlatzhalterNenntDieEinheitSeinerWerte)
{
    struct Fall {
        const char* name;
        bool gitter;
        const char* laengeneinheit;   // of every tile, "" = as the demo set has it
        double eineSeemeile;          // what SmInLaengenwert gives for one sea mile
        const char* text;
    } faelle[] = {
        {"sea miles", false, "", 1.0, "sm"},
        {"kilometres", false, "KM", 1.852, "km"},
        {"metres of a grid set", true, "", 1852.0, "m"},
    };
    for (const Fall& f : faelle) {
        Starte(f.gitter ? demo::GaussKruegerSet() : demo::MercatorSet());
        if (*f.laengeneinheit) {
            ASSERT_TRUE(Ausfuehren(dbPfad_, QStringLiteral("UPDATE Karten SET Laengeneinheit = '%1'")
                                                .arg(QString::fromLatin1(f.laengeneinheit))));
            ASSERT_TRUE(automat_->ChangeDatabaseState(false));
            ASSERT_TRUE(automat_->ChangeDatabaseState(true));
        }
        // A chart first (it sets the display unit), then a position outside every chart.
        ASSERT_GT(Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, 50000).ergebnis, 0) << f.name;
        ASSERT_EQ(Lade(20.0, 60.0, 50000).ergebnis, 1) << f.name;
        EXPECT_EQ(automat_->Referenzkachel(), QStringLiteral("Notile.bmp"));
        QString einheit;
        EXPECT_NEAR(automat_->SmInLaengenwert(1.0, &einheit), f.eineSeemeile, 1e-9) << f.name;
        EXPECT_EQ(einheit, QString::fromLatin1(f.text)) << f.name;
        automat_.reset();
        QFile::remove(dbPfad_);
    }
}

TEST_F(AutomatTest, PositionUmPixelVerschieben)
{
    Starte(demo::MercatorSet());
    ASSERT_GT(Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, 50000).ergebnis, 0);
    const ka::FeldGeometrie& g = automat_->Feldgeometrie();
    double lg = demo::kRendsburg.lg, bg = demo::kRendsburg.bg;
    automat_->PositionVerschiebenXY(512, -512, lg, bg);
    EXPECT_NEAR(lg, demo::kRendsburg.lg + 512 * g.xSchritt, 1e-12);
    EXPECT_NEAR(bg, demo::kRendsburg.bg - 512 * g.ySchritt, 1e-12);
    lg = demo::kRendsburg.lg;
    bg = demo::kRendsburg.bg;
    automat_->PositionVerschiebenLBeta(100, 90, lg, bg);
    EXPECT_NEAR(lg, demo::kRendsburg.lg, 1e-9);
    EXPECT_NEAR(bg, demo::kRendsburg.bg + 100 * g.ySchritt, 1e-12);
    double n1 = 0, n2 = 0;
    EXPECT_EQ(automat_->PositionVerschieben(8.0, 90.0, 1.0, 0.0, n1, n2), 0);
    EXPECT_EQ(automat_->PositionVerschieben(8.0, 54.0, 0.0, 60.0, n1, n2), 1);
    EXPECT_DOUBLE_EQ(n2, 55.0);
}

TEST_F(AutomatTest, UebersichtskarteDesKatalogs)
{
    Starte(demo::MercatorSet());
    // No catalogue chart yet: nothing is loaded.
    EXPECT_EQ(Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, -2).ergebnis, -1);
    ASSERT_GT(Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, 50000).ergebnis, 0);
    ASSERT_TRUE(automat_->SetzeKatalogNr(1));
    const Ladung l = Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, -2);
    ASSERT_EQ(l.ergebnis, 25);
    EXPECT_EQ(l.massstab, 250000);
    EXPECT_EQ(l.vor, 50000);
    EXPECT_EQ(automat_->FeldKartenname(), QStringLiteral("UEB250"));
    // A catalogue with a negative number counts as none, even with an overview chart.
    ASSERT_TRUE(Ausfuehren(dbPfad_, QStringLiteral(
        "INSERT INTO Katalog (KatalogNr, KatalogName, KatalogBild, KatalogRef) "
        "VALUES (-4, 'Übungskatalog', NULL, 'UEB250.0304')")));
    ASSERT_TRUE(automat_->SetzeKatalogNr(-4));
    EXPECT_EQ(automat_->Katalogdatensatz().GesamtkartenName,
              QStringLiteral("UEB250"));
    EXPECT_EQ(Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, -2).ergebnis, -1);
}

