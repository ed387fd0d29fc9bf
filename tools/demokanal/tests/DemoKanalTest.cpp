/*
 * Checks both versions of the demo database: that they can be reproduced, that the points,
 * junctions and stretches agree with each other, and that the point search, the match query and
 * the lock-time function give the expected answers on them. The two files are written once into a
 * shared temporary folder. Every test then opens its own connections, con to version 1 and con2 to
 * version 2, and only reads through them, so the tests do not depend on their order. Expected
 * values are written out by hand or worked out from the rows read.
 */
#include "inland/planning/KanalQueries.h"
#include "inland/planning/SchleusenZeiten.h"
#include "inland/planning/modZRM3Kanal.h"
#include "support/Database.h"
#include "testing/TestSupport.h"
#include "tools/demogeo/lib/DemoGeo.h"
#include "tools/demokanal/lib/DemoKanal.h"

#include <QProcess>

#include <cmath>

using namespace zrm3kanal;

namespace {

// Runs the sqlite3 command line tool, which must be on the search path, and returns the database
// as SQL text. Comparing this text leaves the page layout of the files out of the comparison. The
// result is empty when the tool does not start or needs more than 60 seconds.
QString dump(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {path, QStringLiteral(".dump")});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The demo database, made once for all tests of the program.
class DemoKanalTest : public ::testing::Test {
protected:
    // Runs once before the first test, because writing both versions for every test would only
    // repeat the same work.
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        ASSERT_TRUE(demokanal::ErzeugeDemoKanal(dir_->filePath("Kanal.mdb"), 1));
        ASSERT_TRUE(demokanal::ErzeugeDemoKanal(dir_->filePath("2_Kanal.mdb"), 2));
    }
    // Deleting the QTemporaryDir also removes the folder with both databases. The connections
    // belong to the test objects, which are gone by then.
    static void TearDownTestSuite() { delete dir_; }
    void SetUp() override
    {
        ASSERT_TRUE(modHVX::AdoOpenConnection(dir_->filePath("Kanal.mdb"), con, {}, {}, {}, true));
        ASSERT_TRUE(modHVX::AdoOpenConnection(dir_->filePath("2_Kanal.mdb"), con2, {}, {}, {}, true));
        RegisterKanalQueries();
    }
    // Runs a query with the values in v bound to its placeholders. A failed query marks the test
    // as failed but does not stop it, so callers check the returned pointer before they rely on
    // it.
    modHVX::RecordsetPtr sql(const modHVX::ConnectionPtr& c, const QString& s, const QVariantList& v = {})
    {
        modHVX::RecordsetPtr rs;
        EXPECT_TRUE(modHVX::ADO_Open_RecordsetExt(c, rs, s, true, v)) << s.toStdString();
        return rs;
    }
    static QTemporaryDir* dir_;
    modHVX::ConnectionPtr con, con2;
};
// Null until SetUpTestSuite has run; static because that function has no test object to store the
// folder in.
QTemporaryDir* DemoKanalTest::dir_ = nullptr;

TEST_F(DemoKanalTest, TwoRunsGiveTheSameFile)
{
    QTemporaryDir d;
    ASSERT_TRUE(demokanal::ErzeugeDemoKanal(d.filePath("a.mdb"), 1));
    const QString a = dump(d.filePath("a.mdb"));
    // Without this check two empty dumps would compare as equal and the test would prove nothing.
    if (a.isEmpty())
        HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("sqlite3 is not installed");
    EXPECT_EQ(a, dump(dir_->filePath("Kanal.mdb")));
    ASSERT_TRUE(demokanal::ErzeugeDemoKanal(d.filePath("b.mdb"), 2));
    EXPECT_EQ(dump(d.filePath("b.mdb")), dump(dir_->filePath("2_Kanal.mdb")));
    EXPECT_NE(a, dump(d.filePath("b.mdb")));
    // An existing file is not replaced.
    EXPECT_FALSE(demokanal::ErzeugeDemoKanal(d.filePath("a.mdb"), 1));
}

TEST_F(DemoKanalTest, CanalPointsFollowTheDemoCanalLineWithOfficialKilometres)
{
    // The order by Nummer matters: the check that Strecke never falls compares each row with the
    // one before it. At a spacing of 0.5 km, 98.26 km give about 197 plain points, hence the lower
    // bound of 190.
    auto rs = sql(con, "SELECT LGDez, BGDez, DokuKM, DokuKMOrig, Strecke FROM Punkte WHERE KanalID = 1 ORDER BY Nummer");
    ASSERT_TRUE(rs);
    ASSERT_GT(rs->RecordCount(), 190);
    // The start values lie outside the real range, so the first row passes the Strecke check at 0
    // and sets both kilometre limits.
    double maxAbstand = 0, letzteStrecke = -1, minKm = 1e9, maxKm = -1e9;
    int ganze = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        const demogeo::Punkt p{rs->Value("LGDez").toDouble(), rs->Value("BGDez").toDouble()};
        maxAbstand = std::max(maxAbstand, demogeo::Kanal().abstandVon(p));
        // Equal values are allowed, so several points may share one place on the line.
        EXPECT_GE(rs->Value("Strecke").toDouble(), letzteStrecke);
        letzteStrecke = rs->Value("Strecke").toDouble();
        // Points without a kilometre are left out; as a null they would read as 0 and falsify the
        // minimum.
        if (!rs->Value("DokuKM").isNull()) {
            const double km = rs->Value("DokuKM").toDouble();
            minKm = std::min(minKm, km), maxKm = std::max(maxKm, km);
            // Rows with DokuKMOrig set must stand on a whole kilometre. The last one before the
            // end at 98.26 is 98, which makes 99 with km 0.
            if (rs->Value("DokuKMOrig").toInt() != 0) {
                EXPECT_NEAR(km, std::round(km), 1e-6);
                ++ganze;
            }
        }
    }
    EXPECT_LT(maxAbstand, 50.0);
    // The tolerance is one point spacing, so the outermost point with a kilometre need not lie
    // exactly on the end of the canal.
    EXPECT_NEAR(minKm, 0, 0.5);
    EXPECT_NEAR(maxKm, demokanal::kKanalKm, 0.5);
    EXPECT_EQ(ganze, 99);   // km 0 .. 98
    // Every info text says that the data are a demo (the objects with blanks only have none).
    for (const char* t : {"Schleusen", "Bruecken", "Wehre", "Haefen", "Tankstellen", "Liegestellen"}) {
        // LIKE yields 1 or 0 in SQLite, so the sum counts the texts with the notice and must equal
        // the number of texts. The check for n above 0 keeps an empty table from passing.
        auto o = sql(con, QStringLiteral("SELECT COUNT(*) AS n, SUM(InfoText LIKE '%nicht zur Navigation%') AS d FROM %1"
                                         " WHERE TRIM(COALESCE(InfoText, '')) <> ''").arg(t));
        ASSERT_TRUE(o);
        EXPECT_GT(o->Value("n").toInt(), 0) << t;
        EXPECT_EQ(o->Value("n").toInt(), o->Value("d").toInt()) << t;
    }
}

TEST_F(DemoKanalTest, JunctionsAndStretchesMakeOneNetwork)
{
    // n waterways at a node: n-1 junction points on each, each pointing at its partner.
    auto rs = sql(con, "SELECT k.KWSKnotenID AS k, k.AnzahlZweige AS n,"
                       " (SELECT COUNT(*) FROM Punkte p JOIN Abzweige a ON a.AbzweigeID = p.AbzweigeID"
                       "  WHERE a.KWSKnotenID = k.KWSKnotenID) AS punkte FROM KWSKnoten k");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 11);
    for (; !rs->Eof(); rs->MoveNext()) {
        const int n = rs->Value("n").toInt();
        // Three waterways at a node give 3 * 2 = 6 points and two give 2. A node with one waterway
        // would give 0 by the formula but still has its one point.
        EXPECT_EQ(rs->Value("punkte").toInt(), n == 1 ? 1 : n * (n - 1)) << rs->Value("k").toInt();
    }
    // Counts the pairs that break a rule: the partner must point back, belong to the same node and
    // lie on another waterway.
    auto bad = sql(con, "SELECT COUNT(*) AS n FROM Punkte p JOIN Punkte q ON q.PunkteID = p.PunkteID_Nach"
                        " JOIN Abzweige a ON a.AbzweigeID = p.AbzweigeID JOIN Abzweige b ON b.AbzweigeID = q.AbzweigeID"
                        " WHERE p.TypenID = 'A' AND (q.PunkteID_Nach <> p.PunkteID OR a.KWSKnotenID <> b.KWSKnotenID"
                        " OR p.KanalID = q.KanalID)");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->Value("n").toInt(), 0);
    // The inner join above drops points without a partner, so they are counted separately here.
    auto a = sql(con, "SELECT COUNT(*) AS n FROM Punkte WHERE TypenID = 'A' AND PunkteID_Nach IS NULL");
    EXPECT_EQ(a->Value("n").toInt(), 0);
    // The stretch limits: the direct Eider way to Rendsburg has the weir and the low bridge at
    // the Eider's depth; the canal stretches carry the 42 m bridges.
    auto z = sql(con, "SELECT Wehr, Hoehe, Tauchtiefe FROM KWSZweige WHERE KanalID = 7 AND Wehr <> 0");
    ASSERT_TRUE(z);
    ASSERT_EQ(z->RecordCount(), 1);
    EXPECT_EQ(z->Value("Hoehe").toDouble(), 3.0);
    EXPECT_EQ(z->Value("Tauchtiefe").toDouble(), 2.5);
    // Stretches with a height of 0 are excluded, as they would otherwise be the minimum.
    auto h = sql(con, "SELECT MIN(Hoehe) AS h FROM KWSZweige WHERE KanalID = 1 AND Hoehe > 0");
    EXPECT_EQ(h->Value("h").toDouble(), 42.0);
    // Every object's point carries its type.
    auto t = sql(con, "SELECT COUNT(*) AS n FROM V_ROUTE_DETAILLIERT WHERE TypenID IN ('S','B','W','H','T','L') AND DetailsID IS NULL");
    EXPECT_EQ(t->Value("n").toInt(), 0);
}

TEST_F(DemoKanalTest, NearestPoint)
{
    // Comparing with = works because 50 and 50.5 are exact in binary floating point.
    auto p = sql(con, "SELECT PunkteID, LGDez, BGDez FROM Punkte WHERE KanalID = 1 AND DokuKM = 50");
    auto q = sql(con, "SELECT PunkteID, LGDez, BGDez FROM Punkte WHERE KanalID = 1 AND DokuKM = 50.5");
    ASSERT_TRUE(p && q && !p->Eof() && !q->Eof());
    qint32 kanal = 0, punkt = 0;
    QString bez;
    // entf starts at -1 so that a search that leaves it unset fails the check for 0.
    double lg = 0, bg = 0, entf = -1;
    // On the canal: the point itself.
    ASSERT_TRUE(SucheNaechstenPunkt(con, p->Value("LGDez").toDouble(), p->Value("BGDez").toDouble(), 0.5,
                                    kanal, bez, punkt, lg, bg, entf));
    EXPECT_EQ(punkt, p->Value("PunkteID").toInt());
    EXPECT_EQ(bez, "Nord-Ostsee-Kanal");
    EXPECT_NEAR(entf, 0, 1e-6);
    // Between two points: one of them, about 250 m (0.135 sm) away.
    const double mlg = (p->Value("LGDez").toDouble() + q->Value("LGDez").toDouble()) / 2;
    const double mbg = (p->Value("BGDez").toDouble() + q->Value("BGDez").toDouble()) / 2;
    ASSERT_TRUE(SucheNaechstenPunkt(con, mlg, mbg, 0.5, kanal, bez, punkt, lg, bg, entf));
    // The midpoint is equally far from both points, so rounding may decide which one is found.
    EXPECT_TRUE(punkt == p->Value("PunkteID").toInt() || punkt == q->Value("PunkteID").toInt());
    EXPECT_NEAR(entf, 0.135, 0.01);
    // Beyond 0.5 sm: none; range 0 searches 200 sm and finds it.
    EXPECT_FALSE(SucheNaechstenPunkt(con, mlg, mbg - 0.05, 0.5, kanal, bez, punkt, lg, bg, entf));
    // 0.05 degrees of latitude are 3 sm to the south. The bound below is only 2.5 because another
    // point of the network may lie nearer than the one straight to the north.
    ASSERT_TRUE(SucheNaechstenPunkt(con, mlg, mbg - 0.05, 0, kanal, bez, punkt, lg, bg, entf));
    EXPECT_GT(entf, 2.5);
}

TEST_F(DemoKanalTest, TheNewerDataSetGivesEveryMatchCode)
{
    // wo is pasted behind WHERE, so it may also carry ORDER BY and LIMIT; only the first row is
    // used.
    struct Fall {
        const char* wo;     // condition on a point of the first data set
        const char* erg;    // "" for none
    };
    // The cases cover a point that stayed the same, the two kinds of changed points and a point
    // that is gone. The last one takes the last but one point of waterway 7, which lies in the
    // part that version 2 no longer has.
    const Fall faelle[] = {
        {"KanalID = 1 AND DokuKM = 40", "OK"},
        {"KanalID = 8 AND TypenID = '' ORDER BY Nummer LIMIT 1", "S"},
        {"KanalID = 6 AND TypenID = '' ORDER BY Nummer LIMIT 1", "B"},
        {"KanalID = 7 ORDER BY Nummer DESC LIMIT 1 OFFSET 1", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wo);
        auto p = sql(con, QStringLiteral("SELECT * FROM Punkte WHERE %1").arg(QString::fromLatin1(f.wo)));
        ASSERT_TRUE(p && !p->Eof());
        modHVX::RecordsetPtr rs;
        qint64 n = 0;
        // Looks up a point of version 1 in version 2 by external id, position and Strecke. The
        // PunkteID is not passed, since version 2 numbers its points anew.
        ASSERT_TRUE(modHVX::ADO_GetFromCmd_Recordset(
            con2, kQuerySucheRoutenpunkt,
            {p->Value("ExterneID").toString(), p->Value("LGDez"), p->Value("BGDez"), p->Value("Strecke")}, rs, n));
        // For a point that is gone the query must still succeed, but return no row.
        if (!*f.erg) {
            EXPECT_TRUE(rs->Eof());
            continue;
        }
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(rs->Value("Erg").toString(), QString::fromLatin1(f.erg));
        // An id above the offset shows that the row comes from version 2.
        EXPECT_GT(rs->Value("PunkteID").toInt(), demokanal::kVersion2IdVersatz);
    }
}

TEST_F(DemoKanalTest, DemoLockTimes)
{
    // Returns -1 for an unknown name, so a misspelt lock does not pick up another lock's times.
    auto id = [&](const char* name) {
        auto rs = sql(con, "SELECT SchleusenID FROM Schleusen WHERE Bezeichnung = ?", {QString::fromUtf8(name)});
        return rs && !rs->Eof() ? rs->Value("SchleusenID").toInt() : -1;
    };
    auto um = [](int y, int m, int d, int h, int min = 0) { return Zeitpunkt(QDate(y, m, d), QTime(h, min)); };
    struct Fall {
        const char* lock;
        QDateTime ankunft;
        double stunden;
    };
    // 142 days less three hours. It is calculated from the two times rather than written as a
    // number, so it follows the same clock as the arrival.
    const double bisApril = um(2026, 11, 10, 10).secsTo(um(2027, 4, 1, 7)) / 3600.0;
    // stunden is the wait from arrival to the next opening: 22:30 plus 7.5 hours is 06:00 the next
    // morning, and 15:00 on 24 December plus 16 hours is 07:00 on Christmas Day. 0 means that the
    // lock is open on arrival.
    const Fall faelle[] = {
        {"Große Schleuse Brunsbüttel", um(2026, 6, 3, 3), 0},
        {"Große Schleuse Kiel-Holtenau", um(2026, 12, 25, 23, 59), 0},
        {"Kleine Schleuse Brunsbüttel", um(2026, 6, 3, 4), 2.0},
        {"Kleine Schleuse Brunsbüttel", um(2026, 6, 3, 22, 30), 7.5},     // closed at night
        {"Kleine Schleuse Brunsbüttel", um(2026, 1, 14, 19), 12.0},       // shorter in winter
        {"Kleine Schleuse Kiel-Holtenau", um(2026, 12, 24, 15), 16.0},    // short hours, then Christmas
        {"Kleine Schleuse Kiel-Holtenau", um(2026, 12, 24, 9), 0},
        {"Gieselauschleuse", um(2026, 6, 3, 7), 1.0},
        {"Gieselauschleuse", um(2026, 1, 14, 3), 0},                      // on demand in winter
        {"Schleuse Nordfeld", um(2026, 11, 10, 10), bisApril},            // closed for the winter
        // Good Friday, Easter Sunday and Easter Monday 2028 share the code "O" and its rule,
        // the Sunday hours from 08:00.
        {"Kleine Schleuse Brunsbüttel", um(2028, 4, 14, 7), 1.0},
        {"Kleine Schleuse Brunsbüttel", um(2028, 4, 16, 7), 1.0},
        {"Kleine Schleuse Brunsbüttel", um(2028, 4, 17, 7), 1.0},
        {"Kleine Schleuse Brunsbüttel", um(2028, 4, 17, 21), 9.0},        // closed at 20:00, then Tuesday
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.lock + std::string(" ") + f.ankunft.toString().toStdString());
        // Starts at -1 because 0 is a valid result that several cases expect.
        double w = -1;
        QString nb, sr;
        EXPECT_TRUE(GetSchleusenBZ(con, id(f.lock), f.ankunft, w, nb, sr));
        EXPECT_NEAR(w, f.stunden, 1e-9);
    }
}

}  // namespace
