// The port lists of the GPS settings window and of the port choice show every entry whole,
// also one that names a long device path, in the program's bold theme type; the window grows
// with its list and stays on the screen.
#include "FensterHilfe.h"

#include "gps/frmChangePort.h"
#include "gps/frmNMEA.h"
#include "support/controls/TextRaum.h"
#include "support/controls/ucZRMButton.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace gpstest;
using namespace zrm3gps;

namespace {

class PortlistenBreite : public helmtest::TempDirTest {
protected:
    void SetUp() override
    {
        helmtest::TempDirTest::SetUp();
        ASSERT_TRUE(empfaenger.oeffnen());
    }
    // The receiver behind a device path of its own, in the port table as port 1: a link in a
    // folder of its own with a short name, so that the window still fits the test's small screen
    // (800 pixels wide) when it has grown to the path.
    void starte(const QString& name = QStringLiteral("gps"))
    {
        ASSERT_TRUE(kurz.isValid());
        pfad = kurz.filePath(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).path()));
        ASSERT_TRUE(QFile::link(empfaenger.slave, pfad));
        ASSERT_TRUE(helmtest::writeTextFile(path("helm.ini"), "[Allgemein]\nPort=1\n[Schnittstellen]\nCOM1="
                                                                  + pfad.toUtf8() + "\n"));
        konfig = std::make_unique<TextKonfig>(path("helm.ini"), 2);
        komponente = std::make_unique<clsZRM3Gps>();
        komponente->setUhr(&uhr);
        komponente->meldung = [](QMessageBox::Icon, const QString&, const QString&) {};
        komponente->portAuswahl = [](clsZRM3Gps&) {};
        ASSERT_TRUE(komponente->Init(*konfig, 2));
    }
    // Every entry of the list, shown in turn, fits the room the list has for it.
    void jederEintragPasst(QWidget& fenster, QComboBox* liste)
    {
        ASSERT_GT(liste->count(), 0);
        for (int i = 0; i < liste->count(); ++i) {
            liste->setCurrentIndex(i);
            bool gefunden = false;
            for (const helmui::TextImRaum& t : helmui::TexteImFenster(&fenster)) {
                if (t.text != liste->itemText(i)
                    || (t.art != QLatin1String("Liste") && t.art != QLatin1String("Feld")))
                    continue;
                gefunden = true;
                EXPECT_TRUE(t.Passt()) << helmui::TextraumZeile(&fenster, t).toStdString();
            }
            EXPECT_TRUE(gefunden) << liste->itemText(i).toStdString();
        }
        const QRect schirm = fenster.screen()->availableGeometry();
        EXPECT_TRUE(schirm.contains(fenster.frameGeometry())) << fenster.frameGeometry().width();
    }

    Pty empfaenger;
    QTemporaryDir kurz{QStringLiteral("/tmp/pwXXXXXX")};
    QString pfad;
    TestUhr uhr;
    std::unique_ptr<TextKonfig> konfig;
    std::unique_ptr<clsZRM3Gps> komponente;
};

TEST_F(PortlistenBreite, EinstellungenZeigenJedeSchnittstelleGanz)
{
    starte();
    frmNMEA fenster(*komponente);
    QFont thema(QStringLiteral("Arial"));
    thema.setPointSizeF(12);
    thema.setBold(true);
    fenster.setFont(thema);
    const int breite = fenster.width();
    fenster.Init();
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    jederEintragPasst(fenster, fenster.cboxPort);
    // The list's frame holds it, the alarm frame keeps its place beside it, the buttons stay in
    // the middle below.
    EXPECT_GT(fenster.width(), breite);
    EXPECT_TRUE(fenster.fraGPS->rect().contains(fenster.cboxPort->geometry()));
    EXPECT_GT(fenster.fraWPAlarm->x(), fenster.fraGPS->geometry().right());
    EXPECT_NEAR(fenster.pbOk->geometry().right() + fenster.pbCancel->x(), fenster.width(), 2);
    bildSpeichern(fenster, QStringLiteral("frmNMEA_langer_Pfad"));
}

TEST_F(PortlistenBreite, PortwahlZeigtJedeSchnittstelleGanz)
{
    // Wider than the list of the window's design (245 pixels).
    starte(QStringLiteral("empfaenger/gps"));
    frmChangePort fenster;
    QFont thema(QStringLiteral("Arial"));
    thema.setPointSizeF(12);
    thema.setBold(true);
    fenster.setFont(thema);
    fenster.Init(*komponente);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    jederEintragPasst(fenster, fenster.cboxPort);
    bildSpeichern(fenster, QStringLiteral("frmChangePort_langer_Pfad"));
}

}  // namespace
