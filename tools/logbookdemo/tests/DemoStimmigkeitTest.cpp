// The demo logbook agrees with its own track: every nautical and weather entry of the demo trip
// stands at a fix of the track with that fix's speed and place, and the skipper's "made fast"
// and "cast off" stand where the track stops in the Brunsbüttel lock and moves on again.
#include "DemoLogbuchFixture.h"

#include "config/testing/CfgTestFixture.h"
#include "logbook/engine/LogbuchGlobal.h"
#include "logbook/engine/modLogTool.h"
#include "support/Database.h"
#include "tools/demogeo/lib/DemoGeo.h"

#include <map>

namespace {

class DemoStimmigkeit : public DemoLogbuchFixture {
protected:
    void SetUp() override
    {
        DemoLogbuchFixture::SetUp();
        if (HasFatalFailure())
            return;
        fixes = logbuchdemo::DemoFahrt(*log, nmea);
        ASSERT_FALSE(fixes.empty());
        for (std::size_t i = 0; i < fixes.size(); ++i)
            if (fixes[i].status == QLatin1String("A"))
                nachZeit[fixes[i].zeit.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))] = i;
    }
    // The fix of the track at an entry's day and time; -1 when the track has none then.
    long fixBei(const QVariant& datum, const QVariant& uhrzeit) const
    {
        const auto it = nachZeit.find(datum.toString() + QLatin1Char(' ') + uhrzeit.toString());
        return it == nachZeit.end() ? -1 : long(it->second);
    }

    std::vector<logbuchdemo::UebergebenerFix> fixes;
    std::map<QString, std::size_t> nachZeit;
};

TEST_F(DemoStimmigkeit, JederEintragStehtAufDerFahrt)
{
    const auto nautik = zeilen(QStringLiteral("SELECT Datum, Uhrzeit, Vueg, LatDir || Lat, LongDir || Long, Bemerkung "
                                              "FROM Nautik ORDER BY ID"));
    ASSERT_GE(nautik.size(), 7u);
    for (const QVariantList& z : nautik) {
        SCOPED_TRACE(z[5].toString().toStdString() + " " + z[1].toString().toStdString());
        const long i = fixBei(z[0], z[1]);
        ASSERT_GE(i, 0) << "no fix of the track at that time";
        const logbuchdemo::UebergebenerFix& f = fixes[std::size_t(i)];
        EXPECT_EQ(z[2].toString(), QString::number(f.vueg, 'f', 1)) << "the speed of the track then";
        EXPECT_NEAR(zrm3logbuch::LatFromText(z[3].toString()), f.bg, 1e-4 / 60);
        EXPECT_NEAR(zrm3logbuch::LonFromText(z[4].toString()), f.lg, 1e-4 / 60);
    }
    const auto wetter = zeilen(QStringLiteral("SELECT Datum, Uhrzeit, Kommentar FROM Wetter ORDER BY Id"));
    ASSERT_EQ(wetter.size(), 3u);
    for (const QVariantList& z : wetter)
        EXPECT_GE(fixBei(z[0], z[1]), 0) << z[2].toString().toStdString() << " " << z[1].toString().toStdString();
}

TEST_F(DemoStimmigkeit, FestgemachtUndAbgelegtWoDieFahrtStehtUndWeitergeht)
{
    const auto status = zeilen(QStringLiteral("SELECT Datum, Uhrzeit, Status, Bemerkung FROM Nautik "
                                              "WHERE Status IS NOT NULL ORDER BY ID"));
    ASSERT_EQ(status.size(), 2u);
    ASSERT_EQ(status[0][2].toString(), QStringLiteral("3"));   // Liegeplatz/Anlegen
    ASSERT_EQ(status[1][2].toString(), QStringLiteral("0"));   // under way
    const long fest = fixBei(status[0][0], status[0][1]), los = fixBei(status[1][0], status[1][1]);
    ASSERT_GE(fest, 1);
    ASSERT_GT(los, fest);
    // Made fast at the first fix that stands, in the chamber of the small Brunsbüttel lock.
    EXPECT_EQ(fixes[std::size_t(fest)].vueg, 0.0);
    EXPECT_GT(fixes[std::size_t(fest) - 1].vueg, 0.0);
    const demogeo::Schleuse* kammer = nullptr;
    for (const demogeo::Schleuse& s : demogeo::Schleusen())
        if (std::string_view(s.name) == "Kleine Schleuse Brunsbüttel")
            kammer = &s;
    ASSERT_TRUE(kammer);
    EXPECT_LT(demogeo::AbstandMeter(kammer->kammer, {fixes[std::size_t(fest)].lg, fixes[std::size_t(fest)].bg}), 100.0);
    // Lying there until the entry that casts off, at the first fix that moves again.
    for (long i = fest; i < los; ++i) {
        ASSERT_EQ(fixes[std::size_t(i)].vueg, 0.0) << fixes[std::size_t(i)].zeit.toString().toStdString();
        ASSERT_LT(demogeo::AbstandMeter({fixes[std::size_t(fest)].lg, fixes[std::size_t(fest)].bg},
                                        {fixes[std::size_t(i)].lg, fixes[std::size_t(i)].bg}),
                  1.0);
    }
    EXPECT_GT(fixes[std::size_t(los)].vueg, 0.0);
    // The stay lasts as long as the track lies still: twenty minutes.
    EXPECT_EQ(fixes[std::size_t(fest)].zeit.secsTo(fixes[std::size_t(los)].zeit), 20 * 60);
}

}  // namespace
