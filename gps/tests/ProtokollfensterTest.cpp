// The NMEA protocol window: the 50-entry list, holding and releasing, the record grid, saving
// the protocol (also into a folder that cannot be written), and pictures fed by a real log.
#include "FensterHilfe.h"
#include "GpsTestHilfe.h"

#include "gps/NmeaLogLauf.h"
#include "gps/frmCOMProtokoll.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"

#include <QListWidget>

#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace gpstest;
using namespace zrm3gps;

namespace {

// Each test gets a started component and a visible protocol window bound to it. SetUp redirects
// the component's messages, starts it and only then creates the window and calls Init, so tests
// push events or raw bytes into gps and read the outcome from the window's list, grid and save
// button. Holding decides what may change on screen, and most checks turn on that state.
class Protokoll : public PortloseKomponente {
protected:
    void SetUp() override
    {
        PortloseKomponente::SetUp();
        // Set before starten(), so that a message raised during the start is recorded too. Any
        // icon other than Warning fails the running test.
        gps.meldung = [this](QMessageBox::Icon icon, const QString& text, const QString& titel) {
            EXPECT_EQ(icon, QMessageBox::Warning);
            meldungen.push_back(titel + "|" + text);
        };
        starten();
        fenster = new frmCOMProtokoll();
        fenster->Init(gps);
        fenster->show();
    }
    // The QPointer yields null if the window is already gone, and deleting null does nothing.
    void TearDown() override { delete fenster.data(); }
    // The button's value is set before the handler is called, so the handler finds the new state,
    // as after a real click.
    void halten(bool an)
    {
        fenster->fpStop->SetValue(an);
        fenster->fpStop_Click();
    }
    QStringList liste() const
    {
        QStringList l;
        for (int i = 0; i < fenster->txtInputString->count(); ++i)
            l << fenster->txtInputString->item(i)->text();
        return l;
    }

    QPointer<frmCOMProtokoll> fenster;
    // Title and text joined by "|", so one string comparison covers both.
    std::vector<QString> meldungen;
};

TEST_F(Protokoll, HoechstensFuenfzigEintraegeNeuesterGewaehlt)
{
    // One chunk more than the list holds: "chunk 1" drops out and 2 to 51 remain. Each chunk runs
    // on past a CR LF into the next sentence, which shows that entries are kept as received and
    // not split into lines.
    for (int i = 1; i <= 51; ++i)
        gps.Event_GPSString(QStringLiteral("chunk %1\r\n$GP").arg(i));
    const QStringList l = liste();
    ASSERT_EQ(l.size(), 50);
    EXPECT_EQ(l.first(), "chunk 2\r\n$GP");
    EXPECT_EQ(l.last(), "chunk 51\r\n$GP");
    EXPECT_EQ(fenster->txtInputString->currentRow(), 49);
    EXPECT_EQ(fenster->liste().eintraege(), l);
    // 69 further entries make 120 in all, so the oldest one kept is 120 - 50 + 1 = 71.
    for (int i = 52; i <= 120; ++i)
        gps.Event_GPSString(QString::number(i));
    EXPECT_EQ(fenster->txtInputString->count(), 50);
    EXPECT_EQ(liste().first(), "71");
}

TEST_F(Protokoll, HaltenVerwirftLoslassenLeert)
{
    EXPECT_FALSE(fenster->fpSpeichern->Enabled());
    gps.Event_GPSString("eins");
    halten(true);
    EXPECT_TRUE(fenster->fpSpeichern->Enabled());
    // Text and record both arrive while the window is held. Neither may show: the list stays at
    // "eins" and the status cell stays empty although the record already says "A".
    gps.Event_GPSString("zwei");
    gps.empfang().daten().strStatus = "A";
    gps.Event_GPSDaten();
    EXPECT_EQ(liste(), QStringList{"eins"});
    EXPECT_TRUE(fenster->VSData->TextMatrix(3, 1).isEmpty());
    bildSpeichern(*fenster, "frmCOMProtokoll_gehalten_leer");
    // Releasing clears the list and does not bring back "zwei". The record still holds its "A", so
    // the next data event fills the grid.
    halten(false);
    EXPECT_FALSE(fenster->fpSpeichern->Enabled());
    EXPECT_TRUE(liste().isEmpty());
    gps.Event_GPSDaten();
    EXPECT_EQ(fenster->VSData->TextMatrix(3, 1), "A");
    EXPECT_EQ(fenster->VSData->TextMatrix(3, 0), "Status");
    EXPECT_EQ(fenster->VSData->TextMatrix(19, 0), "WWR");
    EXPECT_EQ(fenster->VSData->Rows(), 20);
    EXPECT_EQ(fenster->VSData->FixedRows(), 0);
}

TEST_F(Protokoll, SpeichernSchreibtDieEintraegeMitCrLf)
{
    const QString datei = path("GPSProtokoll.txt");
    EXPECT_EQ(fenster->protokollDatei(), datei);  // beside the settings file
    halten(true);
    fenster->fpSpeichern_Click();
    EXPECT_EQ(helmtest::readFileBytes(datei), QByteArray());  // empty list: empty file
    halten(false);
    // The second chunk continues the sentence the first one broke off. Saving ends every entry
    // with CR LF, so the file shows the break between "$GPGGA" and ",2".
    gps.Event_GPSString("$GPRMC,1*00\r\n$GPGGA");
    gps.Event_GPSString(",2");
    halten(true);
    fenster->fpSpeichern_Click();
    EXPECT_EQ(helmtest::readFileBytes(datei), QByteArray("$GPRMC,1*00\r\n$GPGGA\r\n,2\r\n"));
    halten(false);
    gps.Event_GPSString("neu");
    halten(true);
    fenster->fpSpeichern_Click();  // replaces the file
    EXPECT_EQ(helmtest::readFileBytes(datei), QByteArray("neu\r\n"));
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Protokoll, SpeichernInNichtBeschreibbarenOrdnerMeldetUndLaesstNichtsZurueck)
{
    struct Fall {
        const char* name;
        QString ordner;
        bool nurOhneRoot;
    };
    ASSERT_TRUE(QDir(path()).mkdir("nurlesen"));
    ASSERT_TRUE(helmtest::writeTextFile(path("nurlesen/GPSProtokoll.txt"), "alt\r\n"));
    // Without the write right no file can be created in the folder, while the execute right still
    // lets the old file in it be reached.
    QFile::setPermissions(path("nurlesen"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(helmtest::writeTextFile(path("datei"), "x"));
    const Fall faelle[] = {
        {"Ordner ohne Schreibrecht", path("nurlesen"), true},
        {"Ordner ist eine Datei", path("datei"), false},
        {"Ordner fehlt", path("fehlt/auch"), false},
        {"schreibgeschuetztes Dateisystem", "/proc/self", false},
    };
    gps.Event_GPSString("$GPRMC,1");
    halten(true);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.nurOhneRoot && ::geteuid() == 0)
            continue;  // permissions do not hold for root
        meldungen.clear();
        // Hidden files are listed too, so a leftover temporary file whose name starts with a dot
        // would be noticed.
        const QStringList vorher = QDir(f.ordner).entryList(QDir::Files | QDir::Hidden);
        fenster->setSpeicherOrdner(f.ordner);
        fenster->fpSpeichern_Click();
        // An ASSERT, because the next lines read meldungen[0].
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_TRUE(meldungen[0].startsWith("Fehler|Das GPS-Protokoll konnte nicht gespeichert "
                                            "werden:\n"))
            << meldungen[0].toStdString();
        EXPECT_TRUE(meldungen[0].contains("GPSProtokoll.txt"));
        EXPECT_EQ(QDir(f.ordner).entryList(QDir::Files | QDir::Hidden), vorher);
    }
    // The write right comes back so that the folder's contents can be deleted again.
    QFile::setPermissions(path("nurlesen"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ExeOwner);
    EXPECT_EQ(helmtest::readFileBytes(path("nurlesen/GPSProtokoll.txt")), "alt\r\n");
}

TEST_F(Protokoll, EchtesLogBilder)
{
    const QString datei = QStringLiteral(HELM_SHARED_DATA_DIR) + "/nmea-gpsd/bundg_zeus_9.log";
    std::ifstream in(datei.toStdString(), std::ios::binary);
    if (!in)
        GTEST_SKIP() << "no log " << datei.toStdString();
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string log = LogOhneKommentare(ss.str());
    const LogUhr logUhr(log);
    // Only the first half is played before the hold; the chunk after it is new input for the held
    // window.
    const std::size_t ende = log.size() / 2;
    for (std::size_t i = 0; i < ende; i += 256) {
        const std::size_t n = std::min<std::size_t>(256, ende - i);
        const NmeaZeit t = logUhr.zeitBis(i + n);
        // The test clock and the time passed to feed come from the same log position, so the two
        // stay in step.
        uhr.setTick(t.tickMs);
        gps.empfang().feed(std::string_view(log).substr(i, n), t);
    }
    EXPECT_EQ(fenster->txtInputString->count(), 50);
    EXPECT_EQ(fenster->VSData->TextMatrix(3, 1), "A");
    bildSpeichern(*fenster, "frmCOMProtokoll_laufend");
    halten(true);
    gps.empfang().feed(std::string_view(log).substr(ende, 256), logUhr.zeitBis(ende + 256));
    EXPECT_EQ(fenster->txtInputString->count(), 50);
    bildSpeichern(*fenster, "frmCOMProtokoll_gehalten");
}

}  // namespace
