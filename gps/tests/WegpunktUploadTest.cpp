// Waypoint and route upload in the dialects of the receiver types, on a recording writer.
#include "gps/WegpunktUpload.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zrm3gps;

namespace {

class Upload : public ::testing::Test {
protected:
    std::vector<std::string> geschrieben;
    std::vector<std::string> protokoll;
    bool offen = true;
    int gewartet = 0;
    std::function<void()> beimWarten;
    WegpunktUpload upload{[this](const QByteArray& b) {
                              if (!offen)
                                  return false;
                              geschrieben.push_back(b.toStdString());
                              return true;
                          },
                          [this] {
                              ++gewartet;
                              if (beimWarten)
                                  beimWarten();
                          },
                          [this](const QString& q, const QString& t) {
                              protokoll.push_back((q + QLatin1Char(' ') + t).toStdString());
                          }};

    // Points 54.5/10.25, 54.51/10.26, ... as the examples take them.
    static std::vector<double> breiten(int n)
    {
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(54.5 + i * 0.01);
        return v;
    }
    static std::vector<double> laengen(int n)
    {
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(10.25 + i * 0.01);
        return v;
    }
    std::vector<std::string> route(int typ, int n, qint32 abNr, bool& ok, qint32 routenNr = 3)
    {
        geschrieben.clear();
        ok = upload.SendWPLRoute(typ, routenNr, abNr, breiten(n), laengen(n));
        return geschrieben;
    }
};

// The worked examples of the receiver-type table, checksums computed apart from the program.
TEST_F(Upload, BeispieleDerEmpfaengertypen)
{
    struct Fall {
        int typ;
        const char* satz;
    } const wegpunkte[] = {
        {0, "$ECWPL,5430.00,N,01015.00,E,042*6B\r\n"},
        {7, "$ECWPL,5430.00,N,01015.00,E,000042,e,WPT000042*6B\r\n"},
        {4, "$PFEC,GPwpl,5430.00,N,01015.00,E,000042,,  MARLEVANT,A,,,,*61\r\n"},
        {10, "$PMGNWPL,5430.000,N,01015.000,E,0000,M,0042,VHNAV0042,a*24\r\n"},
    };
    for (const Fall& f : wegpunkte)
        EXPECT_EQ(WegpunktSatz(f.typ, 54.5, 10.25, 42).toStdString(), f.satz) << f.typ;

    struct RoutenFall {
        int typ;
        const char* letzter;  // the last sentence of route 3 over points 42, 43, 44
    } const routen[] = {
        {0, "$ECRTE,1,1,C,003,042,043,044*28\r\n"},
        {4, "$GPRTE,1,1,C,03, 000042, 000043, 000044*19\r\n"},
        {1, "$GPRTE03,042,043,044*4A\r\n"},
        {10, "$PMGNRTE,1,1,c,3,VHNAV3,0042,,0043,,0044,*5E\r\n"},
    };
    for (const RoutenFall& f : routen) {
        bool ok = false;
        const auto saetze = route(f.typ, 3, 42, ok);
        ASSERT_TRUE(ok) << f.typ;
        const std::size_t routenSatz = f.typ == 4 ? saetze.size() - 3 : saetze.size() - 1;
        EXPECT_EQ(saetze.at(routenSatz), f.letzter) << f.typ;
    }
    // The Furuno closing sentences carry no checksum.
    bool ok = false;
    const auto furuno = route(4, 3, 42, ok);
    ASSERT_EQ(furuno.size(), 6u);
    EXPECT_EQ(furuno[4], "$PFEC,GPrtc,03,ROUTE\r\n");
    EXPECT_EQ(furuno[5], "$PFEC,GPxfr,CTL,E\r\n");
}

TEST_F(Upload, Nummerierung)
{
    bool ok = false;
    // Type 3 (highest 99) from 98: 98, 99, 00.
    auto s = route(3, 3, 98, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_NE(s[0].find(",98*"), std::string::npos);
    EXPECT_NE(s[1].find(",99*"), std::string::npos);
    EXPECT_NE(s[2].find(",00*"), std::string::npos);
    // Wider numbers keep every digit.
    upload.SendWPL(5, 54.5, 10.25, 1234);
    EXPECT_NE(s.size(), 0u);
    EXPECT_NE(geschrieben.back().find(",1234*"), std::string::npos);
    s = route(9, 1, 123, ok);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NE(s[0].find(",123*"), std::string::npos);
    EXPECT_EQ(s[1].substr(0, 20), "$GPRTE,1,1,C,03,123*");
    // Types 0, 1 and 10 take the number as 16 bits: above 32767 nothing is written.
    for (int typ : {0, 1, 10}) {
        s = route(typ, 2, 32768, ok);
        EXPECT_FALSE(ok) << typ;
        EXPECT_TRUE(s.empty()) << typ;
        geschrieben.clear();
        upload.SendWPL(typ, 54.5, 10.25, 40000);
        EXPECT_TRUE(geschrieben.empty()) << typ;
    }
    // A 32-bit type takes it.
    s = route(7, 1, 40000, ok);
    EXPECT_TRUE(ok);
    EXPECT_NE(s[0].find(",040000,e,WPT040000*"), std::string::npos);
}

TEST_F(Upload, RoutenSaetzeJeTyp)
{
    bool ok = false;
    // One sentence for types 1, 6 and 9, however many points; longer than 82 characters.
    for (int typ : {1, 6, 9}) {
        const auto s = route(typ, 30, 1, ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(s.size(), 31u) << typ;
        EXPECT_GT(s.back().size(), 82u) << typ;
    }
    // ceil(n / 8) sentences for 0, 5, 7 and 10: 8 points one, 9 points two with the total 2.
    for (int typ : {0, 5, 7, 10}) {
        auto s = route(typ, 8, 1, ok);
        ASSERT_EQ(s.size(), 9u) << typ;
        s = route(typ, 9, 1, ok);
        ASSERT_EQ(s.size(), 11u) << typ;
        EXPECT_NE(s[9].find(",2,1,"), std::string::npos) << s[9];
        EXPECT_NE(s[10].find(",2,2,"), std::string::npos) << s[10];
    }
    // Types 2, 3 and 8 send waypoints only.
    for (int typ : {2, 3, 8}) {
        const auto s = route(typ, 9, 1, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(s.size(), 9u) << typ;
    }
    // Furuno: points 25 to 30 in the fourth sentence; from the fifth on no ids at all.
    auto s = route(4, 33, 1, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(s.size(), 33u + 5u + 2u);
    EXPECT_EQ(s[36], "$GPRTE,5,4,C,03, 000025, 000026, 000027, 000028, 000029, 000030*11\r\n");
    EXPECT_EQ(s[37].substr(0, 16), "$GPRTE,5,5,C,03*");
    // A single Furuno waypoint: the waypoint with checksum, then the transfer end.
    geschrieben.clear();
    upload.SendWPL(4, 54.5, 10.25, 42);
    ASSERT_EQ(geschrieben.size(), 2u);
    EXPECT_EQ(geschrieben[1], "$PFEC,GPxfr,CTL,E\r\n");
    // Type 7 waits after every point.
    gewartet = 0;
    route(7, 5, 1, ok);
    EXPECT_EQ(gewartet, 5);
}

TEST_F(Upload, FehlerfaelleBrechenMitFalschAb)
{
    bool ok = true;
    // No point: nothing written.
    auto s = route(0, 0, 1, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(s.empty());
    // Fewer longitudes than latitudes: the points before stay written.
    geschrieben.clear();
    EXPECT_FALSE(upload.SendWPLRoute(0, 3, 1, breiten(3), laengen(2)));
    EXPECT_EQ(geschrieben.size(), 2u);
    // A route number that does not fit the Magellan field: the waypoints are written, the route not.
    s = route(10, 2, 1, ok, 40000);
    EXPECT_FALSE(ok);
    EXPECT_EQ(s.size(), 2u);
    // A position that is not a number.
    geschrieben.clear();
    EXPECT_FALSE(upload.SendWPLRoute(2, 3, 1, {std::numeric_limits<double>::quiet_NaN()}, {1.0}));
    EXPECT_TRUE(geschrieben.empty());
    EXPECT_EQ(MaxWaypointNumber(11), 0);
    EXPECT_EQ(MaxWaypointNumber(-1), 0);
}

}  // namespace
