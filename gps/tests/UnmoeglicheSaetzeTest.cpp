// Sentences with impossible values through the reception engine: a position that is none gives
// no fix (the record keeps the last good one and the status says "V"), an impossible speed or
// course is not taken, an impossible date or time is taken as none.
#include "GpsTestHilfe.h"

#include <cmath>
#include <optional>

using namespace gpstest;
using zrm3gps::DatumZeitText;

namespace {

// The good fixes before each case: 53°53.333' N 9°07.8664' E, 6.5 kn, 37.5°, 18.12.2026 12:00:00.
const std::string GutesRmc = mitPruefsumme("GPRMC,120000,A,5353.3330,N,00907.8664,E,6.5,37.5,181226,1.9,E");
const std::string GutesGga = mitPruefsumme("GPGGA,120000,5353.3330,N,00907.8664,E,1,09,0.9,2.0,M,41.5,M,,");
const std::string GutesGll = mitPruefsumme("GPGLL,5353.3330,N,00907.8664,E,120000,A");
const std::string GuteFahrt = mitPruefsumme("GPVTG,37.5,T,,M,6.5,N,12.0,K");
constexpr double AlteBreite = 53 + 53.333 / 60, AlteLaenge = 9 + 7.8664 / 60;
// The position of the cases that give a fix: 53°54' N 9°08' E.
constexpr double NeueBreite = 53.9, NeueLaenge = 9 + 8.0 / 60;

std::string rmc(const std::string& felder) { return mitPruefsumme("GPRMC,120001," + felder); }

struct Unmoeglich {
    const char* name;
    std::string vorher;    // the good sentences before (their fix is the record before)
    std::string satz;
    const char* status;    // the status after the sentence
    bool positionNeu;      // its position is taken (NeueBreite, NeueLaenge)
    std::optional<double> vueg, kueg;  // taken; nothing: kept from before (6.5 kn, 37.5°)
    const char* zeit;      // the fix's time; nullptr: the present time to the second
};

void PrintTo(const Unmoeglich& u, std::ostream* os) { *os << u.name; }

class UnmoeglicheSaetze : public EngineTest, public ::testing::WithParamInterface<Unmoeglich> {};

TEST_P(UnmoeglicheSaetze, GebenKeinenFixUndKeineUnmoeglichenWerte)
{
    const Unmoeglich& u = GetParam();
    feed(u.vorher, 0);
    const typGPSDaten vorher = engine.daten();
    ASSERT_EQ(vorher.strStatus, "A");
    ASSERT_NEAR(vorher.dblBreite, AlteBreite, 1e-9);
    ASSERT_NEAR(vorher.dblLaenge, AlteLaenge, 1e-9);
    status.clear();

    feed(u.satz, 1500);
    const typGPSDaten& d = engine.daten();
    SCOPED_TRACE(u.satz);
    // Recognised all the same: the receiver is there.
    ASSERT_EQ(status.size(), 1u);
    EXPECT_TRUE(status[0].status);
    EXPECT_EQ(d.strStatus, u.status);
    if (u.positionNeu) {
        EXPECT_NEAR(d.dblBreite, NeueBreite, 1e-9);
        EXPECT_NEAR(d.dblLaenge, NeueLaenge, 1e-9);
    } else {
        EXPECT_EQ(d.dblBreite, vorher.dblBreite);
        EXPECT_EQ(d.dblLaenge, vorher.dblLaenge);
        EXPECT_FALSE(engine.rmcGueltig());
    }
    EXPECT_DOUBLE_EQ(d.dblVueg, u.vueg.value_or(vorher.dblVueg));
    EXPECT_DOUBLE_EQ(d.dblKueg, u.kueg.value_or(vorher.dblKueg));
    if (u.zeit)
        EXPECT_EQ(DatumZeitText(d.datDatumZeit), u.zeit);
    else if (u.positionNeu)
        EXPECT_EQ(d.datDatumZeit, Basis + 1000);
    for (double w : {d.dblBreite, d.dblLaenge, d.dblKueg, d.dblVueg})
        EXPECT_TRUE(std::isfinite(w));
    EXPECT_LE(std::abs(d.dblBreite), 90.0);
    EXPECT_LE(std::abs(d.dblLaenge), 180.0);
}

const char* const Zeit = "2026-12-18T12:00:01";

INSTANTIATE_TEST_SUITE_P(
    Faelle, UnmoeglicheSaetze,
    ::testing::Values(
        // RMC with status "A" and a position that is none: no fix at 0° N 0° E nor anywhere else.
        Unmoeglich{"rmcLeer", GutesRmc, rmc("A,,,,,6.5,37.5,181226,,"), "V", false, {}, {}, Zeit},
        Unmoeglich{"rmcNan", GutesRmc, rmc("A,nan,N,nan,E,6.5,37.5,181226,,"), "V", false, {}, {}, Zeit},
        Unmoeglich{"rmcBreite91", GutesRmc, rmc("A,9100.0000,N,00908.0000,E,6.5,37.5,181226,,"), "V", false},
        Unmoeglich{"rmcUeberDemPol", GutesRmc, rmc("A,9000.0010,N,00908.0000,E,6.5,37.5,181226,,"), "V", false},
        Unmoeglich{"rmcLaenge181", GutesRmc, rmc("A,5354.0000,N,18100.0000,E,6.5,37.5,181226,,"), "V", false},
        Unmoeglich{"rmcMinuten60", GutesRmc, rmc("A,5360.0000,N,00908.0000,E,6.5,37.5,181226,,"), "V", false},
        Unmoeglich{"rmcBuchstabe", GutesRmc, rmc("A,53x3.3330,N,00908.0000,E,6.5,37.5,181226,,"), "V", false},
        Unmoeglich{"rmcRiesig", GutesRmc, rmc("A,99999999999999999999.9,N,00908.0000,E,6.5,37.5,181226,,"), "V", false},
        Unmoeglich{"rmcZuWenigStellen", GutesRmc, rmc("A,5354.0000,N,908.0000,E,6.5,37.5,181226,,"), "V", false},
        Unmoeglich{"rmcVorzeichen", GutesRmc, rmc("A,-5354.0000,N,00908.0000,E,6.5,37.5,181226,,"), "V", false},
        Unmoeglich{"rmcOhneHalbkugel", GutesRmc, rmc("A,5354.0000,,00908.0000,E,6.5,37.5,181226,,"), "V", false},
        Unmoeglich{"rmcFalscheHalbkugel", GutesRmc, rmc("A,5354.0000,E,00908.0000,N,6.5,37.5,181226,,"), "V", false},
        // Empty speed and course fields are still 0.
        Unmoeglich{"rmcOhneFahrtUndKurs", GutesRmc, rmc("A,5354.0000,N,00908.0000,E,,,181226,,"), "A", true, 0.0, 0.0, Zeit},
        // GGA and GLL while no RMC holds: the same.
        Unmoeglich{"ggaLeer", GutesGga, mitPruefsumme("GPGGA,120001,,,,,1,09,0.9,2.0,M,41.5,M,,"), "V", false, {}, {}, Zeit},
        Unmoeglich{"ggaBreite91", GutesGga, mitPruefsumme("GPGGA,120001,9100.0000,N,00908.0000,E,1,09,0.9,2.0,M,,M,,"), "V", false},
        Unmoeglich{"ggaNan", GutesGga, mitPruefsumme("GPGGA,120001,nan,N,nan,E,1,09,0.9,2.0,M,,M,,"), "V", false},
        Unmoeglich{"gllLeer", GutesGll, mitPruefsumme("GPGLL,,,,,120001,A"), "V", false, {}, {}, Zeit},
        Unmoeglich{"gllLaenge181", GutesGll, mitPruefsumme("GPGLL,5354.0000,N,18100.0000,E,120001,A"), "V", false},
        Unmoeglich{"gllKurzMinuten60", GutesGll, mitPruefsumme("GPGLL,5354.0000,N,00960.0000,E"), "V", false},
        // Speeds and courses that cannot be: the fix is taken, the value is not.
        Unmoeglich{"fahrtNegativ", GutesRmc, rmc("A,5354.0000,N,00908.0000,E,-5.0,40.0,181226,,"), "A", true, {}, 40.0, Zeit},
        Unmoeglich{"fahrtMillion", GutesRmc, rmc("A,5354.0000,N,00908.0000,E,1000000.0,40.0,181226,,"), "A", true, {}, 40.0, Zeit},
        Unmoeglich{"fahrtGrenze", GutesRmc, rmc("A,5354.0000,N,00908.0000,E,1000.0,40.0,181226,,"), "A", true, 1000.0, 40.0, Zeit},
        Unmoeglich{"kursNegativ", GutesRmc, rmc("A,5354.0000,N,00908.0000,E,7.0,-10.0,181226,,"), "A", true, 7.0, {}, Zeit},
        Unmoeglich{"kursUeberVollkreis", GutesRmc, rmc("A,5354.0000,N,00908.0000,E,7.0,400.0,181226,,"), "A", true, 7.0, {}, Zeit},
        Unmoeglich{"kurs360", GutesRmc, rmc("A,5354.0000,N,00908.0000,E,7.0,360.0,181226,,"), "A", true, 7.0, 360.0, Zeit},
        Unmoeglich{"vtgNegativ", GutesGga + GuteFahrt, mitPruefsumme("GPVTG,-10.0,T,,M,-5.0,N,,K"), "A", false, {}, {}},
        // Dates and times no calendar has: the present time.
        Unmoeglich{"datum999999", GutesRmc, rmc("A,5354.0000,N,00908.0000,E,6.5,37.5,999999,,"), "A", true},
        Unmoeglich{"datum000000", GutesRmc, rmc("A,5354.0000,N,00908.0000,E,6.5,37.5,000000,,"), "A", true},
        Unmoeglich{"monat13", GutesRmc, rmc("A,5354.0000,N,00908.0000,E,6.5,37.5,181326,,"), "A", true},
        Unmoeglich{"tag32", GutesRmc, rmc("A,5354.0000,N,00908.0000,E,6.5,37.5,321226,,"), "A", true},
        Unmoeglich{"dreissigsterFebruar", GutesRmc, rmc("A,5354.0000,N,00908.0000,E,6.5,37.5,300227,,"), "A", true},
        Unmoeglich{"schalttag", GutesRmc, rmc("A,5354.0000,N,00908.0000,E,6.5,37.5,290228,,"), "A", true, {}, {}, "2028-02-29T12:00:01"},
        Unmoeglich{"stunde25", GutesRmc, mitPruefsumme("GPRMC,250001,A,5354.0000,N,00908.0000,E,6.5,37.5,181226,,"), "A", true},
        Unmoeglich{"gllZeit996000", GutesGll, mitPruefsumme("GPGLL,5354.0000,N,00908.0000,E,996000,A"), "A", true},
        // GGA has no fix without a time (as with an empty time field); its position stays
        // written, the time stays the last fix's.
        Unmoeglich{"ggaMinute60", GutesGga, mitPruefsumme("GPGGA,126001,5354.0000,N,00908.0000,E,1,09,0.9,2.0,M,,M,,"), "", true, {}, {},
                   "2026-12-18T12:00:00"}),
    [](const ::testing::TestParamInfo<Unmoeglich>& i) { return std::string(i.param.name); });

TEST_F(EngineTest, PositionAnDenRaendernDerErdeWirdGenommen)
{
    const struct {
        const char* felder;
        double breite, laenge;
    } faelle[] = {{"9000.0000,N,18000.0000,W", 90, -180}, {"0000.0000,S,00000.0000,E", 0, 0},
                  {"8959.9999,S,17959.99999,E", -(89 + 59.9999 / 60), 179 + 59.99999 / 60},
                  {"5354,N,00908,E", 53.9, 9 + 8.0 / 60}};
    for (const auto& f : faelle) {
        feed(rmc(std::string("A,") + f.felder + ",6.5,37.5,181226,,"));
        EXPECT_EQ(engine.daten().strStatus, "A") << f.felder;
        EXPECT_NEAR(engine.daten().dblBreite, f.breite, 1e-12) << f.felder;
        EXPECT_NEAR(engine.daten().dblLaenge, f.laenge, 1e-12) << f.felder;
    }
}

}  // namespace
