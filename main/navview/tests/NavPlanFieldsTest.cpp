// The cross bearing (bearings taken from the boat to two charted objects give the boat's fix),
// the plan data panel, the measuring field on the chart and the wind instrument's visibility.
#include "main/navview/NavPlanFields.h"
#include "main/navview/tests/NavToolsFixture.h"

#include "support/modZRMConst.h"

#include <QLocale>
#include <QSignalSpy>

#include <cmath>
#ifdef HELM_HAVE_GEOGRAPHICLIB
#include <GeographicLib/Rhumb.hpp>
#endif

namespace {

using namespace navtest;
using helmnav::FormatDecimals;

// The chart: 6000 map pixels per degree, the boat at map pixel (1000, 1000), which is 60°N.
class CrossBearingTest : public NavToolsTest {
protected:
    void SetUp() override
    {
        NavToolsTest::SetUp();
        automat.kx = automat.ky = 6000.0;
        automat.lg0 = 10.0;
        automat.bg0 = 60.0 - 1000.0 / 6000.0;
        state.blnKreuzpeilung = true;
    }
    // Sets bearing object k at map pixel (x, y) with the bearing from the boat rwP.
    void object(int k, int x, int y, double rwP)
    {
        helmnav::Kartenpunkt& p = k == 0 ? tools.udtPeilpunkt1 : tools.udtPeilpunkt2;
        p.lngXPix = x;
        p.lngYPix = y;
        automat.MapPixelInGeo(x, y, p.dblLg, p.dblBg);
        p.blnGesetzt = true;
        state.kreuzpeilung.genommen[k] = true;
        state.kreuzpeilung.winkel[k] = std::fmod(360.0 - rwP + 360.0, 360.0);
        if (state.kreuzpeilung.winkel[k] == 0.0)
            state.kreuzpeilung.winkel[k] = 360.0;
    }
    // An object seen from the boat at bearing b, r map pixels away.
    void objectAtBearing(int k, double b, double r)
    {
        const double a = b * M_PI / 180.0;
        object(k, int(std::lround(1000 + r * std::sin(a))), int(std::lround(1000 + r * std::cos(a))),
               b);
    }
    helmnav::NavPlanFields fields{state, nav, tools, hooks};
};

TEST_F(CrossBearingTest, BearingsFromTheBoatGiveAFixAtTheBoatWithTheDistancesInTheLabels)
{
    object(0, 1000, 1300, 0.0);   // 0.05° north: 3.0 sm
    object(1, 1100, 1000, 90.0);  // one minute of longitude east at 60°N: 0.5 sm
    fields.UpdateCrossBearing();
    const helmnav::CrossBearingView& v = fields.crossBearing();
    ASSERT_TRUE(state.kreuzpeilung.fixGueltig);
    EXPECT_LE(std::abs(tools.udtPeilFix.lngXPix - 1000), 1);
    EXPECT_LE(std::abs(tools.udtPeilFix.lngYPix - 1000), 1);
    EXPECT_NEAR(state.kreuzpeilung.fixBg, 60.0, 1e-3);
    EXPECT_TRUE(v.fixShown);
    EXPECT_FALSE(v.meldungVisible);
    EXPECT_EQ(v.labelHeight, 78);
    EXPECT_EQ(v.panelHeight, 132);
    const QString dist = text(508) + QLatin1Char(' ');
    EXPECT_TRUE(v.peil[0].endsWith(dist + FormatDecimals(3.0, 1, 2) + " sm")) << v.peil[0].toStdString();
    EXPECT_TRUE(v.peil[1].endsWith(dist + FormatDecimals(0.5, 1, 2) + " sm")) << v.peil[1].toStdString();
    EXPECT_TRUE(v.peil[0].contains("rwP: 0 °"));
    EXPECT_TRUE(v.peil[1].contains("rwP: 90 °"));
    // Each line runs from its object away from the boat's side: from the northern object south.
    EXPECT_EQ(recorded("Peilungslinie(1").value(0).section(',', 3, 3), "180.0");
    EXPECT_EQ(recorded("Peilungslinie(2").value(0).section(',', 3, 3), "270.0");

    // The same in kilometres.
    automat.einheit = 1;
    state.objConfig->setSystemEinheit(1);
    fields.UpdateCrossBearing();
    EXPECT_TRUE(fields.crossBearing().peil[0].endsWith(FormatDecimals(5.556, 1, 2) + " km"));
    EXPECT_TRUE(fields.crossBearing().peil[1].endsWith(FormatDecimals(0.926, 1, 2) + " km"));
}

// The boat on, beside and far from the 180th meridian, one object 0.05° north (3.0 sm) and one
// a minute of longitude east or west at 60°N (0.5 sm), maybe over the meridian, where its
// longitude has the other sign: the distances in the labels as written out here (and, where
// GeographicLib is there, against its rhumb lines).
TEST_F(CrossBearingTest, DistancesAcrossTheMeridian)
{
    const struct Case {
        double lgBoat;
        int ostPixel;      // the second object's map pixels east of the boat (negative: west)
        double lgObjekt;   // its longitude as the chart gives it
        const char* what;
    } cases[] = {
        {179.99, 100, -179.993333, "east object over the meridian"},
        {-179.99, -100, 179.993333, "west object over the meridian"},
        {180.0, 100, -179.983333, "boat on the meridian, object east"},
        {-180.0, -100, 179.983333, "boat on the meridian, object west"},
        {179.9, 100, 179.916667, "beside the meridian"},
        {10.0, 100, 10.016667, "far from it"},
    };
    const QString dist = text(508) + QLatin1Char(' ');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        automat.lg0 = c.lgBoat - 1000.0 / 6000.0;
        object(0, 1000, 1300, 0.0);
        object(1, 1000 + c.ostPixel, 1000, c.ostPixel > 0 ? 90.0 : 270.0);
        ASSERT_NEAR(tools.udtPeilpunkt2.dblLg, c.lgObjekt, 1e-6);
        fields.UpdateCrossBearing();
        ASSERT_TRUE(state.kreuzpeilung.fixGueltig);
        const helmnav::CrossBearingView& v = fields.crossBearing();
        EXPECT_TRUE(v.peil[0].endsWith(dist + FormatDecimals(3.0, 1, 2) + " sm")) << v.peil[0].toStdString();
        EXPECT_TRUE(v.peil[1].endsWith(dist + FormatDecimals(0.5, 1, 2) + " sm")) << v.peil[1].toStdString();
#ifdef HELM_HAVE_GEOGRAPHICLIB
        const GeographicLib::Rhumb& rhumb = GeographicLib::Rhumb::WGS84();
        const helmnav::Kartenpunkt* objects[2] = {&tools.udtPeilpunkt1, &tools.udtPeilpunkt2};
        for (int k = 0; k < 2; ++k) {
            ASSERT_TRUE(v.peil[k].endsWith(" sm")) << v.peil[k].toStdString();
            bool ok = false;
            const double shown = QLocale().toDouble(v.peil[k].section(QLatin1Char(' '), -2, -2), &ok);
            ASSERT_TRUE(ok) << v.peil[k].toStdString();
            double s12 = 0, azi12 = 0;
            rhumb.Inverse(state.kreuzpeilung.fixBg, state.kreuzpeilung.fixLg, objects[k]->dblBg,
                          objects[k]->dblLg, s12, azi12);
            EXPECT_NEAR(shown, s12 / 1852.0, 0.01 + 0.01 * s12 / 1852.0)
                << k << ": " << v.peil[k].toStdString();
        }
#endif
    }
}

TEST_F(CrossBearingTest, AnglesBetweenTheLinesOutsideThirtyToOneHundredFiftyGiveNoFix)
{
    struct Case {
        double angle;
        int text;   // 0: a fix
    };
    for (const Case c : {Case{29, 542}, Case{30, 0}, Case{90, 0}, Case{150, 0}, Case{151, 543},
                         Case{20, 542}}) {
        SCOPED_TRACE(c.angle);
        object(0, 1000, 1300, 0.0);
        objectAtBearing(1, c.angle, 200);
        fields.UpdateCrossBearing();
        const helmnav::CrossBearingView& v = fields.crossBearing();
        if (c.text == 0) {
            ASSERT_TRUE(state.kreuzpeilung.fixGueltig);
            EXPECT_LE(std::abs(tools.udtPeilFix.lngXPix - 1000), 1);
            EXPECT_LE(std::abs(tools.udtPeilFix.lngYPix - 1000), 1);
        } else {
            EXPECT_FALSE(state.kreuzpeilung.fixGueltig);
            EXPECT_EQ(v.meldung, text(c.text));
            EXPECT_TRUE(v.meldungVisible);
            EXPECT_FALSE(v.fixShown);
            EXPECT_EQ(v.panelHeight, 115);
        }
    }
    // Bar values 10 and 350 are 20 degrees apart.
    state.kreuzpeilung.winkel[0] = 10;
    state.kreuzpeilung.winkel[1] = 350;
    fields.UpdateCrossBearing();
    EXPECT_EQ(fields.crossBearing().meldung, text(542));
}

TEST_F(CrossBearingTest, RaysThatDivergeGiveNoFixAndNoMessage)
{
    // Bearings pointing away from where the boat is: the lines meet behind both objects.
    object(0, 1000, 1300, 180.0);
    object(1, 1100, 1000, 270.0);
    fields.UpdateCrossBearing();
    EXPECT_FALSE(state.kreuzpeilung.fixGueltig);
    EXPECT_TRUE(fields.crossBearing().meldung.isEmpty());
    EXPECT_FALSE(fields.crossBearing().fixShown);
}

TEST_F(CrossBearingTest, OneObjectDrawsOneLineAndBarEndsShowTheirBearing)
{
    object(0, 1000, 1300, 0.0);
    state.kreuzpeilung.winkel[0] = 0;
    fields.UpdateCrossBearing();
    const helmnav::CrossBearingView& v = fields.crossBearing();
    EXPECT_TRUE(v.peilVisible[0]);
    EXPECT_FALSE(v.peilVisible[1]);
    EXPECT_TRUE(v.meldung.isEmpty());
    EXPECT_TRUE(v.opt2Enabled);
    EXPECT_TRUE(v.scrollEnabled);
    EXPECT_TRUE(v.peil[0].endsWith("rwP: 360 °"));
    EXPECT_EQ(recorded("Peilungslinie").size(), 1);
    state.kreuzpeilung.winkel[0] = 360;
    fields.UpdateCrossBearing();
    EXPECT_TRUE(fields.crossBearing().peil[0].endsWith("rwP: 0 °"));

    // The bar changes the selected line; the second option picks line 2's value.
    fields.hscPeilWinkel_Change(300);
    EXPECT_EQ(state.kreuzpeilung.winkel[0], 300);
    EXPECT_EQ(fields.optPeilPkt_Click(1), 180);
    EXPECT_TRUE(fields.optMarked(1));
    EXPECT_FALSE(fields.optMarked(0));
    fields.hscPeilWinkel_Change(100);   // line 2 is not set: nothing
    EXPECT_EQ(state.kreuzpeilung.winkel[1], 180);
}

class PlanFieldsTest : public NavToolsTest {
protected:
    void SetUp() override
    {
        NavToolsTest::SetUp();
        state.dblPlanortLg = 10.0;
        state.dblPlanortBg = 54.0;
        state.oRouteSee = std::make_unique<PixelRoute>(rec, automat);
        route = static_cast<PixelRoute*>(state.oRouteSee.get());
    }
    void click(double lg, double bg)
    {
        tools.udtKartenpunkt = {lg, bg, 0, 0, true};
    }
    helmnav::NavPlanFields fields{state, nav, tools, hooks};
    PixelRoute* route = nullptr;
};

TEST_F(PlanFieldsTest, RouteEditingShowsTheClickThenTheRouteLength)
{
    state.intBetriebsart = 1;
    state.intPlanModus = 3;
    click(10.0, 54.05);   // 3 sm north of the plan location
    fields.UpdatePlanFields(true);
    helmnav::PlanFieldsView v = fields.planFields();
    EXPECT_EQ(v.planort, text(128) + ":");
    EXPECT_EQ(v.messfeld, text(84) + ":\n" + text(85) + ":");
    EXPECT_EQ(v.messValue, FormatDecimals(3.0, 2, 2) + " sm\n0°");
    EXPECT_TRUE(v.punktVisible);
    EXPECT_EQ(v.punktBg, modZRMConst::LatToDegMin(54.05));

    route->punkte = {{10.0, 54.0, {}}, {10.0, 54.05, {}}, {10.0, 54.1, {}}};
    fields.UpdatePlanFields(false);
    v = fields.planFields();
    EXPECT_EQ(v.messfeld, text(80) + ":\n" + text(81) + ": \n" + text(82));
    EXPECT_EQ(v.messValue, FormatDecimals(6.0, 2, 2) + " sm\n" + text(83) + " 1\n3");
    EXPECT_TRUE(v.punktVisible);

    // Navigation (not picking): no measurement, no clicked point; a hidden panel stays as it was.
    state.intBetriebsart = 0;
    fields.UpdatePlanFields(true);
    EXPECT_FALSE(fields.planFields().messVisible);
    EXPECT_FALSE(fields.planFields().punktVisible);
    state.intBetriebsart = 1;
    fields.UpdatePlanFields(true, false);
    EXPECT_FALSE(fields.planFields().messVisible);

    // The ship as reference.
    state.blnReferenzSchiff = true;
    state.udtNavDaten.dblLaenge = 10.0;
    state.udtNavDaten.dblBreite = 54.1;
    state.intPlanModus = 1;
    fields.UpdatePlanFields(true);
    EXPECT_EQ(fields.planFields().planort, text(129) + ":");
    EXPECT_TRUE(fields.planFields().messValue.endsWith("\n180°"));
}

TEST_F(PlanFieldsTest, MeasuringFieldSitsBesideTheCentreAwayFromThePoint)
{
    fields.setChartGeometry({1000, 800, 161, 15, 15});
    state.udtNavDaten.dblLaenge = 10.0;
    state.udtNavDaten.dblBreite = 54.0;
    // Display (300, 2560 - 500) is map pixel (300, 500): 0.05° north and 0.03° east.
    fields.SetMeasuringPoint(true, 300, 2560 - 500);
    helmnav::MeasuringFieldView m = fields.measuringField();
    EXPECT_TRUE(m.visible);
    EXPECT_EQ(m.left, 500 + 30);
    EXPECT_EQ(m.top, 400 - 15);
    EXPECT_EQ(m.feld, text(84) + ":\n" + text(85) + ":");
    EXPECT_FALSE(m.value.contains(QStringLiteral("°")));   // no degree sign here
    fields.SetMeasuringPoint(true, 700, 2560 - 500);
    EXPECT_EQ(fields.measuringField().left, 500 - 161 - 30);
    // Outside the map the field keeps what it shows.
    fields.SetMeasuringPoint(true, 700, 5000);
    EXPECT_EQ(fields.measuringField().left, 500 - 161 - 30);
    EXPECT_TRUE(fields.measuringField().visible);
    fields.SetMeasuringPoint(false, 0, 0);
    EXPECT_FALSE(fields.measuringField().visible);
}

TEST_F(PlanFieldsTest, WindInstrumentVisibilityByModeAndState)
{
    struct Case {
        qint16 betriebsart, navStatus, windLupe;
        bool visible, emptied;
    };
    const Case cases[] = {
        {0, 0, 1, true, false},  {0, 1, 1, true, false},  {0, 3, 1, true, false},
        {0, 0, 0, false, false}, {0, 4, 1, true, true},   {0, 4, 0, false, true},
        {0, 5, 1, false, false}, {1, 0, 1, false, false}, {1, 4, 1, true, true},
    };
    QSignalSpy ringe(state.objConfig, &clsZRM3Cfg::ChangeDistanz);
    QSignalSpy voraus(state.objConfig, &clsZRM3Cfg::ChangeVPeilung);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.betriebsart << "/" << c.navStatus << "/" << c.windLupe);
        state.intBetriebsart = c.betriebsart;
        state.intNavStatus = c.navStatus;
        state.objConfig->intWindLupe = c.windLupe;
        const auto w = fields.UpdateInstrumentVisibility();
        EXPECT_TRUE(w.changed);
        EXPECT_EQ(w.visible, c.visible);
        EXPECT_EQ(w.emptied, c.emptied);
    }
    EXPECT_EQ(ringe.count(), int(std::size(cases)));
    EXPECT_EQ(voraus.count(), int(std::size(cases)));
    // Without navigation aids nothing changes, not even the rings.
    state.blnNavHilfen = false;
    EXPECT_FALSE(fields.UpdateInstrumentVisibility().changed);
    EXPECT_EQ(ringe.count(), int(std::size(cases)));
}

// The route window listens to the route itself; the plan fields follow a change, not in standby.
TEST_F(PlanFieldsTest, RouteChangeRefreshesThePlanFields)
{
    state.intBetriebsart = 1;
    state.intPlanModus = 3;
    standby = true;
    fields.oRouteSee_DataChanged(true);
    EXPECT_TRUE(fields.planFields().messfeld.isEmpty());
    standby = false;
    fields.oRouteSee_DataChanged(true);
    EXPECT_FALSE(fields.planFields().messfeld.isEmpty());
}

}  // namespace
