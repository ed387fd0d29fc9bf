// The component on a real serial port: a pseudo-terminal pair, the test writing the receiver's
// side. Runs on the real clocks (watchdog 3 s, reopen 5 s).
#include "GpsTestHilfe.h"
#include "KomponentenHilfe.h"

#include "gps/frmGps.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <random>

using namespace gpstest;
using namespace zrm3gps;

namespace {

// Builds a valid RMC sentence with the present UTC time and date and a fixed position. The
// latitude 5419.1234 N means 54 + 19.1234 / 60 = 54.318723 degrees, the value the first test
// expects.
std::string rmcJetzt()
{
    const QDateTime t = QDateTime::currentDateTimeUtc();
    const std::string body = "GPRMC," + t.toString("hhmmss").toStdString()
                             + ",A,5419.1234,N,00938.5678,E,6.5,074.2," + t.toString("ddMMyy").toStdString()
                             + ",,";
    return mitPruefsumme(body);
}

// Connects the component to one end of a pseudo-terminal while the test plays the receiver at the
// other. The component knows only the path of a symbolic link, so the terminal behind it can be
// swapped. Signal handlers count valid fixes and reports of silence, and the tests wait on these
// counters while the event loop runs.
class SerielleVerbindung : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        helmtest::TempDirTest::SetUp();
        konfig = std::make_unique<TestKonfig>(path("helm.ini"));
        gps.meldung = [](QMessageBox::Icon, const QString& text, const QString&) {
            ADD_FAILURE() << "unexpected message " << text.toStdString();
        };
        gps.portAuswahl = [](clsZRM3Gps&) { ADD_FAILURE() << "unexpected port choice"; };
        // The direct connection updates the counters inside the emission itself. Only records with
        // status "A" count as valid, but letzteBreite follows every record.
        QObject::connect(&gps, &clsZRM3Gps::GPSDaten, &gps,
                         [this](const QDateTime&, double b, double, const QString& s, double, double&,
                                double, double, double, const QString&, double, const QString&, double,
                                const QString&, double, double, double, double, double, double) {
                             if (s == "A")
                                 ++gueltig;
                             letzteBreite = b;
                         },
                         Qt::DirectConnection);
        QObject::connect(&gps, &clsZRM3Gps::GPSDatenStatus, &gps,
                         [this](bool s, qint16) {
                             if (!s)
                                 ++stille;
                         },
                         Qt::DirectConnection);
        // Five sentences a second once started. The timer fires only while the event loop runs, so
        // nothing is written outside the waits.
        schreiber.setInterval(200);
        QObject::connect(&schreiber, &QTimer::timeout, [this] { pty.schreiben(rmcJetzt()); });
    }
    // Opens a new terminal pair and points the link at its slave side. The old link has to go
    // first, because QFile::link does not overwrite an existing file.
    void verbinden()
    {
        ASSERT_TRUE(pty.oeffnen());
        QFile::remove(link());
        ASSERT_TRUE(QFile::link(pty.slave, link()));
    }
    QString link() { return path("gps0"); }

    std::unique_ptr<TestKonfig> konfig;
    clsZRM3Gps gps;
    Pty pty;
    QTimer schreiber;
    // Both counters only grow and are not reset within a test, so a later phase has to compare
    // with a value remembered beforehand.
    int gueltig = 0;
    int stille = 0;
    double letzteBreite = 0;
};

TEST_F(SerielleVerbindung, EmpfaengtUeberPseudoterminalUndErholtSichNachDemAbriss)
{
    verbinden();
    ASSERT_TRUE(helmtest::writeTextFile(
        path("helm.ini"), "[Allgemein]\nPort=5\n[GPS]\nBaudrate=4800\n[Schnittstellen]\nCOM5="
                              + link().toUtf8() + "\n"));
    ASSERT_TRUE(gps.Init(*konfig, 2));
    ASSERT_TRUE(gps.CommPortOpen());
    // The opened path is the link named under COM5, not the slave device it leads to.
    EXPECT_EQ(gps.port()->geoeffneterPfad(), link());
    schreiber.start();
    ASSERT_TRUE(warteBis([&] { return gueltig > 0; }, 3000));
    EXPECT_NEAR(letzteBreite, 54.318723, 1e-6);

    // The writing side goes away: silence is reported within 8 s.
    schreiber.stop();
    // Closing the pair and removing the link together leave nothing to reopen until verbinden()
    // runs again.
    pty.schliessen();
    QFile::remove(link());
    ASSERT_TRUE(warteBis([&] { return stille > 0; }, 9000));

    // It comes back (a new pseudo-terminal behind the same link): the component opens it again
    // by itself and valid fixes arrive.
    verbinden();
    // Fixes from the first phase have already made gueltig positive; only an increase over this
    // value proves the recovery.
    const int vorher = gueltig;
    schreiber.start();
    ASSERT_TRUE(warteBis([&] { return gueltig > vorher; }, 60000));
    EXPECT_TRUE(gps.CommPortOpen());

    // Writing goes to the receiver.
    ASSERT_TRUE(gps.port()->WriteToPort("$ECXTE,A,A,0.1,L,N*00\r\n"));
    // Hands the buffered bytes to the device at once, without waiting for the event loop.
    gps.port()->mscGPS.flush();
    // Zeroed, and read with one byte less than its size, so the text always ends in a null
    // character.
    char puffer[64] = {0};
    ASSERT_TRUE(warteBis([&] { return ::read(pty.master, puffer, sizeof puffer - 1) > 0; }, 2000));
    EXPECT_EQ(std::string(puffer).substr(0, 6), "$ECXTE");
    schreiber.stop();
    gps.CloseCommPort();
    EXPECT_FALSE(gps.port()->WriteToPort("x"));
}

}  // namespace

namespace {

// The replay tool plays the demo log into a pseudo-terminal and points the settings at it.
TEST_F(SerielleVerbindung, WiedergabeWerkzeugSpeistDieKomponente)
{
    const QString werkzeug = QStringLiteral(HELM_BINARY_DIR) + QStringLiteral("/bin/nmea_replay");
    if (!QFileInfo::exists(werkzeug))
        HELM_UEBERSPRINGEN_AUSSER_UNTER_CI("nmea_replay not built");
    QProcess wiedergabe;
    wiedergabe.start(werkzeug, {"--rate", "50", "--link", link(), "--ini", path("helm.ini"), "--port",
                                "4", helmtest::dataDir() + "/demo/nord-ostsee-kanal.nmea"});
    // The tool runs in its own process. Waiting for its first output line, the link's path, keeps
    // the test from reading the settings too early.
    ASSERT_TRUE(wiedergabe.waitForReadyRead(5000));
    EXPECT_EQ(wiedergabe.readLine().trimmed(), link().toUtf8());
    IniFile ini(path("helm.ini"));
    EXPECT_EQ(ini.readString("Allgemein", "Port"), "4");
    EXPECT_EQ(ini.readString("Schnittstellen", "COM4"), link());

    // konfig was created on the same helm.ini the tool has just written, so the component opens
    // COM4 through the tool's link.
    ASSERT_TRUE(gps.Init(*konfig, 2));
    ASSERT_TRUE(gps.CommPortOpen());
    ASSERT_TRUE(warteBis([&] { return gueltig > 2; }, 5000));
    EXPECT_NEAR(letzteBreite, 53.889, 0.01);  // at the Brunsbüttel locks
    // On termination the tool has to end within three seconds and take its link away with it.
    wiedergabe.terminate();
    EXPECT_TRUE(wiedergabe.waitForFinished(3000));
    EXPECT_FALSE(QFileInfo::exists(link()));
}

}  // namespace

namespace {

// Garbage at the port's full speed, then the writing side goes away and comes back behind the
// same link: after every round the component reads fixes again.
TEST_F(SerielleVerbindung, ErholtSichNachFlutUndAbriss)
{
    verbinden();
    ASSERT_TRUE(helmtest::writeTextFile(
        path("helm.ini"), "[Allgemein]\nPort=5\n[GPS]\nBaudrate=4800\n[Schnittstellen]\nCOM5="
                              + link().toUtf8() + "\n"));
    ASSERT_TRUE(gps.Init(*konfig, 2));
    ASSERT_TRUE(gps.CommPortOpen());
    // The fixed seed gives the same byte sequence on every run.
    std::mt19937 zufall(51);
    for (int runde = 0; runde < 4; ++runde) {
        SCOPED_TRACE("round " + std::to_string(runde));
        schreiber.start();
        int vorher = gueltig;
        ASSERT_TRUE(warteBis([&] { return gueltig > vorher; }, 3 * frmGps::ReopenIntervallMs));
        schreiber.stop();
        // The flood: random bytes, as fast as the other side takes them.
        std::string flut(64 * 1024, '\0');
        // 16 MiB per round, written as 256 blocks of 64 KiB with fresh random bytes in each.
        for (std::size_t geschrieben = 0; geschrieben < 16u * 1024 * 1024;) {
            for (char& c : flut)
                c = static_cast<char>(zufall());
            std::size_t ab = 0;
            // A write may take only part of the block, so ab advances by what was accepted. When
            // nothing is taken, the event loop runs so that the component can read and make room;
            // without that the loop would not get any further.
            while (ab < flut.size()) {
                const ssize_t n = ::write(pty.master, flut.data() + ab, flut.size() - ab);
                if (n > 0)
                    ab += static_cast<std::size_t>(n);
                else
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            geschrieben += flut.size();
        }
        pty.schliessen();
        QFile::remove(link());
        // Taken after the flood, so silence reported during it does not count towards the wait
        // below.
        const int stilleVorher = stille;
        // Waits for a new report of silence and for the closed port, so that the fix awaited below
        // has to come through a reopened port.
        ASSERT_TRUE(warteBis([&] { return stille > stilleVorher && !gps.CommPortOpen(); }, 30000));
        verbinden();
        schreiber.start();
        vorher = gueltig;
        ASSERT_TRUE(warteBis([&] { return gueltig > vorher; }, 40000)) << "no fix after the flood";
        schreiber.stop();
    }
}

}  // namespace
