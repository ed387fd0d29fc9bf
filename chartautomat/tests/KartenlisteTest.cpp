// The chart list at a position, built from the position query: one entry per chart, the edge
// rule of the queries, and tiles without a latitude mode.
#include <gtest/gtest.h>

#include "KaTestSupport.h"
#include "chartautomat/KaQueries.h"
#include "support/DbSchema.h"

namespace {

// A tile of a small hand-made chart set around (8.0 .. 8.1, 54.0 .. 54.1), linear degrees.
struct Zeile {
    const char* name;
    const char* karte;
    int massstab;
};

bool Fuellen(const QString& db, std::initializer_list<Zeile> zeilen)
{
    if (!modHVX::CreateDatabaseFromSchema(db, QStringLiteral("karten")))
        return false;
    modHVX::Connection con;
    if (!con.Open(db, modHVX::OpenMode::ReadWrite))
        return false;
    for (const Zeile& z : zeilen) {
        if (!con.Execute(QStringLiteral(
                             "INSERT INTO Karten (KartenName, GesamtkartenName, \"Maßstab\", KarteAktiv, "
                             "GeoLaengeOL, GeoBreiteOL, GeoLaengeUR, GeoBreiteUR, GradproPixelWO, KonstKO, "
                             "Breitenberechnung, GroesseXinPix, GroesseYinPix, Aufloesung, Projektion, "
                             "Kartendatum, Laengeneinheit) VALUES (?, ?, ?, 1, 8.0, 54.1, 8.1, 54.0, ?, ?, 1, "
                             "512, 512, 7, 'LINEAR', 'WGS_84', 'SM')"),
                         {QString::fromUtf8(z.name), QString::fromUtf8(z.karte), z.massstab, 0.1 / 512,
                          0.1 / 512}))
            return false;
    }
    con.Close();
    return true;
}

}  // namespace

TEST_F(AutomatTest, EinEintragJeKarte)
{
    const QString db = path(QStringLiteral("liste.mdb"));
    // A.2 belongs to the chart of A.1; "B" (no number part) to the chart named like the last kept
    // entry; C.1 is a chart of its own although its chart name is that of B.
    ASSERT_TRUE(Fuellen(db, {{"A.1", "A", 50000}, {"A.2", "A", 50000}, {"B.1", "B", 100000},
                             {"B", "B", 100000}, {"C.1", "B", 100000}}));
    NeuerAutomat();
    ASSERT_TRUE(automat_->Init(db, QString(), QString(), QString(), true, nullptr, 2));
    EXPECT_EQ(automat_->MinMassatabAnPosition(8.05, 54.05), 50000);
    Ladung l = Lade(8.05, 54.05, 50000);
    ASSERT_EQ(l.ergebnis, 1);
    EXPECT_EQ(l.referenz, QStringLiteral("A.1"));
    EXPECT_EQ(l.anzahl, 1);
    EXPECT_EQ(l.nach, 100000);
    EXPECT_EQ(l.aufl, 7);
    l = Lade(8.05, 54.05, 100000);
    ASSERT_EQ(l.ergebnis, 1);
    EXPECT_EQ(l.referenz, QStringLiteral("B.1"));
    EXPECT_EQ(l.anzahl, 2);  // B.1 and C.1
    EXPECT_EQ(l.vor, 50000);
    EXPECT_EQ(l.nach, -1);
}

TEST_F(AutomatTest, PunkteAufKachelkantenGehoerenEinerKachel)
{
    Starte(demo::MercatorSet());
    // The corner shared by four overview tiles belongs to the tile whose north-west corner it is.
    const demo::TileDef* t = nullptr;
    for (const demo::TileDef& d : set_.tiles)
        if (d.kartenName == QStringLiteral("UEB250.0304"))
            t = &d;
    ASSERT_NE(t, nullptr);
    struct Fall {
        double x, y;
        const char* kachel;
    } faelle[] = {
        {t->olX, t->olY, "UEB250.0304"},                         // its north-west corner
        {t->urX, t->olY, "UEB250.0305"},                         // its north-east corner
        {t->olX, t->urY, "UEB250.0404"},                         // its south-west corner
        {(t->olX + t->urX) / 2, t->urY, "UEB250.0404"},          // its south edge
        {t->urX, (t->olY + t->urY) / 2, "UEB250.0305"},          // its east edge
    };
    for (const Fall& f : faelle) {
        modHVX::RecordsetPtr rs;
        qint64 n = 0;
        ASSERT_TRUE(modHVX::ADO_GetFromCmd_Recordset(automat_->conZRM(), ka::kQueryKartenAnPosition,
                                                     {f.x, f.y}, rs, n));
        QStringList ueb;
        for (const QVariantList& row : rs->Rows())
            if (row.at(0).toString().startsWith(QStringLiteral("UEB250")))
                ueb << row.at(0).toString();
        EXPECT_EQ(ueb, QStringList{QString::fromUtf8(f.kachel)}) << f.kachel;
        ASSERT_TRUE(modHVX::ADO_GetFromCmd_Recordset(automat_->conZRM(), ka::kQueryFeldkachelAnPosition,
                                                     {f.x, f.y, QStringLiteral("UEB250")},
                                                     rs, n));
        ASSERT_EQ(rs->RecordCount(), 1);
        rs->MoveFirst();
        EXPECT_EQ(rs->Value(QStringLiteral("KartenName")).toString(), QString::fromUtf8(f.kachel));
    }
    // The area query: a rectangle inside one tile meets only that tile of the overview; one that
    // only touches the tile's east edge from outside does not meet it.
    auto uebersicht = [](const modHVX::RecordsetPtr& r) {
        QStringList out;
        for (const QVariantList& row : r->Rows())
            if (row.at(0).toString().startsWith(QStringLiteral("UEB250")))
                out << row.at(0).toString();
        return out;
    };
    modHVX::RecordsetPtr rs;
    qint64 n = 0;
    const double dx = (t->urX - t->olX) / 4, dy = (t->olY - t->urY) / 4;
    ASSERT_TRUE(modHVX::ADO_GetFromCmd_Recordset(automat_->conZRM(), ka::kQueryKartenImBereich,
                                                 {t->olX + dx, t->olY - dy, t->urX - dx, t->urY + dy}, rs, n));
    EXPECT_EQ(uebersicht(rs), QStringList{QStringLiteral("UEB250.0304")});
    ASSERT_TRUE(modHVX::ADO_GetFromCmd_Recordset(automat_->conZRM(), ka::kQueryKartenImBereich,
                                                 {t->urX, t->olY - dy, t->urX + dx, t->urY + dy}, rs, n));
    EXPECT_EQ(uebersicht(rs), QStringList{QStringLiteral("UEB250.0305")});
}

TEST_F(AutomatTest, KachelOhneBreitenberechnungIstMercator)
{
    const QString db = path(QStringLiteral("zrm3.mdb"));
    ASSERT_TRUE(demo::WriteChartDatabase(demo::MercatorSet(), db));
    modHVX::Connection con;
    ASSERT_TRUE(con.Open(db, modHVX::OpenMode::ReadWrite));
    ASSERT_TRUE(con.Execute(QStringLiteral("UPDATE Karten SET Breitenberechnung = NULL")));
    con.Close();
    NeuerAutomat();
    ASSERT_TRUE(automat_->Init(db, QString(), QString(), QString(), true, nullptr, 2));
    set_ = demo::MercatorSet();
    // Placing the point in the tile and the field geometry use the same rule, so the position
    // lands on the reference pixel and every pixel converts back to itself.
    const Ladung l = Lade(demo::kRendsburg.lg, demo::kRendsburg.bg, 250000);
    ASSERT_EQ(l.ergebnis, 25);
    EXPECT_EQ(automat_->Feldgeometrie().breitenmodus, ka::kMercator);
    int32_t X = 0, Y = 0;
    ASSERT_TRUE(automat_->GeoInMapPixel(demo::kRendsburg.lg, demo::kRendsburg.bg, X, Y));
    EXPECT_EQ(X, l.x);
    EXPECT_EQ(Y, l.y);
    // A neighbour tile's corner lands on the cell corner of the field.
    double lg = 0, bg = 0;
    TileMitte(QStringLiteral("UEB250.0205"), lg, bg, 0.0, 0.0);
    ASSERT_TRUE(automat_->GeoInMapPixel(lg, bg, X, Y));
    EXPECT_NEAR(X, 3 * 512, 1);
    EXPECT_NEAR(Y, 5 * 512 - 1 * 512, 1);
}
