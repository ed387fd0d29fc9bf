// The reception engine: cutting, checksums, parsers, pacing, hand-over, caps, watchdog.
#include "GpsTestHilfe.h"

#include <cmath>

using namespace gpstest;
using zrm3gps::DatumZeitText;

namespace {

// The body comes without "$", "*" and line end, so each case can frame it in its own way. Its
// checksum is 6A; the letter in it is what makes the lower-case case differ from the upper-case
// one.
const std::string RmcBody = "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";

// --- the common RMC sample sentence, with good, missing and wrong checksums -------------------

struct RmcFall {
    const char* name;
    std::string satz;
    bool angenommen;
};

class RmcPruefsumme : public EngineTest, public ::testing::WithParamInterface<RmcFall> {};

// A rejected sentence must leave the whole record equal to the copy taken before and send no
// status. An accepted one is checked field by field, so all accepted framings must give the same
// result.
TEST_P(RmcPruefsumme, SetztDenDatensatzNurMitGueltigerOderFehlenderPruefsumme)
{
    // A copy, because daten() hands out the engine's own record, which the feed may change.
    const typGPSDaten vorher = engine.daten();
    feed(GetParam().satz);
    if (!GetParam().angenommen) {
        EXPECT_TRUE(status.empty());
        EXPECT_EQ(engine.daten(), vorher);
        return;
    }
    const auto& d = engine.daten();
    EXPECT_EQ(DatumZeitText(d.datDatumZeit), "1994-03-23T12:35:19");
    // Degrees and minutes are run together in the field: 4807.038 is 48 + 7.038 / 60 = 48.1173.
    EXPECT_NEAR(d.dblBreite, 48.1173, 1e-9);
    EXPECT_NEAR(d.dblLaenge, 11.516667, 1e-6);
    EXPECT_DOUBLE_EQ(d.dblVueg, 22.4);
    EXPECT_DOUBLE_EQ(d.dblKueg, 84.4);
    // West counts as negative, so 003.1,W becomes -3.1.
    EXPECT_DOUBLE_EQ(d.dblMagnVar, -3.1);
    EXPECT_EQ(d.strStatus, "A");
    ASSERT_EQ(status.size(), 1u);
    EXPECT_TRUE(status[0].status);
    EXPECT_EQ(status[0].typ, 1);
    EXPECT_TRUE(engine.rmcGueltig());
}

// Makes a well-formed but wrong checksum: it reads the two hex digits after "*", adds one and
// writes them back, so 6A becomes 6B. The mask wraps FF to 00, which keeps the result at two
// digits and within the buffer. The sentence must contain a "*" with two hex digits after it.
std::string eineHoeher(std::string s)
{
    const auto stern = s.find('*');
    const int wert = std::stoi(s.substr(stern + 1, 2), nullptr, 16) + 1;
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", wert & 0xff);
    s.replace(stern + 1, 2, buf);
    return s;
}

// Lower-cases only what follows the "*", so 6A becomes 6a while the summed text stays as it was.
// The cast to unsigned char is needed because std::tolower is undefined for negative values.
std::string klein(std::string s)
{
    for (auto i = s.find('*') + 1; i < s.size(); ++i)
        s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    return s;
}

// A checksum may be missing altogether, but once a "*" is there, two matching hex digits must
// follow: "*ZZ" and a bare "*" are rejected just as a wrong value is.
INSTANTIATE_TEST_SUITE_P(
    Faelle, RmcPruefsumme,
    ::testing::Values(RmcFall{"richtig", mitPruefsumme(RmcBody), true},
                      RmcFall{"kleineHexziffern", klein(mitPruefsumme(RmcBody)), true},
                      RmcFall{"ohne", ohnePruefsumme(RmcBody), true},
                      RmcFall{"eineZuHoch", eineHoeher(mitPruefsumme(RmcBody)), false},
                      RmcFall{"keineHexziffern", "$" + RmcBody + "*ZZ\r\n", false},
                      RmcFall{"sternOhneZiffern", "$" + RmcBody + "*\r\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Missing checksums are counted apart from recognition: the unknown GPXYZ adds to ohnePruefsumme
// as well as to unbekannt. That gives 2 without a checksum and 2 recognised out of 3.
TEST_F(EngineTest, ZaehltSaetzeOhnePruefsumme)
{
    feed(ohnePruefsumme(RmcBody) + mitPruefsumme(RmcBody) + ohnePruefsumme("GPXYZ,1"));
    EXPECT_EQ(engine.zaehler().saetze, 3u);
    EXPECT_EQ(engine.zaehler().ohnePruefsumme, 2u);
    EXPECT_EQ(engine.zaehler().erkannt, 2u);
    EXPECT_EQ(engine.zaehler().unbekannt, 1u);
}

// The checksum is the XOR of the characters between "$" and "*", so a lone G gives its own code
// 0x47. Negative results mark errors: -1 when nothing stands between the two signs, -2 when the
// text does not start with "$".
TEST(NmeaChecksum, SternZuFruehOderKeinDollar)
{
    EXPECT_EQ(NmeaEmpfang::NMEAChecksum("$*00"), -1);
    EXPECT_EQ(NmeaEmpfang::NMEAChecksum("$G*00"), 0x47);
    EXPECT_EQ(NmeaEmpfang::NMEAChecksum("G*00"), -2);
    EXPECT_EQ(NmeaEmpfang::NMEAChecksum("*GPX"), -2);  // the "$" test wins
}

// --- parsers ----------------------------------------------------------------------------------

TEST_F(EngineTest, GgaAendertBeiGueltigemRmcNurHdopHoeheUndSignal)
{
    feed(mitPruefsumme(RmcBody), 0);
    // The position and time differ on purpose from those of the RMC sentence, so that a value
    // wrongly taken over from GGA would show up below.
    feed(mitPruefsumme("GPGGA,123520,5000.000,N,00800.000,E,2,08,0.9,545.4,M,46.9,M,,"), 1000);
    const auto& d = engine.daten();
    EXPECT_NEAR(d.dblBreite, 48.1173, 1e-9);
    EXPECT_EQ(d.strStatus, "A");
    EXPECT_EQ(DatumZeitText(d.datDatumZeit), "1994-03-23T12:35:19");
    EXPECT_DOUBLE_EQ(d.dblHDOP, 0.9);
    EXPECT_DOUBLE_EQ(d.dblHoehe, 545.4);
    EXPECT_EQ(engine.signalTyp(), 2);
}

// The age of the last valid RMC is cut to whole seconds and must exceed four: 4999 ms counts as 4
// and RMC holds, 5000 ms counts as 5 and GGA may write position, time and status.
TEST_F(EngineTest, RmcUebergabeNachMehrAlsVierGanzenSekunden)
{
    const std::string gga = mitPruefsumme("GPGGA,123530,5000.000,N,00800.000,E,1,08,0.9,5,M,,M,,");
    feed(mitPruefsumme(RmcBody), 0);
    feed(gga, 4999);  // 4 whole seconds: RMC still holds
    EXPECT_NEAR(engine.daten().dblBreite, 48.1173, 1e-9);
    EXPECT_TRUE(engine.rmcGueltig());
    feed(gga, 5000);  // 5 whole seconds: GGA takes over
    EXPECT_FALSE(engine.rmcGueltig());
    EXPECT_DOUBLE_EQ(engine.daten().dblBreite, 50.0);
    EXPECT_EQ(engine.daten().strStatus, "A");
    // GGA's time goes with the UTC date of the clock: 18.12.2026.
    EXPECT_EQ(DatumZeitText(engine.daten().datDatumZeit), "2026-12-18T12:35:30");
}

TEST_F(EngineTest, GgaUndGllNehmenNahMitternachtDasRichtigeUtcDatum)
{
    // The clock shows 18.12. 00:00:02 UTC; the receiver's fix is from 23:59:58 of the 17th.
    const std::int64_t mitternacht = Basis - 10 * 3600000LL;
    // The two members are set independently: the first is a running count of milliseconds, the
    // second the clock in milliseconds since 1970. Further down the first moves on by 1 s while
    // the second goes back by 3 s.
    const NmeaZeit kurzNach{0, mitternacht + 2000};
    // The sentence carries no date, so the day nearest to the clock is taken. On the 18th this fix
    // would lie almost 24 hours ahead; on the 17th it is 4 s old.
    engine.feed(mitPruefsumme("GPGGA,235958,5000.000,N,00800.000,E,1,08,0.9,5,M,,M,,"), kurzNach);
    EXPECT_EQ(DatumZeitText(engine.daten().datDatumZeit), "2026-12-17T23:59:58");
    // And the other way round: clock 23:59:59, fix 00:00:01 of the next day.
    const NmeaZeit kurzVor{1000, mitternacht - 1000};
    // Here the clock's own date would make the fix almost a day old, while the next day puts it
    // only 2 s ahead.
    engine.feed(mitPruefsumme("GPGLL,5000.000,N,00800.000,E,000001,A"), kurzVor);
    EXPECT_EQ(DatumZeitText(engine.daten().datDatumZeit), "2026-12-18T00:00:01");
}

// One sentence with the expected return value, signal type and record status, each starting from a
// fresh engine. An empty status means that the parser never got as far as setting it.
struct SatzFall {
    const char* name;
    std::string satz;
    bool erkannt;
    int signalTyp;
    const char* status;
};

class GgaGll : public EngineTest, public ::testing::WithParamInterface<SatzFall> {};

// Calls the parser directly with one whole sentence, so cutting and pacing play no part.
TEST_P(GgaGll, StatusUndSignalTyp)
{
    const bool erkannt = engine.AnalysiereCOMInput(GetParam().satz, zeit(0));
    EXPECT_EQ(erkannt, GetParam().erkannt);
    EXPECT_EQ(engine.signalTyp(), GetParam().signalTyp);
    EXPECT_EQ(engine.daten().strStatus, GetParam().status);
}

// For GGA the quality becomes the signal type, and both 0 and 6 give status V. A negative quality
// becomes -1, still recognised; an empty one also gives -1, but the sentence is not recognised.
// Without a time GGA sets the signal type and leaves the status empty. GLL without time and status
// fields counts as valid with type 1, while an explicit V gives 0. Sentence names are
// case-sensitive: "GPgga" leaves the engine at its starting values.
INSTANTIATE_TEST_SUITE_P(
    Faelle, GgaGll,
    ::testing::Values(
        SatzFall{"ggaQualitaet6", mitPruefsumme("GPGGA,120000,5000.0,N,00800.0,E,6,04,1.0,5,M,,M,,"), true, 6, "V"},
        SatzFall{"ggaQualitaet0", mitPruefsumme("GPGGA,120000,5000.0,N,00800.0,E,0,00,,,M,,M,,"), true, 0, "V"},
        SatzFall{"ggaQualitaetLeer", mitPruefsumme("GPGGA,120000,,,,,,,,,M,,M,,"), false, -1, ""},
        SatzFall{"ggaNegativ", mitPruefsumme("GPGGA,120000,5000.0,N,00800.0,E,-3,04,1.0,5,M,,M,,"), true, -1, "V"},
        SatzFall{"ggaOhneZeit", mitPruefsumme("GPGGA,,5000.0,N,00800.0,E,1,04,1.0,5,M,,M,,"), true, 1, ""},
        SatzFall{"gllKurz", mitPruefsumme("GPGLL,4916.45,N,12311.12,W"), true, 1, "A"},
        SatzFall{"gllUngueltig", mitPruefsumme("GPGLL,4916.45,N,12311.12,W,225444,V,N"), true, 0, "V"},
        SatzFall{"kleinGeschrieben", mitPruefsumme("GPgga,120000,5000.0,N,00800.0,E,1,04,1.0,5,M,,M,,"), false, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The short form has no time field, so the clock stands in, cut to whole seconds: 1500 ms gives
// Basis + 1000. West longitude is negative: 123 + 11.12 / 60 becomes -123.185333.
TEST_F(EngineTest, GllKurzformMitJetzigerZeit)
{
    feed(mitPruefsumme("GPGLL,4916.45,N,12311.12,W"), 1500);
    const auto& d = engine.daten();
    EXPECT_NEAR(d.dblBreite, 49.274167, 1e-6);
    EXPECT_NEAR(d.dblLaenge, -123.185333, 1e-6);
    EXPECT_EQ(d.datDatumZeit, Basis + 1000);  // the present time to the second
}

// The speed comes from the knots field, 5.5, not from the km/h field. The variation is true minus
// magnetic course: 54.7 - 34.4 = 20.3. While an RMC is valid, VTG leaves the record alone but
// still sends its status.
TEST_F(EngineTest, VtgNurOhneGueltigesRmc)
{
    const std::string vtg = mitPruefsumme("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K");
    feed(vtg);
    EXPECT_DOUBLE_EQ(engine.daten().dblKueg, 54.7);
    EXPECT_DOUBLE_EQ(engine.daten().dblVueg, 5.5);
    EXPECT_NEAR(engine.daten().dblMagnVar, 20.3, 1e-9);
    feed(mitPruefsumme(RmcBody), 100);
    feed(vtg, 200);
    EXPECT_DOUBLE_EQ(engine.daten().dblVueg, 22.4);
    EXPECT_EQ(status.size(), 3u);  // still recognised
}

// The limit itself still counts as moving: at 0.2 knots the course is set to 0, at 0.3 the
// received 84.4 stays.
TEST_F(EngineTest, KursWirdUnter0Komma3KnotenNull)
{
    feed(mitPruefsumme("GPRMC,123519,A,4807.038,N,01131.000,E,0.2,084.4,230394,,"));
    EXPECT_DOUBLE_EQ(engine.daten().dblKueg, 0);
    feed(mitPruefsumme("GPRMC,123520,A,4807.038,N,01131.000,E,0.3,084.4,230394,,"), 1000);
    EXPECT_DOUBLE_EQ(engine.daten().dblKueg, 84.4);
}

// The sentence ends with the date, so the variation fields are absent and not merely empty. The
// parser stops there with part of the record already written; the emptied status and the unset RMC
// flag are what mark that record as not valid.
TEST_F(EngineTest, RmcMitFehlendenFeldernLeertDenStatus)
{
    feed(mitPruefsumme("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394"));
    EXPECT_EQ(engine.daten().strStatus, "");
    EXPECT_NEAR(engine.daten().dblBreite, 48.1173, 1e-9);  // written before the error
    EXPECT_FALSE(engine.rmcGueltig());
    EXPECT_EQ(status.size(), 1u);  // still recognised
}

TEST_F(EngineTest, RmcMitUnlesbaremDatumBehaeltDieJetzigeZeit)
{
    // The unreadable date also discards the sentence's time: the record gets the clock's time, cut
    // from 2500 ms to 2 s, and not 12:35:19.
    feed(mitPruefsumme("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,23xx94,,"), 2500);
    EXPECT_EQ(engine.daten().datDatumZeit, Basis + 2000);
    // A day beyond its month is no date either (it does not carry over into January 2000).
    feed(mitPruefsumme("GPRMC,000000,A,4807.038,N,01131.000,E,022.4,084.4,321299,,"), 3000);
    EXPECT_EQ(engine.daten().datDatumZeit, Basis + 3000);
}

// The usual window around the clock's year would go wrong here: from 1970 it would read 26 as
// 1926, and from 2000 it would read 30 as 1930. The expected dates show that so early a clock year
// is not used as it stands.
TEST_F(EngineTest, RmcDatumAufEinemRechnerOhneGestellteUhr)
{
    // A board computer without a clock battery starts in 1970 (or 2000): the receiver's
    // two-digit year still means the present century.
    struct Fall {
        DatumZeit jetzt;
        const char* datum;
        const char* erwartet;
    } faelle[] = {
        {0, "181226", "2026-12-18T12:35:19"},
        {0, "230394", "1994-03-23T12:35:19"},
        {TageSeit1970(2000, 1, 1) * MsProTag, "010730", "2030-07-01T12:35:19"},
    };
    // One engine serves all the cases, as each sentence overwrites the date of the one before. The
    // date is printed on failure to tell which case it was.
    for (const Fall& f : faelle) {
        engine.feed(mitPruefsumme(std::string("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,")
                                  + f.datum + ",003.1,W"),
                    NmeaZeit{0, f.jetzt});
        EXPECT_EQ(DatumZeitText(engine.daten().datDatumZeit), f.erwartet) << f.datum;
    }
}

// With the current year 2026 the window reaches 19 years ahead: 45 is still 2045, while 46 falls
// back to 1946. The window also crosses a century, so 5 seen from 2095 is 2105.
TEST(JahrAusZweiStellen, FensterUmDasAktuelleJahr)
{
    EXPECT_EQ(JahrAusZweiStellen(94, 2026), 1994);
    EXPECT_EQ(JahrAusZweiStellen(29, 2026), 2029);
    EXPECT_EQ(JahrAusZweiStellen(30, 2026), 2030);  // the old fixed window made this 1930
    EXPECT_EQ(JahrAusZweiStellen(45, 2026), 2045);
    EXPECT_EQ(JahrAusZweiStellen(46, 2026), 1946);
    EXPECT_EQ(JahrAusZweiStellen(5, 2095), 2105);
    EXPECT_EQ(JahrAusZweiStellen(31, 2031), 2031);
}

// FeldZahl skips leading blanks, reads as much as forms a number and gives 0 when there is none,
// so an empty field cannot be told from a zero. GanzeZahl is strict: apart from blanks the whole
// text must be a number, otherwise the result is empty. Halves go to the even neighbour, 2.5 to 2
// and 3.5 to 4, and 40000 is refused although it reads as a number.
TEST(Feldwerte, ZahlUndGanzeZahl)
{
    EXPECT_EQ(FeldZahl("  12.5xyz"), 12.5);
    EXPECT_EQ(FeldZahl("-.5"), -0.5);
    EXPECT_EQ(FeldZahl("1.2.3"), 1.2);
    EXPECT_EQ(FeldZahl(""), 0.0);
    EXPECT_EQ(FeldZahl("abc"), 0.0);
    EXPECT_EQ(GanzeZahl(" 12 "), 12);
    EXPECT_EQ(GanzeZahl("2.5"), 2);
    EXPECT_EQ(GanzeZahl("3.5"), 4);
    EXPECT_EQ(GanzeZahl(""), std::nullopt);
    EXPECT_EQ(GanzeZahl("1a"), std::nullopt);
    EXPECT_EQ(GanzeZahl("40000"), std::nullopt);
}

struct WindFall {
    const char* name;
    // The boat's own speed in knots and its course, put into the record before the sentence is
    // parsed.
    double vueg, kueg;
    std::string satz;
    // Expected results in m/s and degrees: first the true wind, then the apparent wind with its
    // angle before its speed.
    double windv, windDir, swr, swg;
};
using helmtest::PrintTo;   // the cases print as their names

class Mwv : public EngineTest, public ::testing::WithParamInterface<WindFall> {};

// The parser takes the boat's motion from the record to turn apparent wind into true wind or back,
// so both values must be set before the call. Whichever kind the sentence carries, both kinds are
// filled in.
TEST_P(Mwv, ScheinbarerUndWahrerWind)
{
    const WindFall& f = GetParam();
    engine.daten().dblVueg = f.vueg;
    engine.daten().dblKueg = f.kueg;
    ASSERT_TRUE(engine.AnalysiereCOMInput(f.satz, zeit(0)));
    const auto& d = engine.daten();
    EXPECT_NEAR(d.dblWindv, f.windv, 1e-3);
    EXPECT_NEAR(d.dblWWG, f.windv, 1e-3);
    EXPECT_DOUBLE_EQ(d.dblWindDir, f.windDir);
    EXPECT_DOUBLE_EQ(d.dblWWR, f.windDir);
    EXPECT_NEAR(d.dblSWR, f.swr, 1e-3);
    EXPECT_NEAR(d.dblSWG, f.swg, 1e-3);
    EXPECT_EQ(d.strWindStatus, "A");
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Mwv,
    ::testing::Values(
        WindFall{"ruhendRelativ", 0, 0, mitPruefsumme("WIMWV,90,R,10,M,A"), 10, 90, 90, 10},
        WindFall{"fahrendRelativ", 10, 0, mitPruefsumme("WIMWV,90,R,10,M,A"), 11.246, 117, 90, 10},
            // The true branch is the inverse: true 117 degrees (rounded), 11.246 m/s gives back
        // the apparent 90 degrees and 10.02 m/s.
        WindFall{"fahrendWahr", 10, 0, mitPruefsumme("WIMWV,117,T,11.246,M,A"), 11.246, 117, 90, 10.0203},
        WindFall{"knoten", 0, 0, mitPruefsumme("WIMWV,45,R,10,N,A"), 5.1444, 45, 45, 5.1444},
        WindFall{"kmh", 0, 0, mitPruefsumme("WIMWV,45,R,36,K,A"), 10, 45, 45, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Directions are rounded to whole degrees without folding 360 back to 0, so code that reads the
// record must accept both.
TEST_F(EngineTest, WindrichtungDieAuf360RundetBleibt360)
{
    ASSERT_TRUE(engine.AnalysiereCOMInput(mitPruefsumme("WIMWV,359.7,R,10,M,A"), zeit(0)));
    EXPECT_DOUBLE_EQ(engine.daten().dblWindDir, 360);
    EXPECT_EQ(engine.daten().strWindvUnit, "M");
}

// The depth is taken from the metres field of DBT, not from feet or fathoms. For DPT the offset is
// added: 3.6 + 0.5 = 4.1.
TEST_F(EngineTest, TiefeUndFahrtDurchsWasser)
{
    feed(mitPruefsumme("SDDBT,12.3,f,3.75,M,2.05,F") + mitPruefsumme("VWVHW,,T,,M,4.5,N,8.3,K"));
    EXPECT_DOUBLE_EQ(engine.daten().dblTiefe, 3.75);
    EXPECT_DOUBLE_EQ(engine.daten().dblVdWasser, 4.5);
    feed(mitPruefsumme("SDDPT,3.6,0.5"), 10);
    EXPECT_DOUBLE_EQ(engine.daten().dblTiefe, 4.1);
    feed(mitPruefsumme("SDDPT,7.0"), 20);  // no offset field: the parser ends unchanged
    EXPECT_DOUBLE_EQ(engine.daten().dblTiefe, 4.1);
}

// --- satellite tables -------------------------------------------------------------------------

TEST_F(EngineTest, GsaTabelle)
{
    // The first two fields take indices 0 and 1, and the twelve satellite fields take 2 to 13 even
    // when empty. That is why 3.6 lands on index 14 however few satellites are named.
    feed(mitPruefsumme("GPGSA,A,3,03,07,,,,,,,,,,,3.6,2.0,3.0,1"));
    EXPECT_EQ(engine.astrGSA[0], "A");
    EXPECT_EQ(engine.astrGSA[1], "3");
    EXPECT_EQ(engine.astrGSA[2], "03");
    EXPECT_EQ(engine.astrGSA[13], "");
    EXPECT_EQ(engine.astrGSA[14], "3.6");
    EXPECT_EQ(engine.astrGSA[16], "3.0,1");  // the rest up to "*"
    EXPECT_TRUE(engine.datGSA.has_value());
    feed(ohnePruefsumme("GPGSA,A,3,03,07,,,,,,,,,,,3.6,2.0,3.0"), 10);  // no "*": emptied
    EXPECT_EQ(engine.astrGSA[0], "");
}

// The first index is the message number, and the columns hold the fields after the sentence name.
// Columns 0 to 2 are the header and each satellite takes four more, so four satellites fill 3 to
// 18.
TEST_F(EngineTest, GsvTabelle)
{
    feed(mitPruefsumme("GPGSV,2,1,06,03,41,050,46,07,60,317,49,08,34,315,45,11,35,148,45"));
    feed(mitPruefsumme("GPGSV,2,2,06,13,38,213,45,16,27,068,43"));
    EXPECT_EQ(engine.astrGSV[1][3], "03");
    EXPECT_EQ(engine.astrGSV[1][18], "45");
    EXPECT_EQ(engine.astrGSV[2][1], "2");
    EXPECT_EQ(engine.astrGSV[2][2], "06");
    EXPECT_EQ(engine.astrGSV[2][3], "13");
    EXPECT_EQ(engine.astrGSV[2][10], "43");
    // The second message names two satellites and ends at column 10; the remaining columns must
    // read as empty.
    for (int c = 11; c <= 18; ++c)
        EXPECT_EQ(engine.astrGSV[2][c], "") << c;
    // Message 4 (more than 12 satellites) empties the whole table.
    feed(mitPruefsumme("GPGSV,4,4,14,20,10,100,30"), 10);
    EXPECT_EQ(engine.astrGSV[1][3], "");
    feed(mitPruefsumme("GPGSV,4,1,14,03,41,050,46"), 20);
    EXPECT_EQ(engine.astrGSV[1][3], "03");
}

// --- cutting, pacing and caps -----------------------------------------------------------------

TEST_F(EngineTest, SchneidetNachCrLfUndBehaeltDenRest)
{
    // The cut comes at CR LF. The text in front of the "$" is handed to the string callback but
    // does not keep the sentence from being parsed, and the unfinished sentence waits for the next
    // feed.
    feed("Muell" + mitPruefsumme(RmcBody) + "$GPGGA,1235", 0);
    EXPECT_EQ(status.size(), 1u);
    EXPECT_EQ(engine.rest(), "$GPGGA,1235");
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].substr(0, 5), "Muell");
}

// An event needs two things: at least one sentence cut in this call, and more than 500 ms since
// the last event. Parsing is not slowed down by this; the status is still sent for each recognised
// sentence.
TEST_F(EngineTest, GpsDatenHoechstensAlle500ms)
{
    const std::string s = mitPruefsumme(RmcBody);
    feed(s + s, 0);  // two sentences, one event
    EXPECT_EQ(datenMeldungen.size(), 1u);
    feed(s, 500);  // not more than 500 ms later
    EXPECT_EQ(datenMeldungen.size(), 1u);
    feed(s, 501);
    EXPECT_EQ(datenMeldungen.size(), 2u);
    feed("$GPRMC,nur ein Anfang", 2000);  // no sentence cut: no event
    EXPECT_EQ(datenMeldungen.size(), 2u);
    // The beginning fed at 2000 is still pending, so what is cut here is both texts joined. It
    // still triggers the event, but adds no status: the count below stays at the four RMC
    // sentences.
    feed(mitPruefsumme("GPXYZ,unbekannt"), 2001);  // unknown but cut: counts for the pacing
    EXPECT_EQ(datenMeldungen.size(), 3u);
    EXPECT_EQ(status.size(), 4u);
}

TEST_F(EngineTest, LaengenbegrenzungDesWartendenTexts)
{
    // A receiver that never sends CR LF cannot grow the pending text.
    feed("$" + std::string(3000, 'x'), 0);
    // The cap drops characters from the front, and the "$" goes with them.
    EXPECT_EQ(engine.rest().size(), NmeaEmpfang::MaxRest);
    // A sentence longer than the cap loses its "$" and is never parsed.
    feed("\r\n", 10);
    EXPECT_TRUE(status.empty());
    // Without a "$" the CR LF cuts nothing, so the pending text stays at the cap until a new
    // sentence pushes the old characters out.
    EXPECT_EQ(engine.rest().size(), NmeaEmpfang::MaxRest);
    EXPECT_EQ(engine.rest().find('$'), std::string::npos);
    // The next sentence is whole again.
    feed(mitPruefsumme(RmcBody), 15);
    EXPECT_EQ(status.size(), 1u);
    status.clear();
    // A long chunk with many sentences keeps every one of them.
    std::string viele;
    for (int i = 0; i < 40; ++i)
        viele += mitPruefsumme(RmcBody);
    // The cap applies to what is left waiting, not to the incoming chunk; the chunk must be well
    // above the cap to prove this.
    ASSERT_GT(viele.size(), 2 * NmeaEmpfang::MaxRest);
    feed(viele, 20);
    EXPECT_EQ(status.size(), 40u);
}

TEST_F(EngineTest, VerschachtelungsgrenzeWirftDieEingabeWeg)
{
    // A GPSString handler that lets the event loop run and so receives again, 21 deep.
    int tiefe = 0;
    // The local counter tiefe adds up the handler's calls and never goes down, whereas
    // engine.tiefe() is the nesting depth at that moment, whose peak is kept here.
    int maxTiefe = 0;
    engine.rueckrufe().gpsString = [&](std::string_view) {
        ++tiefe;
        maxTiefe = std::max(maxTiefe, engine.tiefe());
        // The 30 lies above the engine's own limit, so it is the engine that ends the recursion;
        // it only stops the test from running on if that limit fails.
        if (tiefe < 30)
            engine.feed(mitPruefsumme(RmcBody), zeit(0));
    };
    feed(mitPruefsumme(RmcBody), 0);
    EXPECT_EQ(maxTiefe, NmeaEmpfang::MaxTiefe);
    EXPECT_EQ(tiefe, 20);  // the 21st receive threw its input away before GPSString
    EXPECT_EQ(engine.zaehler().verworfen, 1u);
    EXPECT_EQ(engine.tiefe(), 0);
    EXPECT_EQ(status.size(), 20u);  // the 20 accepted receives each parsed their sentence
}

TEST_F(EngineTest, VerschachtelterEmpfangSetztEinenGrossenBlockInDerRichtigenFolgeFort)
{
    // A block far longer than the engine's pieces; while its first sentence is handled, a
    // status handler lets the event loop run and a newer receive arrives. The newer data come
    // after the whole block, so every sentence of the block is parsed, in order, and the newer
    // sentence last.
    std::string block;
    // Each sentence carries its own depth, 1.5 to 40.5, so the recorded values show both a lost
    // sentence and a wrong order.
    for (int i = 1; i <= 40; ++i)
        block += mitPruefsumme("SDDBT,0,f," + std::to_string(i) + ".5,M,0,F");
    ASSERT_GT(block.size(), 3 * NmeaEmpfang::StueckGroesse);
    std::vector<double> tiefen;
    // Only the first status may feed again; otherwise the nested sentence's own status would start
    // another receive.
    bool einmal = false;
    engine.rueckrufe().gpsDatenStatus = [&](bool, int) {
        tiefen.push_back(engine.daten().dblTiefe);
        if (!einmal) {
            einmal = true;
            engine.feed(mitPruefsumme("SDDBT,0,f,99.5,M,0,F"), zeit(0));
        }
    };
    feed(block, 0);
    ASSERT_EQ(tiefen.size(), 41u);
    for (int i = 1; i <= 40; ++i)
        EXPECT_DOUBLE_EQ(tiefen[static_cast<std::size_t>(i - 1)], i + 0.5) << i;
    EXPECT_DOUBLE_EQ(tiefen.back(), 99.5);
    // Newer data pushed between two pieces of the block would tear a sentence apart and show up
    // here as a wrong checksum.
    EXPECT_EQ(engine.zaehler().falschePruefsumme, 0u);
    EXPECT_TRUE(engine.rest().empty());
    EXPECT_EQ(engine.tiefe(), 0);
}

// --- numbers beyond the record's range: the parser ends as on any other error -------------------

struct UeberlaufFall {
    const char* name;
    std::string satz;
};

class Ueberlauf : public EngineTest, public ::testing::WithParamInterface<UeberlaufFall> {};

TEST_P(Ueberlauf, KeinUnendlichOderNaNImDatensatz)
{
    // Speed and course are not zero, so that the wind cases really compute with the boat's motion.
    engine.daten().dblVueg = 5;
    engine.daten().dblKueg = 30;
    // The return value is ignored: whether such a sentence counts as recognised does not matter
    // here, only that the record stays finite.
    engine.AnalysiereCOMInput(GetParam().satz, zeit(0));
    const auto& d = engine.daten();
    for (double w : {d.dblBreite, d.dblLaenge, d.dblKueg, d.dblVueg, d.dblMagnVar, d.dblHDOP,
                     d.dblHoehe, d.dblWindv, d.dblWindDir, d.dblTiefe, d.dblVdWasser, d.dblSWR,
                     d.dblSWG, d.dblWWG, d.dblWWR})
        EXPECT_TRUE(std::isfinite(w)) << w;
}

const std::string Riesig = "1" + std::string(300, '0');      // 1e300: beyond single precision
// A double ends near 1.8e308. Depth plus offset, or true minus a negative magnetic course, gives
// 2e308 and would be infinite, although each field alone can be read.
const std::string Groesste = "1" + std::string(308, '0');    // 1e308: two of them overflow

INSTANTIATE_TEST_SUITE_P(
    Faelle, Ueberlauf,
    ::testing::Values(
        UeberlaufFall{"windRelativ", mitPruefsumme("WIMWV,90,R," + Riesig + ",M,A")},
        UeberlaufFall{"windWahr", mitPruefsumme("WIMWV,90,T," + Riesig + ",M,A")},
        UeberlaufFall{"tiefeMitVersatz", mitPruefsumme("SDDPT," + Groesste + "," + Groesste)},
        UeberlaufFall{"missweisung", mitPruefsumme("GPVTG," + Groesste + ",T,-" + Groesste
                                                   + ",M,1,N,2,K")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, LeitungsfehlerOeffnetNeu)
{
    engine.leitungsFehler();
    EXPECT_EQ(neuOeffnen, 1);
    EXPECT_EQ(engine.tiefe(), 0);
}

// --- watchdog ----------------------------------------------------------------------------------

TEST_F(EngineTest, WatchdogMeldetStilleNach5Bis8Sekunden)
{
    engine.ueberwachungStarten(zeit(0));
    // Both sentences are needed: RMC sets the record's status and MWV the wind status, which the
    // watchdog clears at different times.
    feed(mitPruefsumme(RmcBody) + mitPruefsumme("WIMWV,90,R,10,M,A"), 1000);  // last data at 1 s
    const std::size_t meldungen = datenMeldungen.size();
    status.clear();
    // Silence is counted from the last data at 1000 ms and cut to whole seconds: the ticks see 2,
    // 4, 5, 8 and finally 11 seconds. From 5 on each tick reports again, not only the first.
    engine.watchdogTick(zeit(3000));
    engine.watchdogTick(zeit(5999));  // 4 whole seconds of silence
    EXPECT_TRUE(status.empty());
    EXPECT_TRUE(engine.empfang());
    engine.watchdogTick(zeit(6000));  // 5 whole seconds: silence reported
    ASSERT_EQ(status.size(), 1u);
    EXPECT_FALSE(status[0].status);
    ASSERT_EQ(datenMeldungen.size(), meldungen + 1);
    EXPECT_EQ(datenMeldungen.back().strStatus, "");
    EXPECT_EQ(datenMeldungen.back().strWindStatus, "A");  // 5-8 s keeps the wind status
    engine.watchdogTick(zeit(9000));  // 8 whole seconds: reported, wind kept
    EXPECT_EQ(status.size(), 2u);
    EXPECT_EQ(engine.daten().strWindStatus, "A");
    engine.watchdogTick(zeit(12000));  // more than 8: the wind status goes
    EXPECT_EQ(status.size(), 3u);
    EXPECT_EQ(engine.daten().strWindStatus, "");
    // Data again: the next tick is quiet.
    feed(mitPruefsumme(RmcBody), 12500);
    status.clear();
    engine.watchdogTick(zeit(15000));
    EXPECT_TRUE(status.empty());
}

// The pending "$GPG" has to go as well, or it would be joined to the first text that arrives
// afterwards and spoil that sentence.
TEST_F(EngineTest, PortOeffnenSetztSignalUndRmcZurueck)
{
    feed(mitPruefsumme(RmcBody) + "$GPG", 0);
    engine.portGeoeffnetOderGeschlossen();
    EXPECT_EQ(engine.signalTyp(), 0);
    EXPECT_FALSE(engine.rmcGueltig());
    EXPECT_EQ(engine.rest(), "");
}

}  // namespace

namespace {

// --- the cutter gives the same records wherever the stream is split --------------------------

struct Verlauf {
    std::vector<std::pair<std::string, bool>> saetze;
    // A copy of the record for each sentence, so that two runs are compared at every step and not
    // only at the end.
    std::vector<typGPSDaten> daten;
    std::array<std::string, 17> gsa;
    std::array<std::array<std::string, 19>, 4> gsv;
};

// Runs the pieces through a fresh engine, so that runs share no state. The callback refers to
// local variables, which is valid because the engine does not outlive this function.
Verlauf verlaufVon(const std::vector<std::string>& stuecke)
{
    Verlauf v;
    NmeaEmpfang e;
    e.rueckrufe().satz = [&](std::string_view s, bool erkannt) {
        v.saetze.emplace_back(std::string(s), erkannt);
        v.daten.push_back(e.daten());
    };
    std::int64_t t = 0;
    // The clock moves on by 10 ms per piece; braces evaluate from left to right, so both members
    // use the raised value. Fed byte by byte, VTG ends about 150 bytes or 1.5 s after RMC, which
    // is short enough for RMC to remain valid as in the other runs.
    for (const auto& s : stuecke)
        e.feed(s, NmeaZeit{t += 10, Basis + t});
    v.gsa = e.astrGSA;
    v.gsv = e.astrGSV;
    return v;
}

TEST(Schneiden, JedeTeilungDesStromsGibtDieselbenDatensaetze)
{
    const std::string strom =
        "xx" + mitPruefsumme("GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,")
        + mitPruefsumme("GPGSA,A,3,10,07,05,02,29,04,08,13,,,,,1.72,1.03,1.38")
        + mitPruefsumme("GPGSV,3,1,11,10,63,137,17,07,61,098,15,05,59,290,20,08,54,157,30")
        + mitPruefsumme("GPRMC,092750.000,A,5321.6802,N,00630.3372,W,0.02,31.66,280511,,,A")
        + "$GPRMC,kaputt*00\r\n" + ohnePruefsumme("SDDBT,12.3,f,3.75,M,2.05,F")
        + mitPruefsumme("WIMWV,214.8,R,0.1,K,A") + "\n$GP" + mitPruefsumme("IIVHW,,T,,M,4.5,N,8.3,K")
        + mitPruefsumme("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K") + "$GPGLL,53";
    // The stream must stay below the cap; otherwise trimming, and not the cutting, could make the
    // runs differ.
    ASSERT_LT(strom.size(), NmeaEmpfang::MaxRest);
    const Verlauf ganz = verlaufVon({strom});
    // The list includes sentences that are not accepted: the one with the wrong checksum and the
    // joined "$GP" piece both count. The unfinished GLL at the end does not.
    ASSERT_EQ(ganz.saetze.size(), 9u);  // "$GP" swallows the VHW that follows
    // Splits at each inner position, so the cut also falls between CR and LF, inside a checksum
    // and right after a "$".
    for (std::size_t k = 1; k < strom.size(); ++k) {
        SCOPED_TRACE(k);
        const Verlauf geteilt = verlaufVon({strom.substr(0, k), strom.substr(k)});
        ASSERT_EQ(geteilt.saetze, ganz.saetze);
        ASSERT_EQ(geteilt.daten, ganz.daten);
        ASSERT_EQ(geteilt.gsa, ganz.gsa);
        ASSERT_EQ(geteilt.gsv, ganz.gsv);
    }
    // Byte by byte, too.
    std::vector<std::string> bytes;
    for (char c : strom)
        bytes.emplace_back(1, c);
    const Verlauf einzeln = verlaufVon(bytes);
    EXPECT_EQ(einzeln.daten, ganz.daten);
}

}  // namespace
