// The NMEA settings window on pseudo-terminals named in the port table: what OK writes to the
// settings file (byte for byte), the click rules, the port switch and the cut-down layouts.
#include "FensterHilfe.h"
#include "ListenTasten.h"

#include "gps/NmeaLogLauf.h"
#include "gps/frmChangePort.h"
#include "gps/frmGps.h"
#include "gps/frmNMEA.h"
#include "config/ColourTheme.h"
#include "support/DateiErsatz.h"
#include "support/controls/ucZRMButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollBar>
#include <QSerialPort>
#include <QTest>

#include <cerrno>
#include <fstream>
#include <functional>
#include <sstream>

using namespace gpstest;
using namespace zrm3gps;

namespace {

class Einstellungsfenster : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        helmtest::TempDirTest::SetUp();
        ASSERT_TRUE(frei.oeffnen());
        ASSERT_TRUE(besetzt.oeffnen());
        // This second QSerialPort keeps the COM3 terminal open for the whole test, so the window
        // meets a port that is already in use.
        anderer.setPortName(besetzt.slave);
        ASSERT_TRUE(anderer.open(QIODevice::ReadWrite));
    }
    // Writes the settings file, starts the component and opens the window.
    void starte(const QByteArray& gps, int port = 2, qint16 clientApp = 0, qint16 appTyp = 0)
    {
        // The file is written from scratch on each call, so a test that calls starte in a loop
        // does not see what an earlier OK left behind.
        QByteArray ini = "[Allgemein]\nPort=" + QByteArray::number(port) + "\n[Schnittstellen]\nCOM2="
                         + (freiPfad.isEmpty() ? frei.slave : freiPfad).toUtf8() + "\nCOM3=" + besetzt.slave.toUtf8() + "\n";
        // With empty keys the section is missing altogether, so values found under [GPS]
        // afterwards were put there by OK.
        if (!gps.isEmpty())
            ini += "[GPS]\n" + gps;
        ASSERT_TRUE(helmtest::writeTextFile(path("helm.ini"), ini));
        konfig = std::make_unique<TextKonfig>(path("helm.ini"), appTyp);
        komponente = std::make_unique<clsZRM3Gps>();
        komponente->setUhr(&uhr);
        // The hooks are set before Init because Init itself can report an unusable port and ask
        // for a port choice.
        komponente->meldung = [this](QMessageBox::Icon icon, const QString& text,
                                     const QString& titel) {
            // A failure is said as one; every other message is an information.
            EXPECT_EQ(icon, titel == QLatin1String("Fehler") ? QMessageBox::Critical : QMessageBox::Information);
            // Title and text are joined by a bar, so one comparison checks both, for example
            // "Fehler|...".
            meldungen.push_back(titel + "|" + text);
        };
        // The port choice does nothing here; the tests choose the port in the settings window, the
        // last one in frmChangePort.
        komponente->portAuswahl = [](clsZRM3Gps&) {};
        ASSERT_TRUE(komponente->Init(*konfig, clientApp));
        fenster = std::make_unique<frmNMEA>(*komponente);
        fenster->Init();
        fenster->show();
    }
    void waehlePort(const QString& anfang)
    {
        // Only the beginning of the entry is compared and the first match wins. Without a match
        // the test is marked as failed but runs on with the old selection.
        for (int i = 0; i < fenster->cboxPort->count(); ++i) {
            if (fenster->cboxPort->itemText(i).startsWith(anfang)) {
                fenster->cboxPort->setCurrentIndex(i);
                return;
            }
        }
        ADD_FAILURE() << "no port entry " << anfang.toStdString();
    }
    // The raw text behind "key=" in the section, as it stands in the file.
    QString roh(const QString& sektion, const QString& schluessel)
    {
        // The file is read anew on each call, so the result is what stands on the disk and not
        // what the component holds in memory.
        const QString text = QString::fromUtf8(helmtest::readFileBytes(path("helm.ini")));
        QString aktuell;
        for (QString zeile : text.split(QLatin1Char('\n'))) {
            // Splitting at the line feed leaves the carriage return of a CR LF line behind, which
            // would otherwise end up in the returned value.
            zeile.remove(QLatin1Char('\r'));
            // For "[GPS]" the closing bracket is at index 4, so mid(1, 3) gives "GPS".
            if (zeile.startsWith(QLatin1Char('[')))
                aktuell = zeile.mid(1, zeile.indexOf(QLatin1Char(']')) - 1);
            else if (aktuell == sektion && zeile.startsWith(schluessel + QLatin1Char('=')))
                return zeile.mid(schluessel.size() + 1);
        }
        // The marker differs from the empty string that a line "key=" yields, so a missing key and
        // an empty value can be told apart.
        return QStringLiteral("<fehlt>");
    }
    QRadioButton* satz(int i) { return fenster->obSatz[static_cast<std::size_t>(i)]; }
    QCheckBox* box(int i) { return fenster->cbNMEA[static_cast<std::size_t>(i)]; }

    Pty frei, besetzt;
    // Where the settings find the free port (its own device path unless a test sets a link).
    QString freiPfad;
    QSerialPort anderer;
    TestUhr uhr;
    // Members are destroyed in reverse order: the window goes before the component it was built
    // on, and the component before its configuration and its clock.
    std::unique_ptr<TextKonfig> konfig;
    std::unique_ptr<clsZRM3Gps> komponente;
    std::unique_ptr<frmNMEA> fenster;
    std::vector<QString> meldungen;
};

// Compares the whole section as one string, so the order of the keys counts as well as their form.
// Numbers from Autopilot onwards carry a leading blank when they are not negative, while Typ and
// Baudrate have none.
TEST_F(Einstellungsfenster, OkSchreibtDieSchluesselInIhrerReihenfolgeUndForm)
{
    // No [GPS] section yet: every key is new, so the file shows the order of the writes.
    starte({}, -1);
    waehlePort("offen");
    fenster->cbGPSListe->setCurrentIndex(3);
    fenster->hscWPAlarm->setValue(185);
    fenster->pbOk_Click();
    EXPECT_FALSE(fenster->isVisible());
    const QString text = QString::fromUtf8(helmtest::readFileBytes(path("helm.ini")));
    // Takes everything from [GPS] to the end of the file, which works because OK appends the new
    // section last.
    const QString gps = text.mid(text.indexOf("[GPS]"));
    // The carriage return is optional in the pattern, so either line ending passes, and the empty
    // part after the last line is dropped.
    EXPECT_EQ(gps.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts).join('|'),
              "[GPS]|Typ=3|Baudrate=4800|Autopilot= 0|SFaktor= 1|SKorXTE= 1|APA= 0|APB= 0|"
              "XTE= 0|MWV= 0|BWC= 0|RMB= 0|RMC= 0|ImmerSenden= 0|WPAlarm= 185");
    EXPECT_EQ(roh("Allgemein", "Port"), "-1");
    // The reader of the component takes every value back.
    IniFile ini(path("helm.ini"));
    // Reading the written text back shows that the leading blanks do no harm: " 185" becomes 185
    // again.
    GpsEinstellungen e;
    EXPECT_TRUE(ReadGPSEinstellungen(ini, e).ok);
    EXPECT_EQ(e.intWPAlarm, 185);
    EXPECT_EQ(e.intEmpfaengerTyp, 3);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Achtung!|Die Änderung der GPS-Einstellungen wurde übernommen.\nFalls "
                            "das System nicht richtig funktioniert, beenden Sie das Programm und "
                            "starten sie es neu.");
}

// A settings file that cannot be written: said with the reason, instead of "übernommen"; the
// file stays as it was.
TEST_F(Einstellungsfenster, OkAufVollerPlatteSagtDassNichtsGespeichertIst)
{
    starte({}, -1);
    waehlePort("offen");
    fenster->hscWPAlarm->setValue(185);
    // Taken after starte, so the comparison covers only what OK does to the file.
    const QByteArray vorher = helmtest::readFileBytes(path("helm.ini"));
    // The injected function answers the write step with ENOSPC and the other steps with 0, so
    // saving fails at exactly that point.
    DateiErsatz::SetFehlerEinspeisung(
        [](DateiErsatz::Schritt s, const QString&) { return s == DateiErsatz::Schritt::Schreiben ? ENOSPC : 0; });
    fenster->pbOk_Click();
    // The injection is set through a static function and would reach later tests. No ASSERT stands
    // between setting and removing it, so a failed check cannot return early and leave it in
    // place.
    DateiErsatz::SetFehlerEinspeisung({});
    EXPECT_EQ(helmtest::readFileBytes(path("helm.ini")), vorher);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].toStdString(),
              "Fehler|Die GPS-Einstellungen gelten bis zum Programmende, sie konnten aber nicht gespeichert "
              "werden:\nder Datenträger ist voll");
}

// One row of the table: what is stored, what the user does in the window, and what the file holds
// after OK.
struct Fall {
    const char* name;
    QByteArray gps;  // stored [GPS] keys
    qint16 appTyp;
    // If this is empty, OK follows directly on the loaded values.
    std::function<void(frmNMEA&)> handlung;
    // The values are raw file text, so off is " 0" with its blank and on is "-1". Only the keys
    // listed in a row are checked.
    std::vector<std::pair<const char*, const char*>> erwartet;  // [GPS] key, raw value
};

TEST_F(Einstellungsfenster, GespeicherteWerteUndWasOkDaraufSchreibt)
{
    const QByteArray an = "Autopilot=-1\n";
    // The first two rows show stored values that do not survive OK: Typ=11 comes back as -1 and
    // Baudrate=57600 as 4800, and of APA and APB both set only APB stays.
    const std::vector<Fall> faelle = {
        {"Typ 11 und 57600 Baud: kein Empfaenger, 4800", "Typ=11\nBaudrate=57600\n", 0, {},
         {{"Typ", "-1"}, {"Baudrate", "4800"}}},
        {"APA und APB: APB gewinnt", an + "APA=-1\nAPB=-1\n", 0, {},
         {{"Autopilot", "-1"}, {"APA", " 0"}, {"APB", "-1"}}},
        {"Autopilot ohne APA/APB: Sonstige, gespeicherte Haken gesperrt", an + "MWV=-1\n", 0,
         [](frmNMEA& f) {
             // With the autopilot on and neither APA nor APB stored, loading selects the third
             // choice. Box 0 is then locked and off while box 1 stays free, and the stored MWV=-1
             // is written back.
             EXPECT_TRUE(f.obSatz[2]->isChecked());
             EXPECT_FALSE(f.cbNMEA[0]->isChecked());
             EXPECT_FALSE(f.cbNMEA[0]->isEnabled());
             EXPECT_TRUE(f.cbNMEA[1]->isEnabled());
         },
         {{"APA", " 0"}, {"APB", " 0"}, {"XTE", " 0"}, {"MWV", "-1"}, {"BWC", " 0"}, {"RMC", " 0"}}},
        {"Sonstige gewaehlt: XTE, BWC, RMC an", an + "APA=-1\n", 0,
         [](frmNMEA& f) {
             // Choosing the third entry by click switches XTE, BWC and RMC on. The row before
             // reaches the same choice by loading and keeps them at 0, so the click rule must not
             // run while the window loads.
             f.obSatz[2]->click();
             EXPECT_FALSE(f.cbNMEA[2]->isEnabled());
         },
         {{"APA", " 0"}, {"XTE", "-1"}, {"BWC", "-1"}, {"RMC", "-1"}, {"RMB", " 0"}}},
        {"nicht vorhanden: Saetze leer, Haken frei", an + "APB=-1\nRMB=-1\nImmerSenden=-1\n", 0,
         [](frmNMEA& f) {
             // Without an autopilot the choice of sentence set is locked and APB is written as 0,
             // but the single boxes are freed and RMB and ImmerSenden keep their stored -1.
             f.obAP[1]->click();
             EXPECT_FALSE(f.obSatz[1]->isEnabled());
             EXPECT_TRUE(f.cbNMEA[0]->isEnabled());
         },
         {{"Autopilot", " 0"}, {"APB", " 0"}, {"RMB", "-1"}, {"ImmerSenden", "-1"}}},
        {"rechtes Ende der Bildlaufleiste", "WPAlarm=100\n", 0,
         [](frmNMEA& f) {
             // Uses the scroll bar's own maximum, so the row also proves that the range ends at
             // 1852 and that label and file agree there.
             f.hscWPAlarm->setValue(f.hscWPAlarm->maximum());
             EXPECT_EQ(f.lblWPAlarm->text(), "1852 m");
         },
         {{"WPAlarm", " 1852"}}},
        {"Faktoren immer 1", "SFaktor=7.5\nSKorXTE=3\n", 0, {}, {{"SFaktor", " 1"}, {"SKorXTE", " 1"}}},
        {"Binnenausgabe: Autopilot aus, Saetze wie geladen", an + "APA=-1\nXTE=-1\nImmerSenden=-1\n",
         2, {},
         {{"Autopilot", " 0"}, {"APA", " 0"}, {"APB", " 0"}, {"ImmerSenden", " 0"}, {"XTE", "-1"},
          {"RMC", " 0"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        meldungen.clear();
        // Port -1 keeps the serial port out of these rows. The last row passes appTyp 2:
        // Autopilot, APA and ImmerSenden are stored as on but written as 0, while XTE keeps its
        // -1.
        starte(f.gps, -1, 0, f.appTyp);
        if (f.handlung)
            f.handlung(*fenster);
        fenster->pbOk_Click();
        EXPECT_FALSE(fenster->isVisible());
        // EXPECT rather than ASSERT, so one run reports each wrong key of a row.
        for (const auto& [key, wert] : f.erwartet)
            EXPECT_EQ(roh("GPS", key), wert) << key;
    }
}

TEST_F(Einstellungsfenster, PortwahlBeiOk)
{
    starte("Baudrate=4800\n", 2);
    EXPECT_TRUE(komponente->CommPortOpen());  // closed for the listing, opened again
    EXPECT_TRUE(fenster->cboxPort->currentText().startsWith("COM 2"));

    // No entry: nothing happens.
    fenster->cboxPort->setCurrentIndex(-1);
    // With no port selected OK has to return before it writes or closes anything, so the same
    // window can be used again below.
    fenster->pbOk_Click();
    EXPECT_TRUE(fenster->isVisible());
    // starte stored only Baudrate, so any write by OK would show up as an Autopilot key.
    EXPECT_EQ(roh("GPS", "Autopilot"), "<fehlt>");
    EXPECT_TRUE(meldungen.empty());

    // A busy port: written as 0, the port stays closed, no message but the closing one.
    waehlePort("COM 3");
    // COM2 was open until now. OK gives it up for the new choice and does not return to it when
    // COM3 turns out to be busy.
    fenster->pbOk_Click();
    EXPECT_EQ(roh("Allgemein", "Port"), "0");
    EXPECT_FALSE(komponente->CommPortOpen());
    EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(Einstellungsfenster, NeuerPortOeffnetMitDenNeuenEinstellungen)
{
    // Chosen together with the port: 9600 baud and receiver type 7 (two stop bits).
    starte("Baudrate=4800\nTyp=0\n", -1);
    waehlePort("COM 2");
    fenster->cboxBaud->setCurrentText("9600");
    // The list index is the receiver type, so index 7 stands for Typ=7.
    fenster->cbGPSListe->setCurrentIndex(7);
    fenster->pbOk_Click();
    ASSERT_TRUE(komponente->CommPortOpen());
    // Looks at the live port and not at the file: if the port were opened before the new settings
    // are taken over, it would still run at 4800 baud with one stop bit.
    EXPECT_EQ(komponente->port()->mscGPS.baudRate(), 9600);
    EXPECT_EQ(komponente->port()->mscGPS.stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(roh("Allgemein", "Port"), "2");
}

TEST_F(Einstellungsfenster, FehlgeschlagenesOeffnenMeldet1211UndOkGehtWeiter)
{
    // The free port is reached through a link of this test, so that when it vanishes between
    // the listing and OK no other test program's new pseudo-terminal can take its place.
    freiPfad = path("frei-port");
    ASSERT_TRUE(QFile::link(frei.slave, freiPfad));
    // The window lists its ports while the link still exists, so the entry COM 2 stays selectable
    // after the path is gone.
    starte({}, -1);
    ASSERT_TRUE(QFile::remove(freiPfad));
    frei.schliessen();
    waehlePort("COM 2");
    fenster->pbOk_Click();
    EXPECT_FALSE(fenster->isVisible());
    // The order matters: first the failed opening is reported, then OK goes on to its usual
    // closing message.
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0], "Information|Die angegebene Schnittstelle kann nicht verwendet "
                            "werden!\nWählen Sie eine andere oder geben Sie diese für den GPS frei.");
    EXPECT_TRUE(meldungen[1].startsWith("Achtung!|"));
    // starte wrote no [GPS] section, so finding the default 185 here proves that the settings were
    // saved despite the failed port.
    EXPECT_EQ(roh("GPS", "WPAlarm"), " 185");
}

TEST_F(Einstellungsfenster, AlarmAusserhalbDesBereichsWirdGehaltenUndDerPortWiederGeoeffnet)
{
    // Values outside 1 to 1852 are moved to the nearer end: 5000 becomes 1852, while 0 and -7
    // become 1.
    for (const auto& [gespeichert, gezeigt] :
         std::vector<std::pair<QByteArray, int>>{{"5000", 1852}, {"0", 1}, {"-7", 1}}) {
        starte("WPAlarm=" + gespeichert + "\n", 2);
        EXPECT_TRUE(fenster->isVisible());
        EXPECT_EQ(fenster->hscWPAlarm->value(), gezeigt);
        // An odd alarm value must not interrupt Init between closing the port for the listing and
        // opening it again.
        EXPECT_TRUE(komponente->CommPortOpen());
    }
}

TEST_F(Einstellungsfenster, TastenUndAbbrechen)
{
    starte("WPAlarm=300\n", -1);
    fenster->hscWPAlarm->setValue(400);
    QTest::keyClick(fenster.get(), Qt::Key_Escape);
    EXPECT_FALSE(fenster->isVisible());
    // "300" without a blank is the text starte wrote; OK would have written " 300" even for an
    // unchanged value.
    EXPECT_EQ(roh("GPS", "WPAlarm"), "300");
    EXPECT_TRUE(meldungen.empty());

    starte("WPAlarm=300\n", -1);
    fenster->hscWPAlarm->setValue(400);
    // The key goes to the window and not to the button, so this tests the window's own handling of
    // Return.
    QTest::keyClick(fenster.get(), Qt::Key_Return);
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(roh("GPS", "WPAlarm"), " 400");
}

// On an open list Esc and Return are the list's: Esc closes only the list, Return picks its
// entry and does not run OK (nothing written, no message); the next Esc cancels the window.
TEST_F(Einstellungsfenster, OffeneListeNimmtEscUndReturn)
{
    starte("WPAlarm=300\n", 2);
    const QByteArray vorher = helmtest::readFileBytes(path("helm.ini"));
    // Reads the file again on each call, so the same check serves after each list and once more at
    // the end.
    const auto nichtsGetan = [&] { return meldungen.empty() && helmtest::readFileBytes(path("helm.ini")) == vorher; };
    for (QComboBox* liste : {fenster->cbGPSListe, fenster->cboxPort, fenster->cboxBaud}) {
        SCOPED_TRACE(liste == fenster->cboxPort ? "Schnittstelle" : liste == fenster->cboxBaud ? "Baud" : "GPS");
        EXPECT_TRUE(helmtest::ListeNimmtIhreTasten(fenster.get(), liste, nichtsGetan));
    }
    helmtest::Tastendruck(Qt::Key_Escape, fenster.get());
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_TRUE(nichtsGetan());
}

TEST_F(Einstellungsfenster, ZuschnittNachAnwendung)
{
    struct Zuschnitt {
        // clientApp is handed to the component's Init, while appTyp comes from the configuration;
        // either can cut the window down.
        qint16 clientApp, appTyp;
        bool nmea, ap, alarm;
        const char* bild;
    };
    // clientApp 1 leaves only the GPS group, whereas appTyp 2 also keeps the waypoint alarm.
    for (const Zuschnitt& z : {Zuschnitt{0, 0, true, true, true, "frmNMEA_0"},
                               Zuschnitt{1, 0, false, false, false, "frmNMEA_1"},
                               Zuschnitt{0, 2, false, false, true, "frmNMEA_2"}}) {
        SCOPED_TRACE(z.bild);
        starte("Autopilot=-1\nAPB=-1\nXTE=-1\nRMB=-1\nWPAlarm=185\n", 2, z.clientApp, z.appTyp);
        EXPECT_EQ(fenster->windowTitle(), "NMEA-Einstellungen");
        EXPECT_TRUE(fenster->fraGPS->isVisible());
        EXPECT_EQ(fenster->fraNMEA->isVisible(), z.nmea);
        EXPECT_EQ(fenster->fraAP0->isVisible(), z.ap);
        EXPECT_EQ(fenster->fraWPAlarm->isVisible(), z.alarm);
        EXPECT_FALSE(fenster->txtKorFakt->isVisible());
        const QRect gps = fenster->fraGPS->geometry();
        const QRect ok = fenster->pbOk->geometry();
        // QRect::bottom() is the last row inside the rectangle, so one is added. A button at y 100
        // with height 25 has bottom 124 and ends at 125, which calls for a window height of 135.
        EXPECT_EQ(ok.bottom() + 1, fenster->height() - 10);
        EXPECT_EQ(fenster->pbCancel->y(), ok.y());
        EXPECT_GT(ok.y(), gps.bottom());
        if (z.clientApp == 1) {
            // The frame has the same margin on both sides: at x 8 and width 200 the window must be
            // 216 wide.
            EXPECT_EQ(fenster->width(), 2 * gps.x() + gps.width());
            EXPECT_EQ(ok.x(), gps.x());
            EXPECT_EQ(fenster->pbCancel->geometry().right(), gps.right());
        }
        if (z.appTyp == 2) {
            EXPECT_EQ(fenster->height(), gps.y() + gps.height() + 3 * ok.height());
        }
        // The labels' texts fit their labels and keep a gap to their combo boxes, also in the
        // program's theme, which makes labels bold in the theme's size (Arial or the window's
        // own family).
        for (const auto& [label, combo] : {std::pair{fenster->lbl[4], fenster->cboxPort},
                                           std::pair{fenster->lbl[5], fenster->cboxBaud}}) {
            SCOPED_TRACE(label->text().toStdString());
            // Starts with the width in the label's present font and grows to the widest of the
            // three fonts measured.
            int breite = label->fontMetrics().horizontalAdvance(label->text());
            for (QFont thema : {QFont(QStringLiteral("Arial")), label->font()}) {
                thema.setPointSizeF(ZRM3Cfg::kThemeFontSize);
                thema.setBold(true);
                breite = std::max(breite, QFontMetrics(thema).horizontalAdvance(label->text()));
            }
            EXPECT_LE(breite, label->contentsRect().width());
            // The gap is counted from the end of the text, not from the label's edge, which may
            // reach further right.
            EXPECT_GE(combo->x() - (label->x() + breite), 8);
            EXPECT_LE(label->geometry().right(), combo->x());
        }
        bildSpeichern(*fenster, z.bild);
    }
}

TEST_F(Einstellungsfenster, PortfensterUndEinstellungenMitEinemWiedergegebenenEchtenLog)
{
    const QString datei = QStringLiteral(HELM_SHARED_DATA_DIR) + "/nmea-gpsd/bundg_zeus_9.log";
    std::ifstream in(datei.toStdString(), std::ios::binary);
    if (!in)
        GTEST_SKIP() << "no log " << datei.toStdString();
    // The file was opened in binary mode, so its line ends reach the port as they stand in the
    // log.
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string log = LogOhneKommentare(ss.str());

    starte({}, -1);
    fenster->close();
    // The port window chooses the pseudo-terminal the log is played into.
    frmChangePort portfenster;
    portfenster.Init(*komponente);
    portfenster.show();
    // The loop runs on after a match, so unlike in waehlePort the last fitting entry wins.
    for (int i = 0; i < portfenster.cboxPort->count(); ++i)
        if (portfenster.cboxPort->itemText(i).startsWith("COM 2"))
            portfenster.cboxPort->setCurrentIndex(i);
    bildSpeichern(portfenster, "frmChangePort");
    portfenster.pbOk_Click();
    ASSERT_TRUE(komponente->CommPortOpen());
    std::size_t pos = 0;
    ASSERT_TRUE(warteBis(
        [&] {
            // The condition also plays the log. Each call sends the next 256 bytes, even if that
            // cuts a sentence in two, so the receiver has to join the pieces. A log of 600 bytes
            // goes out as 256, 256 and 88; after that the calls only check.
            if (pos < log.size()) {
                frei.schreiben(log.substr(pos, 256));
                pos += 256;
            }
            return komponente->mGPSDaten().strStatus == "A" && komponente->GPSSignal();
        },
        5000));
    EXPECT_NEAR(komponente->mGPSDaten().dblBreite, 52.85, 0.05);

    // The settings window over the live port: closed for the listing, open again afterwards.
    fenster = std::make_unique<frmNMEA>(*komponente);
    fenster->Init();
    fenster->show();
    EXPECT_TRUE(komponente->CommPortOpen());
    EXPECT_TRUE(fenster->cboxPort->currentText().startsWith("COM 2"));
    bildSpeichern(*fenster, "frmNMEA_live");
}

}  // namespace
