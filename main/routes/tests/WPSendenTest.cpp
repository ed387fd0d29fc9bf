// The single-waypoint send window: its texts and fields from the waypoint and the settings, the
// send under the typed number (not advanced), a negative number refused, the close request.
#include "gps/interfaces/testing/FakeZRM3Gps.h"
#include "main/routes/frmWPSenden.h"
#include "main/routes/interfaces/testing/FakeWegpunkt.h"
#include "main/routes/tests/RouteDialogSupport.h"
#include "support/controls/ucZRMButton.h"
#include "support/modHVX.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class WPSendenTest : public routetest::RouteDialogFixture {
protected:
    testfakes::Recorder rec;
    testfakes::FakeZRM3Gps gps{rec};
    testfakes::FakeWegpunkt wp{rec};
};

}  // namespace

TEST_F(WPSendenTest, ShowsTheWaypointAndSendsUnderTheTypedNumber)
{
    wp.SetPoint(-70.25, -33.5, QStringLiteral("Valparaíso"));
    rec.calls.clear();
    routes::frmWPSenden f(denv);
    f.setGPS(&gps);
    f.setWegpunkt(&wp);
    EXPECT_EQ(f.windowTitle(), text(503));
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f.dfWP->text(), QStringLiteral("0")) << "Einzel-WPNr missing";
    EXPECT_EQ(f.lblName->text(), QStringLiteral("Valparaíso"));
    EXPECT_EQ(f.lblNS->text(), QStringLiteral("S"));
    EXPECT_EQ(f.lblBreite->text(), QStringLiteral(" 33° 30,0000' "));
    EXPECT_EQ(f.lblWO->text(), QStringLiteral("W"));
    EXPECT_EQ(f.lblLaenge->text(), QStringLiteral(" 070° 15,0000' "));
    // Layout: the window 40 pixels wider than the frame, the buttons 40 below it.
    EXPECT_EQ(f.width(), f.fraWP->width() + 40);
    EXPECT_EQ(f.cmdToGPS->x(), f.fraWP->x());
    EXPECT_EQ(f.cmdToGPS->y(), f.fraWP->geometry().bottom() + 1 + 40);
    EXPECT_EQ(f.cmdClose->geometry().right(), f.fraWP->geometry().right());
    f.show();
    screenshot(f, QStringLiteral("frmWPSenden"));

    f.dfWP->setText(QStringLiteral("17"));
    f.cmdToGPS_Click();
    f.cmdToGPS_Click();
    EXPECT_EQ(rec.calls, QStringList({"SendWPL(-33.5,-70.25,17)", "SendWPL(-33.5,-70.25,17)"}));
    EXPECT_EQ(f.dfWP->text(), QStringLiteral("17")) << "not advanced";
    EXPECT_EQ(modHVX::ReadIniString(cfg->strIniDatei, QStringLiteral("GPS"), QStringLiteral("Einzel-WPNr")),
              QStringLiteral("17"));

    rec.calls.clear();
    f.dfWP->setText(QStringLiteral("-2"));
    f.cmdToGPS_Click();
    EXPECT_TRUE(rec.calls.isEmpty());
    EXPECT_EQ(messageTexts(), QStringList{text(531)});
    f.dfWP->setText(QStringLiteral("abc"));
    f.cmdToGPS_Click();
    EXPECT_TRUE(rec.calls.isEmpty());

    // The system's close request hides the window.
    EXPECT_TRUE(f.isVisible());
    f.close();
    EXPECT_FALSE(f.isVisible());
}

// The number sent cannot be remembered (the settings on a full disk): it is sent all the same, and
// a box says that it was not stored, with the reason; the settings stay as they were.
TEST_F(WPSendenTest, NichtGespeicherteNummerWirdGesagt)
{
    wp.SetPoint(-70.25, -33.5, QStringLiteral("Valparaíso"));
    routes::frmWPSenden f(denv);
    f.setGPS(&gps);
    f.setWegpunkt(&wp);
    f.dfWP->setText(QStringLiteral("17"));
    rec.calls.clear();
    messages.clear();
    EXPECT_TRUE(EinstellungenVoll([&] { f.cmdToGPS_Click(); }));
    EXPECT_EQ(rec.calls, QStringList{"SendWPL(-33.5,-70.25,17)"});
    EXPECT_EQ(messageTexts(), QStringList{NummernNichtGespeichert()});
}
