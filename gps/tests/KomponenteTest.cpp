// The GPS component: settings, start-up port test, events, dead reckoning, the port's clocks.
#include "GpsTestHilfe.h"
#include "KomponentenHilfe.h"

#include <QApplication>
#include <QDir>
#include <QSerialPort>
#include <QWidget>

#include "gps/frmGps.h"
#include "posentry/interfaces/testing/FakePosEntry.h"
#include "support/modHVX.h"

#include <cmath>

using namespace gpstest;
using namespace zrm3gps;

namespace {

// A device path that exists nowhere. The serial port takes a lock file named after the device
// before it opens it, so test processes running side by side each need a name of their own.
QString fehlenderPort()
{
    // Process 1234 gets "/dev/helm-fehlt-1234", a name no other running process uses.
    return QStringLiteral("/dev/helm-fehlt-%1").arg(QCoreApplication::applicationPid());
}

// --- settings keys --------------------------------------------------------------------------

struct EinstellungsFall {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    QString ini;
    bool ok;
    // Section and key of the first bad entry in the form "GPS/Autopilot", empty when all entries
    // could be read.
    QString ersterFehler;
    int port;
    qint32 baud;
    bool apa, immerSenden;
    int wpAlarm;
};
using helmtest::PrintTo;   // the cases print as their names

class Einstellungen : public ::testing::TestWithParam<EinstellungsFall> {};

// The text is set in memory, so no file is involved. The values are compared even where reading
// reports an error, because the remaining keys must still be filled in.
TEST_P(Einstellungen, JederSchluesselWirdGelesenEinFalscherMitSeinerVorgabe)
{
    IniFile ini;
    ini.setText(GetParam().ini);
    GpsEinstellungen e;
    const auto erg = ReadGPSEinstellungen(ini, e);
    EXPECT_EQ(erg.ok, GetParam().ok);
    EXPECT_EQ(erg.ersterFehler, GetParam().ersterFehler);
    EXPECT_EQ(e.intCommPort, GetParam().port);
    EXPECT_EQ(e.lngBaudrate, GetParam().baud);
    EXPECT_EQ(e.blnAPA, GetParam().apa);
    EXPECT_EQ(e.blnImmerSenden, GetParam().immerSenden);
    EXPECT_EQ(e.intWPAlarm, GetParam().wpAlarm);
}

// Missing keys give port 0, 4800 baud and alarm distance 185. The rows also fix what the reader
// accepts: 9600.4 becomes 9600, a blank before 50 does no harm, and -1, 1 and True all count as
// on. One row has two bad keys, Autopilot and XTE, and only the first is reported.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Einstellungen,
    ::testing::Values(
        EinstellungsFall{"leer", "", true, "", 0, 4800, false, false, 185},
        EinstellungsFall{"gesetzt",
                         "[Allgemein]\nPort=3\n[GPS]\nBaudrate=9600.4\nAPA=-1\nImmerSenden=True\nWPAlarm= 50\n",
                         true, "", 3, 9600, true, true, 50},
        // A bad key in the middle: the later keys are still read (the baud rate no longer
        // stays 0), the bad one gets its default and is the one reported.
        EinstellungsFall{"falscherSchluessel",
                         "[Allgemein]\nPort=2\n[GPS]\nAutopilot=ja\nBaudrate=19200\nAPA=1\nXTE=vielleicht\nImmerSenden=-1\n",
                         false, "GPS/Autopilot", 2, 19200, true, true, 185},
        EinstellungsFall{"portMitBuchstaben", "[Allgemein]\nPort=COM1\n[GPS]\nBaudrate=38400\n", false,
                         "Allgemein/Port", 0, 38400, false, false, 185},
        EinstellungsFall{"offen", "[Allgemein]\nPort=-1\n", true, "", -1, 4800, false, false, 185}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Einstellungen, CommSettingsUndPortTabelle)
{
    GpsEinstellungen e;
    e.lngBaudrate = 4800;
    EXPECT_EQ(CommSettings(e), "4800,n,8,1");
    e.intEmpfaengerTyp = 7;
    // Receiver type 7 changes just the last figure, the number of stop bits.
    EXPECT_EQ(CommSettings(e), "4800,n,8,2");
    IniFile ini;
    ini.setText("[Schnittstellen]\nCOM2=/dev/ttyUSB0\n");
    EXPECT_EQ(PortPfad(ini, 2), "/dev/ttyUSB0");
    // A number without an entry in the table falls back to a built-in path, here /dev/ttyS0 for
    // port 1, while port 0 has no path at all.
    EXPECT_EQ(PortPfad(ini, 1), "/dev/ttyS0");
    EXPECT_EQ(PortPfad(ini, 0), "");
    EXPECT_EQ(PortNummerInTabelle(ini, "/dev/ttyUSB0"), 2);
}

// --- component fixture --------------------------------------------------------------------------

class KomponenteTest : public helmtest::TempDirTest {
protected:
    // Connects recorders to the hooks and signals but does not call Init, so each test can write
    // its own helm.ini first.
    void SetUp() override
    {
        helmtest::TempDirTest::SetUp();
        konfig = std::make_unique<TestKonfig>(path("helm.ini"));
        gps.setUhr(&uhr);
        gps.meldung = [this](QMessageBox::Icon icon, const QString& text, const QString& titel) {
            meldungen.push_back({icon, text, titel});
        };
        // Notes whether the port was open at the moment of the choice. The flag starts as true, so
        // finding it false proves that the hook ran and saw a closed port.
        gps.portAuswahl = [this](clsZRM3Gps& g) {
            ++portAuswahlen;
            portOffenBeiAuswahl = g.CommPortOpen();
        };
        // The direct connection runs the recorder inside the emitting call. The speed is passed as
        // a reference into the sender's data, and the tests read the lists right after the call
        // without an event loop.
        QObject::connect(&gps, &clsZRM3Gps::GPSDaten, &gps,
                [this](const QDateTime&, double b, double, const QString& s, double, double& v, double,
                       double, double, const QString&, double, const QString&, double, const QString&,
                       double, double, double, double, double, double) {
                    gpsDaten.push_back({b, v, s});
                },
                Qt::DirectConnection);
        QObject::connect(&gps, &clsZRM3Gps::GPSDatenStatus, &gps,
                [this](bool s, qint16 t) { status.push_back({s, t}); }, Qt::DirectConnection);
        QObject::connect(&gps, &clsZRM3Gps::KNDaten, &gps,
                [this](const QDateTime& zeit, double b, double l, const QString& s, double k, double& v,
                       double, double, double, const QString&, double, const QString&, double,
                       const QString&, double, double, double, double, double, double) {
                    kn.push_back({zeit, b, l, s, k, v});
                },
                Qt::DirectConnection);
        QObject::connect(&gps, &clsZRM3Gps::KNDatenStatus, &gps, [this](bool s) { knStatus.push_back(s); },
                Qt::DirectConnection);
        QObject::connect(&gps, &clsZRM3Gps::GPSString, &gps, [this](const QString& s) { strings += s; },
                Qt::DirectConnection);
    }
    // The ASSERT leaves only this helper, so after a failed write the test itself still goes on.
    void ini(const QByteArray& text) { ASSERT_TRUE(helmtest::writeTextFile(path("helm.ini"), text)); }
    QString iniText() { return QString::fromUtf8(helmtest::readFileBytes(path("helm.ini"))); }

    struct Meldung {
        QMessageBox::Icon icon;
        QString text, titel;
    };
    struct Daten {
        double breite, vueg;
        QString status;
    };
    struct Kn {
        QDateTime zeit;
        double breite, laenge;
        QString status;
        double kueg, vueg;
    };
    struct St {
        bool status;
        int typ;
    };

    // Declared before gps, which holds a pointer to this clock, so the clock is destroyed after
    // the component.
    TestUhr uhr;
    std::unique_ptr<TestKonfig> konfig;
    clsZRM3Gps gps;
    std::vector<Meldung> meldungen;
    int portAuswahlen = 0;
    bool portOffenBeiAuswahl = true;
    std::vector<Daten> gpsDaten;
    std::vector<St> status;
    std::vector<Kn> kn;
    std::vector<bool> knStatus;
    QString strings;
};

TEST_F(KomponenteTest, InitOhnePortZeigtDiePortwahlVorDemOeffnen)
{
    ini("[GPS]\nBaudrate=4800\n");
    // Without a Port key the number is 0. Init then goes straight to the port choice, without a
    // message.
    ASSERT_TRUE(gps.Init(*konfig, 2));
    EXPECT_EQ(portAuswahlen, 1);
    EXPECT_FALSE(portOffenBeiAuswahl);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_FALSE(gps.CommPortOpen());
    EXPECT_EQ(gps.DistWPAlarm(), 185);
}

TEST_F(KomponenteTest, InitMitFehlendemPortMeldet693UndZeigtDiePortwahl)
{
    // COM9 is mapped to a missing path, so the result does not depend on the serial ports of the
    // machine.
    ini(("[Allgemein]\nPort=9\n[Schnittstellen]\nCOM9=" + fehlenderPort() + "\n").toUtf8());
    ASSERT_TRUE(gps.Init(*konfig, 2));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(meldungen[0].titel, "Information");
    EXPECT_TRUE(meldungen[0].text.startsWith(
        "Die ausgewählte GPS-Schnittstelle 'COM 9' (" + fehlenderPort() + ") existiert nicht!"))
        << meldungen[0].text.toStdString();
    EXPECT_EQ(portAuswahlen, 1);
}

TEST_F(KomponenteTest, InitPortTestMeldetJedenPortDerKeinerIstAberKeinenBelegten)
{
    // A path that exists but is no serial port (a file, a folder, a device that is no terminal)
    // is as unusable as a missing one, and said so in its own words; both are followed by the
    // port choice. A port that another program holds is not reported.
    ASSERT_TRUE(helmtest::writeTextFile(path("keinport.txt"), "x"));
    QDir().mkpath(path("ordner"));
    Pty besetzt;
    ASSERT_TRUE(besetzt.oeffnen());
    QSerialPort anderer;
    anderer.setPortName(besetzt.slave);
    ASSERT_TRUE(anderer.open(QIODevice::ReadWrite));
    const char* const keinPort = ") ist keine serielle Schnittstelle!";
    struct Fall {
        QString pfad;
        // nullptr marks the busy port, for which neither a message nor a port choice may come.
        const char* meldung;  // the end of the message's first sentence; nullptr: no message
    } faelle[] = {{fehlenderPort(), ") existiert nicht!"},
                  {path("keinport.txt"), keinPort},
                  {path("ordner"), keinPort},
                  {QStringLiteral("/dev/null"), keinPort},
                  {QStringLiteral("/dev/urandom"), keinPort},
                  {besetzt.slave, nullptr}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pfad.toStdString());
        meldungen.clear();
        portAuswahlen = 0;
        // The port test is part of Init, so each row gets a component of its own.
        clsZRM3Gps komponente;
        komponente.setUhr(&uhr);
        // The copied hooks still refer to the fixture, so messages and port choices land in the
        // same lists and counters.
        komponente.meldung = gps.meldung;
        komponente.portAuswahl = gps.portAuswahl;
        ini(("[Allgemein]\nPort=9\n[Schnittstellen]\nCOM9=" + f.pfad + "\n").toUtf8());
        ASSERT_TRUE(komponente.Init(*konfig, 2));
        // An ASSERT, because meldungen[0] is read further down.
        ASSERT_EQ(meldungen.size(), f.meldung ? 1u : 0u);
        EXPECT_EQ(portAuswahlen, f.meldung ? 1 : 0);
        if (f.meldung) {
            EXPECT_EQ(meldungen[0].titel, "Information");
            EXPECT_TRUE(meldungen[0].text.startsWith("Die ausgewählte GPS-Schnittstelle 'COM 9' (" + f.pfad
                                                     + QString::fromUtf8(f.meldung)))
                << meldungen[0].text.toStdString();
        }
        // Holds for the busy port too: staying silent about it does not mean it could be opened.
        EXPECT_FALSE(komponente.CommPortOpen());
    }
}

TEST_F(KomponenteTest, InitMitOffenemPortTestetNichts)
{
    ini("[Allgemein]\nPort=-1\n");
    ASSERT_TRUE(gps.Init(*konfig, 2));
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(portAuswahlen, 0);
    // Port -1 means that no port is wanted, so opening returns false and, like Init, raises no
    // message.
    EXPECT_FALSE(gps.OpenCommPort());
}

TEST_F(KomponenteTest, AusgeschaltetKommtKeinEreignisAberDasSignalFolgt)
{
    ini("[Allgemein]\nPort=-1\n");
    ASSERT_TRUE(gps.Init(*konfig, 2));
    // From here on the sentence, the dead reckoning start, a tick and the stop would each have
    // raised events.
    gps.setEnabled(false);
    gps.empfang().feed(mitPruefsumme("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"),
                       uhr.jetzt());
    double k = 90;
    // The order is longitude, latitude, speed and course; the course is taken by reference and
    // therefore needs a variable.
    gps.Koppelnavigation_Starten(10, 54, 6, k);
    uhr.weiter(1000);
    gps.oKNEventTimer_Timer();
    gps.Koppelnavigation_Beenden();
    EXPECT_TRUE(gpsDaten.empty());
    EXPECT_TRUE(status.empty());
    EXPECT_TRUE(kn.empty());
    EXPECT_TRUE(knStatus.empty());
    EXPECT_TRUE(strings.isEmpty());
    // The switch holds back only the events; reception goes on and the signal state follows it.
    EXPECT_TRUE(gps.GPSSignal());
    gps.setEnabled(true);
    // Ten seconds without data are enough for the watchdog to drop the signal. Only the first
    // field, the running clock, is moved forward for this.
    gps.empfang().watchdogTick(NmeaZeit{uhr.tick() + 10000, 0});
    EXPECT_FALSE(gps.GPSSignal());
    // A single entry shows that the status change missed while switched off is not delivered
    // later.
    ASSERT_EQ(status.size(), 1u);
    EXPECT_FALSE(status[0].status);
}

TEST_F(KomponenteTest, EreignisseTragenDenDatensatz)
{
    ini("[Allgemein]\nPort=-1\n");
    ASSERT_TRUE(gps.Init(*konfig, 2));
    const std::string rmc = mitPruefsumme("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
    gps.empfang().feed(rmc, uhr.jetzt());
    // The string event passes the sentence on unchanged, with its checksum and line end.
    EXPECT_EQ(strings.toStdString(), rmc);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_TRUE(status[0].status);
    EXPECT_EQ(status[0].typ, 1);
    ASSERT_EQ(gpsDaten.size(), 1u);
    // 4807.038 means 48 degrees and 7.038 minutes, and 48 + 7.038 / 60 = 48.1173.
    EXPECT_NEAR(gpsDaten[0].breite, 48.1173, 1e-9);
    EXPECT_EQ(gpsDaten[0].status, "A");
}

TEST_F(KomponenteTest, GpsDatenGibtDieFahrtAlsVerweisAufDenDatensatz)
{
    ini("[Allgemein]\nPort=-1\n");
    ASSERT_TRUE(gps.Init(*konfig, 2));
    // Connected after the fixture's recorder, which therefore still sees the old speed. This slot
    // writes to the reference, and the value has to arrive in the component's own record.
    QObject::connect(&gps, &clsZRM3Gps::GPSDaten, &gps,
            [](const QDateTime&, double, double, const QString&, double, double& v, double, double,
               double, const QString&, double, const QString&, double, const QString&, double, double,
               double, double, double, double) { v = 1.25; },
            Qt::DirectConnection);
    gps.Event_GPSDaten();
    EXPECT_DOUBLE_EQ(gps.mGPSDaten().dblVueg, 1.25);
}

// --- dead reckoning --------------------------------------------------------------------------

class Koppelnavigation : public KomponenteTest {
protected:
    // Init with port -1 keeps the serial port out, so positions come only from the ticks.
    void SetUp() override
    {
        KomponenteTest::SetUp();
        ini("[Allgemein]\nPort=-1\n");
        ASSERT_TRUE(gps.Init(*konfig, 2));
    }
    // The clock moves before the timer routine is called, because the length of a step is the time
    // passed since the last one.
    void ticks(int n, int ms = 1000)
    {
        for (int i = 0; i < n; ++i) {
            uhr.weiter(ms);
            gps.oKNEventTimer_Timer();
        }
    }
};

TEST_F(Koppelnavigation, SechsKnotenNachOstenUndNachNorden)
{
    double k = 90;
    gps.Koppelnavigation_Starten(10, 60, 6, k);
    ticks(1);
    // Six knots are 6 / 3600 minutes of arc in one second, or 0.0000278 degrees. At 60 degrees
    // latitude the cosine is 0.5, so the longitude grows by twice that, 0.0000556.
    EXPECT_NEAR(gps.mKNDaten.dblLaenge - 10, 6.0 / 3600 / 60 / std::cos(60 * 3.14159265359 / 180), 1e-12);
    EXPECT_NEAR(gps.mKNDaten.dblLaenge - 10, 0.0000556, 1e-7);
    EXPECT_NEAR(gps.mKNDaten.dblBreite, 60, 1e-12);
    ASSERT_EQ(kn.size(), 1u);
    EXPECT_EQ(kn[0].status, "A");
    EXPECT_EQ(knStatus, std::vector<bool>{true});
    // The event carries the local time cut to whole seconds.
    EXPECT_EQ(kn[0].zeit, uhr.lokal().addMSecs(-(uhr.lokal().time().msec())));
    gps.Koppelnavigation_Beenden();

    // A component without Init can reckon as well. Ten seconds at 6 knots due north are 10 * 6 /
    // 3600 / 60 = 0.00027778 degrees of latitude.
    clsZRM3Gps zweite;
    zweite.setUhr(&uhr);
    double k0 = 0;
    zweite.Koppelnavigation_Starten(0, 0, 6, k0);
    for (int i = 0; i < 10; ++i) {
        uhr.weiter(1000);
        zweite.oKNEventTimer_Timer();
    }
    EXPECT_NEAR(zweite.mKNDaten.dblBreite, 0.00027778, 1e-8);
    zweite.Koppelnavigation_Beenden();
}

TEST_F(Koppelnavigation, OhneFortschrittDerUhrKeinPunkt)
{
    double k = 45;
    gps.Koppelnavigation_Starten(10, 54, 6, k);
    // The clock stands still since the start, so the step has no length: no event is raised and
    // the position stays.
    gps.oKNEventTimer_Timer();  // dt = 0
    EXPECT_TRUE(kn.empty());
    EXPECT_DOUBLE_EQ(gps.mKNDaten.dblBreite, 54);
}

TEST_F(Koppelnavigation, SimulationDrehtDenKurs)
{
    // In simulation each step turns the course by 1.5 degrees after the event has been raised. The
    // first event therefore still carries 359, the component then holds 359 + 1.5 - 360 = 0.5, and
    // the second event reports that.
    konfig->simulation = true;
    double k = 359;
    gps.Koppelnavigation_Starten(10, 54, 6, k);
    ticks(1);
    EXPECT_DOUBLE_EQ(kn.back().kueg, 359);
    EXPECT_DOUBLE_EQ(gps.Koppelnavigation_Kueg(), 0.5);
    ticks(1);
    EXPECT_DOUBLE_EQ(kn.back().kueg, 0.5);
}

TEST_F(Koppelnavigation, StartZweimalUndEndeOhneLauf)
{
    // Without a running reckoning the stop returns false and raises no status.
    EXPECT_FALSE(gps.Koppelnavigation_Beenden());
    EXPECT_TRUE(knStatus.empty());
    double k = 90, k2 = 180;
    gps.Koppelnavigation_Starten(10, 54, 6, k);
    // A second start during a run is ignored: longitude 10 and 6 knots from the first one remain.
    gps.Koppelnavigation_Starten(11, 55, 8, k2);
    EXPECT_DOUBLE_EQ(gps.mKNDaten.dblLaenge, 10);
    EXPECT_DOUBLE_EQ(gps.Koppelnavigation_Vueg(), 6);
    EXPECT_FALSE(gps.Koppelnavigation_Beenden());
    // Only the stop shows up here, because the status true comes with the first point and no tick
    // has run yet.
    EXPECT_EQ(knStatus, std::vector<bool>{false});
    ticks(1);  // a tick after the stop changes the record but raises nothing
    EXPECT_TRUE(kn.empty());
}

TEST_F(Koppelnavigation, FahrtUndKursSetzen)
{
    // A negative speed and one that is not a number both become 0, so neither can enter the
    // position.
    gps.setKoppelnavigation_Vueg(-3);
    EXPECT_DOUBLE_EQ(gps.Koppelnavigation_Vueg(), 0);
    gps.setKoppelnavigation_Vueg(std::nan(""));
    EXPECT_DOUBLE_EQ(gps.Koppelnavigation_Vueg(), 0);
    // The course is moved by one full turn at most: -30 + 360 = 330 and 370 - 360 = 10, but -400
    // only reaches -40 and 800 only 440.
    const std::pair<double, double> kurse[] = {{-30, 330}, {370, 10}, {-400, -40}, {800, 440}, {359.5, 359.5}};
    for (auto [ein, aus] : kurse) {
        gps.setKoppelnavigation_Kueg(ein);
        EXPECT_DOUBLE_EQ(gps.Koppelnavigation_Kueg(), aus) << ein;
    }
}

TEST_F(Koppelnavigation, LangeFahrtFolgtDerLoxodrome)
{
    // 10 hours at 12 kn on course 50 from 54 N 10 E, one step a second.
    double k = 50;
    gps.Koppelnavigation_Starten(10, 54, 12, k);
    ticks(36000);
    const double rad = 3.14159265359 / 180;
    // Ten hours at 12 knots are 120 nautical miles or 2 degrees of arc; the cosine of 50 degrees
    // leaves about 1.29 degrees of that for the latitude.
    const double dBreite = 12.0 * 10 / 60 * std::cos(k * rad);
    const double b2 = 54 + dBreite;
    // Rhumb line: the longitude grows by tan(course) times the difference of the isometric
    // latitudes.
    auto iso = [&](double b) { return std::log(std::tan(3.14159265359 / 4 + b * rad / 2)); };
    const double dLaenge = std::tan(k * rad) * (iso(b2) - iso(54)) / rad;
    EXPECT_NEAR(gps.mKNDaten.dblBreite, b2, 1e-9);
    EXPECT_NEAR(gps.mKNDaten.dblLaenge, 10 + dLaenge, 2e-4);
    // Each of the 36000 seconds must have raised exactly one event.
    EXPECT_EQ(kn.size(), 36000u);
}

TEST_F(Koppelnavigation, PositionBleibtImGueltigenBereich)
{
    // Northwards past the pole: the latitude stops short of 90, nothing becomes infinite.
    double k = 10;
    // One hour at 30 knots covers half a degree, far more than the 0.01 degrees left to the pole.
    // Near the pole the cosine of the latitude goes to zero, and the longitude step divides by it.
    gps.Koppelnavigation_Starten(179.99, 89.99, 30, k);
    ticks(3600);
    EXPECT_LE(gps.mKNDaten.dblBreite, 90);
    EXPECT_TRUE(std::isfinite(gps.mKNDaten.dblLaenge));
    // The longitude is kept from -180 up to but not including 180, so the date line has one value
    // only.
    EXPECT_GE(gps.mKNDaten.dblLaenge, -180);
    EXPECT_LT(gps.mKNDaten.dblLaenge, 180);
    // The run has to be ended first, since a start during a run would be ignored.
    gps.Koppelnavigation_Beenden();
    // Eastwards over the date line: the longitude wraps to the west.
    double ost = 90;
    // On the equator 20 knots make 0.0056 degrees in a minute, so 179.999 runs over 180 and comes
    // out near -179.995.
    gps.Koppelnavigation_Starten(179.999, 0, 20, ost);
    ticks(60);
    EXPECT_LT(gps.mKNDaten.dblLaenge, -179.9);
}

// --- the port's clocks ----------------------------------------------------------------------

class PortUhren : public ::testing::Test {
protected:
    void SetUp() override
    {
        einst.intCommPort = 1;
        einst.lngBaudrate = 4800;
        // The callback supplies the device path for each attempt to open the port, so counting its
        // calls counts the attempts. The path does not exist, so no attempt succeeds.
        frm = std::make_unique<frmGps>(engine, einst, uhr, [this](int) {
            ++oeffnungen;
            return fehlenderPort();
        });
        // Counts only reports of a lost signal, not those of a regained one.
        engine.rueckrufe().gpsDatenStatus = [this](bool s, int) {
            if (!s)
                ++stille;
        };
        frm->laden();
        frm->tmrReOpen.stop();  // the test ticks by hand
        frm->oEventTimerGPS.stop();
    }
    // Imitates the two timers on the test clock: the watchdog every 3 seconds and the reopening
    // every 5. When both fall together, as at 15 seconds, the watchdog comes first.
    void sekunde(int n)
    {
        for (int i = 0; i < n; ++i) {
            uhr.weiter(1000);
            if (uhr.tick() % 3000 == 0)
                frm->oEventTimerGPS_Timer();
            if (uhr.tick() % 5000 == 0)
                frm->tmrReOpen_Timer();
        }
    }
    NmeaEmpfang engine;
    GpsEinstellungen einst;
    TestUhr uhr;
    std::unique_ptr<frmGps> frm;
    int oeffnungen = 0;
    int stille = 0;
};

TEST_F(PortUhren, StilleUndNeuOeffnenAlle5Sekunden)
{
    sekunde(5);  // watchdog at 3 s: 3 whole seconds, quiet; reopen at 5 s: data counted as there
    EXPECT_EQ(stille, 0);
    EXPECT_EQ(oeffnungen, 0);
    sekunde(1);  // watchdog at 6 s: silence
    // The check at 3 seconds still counts as quiet in time; only the one at 6 seconds finds the
    // silence too long.
    EXPECT_EQ(stille, 1);
    sekunde(4);  // reopen at 10 s
    // The tick at 5 seconds did not open the port, because data counted as present then. This one
    // is the first after silence was found.
    EXPECT_EQ(oeffnungen, 1);
    sekunde(10);  // reopen at 15 and 20 s, watchdog at 9, 12, 15, 18
    EXPECT_EQ(oeffnungen, 3);
    // One report each at 6, 9, 12, 15 and 18 seconds, so silence is reported anew at each check.
    EXPECT_EQ(stille, 5);
    // Stand-by: the watchdog goes on, the port is not reopened.
    frm->blnStandBy = true;
    sekunde(10);
    EXPECT_EQ(oeffnungen, 3);
    EXPECT_GT(stille, 5);
    frm->blnStandBy = false;
    // Data arrive: no more reopening.
    engine.feed(mitPruefsumme("GPGSA,A,3,,,,,,,,,,,,,1,1,1"), uhr.jetzt());
    sekunde(4);
    EXPECT_EQ(oeffnungen, 3);
}

TEST_F(PortUhren, PortNullWirdNieGeoeffnet)
{
    // Changed after frmGps was built, so the port number has to be read when the port is about to
    // be opened. Thirty seconds contain six reopening ticks, and none may ask for a path.
    einst.intCommPort = 0;
    sekunde(30);
    EXPECT_EQ(oeffnungen, 0);
    EXPECT_FALSE(frm->OpenGpsPort());
}

}  // namespace

#ifdef HELM_HAVE_ZRM3CFG
#include "config/clsZRM3Cfg.h"

namespace {

// The configuration object itself behind the component: its settings file and its text table.
TEST_F(KomponenteTest, InitMitDemKonfigurationsobjekt)
{
    ini(("[Allgemein]\nPort=7\n[Schnittstellen]\nCOM7=" + fehlenderPort()
         + "\n[GPS]\nWPAlarm=250\n").toUtf8());
    // The real configuration object replaces TestKonfig here, so the message text comes from its
    // own table and the settings from the file named below.
    clsZRM3Cfg cfg;
    cfg.strIniDatei = path("helm.ini");
    ASSERT_TRUE(gps.Init(cfg, 2));
    EXPECT_EQ(gps.DistWPAlarm(), 250);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].titel, "Information");
    EXPECT_TRUE(meldungen[0].text.contains("'COM 7' (" + fehlenderPort() + ") existiert nicht!"))
        << meldungen[0].text.toStdString();
    EXPECT_EQ(portAuswahlen, 1);
}

}  // namespace
#endif

namespace {

// Takes the place of the monitor window without showing anything: Init notes what the component
// hands over, zeigeModal returns at once, and startwerte supplies fixed values to be copied back.
class TestMonitor : public IGpsMonitor {
public:
    explicit TestMonitor(qint16 ergebnis) : ergebnis_(ergebnis) {}
    void Init(clsZRM3Gps& gps, const QString& syst, helmshell::IPosEntry* pos, double lg, double bg,
              double v, double k, bool laeuft) override
    {
        gps_ = &gps;
        gesehen = {syst, lg, bg, v, k, laeuft, pos};
    }
    // The result travels through the component's intFormularResult, which has to be set before the
    // modal call returns.
    void zeigeModal() override { gps_->intFormularResult = ergebnis_; }
    void startwerte(double& lg, double& bg, double& v, double& k) const override
    {
        // These differ from the values the test passes in, so a copy back is plain to see.
        lg = 9.5;
        bg = 54.2;
        v = 7;
        k = 45;
    }
    struct Gesehen {
        QString syst;
        double lg, bg, v, k;
        bool laeuft;
        helmshell::IPosEntry* posEntry;
    };
    // Static, because the factory hands each monitor over to the component and the test keeps no
    // pointer to it.
    static inline Gesehen gesehen;

private:
    clsZRM3Gps* gps_ = nullptr;
    qint16 ergebnis_;
};

TEST_F(KomponenteTest, ShowMonitorSchreibtDieStartwerteNurMitErgebnisZurueck)
{
    for (qint16 ergebnis : {0, 1, 2}) {
        // The factory is set anew for each result, and the monitor it builds ends its modal call
        // with that result.
        clsZRM3Gps::setMonitorFabrik([ergebnis] { return std::make_unique<TestMonitor>(ergebnis); });
        QString syst = "6";
        double lg = 1, bg = 2, v = 3, k = 4;
        testfakes::Recorder rec;
        testfakes::FakePosEntry posEntry(rec);
        EXPECT_EQ(gps.ShowMonitor(&posEntry, syst, lg, bg, v, k), ergebnis);
        // The monitor window takes its start values through the position entry it is handed.
        EXPECT_EQ(TestMonitor::gesehen.posEntry, &posEntry);
        EXPECT_EQ(TestMonitor::gesehen.syst, "6");
        EXPECT_EQ(TestMonitor::gesehen.bg, 2);
        // Result 0 must leave the caller's variables alone, while 1 and 2 both overwrite them with
        // the monitor's values.
        if (ergebnis == 0) {
            EXPECT_EQ(lg, 1);
            EXPECT_EQ(k, 4);
        } else {
            EXPECT_EQ(lg, 9.5);
            EXPECT_EQ(bg, 54.2);
            EXPECT_EQ(v, 7);
            EXPECT_EQ(k, 45);
        }
    }
    // The factory is shared by all components, so it is taken back before other tests run.
    clsZRM3Gps::setMonitorFabrik(nullptr);
}

TEST_F(KomponenteTest, ProtokollfensterGibtEsEinmal)
{
    gps.OpenProtokoll();
    // The second call has to find the window of the first one and not build another.
    gps.OpenProtokoll();
    const auto fenster = QApplication::topLevelWidgets();
    int protokolle = 0;
    // The list of top-level widgets also holds hidden ones, so visibility is checked as well. The
    // class is matched by its name, which needs no header of that window.
    for (QWidget* w : fenster)
        if (w->inherits("zrm3gps::frmCOMProtokoll") && w->isVisible())
            ++protokolle;
    EXPECT_EQ(protokolle, 1);
    EXPECT_TRUE(meldungen.empty());
    // The component raises its events itself.
    helmshell::IZRM3Gps& alsSchnittstelle = gps;
    // Code that knows only the interface gets the object to connect to from here, and it has to be
    // the component itself.
    EXPECT_EQ(alsSchnittstelle.eventSource(), &gps);
}

}  // namespace
