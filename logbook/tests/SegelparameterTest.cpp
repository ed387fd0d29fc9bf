// The sailing parameters: the defaults, the speed at a wind angle, and the settings keys read
// in either decimal mark, with bad or out-of-range keys taking their defaults.
#include "LogbuchTestHilfe.h"

#include "logbook/engine/KursModulDef.h"
#include "support/modHVX.h"

#include <cmath>
#include <limits>

using namespace logbuchtest;
namespace K = zrm3logbuch::KursModulDef;

namespace {

class Segelparameter : public LogbuchFixture {
protected:
    void SetUp() override
    {
        LogbuchFixture::SetUp();
        ASSERT_TRUE(initConfig(2));
        // These values are reached through a free function and not through the fixture, so without
        // the reset they could carry over from one test to the next.
        K::Werte() = {};
    }
    // Stores the text exactly as given, which lets a test write unreadable numbers. It needs the
    // configuration from SetUp for the file path.
    void schreibe(const QString& key, const QString& wert)
    {
        modHVX::WriteIniString(cfg->strIniDatei, QStringLiteral("SchiffsParam"), key, wert);
    }
};

TEST_F(Segelparameter, StandardwerteUndGeschwindigkeitJeWinkel)
{
    // The qualified name is needed because the fixture here is also called Segelparameter.
    zrm3logbuch::Segelparameter p;
    EXPECT_TRUE(K::LoadSailParams(cfg->strIniDatei, p));
    EXPECT_EQ(p, zrm3logbuch::Segelparameter{});
    EXPECT_NEAR(p.Rumpfgeschwindigkeit(), 5.85, 0.005);
    // Angles are folded onto one side: 270 counts as 90, -10 as 10 and 400 as 40. Below the first
    // support angle of 45 the result is 3, the same as the default vWende, and NaN gives 3 as
    // well.
    const struct {
        double winkel;
        double v;
    } faelle[] = {{90, 6},  {270, 6}, {30, 3}, {-10, 3}, {400, 3}, {180, 6},
                  {std::numeric_limits<double>::quiet_NaN(), 3}};
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(K::SpeedForWindAngle(p, f.winkel), f.v) << f.winkel;
    // Halfway between the support points at 48 and 90.
    p.v = {4, 5, 7, 6, 5};
    // 69 is 21 of the 42 degrees from 48 to 90, so the speed is 5 + 0.5 * (7 - 5) = 6.
    EXPECT_DOUBLE_EQ(K::SpeedForWindAngle(p, 69), 6.0);
    EXPECT_DOUBLE_EQ(K::SpeedForWindAngle(p, 48), 5.0);
    // Equal support angles take the lower point's speed and never divide by zero.
    p.Winkel = {45, 90, 90, 135, 180};
    EXPECT_DOUBLE_EQ(K::SpeedForWindAngle(p, 90), 5.0);
    EXPECT_TRUE(std::isfinite(K::SpeedForWindAngle(p, 100)));
}

TEST_F(Segelparameter, EinstellungenLesen)
{
    // Each case sets one key and expects the defaults elsewhere. Key numbers count from 1, so v2
    // is v[1] and Winkel5 is Winkel[4]. A Winkel5 of 170 is no error, yet the angle stays 180.
    const struct {
        const char* name;
        const char* key;
        const char* wert;
        bool ok;
        float lwl, v2, winkel5, vWende;
    } faelle[] = {
        {"Komma", "LWL", "5,8", true, 5.8f, 6, 180, 3},
        {"Punkt", "LWL", "5.8", true, 5.8f, 6, 180, 3},
        {"Text", "LWL", "abc", false, 5.8f, 6, 180, 3},
        {"LWL null", "LWL", "0", false, 5.8f, 6, 180, 3},
        {"v zu gross", "v2", "99", false, 5.8f, 6, 180, 3},
        {"fuenfter Winkel", "Winkel5", "170", true, 5.8f, 6, 180, 3},
        {"vWende Text", "vWende", "schnell", false, 5.8f, 6, 180, 3},
        {"Komma v", "v2", "4,5", true, 5.8f, 4.5f, 180, 3},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(initConfig(2));
        schreibe(QString::fromLatin1(f.key), QString::fromUtf8(f.wert));
        zrm3logbuch::Segelparameter p;
        EXPECT_EQ(K::LoadSailParams(cfg->strIniDatei, p), f.ok);
        EXPECT_FLOAT_EQ(p.LWL, f.lwl);
        EXPECT_FLOAT_EQ(p.v[1], f.v2);
        EXPECT_FLOAT_EQ(p.Winkel[4], f.winkel5);
        EXPECT_FLOAT_EQ(p.vWende, f.vWende);
        // A bad key never fails the logbook.
        log = std::make_unique<zrm3logbuch::clsZRM3Logbuch>();
        EXPECT_TRUE(log->Init(*cfg, 2));
        // Comes last, after the load and Init have run with the case's value, and replaces it so
        // that the next case does not inherit it.
        schreibe(QString::fromLatin1(f.key), QString());
    }
}

// 100 followed by 50 breaks the ascending order, so the load reports false and all five angles
// return to their defaults, not just the two that were set.
TEST_F(Segelparameter, WinkelDieNichtAufsteigenNehmenDieStandardwerte)
{
    schreibe(QStringLiteral("Winkel1"), QStringLiteral("100"));
    schreibe(QStringLiteral("Winkel2"), QStringLiteral("50"));
    zrm3logbuch::Segelparameter p;
    EXPECT_FALSE(K::LoadSailParams(cfg->strIniDatei, p));
    EXPECT_EQ(p.Winkel, (std::array<float, 5>{45, 48, 90, 135, 180}));
}

TEST_F(Segelparameter, SpeichernImNutzerformatUndZuruecklesen)
{
    // Holds the current default locale. The setting is process-wide, so it is put back at the end;
    // the checks between are non-fatal and cannot skip that.
    const QLocale alt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    zrm3logbuch::Segelparameter p;
    // This and the speeds below are exact in binary, as is vWende at 5.5 / 2 = 2.75, so the
    // comparison after the round trip can demand equality.
    p.LWL = 7.5f;
    p.v = {4.5f, 5.5f, 6, 6.5f, 5};
    p.vWende = p.v[1] / 2;
    K::SaveSailParams(cfg->strIniDatei, p, 1);
    EXPECT_EQ(modHVX::ReadIniString(cfg->strIniDatei, "SchiffsParam", "LWL"), QStringLiteral("7,5"));
    EXPECT_EQ(modHVX::ReadIniString(cfg->strIniDatei, "SchiffsParam", "Valid"), QStringLiteral("True"));
    EXPECT_EQ(modHVX::ReadIniString(cfg->strIniDatei, "SchiffsParam", "vWende"), QStringLiteral("2,75"));
    zrm3logbuch::Segelparameter q;
    EXPECT_TRUE(K::LoadSailParams(cfg->strIniDatei, q));
    // The file was saved with Valid as True, so p needs the same value before it can equal what
    // was read back.
    p.Valid = true;
    EXPECT_EQ(q, p);
    QLocale::setDefault(alt);
}

}  // namespace
