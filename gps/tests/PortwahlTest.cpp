// The port choice window and the port listing, on pseudo-terminals named in the port table.
#include "KomponentenHilfe.h"
#include "ListenTasten.h"

#include "gps/GpsPortListe.h"
#include "gps/frmChangePort.h"
#include "support/controls/ucZRMButton.h"
#include "testing/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QLabel>
#include <QSerialPort>

using namespace gpstest;
using namespace zrm3gps;

namespace {

class Portwahl : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        helmtest::TempDirTest::SetUp();
        ASSERT_TRUE(frei.oeffnen());
        ASSERT_TRUE(besetzt.oeffnen());
        // Another program holds the second port.
        anderer.setPortName(besetzt.slave);
        ASSERT_TRUE(anderer.open(QIODevice::ReadWrite));
        ASSERT_TRUE(helmtest::writeTextFile(
            path("helm.ini"), "[Allgemein]\nPort=-1\n[Schnittstellen]\nCOM2=" + frei.slave.toUtf8()
                                  + "\nCOM3=" + besetzt.slave.toUtf8() + "\n"));
        konfig = std::make_unique<TestKonfig>(path("helm.ini"));
        gps.setUhr(&uhr);
        gps.meldung = [this](QMessageBox::Icon icon, const QString& text, const QString& titel) {
            meldungen.push_back(text);
            // A failure is an error; a missing choice is a hint under the window's caption.
            if (icon == QMessageBox::Critical) {
                EXPECT_EQ(titel, "Fehler");
            } else {
                EXPECT_EQ(icon, QMessageBox::Information);
                EXPECT_EQ(titel, "Schnittstelle festlegen");
            }
            symbole.push_back(icon);
        };
        gps.portAuswahl = [](clsZRM3Gps&) {};
        ASSERT_TRUE(gps.Init(*konfig, 2));
        fenster.Init(gps);
        fenster.show();
    }
    int eintrag(const QString& anfang)
    {
        for (int i = 0; i < fenster.cboxPort->count(); ++i)
            if (fenster.cboxPort->itemText(i).startsWith(anfang))
                return i;
        return -1;
    }
    void waehle(const QString& anfang)
    {
        const int i = eintrag(anfang);
        ASSERT_GE(i, 0) << anfang.toStdString();
        fenster.cboxPort->setCurrentIndex(i);
    }
    QString port()
    {
        IniFile ini(path("helm.ini"));
        return ini.readString("Allgemein", "Port");
    }

    Pty frei, besetzt;
    QSerialPort anderer;
    TestUhr uhr;
    std::unique_ptr<TestKonfig> konfig;
    clsZRM3Gps gps;
    frmChangePort fenster;
    std::vector<QString> meldungen;
    std::vector<QMessageBox::Icon> symbole;
};

TEST_F(Portwahl, ListetFreieBelegteUndOffen)
{
    EXPECT_EQ(fenster.windowTitle(), "Schnittstelle festlegen");
    EXPECT_EQ(fenster.lbl->text(), "Schnittstelle wählen:");
    EXPECT_EQ(fenster.cboxPort->currentIndex(), -1);
    EXPECT_EQ(eintrag("COM 2: " + frei.slave), eintrag("COM 2"));
    const int b = eintrag("COM 3: " + besetzt.slave);
    ASSERT_GE(b, 0);
    EXPECT_TRUE(fenster.cboxPort->itemText(b).endsWith(" (belegt)"));
    EXPECT_EQ(fenster.cboxPort->itemText(fenster.cboxPort->count() - 1), "offen");
    // The listing's own item data: 0 for the busy port, -1 for "offen".
    IniFile ini(path("helm.ini"));
    const PortListe l = EnumerateComPorts(ini, 2);
    ASSERT_GE(l.index, 0);
    EXPECT_EQ(l.eintraege[static_cast<std::size_t>(l.index)].nummer, 2);
    for (const auto& e : l.eintraege) {
        if (e.belegt) {
            EXPECT_EQ(e.nummer, 0);
        }
    }
    EXPECT_EQ(l.eintraege.back().nummer, -1);
    EXPECT_EQ(EnumerateComPorts(ini, 0).index, static_cast<int>(l.eintraege.size()) - 1);

    helmtest::saveShot(fenster.grab().toImage(), QStringLiteral("frmChangePort.png"));
}

TEST_F(Portwahl, OkOhneAuswahlSagtWasFehltUndBleibtOffen)
{
    fenster.pbOk_Click();
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_EQ(port(), "-1");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(symbole[0], QMessageBox::Information);
    EXPECT_TRUE(meldungen[0].startsWith("Bitte eine Schnittstelle")) << meldungen[0].toStdString();
}

// A typed path that leads nowhere is refused with the open failure's text and not stored; the
// window stays open for another choice.
TEST_F(Portwahl, GetippterPfadOhneGeraetWirdNichtGespeichert)
{
    fenster.cboxPort->setEditText(path("kein-geraet"));
    fenster.pbOk_Click();
    EXPECT_TRUE(fenster.isVisible());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(symbole[0], QMessageBox::Critical);
    EXPECT_EQ(meldungen[0], "Die angegebene Schnittstelle kann nicht geöffnet werden oder ist nicht "
                            "vorhanden!");
    EXPECT_EQ(port(), "-1");
    IniFile ini(path("helm.ini"));
    for (int n = 1; n <= 64; ++n)
        EXPECT_NE(PortPfad(ini, n), path("kein-geraet")) << n;
    // A path that exists but is no serial port is stored and fails to open, as a listed one.
    ASSERT_TRUE(helmtest::writeTextFile(path("datei"), "x"));
    fenster.cboxPort->setEditText(path("datei"));
    fenster.pbOk_Click();
    EXPECT_TRUE(fenster.isVisible());
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1], meldungen[0]);
    EXPECT_FALSE(gps.CommPortOpen());
}

TEST_F(Portwahl, OffenSchreibtMinusEinsUndLaesstDenPortZu)
{
    waehle("offen");
    fenster.pbOk_Click();
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_EQ(port(), "-1");
    EXPECT_FALSE(gps.CommPortOpen());
}

TEST_F(Portwahl, BelegterPortMeldet1216UndBleibtOffen)
{
    waehle("COM 3");
    fenster.pbOk_Click();
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_EQ(port(), "3");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Die angegebene Schnittstelle kann nicht geöffnet werden oder ist nicht "
                            "vorhanden!");
    // Another choice then works.
    waehle("COM 2");
    fenster.pbOk_Click();
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_EQ(port(), "2");
    EXPECT_TRUE(gps.CommPortOpen());
}

TEST_F(Portwahl, SchliessenMitAuswahlWieOkOhneAuswahlNichts)
{
    waehle("COM 2");
    fenster.close();
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_EQ(port(), "2");
    EXPECT_TRUE(gps.CommPortOpen());

    frmChangePort zweites;
    zweites.Init(gps);
    zweites.show();
    EXPECT_FALSE(gps.CommPortOpen());  // closed for the listing
    zweites.close();
    EXPECT_FALSE(zweites.isVisible());
    EXPECT_EQ(port(), "2");
}

// On the open list Esc and Return are the list's: the window stays, Return only picks the entry
// and does not store it; Esc then ends the window without a choice.
TEST_F(Portwahl, OffeneListeNimmtEscUndReturn)
{
    EXPECT_TRUE(helmtest::ListeNimmtIhreTasten(&fenster, fenster.cboxPort,
                                               [&] { return meldungen.empty() && port() == "-1"; }));
    helmtest::Tastendruck(Qt::Key_Escape, &fenster);
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_EQ(port(), "-1");
}

TEST_F(Portwahl, GetippterPfadBekommtEineNummerInDerTabelle)
{
    Pty dritter;
    ASSERT_TRUE(dritter.oeffnen());
    fenster.cboxPort->setEditText(dritter.slave);
    // Enter in the field takes it as OK does.
    QTest::keyClick(fenster.cboxPort->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_TRUE(gps.CommPortOpen());
    IniFile ini(path("helm.ini"));
    const int n = ini.readString("Allgemein", "Port").toInt();
    EXPECT_GE(n, 1);
    EXPECT_NE(n, 2);
    EXPECT_NE(n, 3);
    EXPECT_EQ(PortPfad(ini, n), dritter.slave);
}

}  // namespace
