// The navigation sentences for an autopilot: golden bytes, the switches of the settings, and
// the component's own receive engine reading its RMC and MWV back.
#include "GpsTestHilfe.h"

#include "gps/NmeaAusgabe.h"

#include <QLocale>

#include <cmath>
#include <limits>

using namespace gpstest;
using namespace zrm3gps;

namespace {

// 18.12.2026 10:05:07 UTC, at 54°19.1234' N 9°38.5678' E, variation 2.5° E.
typGPSDaten record()
{
    typGPSDaten d;
    d.datDatumZeit = TageSeit1970(2026, 12, 18) * MsProTag + (10 * 3600 + 5 * 60 + 7) * 1000LL;
    d.strStatus = "A";
    d.dblBreite = 54.0 + 19.1234 / 60.0;
    d.dblLaenge = 9.0 + 38.5678 / 60.0;
    d.dblVueg = 6.54;
    d.dblKueg = 74.25;
    d.dblMagnVar = 2.5;
    d.dblWindDir = 225;
    d.dblWindv = 7.2;
    d.strWindStatus = "A";
    return d;
}

Fuehrungswerte fuehrung()
{
    Fuehrungswerte f;
    f.dblAblage = 0.123;
    f.blnGrossKreis = true;
    f.blnWPerreicht = false;
    f.dblDTK = 75.4;
    f.dblBearing = 80.06;
    f.dblBg_WP = 54.4;
    f.dblLg_WP = -9.75;
    f.dblDist = 12.345;
    f.dblVmg = 5.55;
    f.intWPNummer = 7;
    f.dblSKK = 78;
    return f;
}

std::string s(const QByteArray& b) { return b.toStdString(); }

// Checksums computed apart from the program (XOR of the characters between "$" and "*").
TEST(NmeaAusgabe, GoldeneSaetzeByteFuerByte)
{
    const typGPSDaten d = record();
    const Fuehrungswerte f = fuehrung();
    EXPECT_EQ(s(SatzAPA(d, f.dblAblage, f.blnGrossKreis, f.blnWPerreicht, f.dblDTK, f.intWPNummer)),
              "$ECAPA,A,A,0.123,L,N,A,,72.9,M,07*63\r\n");
    EXPECT_EQ(s(SatzAPB(d, f.dblAblage, f.blnGrossKreis, f.blnWPerreicht, f.dblDTK, f.dblBearing,
                        f.intWPNummer, f.dblSKK)),
              "$ECAPB,A,A,0.123,L,N,A,,72.9,M,07,77.6,M,78.0,M*69\r\n");
    EXPECT_EQ(s(SatzXTE(d, 0.123)), "$ECXTE,A,A,0.123,L,N*4F\r\n");
    EXPECT_EQ(s(SatzMWV(d)), "$ECMWV,225.0,T,7.2,M,A*3E\r\n");
    EXPECT_EQ(s(SatzBWC(d, f.dblBg_WP, f.dblLg_WP, f.dblBearing, f.dblDist, f.intWPNummer)),
              "$ECBWC,100507,5424.00,N,00945.00,W,80.1,T,77.6,M,12.35,N,07*01\r\n");
    EXPECT_EQ(s(SatzRMB(d, f.dblAblage, f.dblBg_WP, f.dblLg_WP, f.dblDist, f.dblBearing, f.dblVmg,
                        f.blnWPerreicht, f.intWPNummer)),
              "$ECRMB,A,0.12,L,00,07,5424.00,N,00945.00,W,12.35,80.1,5.6,V*01\r\n");
    EXPECT_EQ(s(SatzGPRMC(d)), "$GPRMC,100507,A,5419.1234,N,00938.5678,E,6.5,74.3,181226,2.5,E*4C\r\n");
}

// One field of a sentence (0 = the address).
std::string feldVon(const QByteArray& satz, int nr)
{
    QByteArray b = satz;
    b.chop(2);
    b = b.left(b.indexOf('*'));
    return b.split(',').value(nr).toStdString();
}

TEST(NmeaAusgabe, FelderNachDenRegeln)
{
    typGPSDaten d = record();
    // Steering letter and the cross-track magnitude.
    struct {
        double ablage;
        const char* betrag;
        const char* buchstabe;
    } const ablagen[] = {{0, "0.000", "R"}, {-0.5, "0.500", "R"}, {0.5, "0.500", "L"}};
    for (const auto& a : ablagen) {
        const QByteArray xte = SatzXTE(d, a.ablage);
        EXPECT_EQ(feldVon(xte, 3), a.betrag) << a.ablage;
        EXPECT_EQ(feldVon(xte, 4), a.buchstabe) << a.ablage;
        EXPECT_EQ(feldVon(SatzAPA(d, a.ablage, false, false, 0, 1), 4), a.buchstabe);
        EXPECT_EQ(feldVon(SatzRMB(d, a.ablage, 0, 0, 0, 0, 0, false, 1), 3), a.buchstabe);
    }
    // Waypoint numbers with two digits at least; the flags of APA and the arrival of RMB.
    const QByteArray apa = SatzAPA(d, 0, false, true, 0, 7);
    EXPECT_EQ(feldVon(apa, 6), "");
    EXPECT_EQ(feldVon(apa, 7), "A");
    EXPECT_EQ(feldVon(apa, 10), "07");
    EXPECT_EQ(feldVon(SatzRMB(d, 0, 0, 0, 0, 0, 0, true, 7), 13), "A");
    // Positions: no minutes of 60; BWC and RMB with two decimals of minutes.
    d.dblBreite = 47.99999999;
    EXPECT_EQ(feldVon(SatzGPRMC(d), 3), "4800.0000");
    EXPECT_EQ(feldVon(SatzBWC(d, 47.99999999, 0, 0, 0, 1), 2), "4800.00");
    // Variation of the RMC: magnitude and letter.
    d.dblMagnVar = -3.1;
    EXPECT_EQ(feldVon(SatzGPRMC(d), 10), "3.1");
    EXPECT_EQ(feldVon(SatzGPRMC(d), 11), "W");
    d.dblMagnVar = 0;
    EXPECT_EQ(feldVon(SatzGPRMC(d), 10), "0.0");
    EXPECT_EQ(feldVon(SatzGPRMC(d), 11), "E");
    // Magnetic courses stay within 0 to 360: 2° true with 5° east is 357° magnetic.
    d.dblMagnVar = 5;
    EXPECT_EQ(feldVon(SatzAPA(d, 0, false, false, 2, 1), 8), "357.0");
    // The status fields follow the record: empty during silence.
    d.strStatus.clear();
    EXPECT_EQ(s(SatzXTE(d, 0.1)).substr(0, 11), "$ECXTE,,,0.");
    // A value that is not a number spoils only its sentence.
    EXPECT_TRUE(SatzXTE(d, std::numeric_limits<double>::quiet_NaN()).isEmpty());
    // A text without "$" has no checksum: CR LF alone.
    EXPECT_EQ(s(SatzMitPruefsumme(QStringLiteral("ECXTE,A"))), "\r\n");
}

TEST(NmeaAusgabe, DeutschesGebietsschemaSchreibtPunkte)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(s(SatzGPRMC(record())), "$GPRMC,100507,A,5419.1234,N,00938.5678,E,6.5,74.3,181226,2.5,E*4C\r\n");
    QLocale::setDefault(saved);
}

TEST(NmeaAusgabe, SchalterUndReihenfolge)
{
    const typGPSDaten d = record();
    std::vector<std::string> adressen;
    const SatzSchreiber schreiber = [&](const QByteArray& b) {
        adressen.push_back(b.left(6).toStdString());
        return true;
    };
    GpsEinstellungen e;
    e.blnAPA = e.blnAPB = e.blnXTE = e.blnMWV = e.blnBWC = e.blnRMB = e.blnRMC = true;
    SendAutopilotSentences(e, d, fuehrung(), schreiber);
    EXPECT_EQ(adressen, (std::vector<std::string>{"$ECAPA", "$ECAPB", "$ECXTE", "$ECMWV", "$ECBWC",
                                                  "$ECRMB", "$GPRMC"}));
    adressen.clear();
    SendImmerSentences(e, d, fuehrung(), schreiber);
    EXPECT_EQ(adressen, (std::vector<std::string>{"$ECXTE", "$ECBWC", "$ECRMB"}));
    adressen.clear();
    GpsEinstellungen nurXte;
    nurXte.blnXTE = true;
    SendAutopilotSentences(nurXte, d, fuehrung(), schreiber);
    EXPECT_EQ(adressen, (std::vector<std::string>{"$ECXTE"}));
    // A sentence that cannot be made is left out; the later ones still go.
    adressen.clear();
    Fuehrungswerte kaputt = fuehrung();
    kaputt.dblAblage = std::numeric_limits<double>::infinity();
    SendAutopilotSentences(e, d, kaputt, schreiber);
    EXPECT_EQ(adressen, (std::vector<std::string>{"$ECMWV", "$ECBWC", "$GPRMC"}));
}

// Our own receive engine reads back the sentences it knows, with the same values.
TEST_F(EngineTest, EigeneRmcUndMwvWerdenMitDenselbenWertenGelesen)
{
    typGPSDaten d = record();
    d.dblVueg = 6.5;
    d.dblKueg = 74.3;
    d.dblMagnVar = -3.1;
    feed(s(SatzGPRMC(d)), 0);
    const typGPSDaten& r = engine.daten();
    EXPECT_EQ(r.strStatus, "A");
    EXPECT_NEAR(r.dblBreite, d.dblBreite, 1e-9);
    EXPECT_NEAR(r.dblLaenge, d.dblLaenge, 1e-9);
    EXPECT_DOUBLE_EQ(r.dblVueg, 6.5);
    EXPECT_DOUBLE_EQ(r.dblKueg, 74.3);
    EXPECT_DOUBLE_EQ(r.dblMagnVar, -3.1);
    EXPECT_EQ(r.datDatumZeit, d.datDatumZeit);

    // Southern and western hemispheres.
    d.dblBreite = -(33.0 + 51.5 / 60.0);
    d.dblLaenge = -(151.0 + 12.25 / 60.0);
    feed(s(SatzGPRMC(d)), 100);
    EXPECT_NEAR(engine.daten().dblBreite, d.dblBreite, 1e-9);
    EXPECT_NEAR(engine.daten().dblLaenge, d.dblLaenge, 1e-9);

    // The wind: true direction and metres per second come back as they were.
    typGPSDaten w = engine.daten();
    w.dblWindDir = 225;
    w.dblWindv = 7.2;
    w.strWindStatus = "A";
    feed(s(SatzMWV(w)), 200);
    EXPECT_EQ(engine.daten().dblWindDir, 225);
    EXPECT_DOUBLE_EQ(engine.daten().dblWindv, 7.2);
    EXPECT_EQ(engine.daten().strWindStatus, "A");
    EXPECT_EQ(engine.daten().strWindRef, "T");
    EXPECT_EQ(engine.daten().strWindvUnit, "M");
    EXPECT_EQ(engine.zaehler().falschePruefsumme, 0u);
    EXPECT_EQ(engine.zaehler().erkannt, 3u);
}

// The variation from VTG (true minus magnetic) goes the short way round north, and the
// autopilot's RMC carries it as it stands.
struct MissweisungsFall {
    const char* name;
    const char* wahr;
    const char* missweisend;
    double variation;
    const char* rmcBetrag;
    const char* rmcRichtung;
};

void PrintTo(const MissweisungsFall& f, std::ostream* os)
{
    *os << f.name << " (" << f.wahr << " T, " << f.missweisend << " M)";
}

class VtgMissweisung : public EngineTest, public ::testing::WithParamInterface<MissweisungsFall> {};

TEST_P(VtgMissweisung, LiegtZwischenMinusUndPlus180UndGehtSoInsRmc)
{
    const MissweisungsFall& f = GetParam();
    feed(mitPruefsumme(std::string("GPVTG,") + f.wahr + ",T," + f.missweisend + ",M,5.0,N,9.3,K"));
    const typGPSDaten& d = engine.daten();
    EXPECT_NEAR(d.dblMagnVar, f.variation, 1e-9);
    EXPECT_GE(d.dblMagnVar, -180.0);
    EXPECT_LE(d.dblMagnVar, 180.0);
    const QByteArray rmc = SatzGPRMC(d);
    EXPECT_EQ(feldVon(rmc, 10), f.rmcBetrag) << rmc.toStdString();
    EXPECT_EQ(feldVon(rmc, 11), f.rmcRichtung) << rmc.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, VtgMissweisung,
    ::testing::Values(
        MissweisungsFall{"ueberNordOestlich", "2.0", "358.0", 4.0, "4.0", "E"},
        MissweisungsFall{"ueberNordWestlich", "358.0", "2.0", -4.0, "4.0", "W"},
        MissweisungsFall{"ueberNordAus360", "360.0", "1.5", -1.5, "1.5", "W"},
        MissweisungsFall{"beideOestlichVonNord", "54.7", "34.4", 20.3, "20.3", "E"},
        MissweisungsFall{"beideWestlichVonNord", "350.0", "355.0", -5.0, "5.0", "W"},
        MissweisungsFall{"ganzUmDenKreis", "360.0", "0.0", 0.0, "0.0", "E"},
        MissweisungsFall{"gegenueberOst", "180.0", "0.0", 180.0, "180.0", "E"},
        MissweisungsFall{"gegenueberWest", "0.0", "180.0", -180.0, "180.0", "W"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
