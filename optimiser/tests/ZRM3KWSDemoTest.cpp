// The optimiser on the demo inland database: every stretch's limits against its objects and
// points, and harbour-to-harbour routes for three ships.
#include "KWSFixture.h"

#include "tools/demokanal/lib/DemoKanal.h"

namespace {

// A limit of 0 or less sets none.
double Grenze(double v) { return v > 0 ? v : -1.0; }

}  // namespace

class ZRM3KWSDemoTest : public KWSFixture {
protected:
    // The base prepares cfg and con, which are then turned to the demo database. cfg has to name
    // it before starte(), and con is opened on the same file, so that the SQL in the tests reads
    // the data that the optimiser has loaded.
    void SetUp() override
    {
        KWSFixture::SetUp();
        ASSERT_TRUE(demokanal::ErzeugeDemoKanal(path("Demo.mdb"), 1));
        cfg.strDBKanal = path("Demo.mdb");
        cfg.dblMarschV = 12;
        ASSERT_TRUE(modHVX::AdoOpenConnection(path("Demo.mdb"), con, {}, {}, {}, true));
        starte();
        kws->setPumpTakt(20, 256);
        ASSERT_TRUE(kws->NetzGeladen());
    }
    // Binds v to the question marks in sql. A failed query is reported and gives an empty vector,
    // so callers check the size before they index a row.
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& v = {})
    {
        modHVX::RecordsetPtr rs;
        EXPECT_TRUE(modHVX::ADO_Open_RecordsetExt(con, rs, sql, true, v)) << sql.toStdString();
        return rs ? rs->Rows() : std::vector<QVariantList>{};
    }
    // The network point of a node on a waterway.
    qint32 knotenPunkt(int knoten, int kanal)
    {
        // A node has points on several waterways, so the waterway must be named to get the right
        // one; MIN settles the choice if there are more. The aggregate returns a row even without
        // a match, and its NULL reads as 0.
        const auto r = rows("SELECT MIN(p.PunkteID) FROM Punkte p JOIN Abzweige a ON a.AbzweigeID = p.AbzweigeID"
                            " WHERE a.KWSKnotenID = ? AND p.KanalID = ?",
                            {knoten, kanal});
        return r.empty() ? -1 : r[0][0].toInt();
    }
    // The table name cannot be bound as an SQL parameter and is therefore put into the text; the
    // object's name is bound. An unknown name gives -1, which the route test catches before it
    // starts a run.
    qint32 objektPunkt(const char* tabelle, const char* name)
    {
        const auto r = rows(QStringLiteral("SELECT PunkteID FROM %1 WHERE Bezeichnung = ?").arg(QLatin1String(tabelle)),
                            {QString::fromUtf8(name)});
        return r.empty() ? -1 : r[0][0].toInt();
    }
};

// The view V_KWSZweige supplies the expected values, and the optimiser's two query methods are
// held against it, stretch by stretch.
TEST_F(ZRM3KWSDemoTest, EveryStretchsLimitsAreTheMinimaOfItsObjectsAndPoints)
{
    // The code below addresses the columns by position, z[0] to z[11], so a column added or moved
    // here shifts the indexes there.
    const auto zweige = rows("SELECT z.KWSZweigeID, z.KWSKnotenID_1, z.KWSKnotenID_2, z.KanalID, z.Strecke,"
                             " z.Durchgangsdauer, z.Hoehe, z.Tauchtiefe, z.Breite, z.Laenge, z.Wehr, k.MinBreite"
                             " FROM V_KWSZweige z JOIN Kanal k ON k.KanalID = z.KanalID");
    // The fixed count keeps the loop from passing on an empty view; a stretch added to the demo
    // database has to be counted here.
    ASSERT_EQ(zweige.size(), 13u);
    for (const QVariantList& z : zweige) {
        const int id = z[0].toInt();
        double zeit = 0, hoehe = 0, breite = 0, laenge = 0, strecke = 0, dauer = 0, tiefe = 0;
        bool wehr = false;
        ASSERT_TRUE(kws->GetZweigParam(id, zeit, hoehe, breite, laenge, wehr, -1, -1)) << id;
        EXPECT_NEAR(zeit, z[5].toDouble(), 1e-9) << id;
        // NULL and 0 in the view both read as 0, which Grenze turns into -1, the value the
        // optimiser gives for no limit.
        EXPECT_EQ(hoehe, Grenze(z[6].toDouble())) << id;
        // GetZweigParam gives the stretch's width without the waterway's own MinBreite, while the
        // view's width includes it, so the two are joined here first.
        const double kanalBreite = z[11].isNull() ? -1.0 : z[11].toDouble();
        // With both limits set the narrower one counts: 8 and 12 give 8. With one missing, max
        // picks the one that is set: 8 and -1 give 8. With neither it stays at -1.
        const double beide = breite > 0 && kanalBreite > 0 ? std::min(breite, kanalBreite) : std::max(breite, kanalBreite);
        EXPECT_EQ(Grenze(beide), Grenze(z[8].toDouble())) << id;
        EXPECT_EQ(laenge, Grenze(z[9].toDouble())) << id;
        EXPECT_EQ(wehr, z[10].toInt() != 0) << id;
        // Both ends are looked up on the stretch's own waterway, as GetStreckenInfo is asked for
        // that waterway and a node also has points on others.
        const qint32 p1 = knotenPunkt(z[1].toInt(), z[3].toInt()), p2 = knotenPunkt(z[2].toInt(), z[3].toInt());
        // The depth comes from this call because GetZweigParam does not return it.
        ASSERT_TRUE(kws->GetStreckenInfo(p1, p2, z[3].toInt(), strecke, dauer, tiefe)) << id;
        EXPECT_NEAR(strecke, z[4].toDouble(), 1e-5) << id;
        EXPECT_EQ(tiefe, Grenze(z[7].toDouble())) << id;
    }
}

// Runs the optimiser once per row and reduces its segments to the sequence of waterways, so the
// expectations do not depend on the points in between.
TEST_F(ZRM3KWSDemoTest, HarbourRoutesForThreeShips)
{
    struct Schiff {
        double hoehe, tiefe, breite, laenge;
    };
    // The values stand in the order height, draught, breadth, length, in which they are passed on
    // to schiff().
    const Schiff motorboot{2.5, 1.0, 3.0, 9.0}, yacht{16.0, 2.0, 4.0, 12.0}, frachter{40.0, 9.0, 30.0, 200.0};
    const qint32 brunsbuettel = objektPunkt("Haefen", "Sportboothafen Brunsbüttel");
    const qint32 rendsburg = objektPunkt("Haefen", "Stadthafen Rendsburg");
    const qint32 kiel = objektPunkt("Haefen", "Sportboothafen Kiel");             // before the Förde's end
    const qint32 friedrichstadt = objektPunkt("Haefen", "Hafen Friedrichstadt");  // before the Eider's end
    struct Fall {
        const char* name;
        Schiff schiff;
        qint32 von, nach;
        // 1 for a route found, 3 when the ship's size leaves no way.
        int code;
        std::vector<int> wasserstrassen;   // of the segments, in order, each once
    };
    // The choice of lock shows in the waterways: the motor boat and the yacht reach Kiel by 1, 3,
    // 5, the big ship by 1, 5. For the return the sequence is reversed.
    const Fall faelle[] = {
        {"motor boat to Kiel: small lock", motorboot, brunsbuettel, kiel, 1, {1, 3, 5}},
        {"big ship to Kiel: big lock", frachter, brunsbuettel, kiel, 1, {1, 5}},
        {"yacht to Friedrichstadt: Gieselau canal", yacht, brunsbuettel, friedrichstadt, 1, {1, 6, 7}},
        {"motor boat to Friedrichstadt", motorboot, brunsbuettel, friedrichstadt, 1, {1, 6, 7}},
        {"yacht to Rendsburg", yacht, brunsbuettel, rendsburg, 1, {1, 8}},
        {"big ship to Friedrichstadt: no way", frachter, brunsbuettel, friedrichstadt, 3, {}},
        {"big ship to Rendsburg: the Obereider is too shallow", frachter, kiel, rendsburg, 3, {}},
        {"big ship back from Kiel", frachter, kiel, brunsbuettel, 1, {5, 1}},
        // Every demo harbour to every other (the yacht takes Kiel's small lock).
        {"yacht Kiel to Friedrichstadt", yacht, kiel, friedrichstadt, 1, {5, 3, 1, 6, 7}},
        {"yacht Friedrichstadt to Kiel", yacht, friedrichstadt, kiel, 1, {7, 6, 1, 3, 5}},
        {"yacht Kiel to Rendsburg", yacht, kiel, rendsburg, 1, {5, 3, 1, 8}},
        {"yacht Rendsburg to Kiel", yacht, rendsburg, kiel, 1, {8, 1, 3, 5}},
        {"yacht Rendsburg to Friedrichstadt", yacht, rendsburg, friedrichstadt, 1, {8, 1, 6, 7}},
        {"yacht Friedrichstadt to Rendsburg", yacht, friedrichstadt, rendsburg, 1, {7, 6, 1, 8}},
        {"yacht Friedrichstadt to Brunsbüttel", yacht, friedrichstadt, brunsbuettel, 1, {7, 6, 1}},
        {"yacht Rendsburg to Brunsbüttel", yacht, rendsburg, brunsbuettel, 1, {8, 1}},
        {"yacht Kiel to Brunsbüttel", yacht, kiel, brunsbuettel, 1, {5, 3, 1}},
        {"yacht Brunsbüttel to Kiel", yacht, brunsbuettel, kiel, 1, {1, 3, 5}},
    };
    for (const Fall& f : faelle) {
        // Catches a harbour name that is not in the database, for which objektPunkt gave -1.
        ASSERT_GT(f.von, 0) << f.name;
        ASSERT_GT(f.nach, 0) << f.name;
        // The ship has to be set before each start, since the same optimiser object serves all
        // rows and would otherwise keep the last one's size.
        schiff(f.schiff.hoehe, f.schiff.tiefe, f.schiff.breite, f.schiff.laenge);
        // A new spy for each row, so that the count below covers this run alone.
        QSignalSpy fertig(kws.get(), &helmshell::KWSEvents::KWSOptimizerFinished);
        std::vector<qint32> route{f.von, f.nach};
        QDateTime start = QDateTime::currentDateTime();
        ASSERT_TRUE(kws->StartKWS(route, start)) << f.name;
        // No event loop is run in between: the finish signal must have come, exactly once, by the
        // time StartKWS returns.
        ASSERT_EQ(fertig.count(), 1) << f.name;
        EXPECT_EQ(fertig[0][0].toInt(), f.code) << f.name;
        // Without a route there are no points or segments to compare.
        if (f.code != 1)
            continue;
        std::vector<qint32> punkte, von, nach;
        QDateTime d;
        ASSERT_TRUE(kws->GetOptimizerResult(punkte, von, nach, d));
        EXPECT_EQ(punkte.front(), f.von) << f.name;
        EXPECT_EQ(punkte.back(), f.nach) << f.name;
        std::vector<int> wege;
        // Each segment's two ends must be on one waterway, because a change of waterway happens at
        // a node, between two segments.
        for (std::size_t i = 0; i < von.size(); ++i) {
            const auto a = rows("SELECT KanalID FROM Punkte WHERE PunkteID = ?", {von[i]});
            const auto b = rows("SELECT KanalID FROM Punkte WHERE PunkteID = ?", {nach[i]});
            ASSERT_EQ(a.size(), 1u);
            ASSERT_EQ(b.size(), 1u);
            EXPECT_EQ(a[0][0].toInt(), b[0][0].toInt()) << f.name << ": a segment stays on its waterway";
            // Just neighbours are merged: segments on 1, 1, 3, 5, 5 give 1, 3, 5, but a waterway
            // that is left and entered again would appear twice and fail the row.
            if (wege.empty() || wege.back() != a[0][0].toInt())
                wege.push_back(a[0][0].toInt());
        }
        EXPECT_EQ(wege, f.wasserstrassen) << f.name;
    }
}
