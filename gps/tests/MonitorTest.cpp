// The GPS monitor: fix data, satellites on the sky plot and the side view, hiding after stale
// data, the dead-reckoning start and the results; and a picture of it fed by a real log.
#include "FensterHilfe.h"
#include "GpsTestHilfe.h"

#include "gps/NmeaLogLauf.h"
#include "gps/frmMonitor.h"
#include "gps/frmMonitorLogik.h"
#include "posentry/interfaces/testing/FakePosEntry.h"
#include "support/controls/ucZRMButton.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace gpstest;
using namespace zrm3gps;

namespace {

// Drives the monitor window from the receiving end: sentences go into the component's receive
// engine, and the tests read back the window's texts, colours and label positions. Before a
// fixture test starts, the component is running and a window bound to it is shown, so the body
// only sends sentences or presses buttons. Sentence times come from a clock the tests move
// themselves, which makes pacing and stale data repeatable without waiting. Position entry is
// answered by a fake whose result and values are set beforehand. The position functions are also
// tested bare, without the fixture, and two tests open modal windows that a timer has to end.
class Monitor : public PortloseKomponente {
protected:
    void SetUp() override
    {
        PortloseKomponente::SetUp();
        starten();
        // The four numbers are the start values in the order longitude, latitude, speed, course;
        // the final false says that dead reckoning is not running, which decides the button's
        // caption.
        fenster.Init(gps, "GRAD", &posEntry, 9.5, 54.2, 7, 45, false);
        fenster.show();
    }
    // The body comes without "$" and checksum, and the sentence is stamped with the clock's
    // present time.
    void sende(const std::string& body) { gps.empfang().feed(mitPruefsumme(body), uhr.jetzt()); }
    // A GSV message 1 of 1 with one satellite, a GSA using the given ones, then a fix.
    void satellit(const std::string& nr, const std::string& elev, const std::string& azi,
                  const std::string& benutzt)
    {
        // Empty strings for elevation or azimuth simply leave those GSV fields empty.
        sende("GPGSV,1,1,01," + nr + "," + elev + "," + azi + ",40");
        // The one number takes the first of the twelve satellite slots of GSA and the rest stay
        // empty. Mode 3 is what the window shows as "3D".
        sende("GPGSA,A,3," + benutzt + ",,,,,,,,,,,,1.5,0.9,1.2");
        fix();
    }
    // Each call moves the clock on by 600 ms, so satellite data sent just before is already that
    // old when the RMC arrives.
    void fix()
    {
        sende("GPGGA,101500,5330.0000,N,01000.5000,E,1,08,0.9,12.3,M,45.0,M,,");
        uhr.weiter(600);  // past the 500 ms pacing
        sende("GPRMC,101500,A,5330.0000,N,01000.5000,E,5.25,90.0,181226,,");
    }
    QPoint seite(int k) const { return fenster.lSats[static_cast<std::size_t>(k)]->pos(); }
    QPoint himmel(int k) const { return fenster.lSats2[static_cast<std::size_t>(k)]->pos(); }

    // The order of these members matters: posEntry needs rec at construction, and fenster,
    // declared last, is destroyed before the posEntry it points to.
    testfakes::Recorder rec;
    testfakes::FakePosEntry posEntry{rec};
    frmMonitor fenster;
};

TEST(MonitorLage, SatellitenAufHimmelUndSeite)
{
    struct Fall {
        double elev, azi;
        QPointF seite, himmel;
    };
    // sin 181° is about -0.01745 and cos 181° about -0.99985, so the expected sky point is about
    // (93.43, 182.99), a little left of the bottom.
    const double s181 = 90 * std::sin(181 * 3.14159265359 / 180);
    const double c181 = 90 * std::cos(181 * 3.14159265359 / 180);
    // Both views have their centre at (95, 93) and a radius of 90. The side view only asks whether
    // the azimuth, rounded to a whole degree, is above 180; the sky plot uses it unrounded, so
    // 180.4 still moves x by about -0.63.
    const Fall faelle[] = {
        {0, 180, {185, 93}, {95, 183}},           // horizon, south: right half, bottom of disk
        {0, 181, {5, 93}, {95 + s181, 93 - c181}},  // just west of south: left half
        {90, 180, {95, 3}, {95, 93}},             // zenith: top of the side view, centre
        {90, 181, {95, 3}, {95, 93}},
        {0, 0, {185, 93}, {95, 3}},               // north at the top
        {0, 90, {185, 93}, {185, 93}},            // east at the right
        {0, 180.4, {185, 93}, {95 + 90 * std::sin(180.4 * 3.14159265359 / 180), 183}},
        {0, 180.5, {185, 93}, {95 + 90 * std::sin(180.5 * 3.14159265359 / 180), 183}},  // to even
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.elev << "/" << f.azi);
        const QPointF s = SatSeitenPosition(f.elev, f.azi);
        EXPECT_NEAR(s.x(), f.seite.x(), 1e-6);
        EXPECT_NEAR(s.y(), f.seite.y(), 1e-6);
        const QPointF h = SatHimmelPosition(SatHimmelRadius(f.elev), f.azi);
        // The looser tolerance is needed because the table gives y as 183 for 180.4 and 180.5
        // degrees, while the cosine gives about 182.998 and 182.997.
        EXPECT_NEAR(h.x(), f.himmel.x(), 0.01);
        EXPECT_NEAR(h.y(), f.himmel.y(), 0.01);
    }
    // The radius is whole: 45 degrees give 64 (63.64 rounded).
    EXPECT_EQ(SatHimmelRadius(45), 64);
}

TEST_F(Monitor, VorDemErstenDatensatzLeer)
{
    EXPECT_EQ(fenster.windowTitle(), "Satelliteninformation");
    EXPECT_EQ(fenster.lbl[0]->text(), "Gültig:");
    EXPECT_EQ(fenster.pbKoppel->Text(), "&Koppelnavigation");
    EXPECT_TRUE(fenster.dfZeit->text().isEmpty());
    EXPECT_TRUE(fenster.lSats[0]->text().isEmpty());
    // The right edges of the button and the side view must line up.
    EXPECT_EQ(fenster.pbKoppel->x() + fenster.pbKoppel->width(),
              fenster.BildSat1->x() + fenster.BildSat1->width());
}

TEST_F(Monitor, FixdatenUndSatellitenlagen)
{
    satellit("07", "0", "180", "07");
    EXPECT_EQ(fenster.dfGueltig->text(), "A");
    EXPECT_EQ(fenster.dfGueltig->palette().color(QPalette::Window), QColor(Qt::green));
    EXPECT_EQ(fenster.dfZeit->text(), "10:15:00");
    EXPECT_EQ(fenster.dfDatum->text(), "18.12.26");
    EXPECT_EQ(fenster.dfLatDir->text(), "N");
    EXPECT_EQ(fenster.dfLat->text(), "53° 30.0000' ");
    EXPECT_EQ(fenster.dfLongDir->text(), "E");
    EXPECT_EQ(fenster.dfLong->text(), "010° 00.5000' ");
    EXPECT_EQ(fenster.dfHDOP->text(), "0.9");
    EXPECT_EQ(fenster.dfHoehe->text(), "12.3");
    EXPECT_EQ(fenster.df3D->text(), "3D");
    EXPECT_EQ(fenster.lSats[0]->text(), "07");
    EXPECT_TRUE(fenster.lSats[0]->isVisible());
    EXPECT_EQ(seite(0), QPoint(185, 93));
    EXPECT_EQ(himmel(0), QPoint(95, 183));
    // Black marks a satellite that the GSA lists as used; here GSV and GSA both name 07.
    EXPECT_EQ(fenster.lSats[0]->palette().color(QPalette::WindowText), QColor(Qt::black));

    // Azimuth 181 goes to the left half; a satellite not used is white.
    satellit("08", "0", "181", "07");
    EXPECT_EQ(seite(0), QPoint(5, 93));
    // The computed point of about (93.43, 182.99) becomes whole pixels here.
    EXPECT_EQ(himmel(0), QPoint(93, 183));
    // GSV reports 08 while GSA still lists 07, so 08 is in view but not used.
    EXPECT_EQ(fenster.lSats2[0]->palette().color(QPalette::WindowText), QColor(Qt::white));

    // Elevation 90: top of the side view, centre of the sky plot.
    satellit("09", "90", "181", "09");
    EXPECT_EQ(seite(0), QPoint(95, 3));
    EXPECT_EQ(himmel(0), QPoint(95, 93));

    // An empty elevation and azimuth leave the label where it was.
    satellit("10", "", "", "10");
    // The number changes to 10 although the position stays at the one left by satellite 09.
    EXPECT_EQ(fenster.lSats[0]->text(), "10");
    EXPECT_EQ(seite(0), QPoint(95, 3));
}

TEST_F(Monitor, AlteSatellitendatenVerschwindenDieFixdatenBleiben)
{
    satellit("07", "30", "45", "07");
    EXPECT_TRUE(fenster.lSats2[0]->isVisible());
    // No GSV or GSA is sent again, so at the last RMC they are 600 + 9000 + 600 = 10200 ms old.
    uhr.weiter(9000);
    fix();  // only RMC is fresh now
    EXPECT_FALSE(fenster.lSats2[0]->isVisible());
    EXPECT_FALSE(fenster.lSats[11]->isVisible());
    EXPECT_EQ(fenster.dfGueltig->text(), "A");
    EXPECT_FALSE(fenster.dfLat->text().isEmpty());
    // The fix mode came with the same GSA as the used satellites, yet it outlives their labels.
    EXPECT_EQ(fenster.df3D->text(), "3D");
}

TEST_F(Monitor, UngueltigUndSignalVerlust)
{
    satellit("07", "30", "45", "07");
    uhr.weiter(600);
    // Status V still carries a position, and the window goes on showing it; only the loss of
    // signal below empties the fields.
    sende("GPRMC,101501,V,5330.0000,N,01000.5000,E,5.25,90.0,181226,,");
    EXPECT_EQ(fenster.dfGueltig->text(), "V");
    EXPECT_EQ(fenster.dfGueltig->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_FALSE(fenster.dfLat->text().isEmpty());

    gps.Event_GPSDatenStatus(false);
    EXPECT_TRUE(fenster.dfGueltig->text().isEmpty());
    EXPECT_TRUE(fenster.dfLat->text().isEmpty());
    EXPECT_TRUE(fenster.dfZeit->text().isEmpty());
    EXPECT_EQ(fenster.dfGueltig->palette().color(QPalette::Window), QColor(Qt::red));
}

TEST_F(Monitor, KoppelknopfUndErgebnisse)
{
    // laeuft goes to Init, eingabe is what the faked position entry returns; the other three are
    // the expected form result, whether the window stays open, and how often the entry is asked.
    struct Fall {
        bool laeuft;
        std::int16_t eingabe;
        qint16 ergebnis;
        bool offen;
        int aufrufe;
    };
    // With dead reckoning running, the click gives 1 without asking for a position. Otherwise the
    // entry's result is passed on, and 0 keeps the window open.
    for (const Fall& f : {Fall{true, 1, 1, false, 0}, Fall{false, 0, 0, true, 1},
                          Fall{false, 1, 1, false, 1}, Fall{false, 2, 2, false, 1}}) {
        SCOPED_TRACE(testing::Message() << f.laeuft << "/" << f.eingabe);
        // A recorder for each case keeps calls.value(0) from showing a call of an earlier case.
        testfakes::Recorder eingaben;
        testfakes::FakePosEntry eingabe(eingaben);
        eingabe.extErgebnis = f.eingabe;
        eingabe.extWerte = {5.3, 52.5, 6, 270};
        frmMonitor m;
        m.Init(gps, "GK", &eingabe, 1, 2, 3, 4, f.laeuft);
        m.show();
        EXPECT_EQ(m.pbKoppel->Text(), f.laeuft ? "&GPS-Navigation" : "&Koppelnavigation");
        // No case expects -5, so a click that leaves the result untouched is noticed.
        gps.intFormularResult = -5;
        m.pbKoppel_Click();
        EXPECT_EQ(gps.intFormularResult, f.ergebnis);
        EXPECT_EQ(m.isVisible(), f.offen);
        EXPECT_EQ(eingabe.extAufrufe, f.aufrufe);
        double lg = 0, bg = 0, v = 0, k = 0;
        m.startwerte(lg, bg, v, k);
        if (f.aufrufe) {
            EXPECT_EQ(eingaben.calls.value(0), "PositionseingabeExt(true,GK)");
            EXPECT_EQ(eingabe.extGesehen, (std::array<double, 4>{1, 2, 3, 4}));
        }
        // The entered 5.3 replaces the start longitude only if the entry was asked and gave a
        // result other than 0; otherwise the 1 from Init comes back.
        EXPECT_EQ(lg, f.eingabe && !f.laeuft ? 5.3 : 1);
    }
    // Back, Esc and the frame's close all give 0.
    for (int weg = 0; weg < 3; ++weg) {
        frmMonitor m;
        m.Init(gps, "GRAD", &posEntry, 1, 2, 3, 4, false);
        m.show();
        gps.intFormularResult = 7;
        if (weg == 0)
            m.pbBack_Click();
        else if (weg == 1)
            QTest::keyClick(&m, Qt::Key_Escape);
        else {
            // close() returns false because the close event is not accepted, yet the window must
            // be hidden and the result 0, as the checks below ask.
            EXPECT_FALSE(m.close());  // as the window frame's close box
        }
        EXPECT_EQ(gps.intFormularResult, 0);
        EXPECT_FALSE(m.isVisible());
    }
}

TEST_F(Monitor, ShowMonitorZeigtDasEigeneFensterModal)
{
    fenster.hide();
    // While the monitor is shown modally, its start button is pressed with a position entered.
    posEntry.extErgebnis = 2;
    posEntry.extWerte = {5.3, 52.5, 6, 270};
    // The timer must be set before ShowMonitor, which blocks until the window is done; the lambda
    // runs in the event loop of that call. A failing ASSERT_NE leaves only the lambda, not the
    // test.
    QTimer::singleShot(50, [] {
        auto* m = qobject_cast<frmMonitor*>(QApplication::activeModalWidget());
        ASSERT_NE(m, nullptr);
        m->pbKoppel_Click();
    });
    QString syst = "GRAD";
    double lg = 1, bg = 2, v = 3, k = 4;
    // The variables go in as 1, 2, 3, 4, which the fake records as seen, and come back with the
    // entered values.
    EXPECT_EQ(gps.ShowMonitor(&posEntry, syst, lg, bg, v, k), 2);
    EXPECT_EQ(lg, 5.3);
    EXPECT_EQ(k, 270);
    EXPECT_EQ(posEntry.extGesehen, (std::array<double, 4>{1, 2, 3, 4}));
}

TEST_F(Monitor, SchowGPSPropZeigtDasEinstellungsfensterModal)
{
    QTimer::singleShot(50, [] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        // The check by class name needs no header of the settings window. Closing it afterwards
        // lets SchowGPSProp return.
        EXPECT_TRUE(w->inherits("zrm3gps::frmNMEA"));
        EXPECT_EQ(w->windowTitle(), "NMEA-Einstellungen");
        w->close();
    });
    gps.SchowGPSProp();
}

TEST_F(Monitor, EchtesLogBild)
{
    const QString datei = QStringLiteral(HELM_SHARED_DATA_DIR) + "/nmea-gpsd/bundg_zeus_9.log";
    std::ifstream in(datei.toStdString(), std::ios::binary);
    if (!in)
        GTEST_SKIP() << "no log " << datei.toStdString();
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string log = LogOhneKommentare(ss.str());
    // The clock is built from the same text that is fed, so byte offsets in the loop fit both.
    const LogUhr logUhr(log);
    // Two thirds of the log, in the port's chunks, with the clock of the log.
    const std::size_t ende = log.size() * 2 / 3;
    for (std::size_t i = 0; i < ende; i += 256) {
        // Chunks may cut a sentence anywhere, and the last one is shorter: an end of 600 gives
        // 256, 256 and 88 bytes.
        const std::size_t n = std::min<std::size_t>(256, ende - i);
        const NmeaZeit t = logUhr.zeitBis(i + n);
        // The component's clock is set to the time of the chunk's end before the chunk is fed, so
        // both agree during processing.
        uhr.setTick(t.tickMs);
        gps.empfang().feed(std::string_view(log).substr(i, n), t);
    }
    EXPECT_EQ(fenster.dfGueltig->text(), "A");
    EXPECT_EQ(fenster.dfLatDir->text(), "N");
    EXPECT_EQ(fenster.dfLongDir->text(), "E");
    EXPECT_FALSE(fenster.lSats2[0]->text().isEmpty());
    EXPECT_TRUE(fenster.lSats2[0]->isVisible());
    bildSpeichern(fenster, "frmMonitor");
}

}  // namespace
