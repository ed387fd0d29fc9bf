// The chart geometry formulas on their own: tile pixels, field pixels, sea miles, units.
#include <gtest/gtest.h>

#include <cmath>

#include "chartautomat/KaGeometry.h"
#include "support/modZRMConst.h"

#include <sqlite3.h>

using namespace ka;

namespace {

// Builds a 512 x 512 pixel Mercator tile whose south-east corner is computed from the north-west
// corner and the pixel step, so both corners fall on whole pixel numbers.
KachelWerte MercatorKachel()
{
    KachelWerte k;
    k.kartenName = QStringLiteral("T.0101");
    k.geoLaengeOL = 9.0;
    k.geoBreiteOL = 54.5;
    k.gradProPixelWO = 0.0001;
    // One pixel is 0.0001 degrees or 0.006 minutes of longitude, which makes 166.67 pixels per
    // minute and a konstKO of about 29.4. Multiplying by 144 / 25.4 recovers the pixels per
    // minute.
    k.konstKO = 1.0 / (60.0 * 0.0001) * 25.4 / 144.0;  // square pixels
    k.breitenberechnung = 0;
    k.groesseXinPix = 512;
    k.groesseYinPix = 512;
    k.geoLaengeUR = 9.0 + 512 * 0.0001;
    // 512 rows are 512 / 166.67 = 3.072 meridional parts. The subtraction is done in that unit
    // because Mercator rows are not evenly spaced in degrees.
    k.geoBreiteUR = BreiteAusMeridionalParts(MeridionalParts(54.5) - 512.0 / (k.konstKO * 144.0 / 25.4));
    k.massstab = 50000;
    k.projektion = QStringLiteral("Mercator");
    k.kartendatum = QStringLiteral("wgs_84");
    k.laengeneinheit = QStringLiteral(" SM ");
    return k;
}

}  // namespace

TEST(KaGeometry, KachelpixelNachBreitenmodus)
{
    KachelWerte k = MercatorKachel();
    int32_t tx = -1, ty = -1;
    // North-west corner is pixel (0, 0); the south-east corner pixel (512, 512).
    ASSERT_EQ(KachelGeoInPixel(k, k.geoLaengeOL, k.geoBreiteOL, tx, ty), KachelPixelStatus::Ok);
    EXPECT_EQ(tx, 0);
    EXPECT_EQ(ty, 0);
    ASSERT_EQ(KachelGeoInPixel(k, k.geoLaengeUR, k.geoBreiteUR, tx, ty), KachelPixelStatus::Ok);
    EXPECT_EQ(tx, 512);
    EXPECT_EQ(ty, 512);

    // Null counts as Mercator, as 0 does.
    k.breitenberechnung.reset();
    ASSERT_EQ(KachelGeoInPixel(k, k.geoLaengeUR, k.geoBreiteUR, tx, ty), KachelPixelStatus::Ok);
    EXPECT_EQ(ty, 512);

    // Linear: KonstKO is y units per pixel.
    k.breitenberechnung = 1;
    k.konstKO = 0.0001;
    ASSERT_EQ(KachelGeoInPixel(k, 9.0, 54.5 - 100 * 0.0001, tx, ty), KachelPixelStatus::Ok);
    EXPECT_EQ(ty, 100);

    // An unknown mode gives (0, 0) and the failure.
    k.breitenberechnung = 2;
    // Neither output is 0 beforehand, so the zeros checked below must come from the call.
    tx = ty = 7;
    EXPECT_EQ(KachelGeoInPixel(k, 9.01, 54.49, tx, ty), KachelPixelStatus::UnbekannterModus);
    EXPECT_EQ(tx, 0);
    EXPECT_EQ(ty, 0);

    // A point at the pole cannot be placed; the outputs stay.
    k.breitenberechnung = 0;
    // The linear case overwrote konstKO. With the Mercator value back, the failure comes from the
    // latitude alone: meridional parts grow without bound towards 90 degrees.
    k.konstKO = MercatorKachel().konstKO;
    tx = ty = 7;
    EXPECT_EQ(KachelGeoInPixel(k, 9.0, 90.0, tx, ty), KachelPixelStatus::Rechenfehler);
    EXPECT_EQ(tx, 7);
    EXPECT_EQ(ty, 7);
}

// The field must read a missing breitenberechnung as the tile formula does, or the two would
// disagree on one chart. The same call normalises the tile's texts: blanks trimmed, letters in
// upper case.
TEST(KaGeometry, NullBreitenberechnungIstUeberallMercator)
{
    KachelWerte k = MercatorKachel();
    k.breitenberechnung.reset();
    FeldGeometrie g;
    g.refX = 9.01;
    g.refY = 54.49;
    ASSERT_TRUE(KartenparameterSetzen(g, k));
    EXPECT_EQ(g.breitenmodus, kMercator);
    EXPECT_EQ(g.projektion, QStringLiteral("MERCATOR"));
    EXPECT_EQ(g.kartendatum, QStringLiteral("WGS_84"));
    EXPECT_EQ(g.einheitText, QStringLiteral("SM"));
}

TEST(KaGeometry, ReferenzpixelUndRundreise)
{
    for (int modus : {kMercator, kLinear}) {
        KachelWerte k = MercatorKachel();
        k.breitenberechnung = modus;
        // Linear mode takes konstKO as degrees per pixel, so the Mercator value of about 29 cannot
        // stay. 0.00006 also differs from the longitude step of 0.0001.
        if (modus == kLinear)
            k.konstKO = 0.00006;
        FeldGeometrie g;
        g.refX = 9.0123;
        g.refY = 54.4877;
        g.refPixX = 1024 + 123;
        g.refPixY = 1536 - 250;
        ASSERT_TRUE(KartenparameterSetzen(g, k));
        double x = 0, y = 0;
        ASSERT_TRUE(MapPixelInGeo(g, g.refPixX, g.refPixY, x, y));
        EXPECT_DOUBLE_EQ(x, g.refX);
        // Latitude needs a tolerance because in Mercator mode it passes through the meridional
        // parts and their inverse.
        EXPECT_NEAR(y, g.refY, 1e-12);
        int32_t X = 0, Y = 0;
        ASSERT_TRUE(MapGeoInPixel(g, g.refX, g.refY, X, Y));
        EXPECT_EQ(X, g.refPixX);
        EXPECT_EQ(Y, g.refPixY);
        // The steps 97 and 89 share no factor with the tile size of 512, so the samples fall on
        // changing offsets within a tile.
        for (int py = 0; py < kFeldHoehe; py += 97) {
            for (int px = 0; px < kFeldBreite; px += 89) {
                ASSERT_TRUE(MapPixelInGeo(g, px, py, x, y));
                ASSERT_TRUE(MapGeoInPixel(g, x, y, X, Y));
                ASSERT_EQ(X, px);
                ASSERT_EQ(Y, py);
            }
        }
        if (modus == kMercator) {
            // 512 pixels north of the reference pixel: M(y) grows by 512 / pixels per minute.
            ASSERT_TRUE(MapPixelInGeo(g, g.refPixX, g.refPixY + 512, x, y));
            // Field rows count northwards, so a larger y pixel means a larger latitude; tile rows
            // count southwards from the north-west corner.
            EXPECT_NEAR(MeridionalParts(y), g.refMeridionalParts + 512.0 / g.pixelProMinute, 1e-6);
        }
    }
}

TEST(KaGeometry, UnbekannterFeldmodusUndUeberlauf)
{
    FeldGeometrie g;
    g.breitenmodus = 3;
    double x = 1, y = 2;
    int32_t X = 5, Y = 6;
    EXPECT_FALSE(MapPixelInGeo(g, 0, 0, x, y));
    EXPECT_FALSE(MapGeoInPixel(g, 0, 0, X, Y));
    EXPECT_EQ(Y, 6);
    g.breitenmodus = kLinear;
    // 100 degrees at 1e-12 degrees per pixel is around 1e14 pixels, while int32_t ends at
    // 2147483647. The conversion must refuse and leave X alone, since casting an out-of-range
    // double to an integer is undefined in C++.
    g.xSchritt = 1e-12;
    g.konstKO = 1.0;
    EXPECT_FALSE(MapGeoInPixel(g, 100.0, 0, X, Y));  // beyond 32 bits
    EXPECT_EQ(X, 5);
}

// The SQL form of the longitude difference that the distance queries use (waypoint list, inland
// points) gives what LaengenDifferenz gives; at exactly 180 degrees maybe the other sign.
TEST(KaGeometry, LaengenDifferenzInSqlWieImCode)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const QByteArray sql = ("SELECT " + modZRMConst::LaengenDifferenzSql(QStringLiteral("?1"), QStringLiteral("?2")))
                               .toUtf8();
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Besides ordinary longitudes the list holds both signs of 180, neighbours of the date line
    // and values more than a full turn out, such as -540 and 720. All 225 ordered pairs are run.
    const double lgs[] = {-540.0, -359.9, -180.0, -179.95, -90.0, -0.05, 0.0, 0.05,
                          9.0,    170.0,  179.95, 180.0,   359.9, 370.5, 720.0};
    for (const double lg1 : lgs) {
        for (const double lg2 : lgs) {
            SCOPED_TRACE(testing::Message() << lg1 << " -> " << lg2);
            // SQLite rejects new bindings on a statement that has been stepped and not reset.
            sqlite3_reset(stmt);
            sqlite3_bind_double(stmt, 1, lg1);
            sqlite3_bind_double(stmt, 2, lg2);
            ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
            const double inSql = sqlite3_column_double(stmt, 0);
            const double imCode = LaengenDifferenz(lg1, lg2);
            // Half a turn is equally far both ways, so only the magnitude is compared there.
            if (std::fabs(std::fabs(imCode) - 180.0) < 1e-9)
                EXPECT_NEAR(std::fabs(inSql), 180.0, 1e-9);
            else
                EXPECT_NEAR(inSql, imCode, 1e-9);
        }
    }
    // A missing longitude must come out as NULL, not as a difference of 0 that would look like a
    // real distance.
    sqlite3_reset(stmt);
    sqlite3_bind_null(stmt, 1);
    sqlite3_bind_double(stmt, 2, 10.0);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_type(stmt, 0), SQLITE_NULL);
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // open statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(KaGeometry, SeemeilenVektorUndVerschieben)
{
    double dx = 0, dy = 0;
    VektorDifferenzSM(8.0, 54.0, 8.0, 54.5, dx, dy);
    EXPECT_DOUBLE_EQ(dx, 0.0);
    EXPECT_DOUBLE_EQ(dy, 30.0);
    VektorDifferenzSM(8.0, 54.0, 9.0, 54.0, dx, dy);
    // One degree of longitude is 60 sea miles only at the equator; at 54 degrees the cosine
    // shrinks it to about 35.27.
    EXPECT_NEAR(dx, 60.0 * std::cos(54.0 * 0.017453292519944444), 1e-12);
    EXPECT_NEAR(dx, 35.27, 0.01);

    // The longitude difference the short way round, also across the 180th meridian.
    const struct {
        double lg1, lg2, differenz;
    } laengen[] = {
        {179.95, -179.95, 0.1},  {-179.95, 179.95, -0.1}, {170.0, -170.0, 20.0},
        {-170.0, 170.0, -20.0},  {8.0, 9.0, 1.0},         {0.0, 180.0, 180.0},
        {0.0, -180.0, -180.0},   {-90.0, 100.0, -170.0},  {10.0, 370.5, 0.5},
    };
    for (const auto& l : laengen) {
        SCOPED_TRACE(testing::Message() << l.lg1 << " -> " << l.lg2);
        EXPECT_NEAR(LaengenDifferenz(l.lg1, l.lg2), l.differenz, 1e-9);
        // On the equator the cosine is 1, so dx is simply the wrapped difference times 60.
        VektorDifferenzSM(l.lg1, 0.0, l.lg2, 0.0, dx, dy);
        EXPECT_NEAR(dx, l.differenz * 60.0, 1e-7);
    }

    // One shift by dx, dy sea miles. In the first case 12 miles are 0.2 degrees, divided by cos 10
    // about 0.2031; 179.9 + 0.2031 = 180.1031 wraps to -179.8969. Refused cases return 0 and the
    // position (0, 0).
    struct Fall {
        double lg, bg, dx, dy;
        int16_t ergebnis;
        double lgNeu, bgNeu;
    } faelle[] = {
        {179.9, 10.0, 12.0, 0.0, 1, -179.897, 10.0},  // across the date line
        {8.0, 89.0, 0.0, 360.0, 1, 8.0, -85.0},       // 95 becomes -85: 180 subtracted
        {8.0, 90.0, 1.0, 0.0, 0, 0.0, 0.0},           // no east at the pole
        {8.0, -90.0, 0.0, 1.0, 0, 0.0, 0.0},
        {8.0, std::nan(""), 1.0, 0.0, 0, 0.0, 0.0},
    };
    for (const Fall& f : faelle) {
        double lg = 0, bg = 0;
        EXPECT_EQ(PositionVerschieben(f.lg, f.bg, f.dx, f.dy, lg, bg), f.ergebnis) << f.lg << " " << f.bg;
        if (f.ergebnis == 1) {
            EXPECT_NEAR(lg, f.lgNeu, 1e-3);
            EXPECT_NEAR(bg, f.bgNeu, 1e-9);
        } else {
            EXPECT_EQ(lg, 0.0);
            EXPECT_EQ(bg, 0.0);
        }
    }
}

TEST(KaGeometry, NormierenGrenzenUndGrosseWerte)
{
    // The limits themselves stay as they are, with their sign. Beyond them longitude moves by 360
    // and latitude by 180, so 95 becomes -85 and is not mirrored at the pole to 85.
    struct Fall {
        double lg, bg, lgNeu, bgNeu;
    } faelle[] = {
        {180.0, 90.0, 180.0, 90.0},
        {-180.0, -90.0, -180.0, -90.0},
        {540.0, 0.0, 180.0, 0.0},
        {181.0, 95.0, -179.0, -85.0},
        {-181.0, -95.0, 179.0, 85.0},
    };
    for (const Fall& f : faelle) {
        double lg = f.lg, bg = f.bg;
        GeoPositionNormieren(lg, bg);  // must return for any finite value
        EXPECT_NEAR(lg, f.lgNeu, 1e-3) << f.lg;
        EXPECT_NEAR(bg, f.bgNeu, 1e-9) << f.bg;
        EXPECT_LE(std::fabs(lg), 180.0);
        EXPECT_LE(std::fabs(bg), 90.0);
    }
    // Huge values come back into range at once instead of in a million turns.
    double lg = 1e12 + 90.0, bg = -1e9;
    GeoPositionNormieren(lg, bg);
    EXPECT_LE(std::fabs(lg), 180.0);
    EXPECT_LE(std::fabs(bg), 90.0);
}

TEST(KaGeometry, Einheiten)
{
    EXPECT_NEAR(SmInLaengenwert(1, 1.0), 1.852, 1e-12);
    EXPECT_NEAR(LaengenwertInSm(2, 1852.0), 1.0, 1e-12);
    QString text = QStringLiteral("alt");
    EXPECT_NEAR(KnInGeschwindigkeitswert(2, 10.0, &text), 18.52, 1e-9);
    EXPECT_EQ(text, QStringLiteral("km/h"));
    EXPECT_DOUBLE_EQ(KnInGeschwindigkeitswert(0, 10.0, &text), 10.0);
    EXPECT_EQ(text, QStringLiteral("Kn."));
    // An unknown unit code yields 0 and must leave the caller's text untouched.
    text = QStringLiteral("alt");
    EXPECT_DOUBLE_EQ(KnInGeschwindigkeitswert(7, 10.0, &text), 0.0);
    EXPECT_EQ(text, QStringLiteral("alt"));
    EXPECT_DOUBLE_EQ(SmInLaengenwert(7, 3.0), 0.0);
    EXPECT_DOUBLE_EQ(LaengenwertInSm(7, 3.0), 0.0);
    EXPECT_DOUBLE_EQ(FaktorGeschwindigkeit(0), 1.0);
    EXPECT_DOUBLE_EQ(FaktorGeschwindigkeit(1), 0.5399568034557236);
    EXPECT_DOUBLE_EQ(FaktorGeschwindigkeit(2), 0.5399568034557236);
    // Unlike the conversions above, the factor falls back to 1 for an unknown code, so a
    // multiplication keeps the value.
    EXPECT_DOUBLE_EQ(FaktorGeschwindigkeit(9), 1.0);
    // Geographic chart sets take the tile's unit text; grid chart sets their system unit.
    EXPECT_EQ(AnzeigeEinheit(6, 0, QStringLiteral(" km ")), 1);
    EXPECT_EQ(AnzeigeEinheit(6, 0, QStringLiteral("M")), 2);
    EXPECT_EQ(AnzeigeEinheit(6, 0, QStringLiteral("Faden")), 0);
    // With 2 as first argument the second one decides, and the text "SM" is ignored.
    EXPECT_EQ(AnzeigeEinheit(2, 2, QStringLiteral("SM")), 2);
}
