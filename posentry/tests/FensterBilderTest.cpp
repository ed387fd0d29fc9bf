// Pictures of every window as the user sees it, written next to the test program for a look.
#include "posentry/frmPosEntry.h"
#include "posentry/frmPosEntryGK.h"
#include "posentry/frmStartKoppelNav.h"
#include "posentry/frmStartKoppelNavGK.h"

#include "config/clsZRM3Cfg.h"
#include "PosEntryTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include "support/controls/ucZRMButton.h"

using namespace modPosEntry;

namespace {

class FensterBilder : public posentrytest::DeutschTest {
protected:
    void speichere(QWidget& w, const char* name)
    {
        w.show();
        QApplication::processEvents();
        const QString dir = QStringLiteral(HELM_BINARY_DIR "/posentry-bilder");
        QDir().mkpath(dir);
        const QPixmap bild = w.grab();
        EXPECT_FALSE(bild.isNull());
        EXPECT_TRUE(bild.save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")));
        w.hide();
    }
};

// In the inland edition's theme.
TEST_F(FensterBilder, AlleFenster)
{
    QTemporaryDir tmp;
    auto konfiguration = posentrytest::NeueKonfiguration(tmp, 2);
    clsZRM3Cfg& cfg = *konfiguration;
    {
        frmPosEntry f;
        f.setOConfig(&cfg);
        f.InitValues(7.25, 53.5);
        speichere(f, "frmPosEntry");
    }
    {
        frmStartKoppelNav f;
        f.setLaengeneinheitTyp(1);
        f.setOConfig(&cfg);
        f.InitValues(7.25, 53.5, 10.0, 45.0);
        speichere(f, "frmStartKoppelNav");
        f.cbPosAusKarte()->setChecked(true);
        speichere(f, "frmStartKoppelNav_PosAusKarte");
    }
    {
        frmPosEntryGK f;
        f.setOConfig(&cfg);
        f.InitValues(3512345.678, 5912345.674);
        speichere(f, "frmPosEntryGK");
    }
    {
        frmStartKoppelNavGK f;
        f.setOConfig(&cfg);
        f.InitValues(3512345.0, 5912345.0, 10.0, 45.0);
        speichere(f, "frmStartKoppelNavGK");
    }
}

// The rejection message as the window shows it by default: exclamation icon, title 1101, the
// text on two lines, one OK button; the window stays open behind it.
TEST_F(FensterBilder, Ablehnungsmeldung)
{
    QTemporaryDir tmp;
    auto cfg = posentrytest::NeueKonfiguration(tmp, 2);
    frmPosEntry f;
    f.setOConfig(cfg.get());
    f.show();
    QString titel, text;
    int knoepfe = 0;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        titel = box->windowTitle();
        text = box->text();
        knoepfe = static_cast<int>(box->buttons().size());
        const QString dir = QStringLiteral(HELM_BINARY_DIR "/posentry-bilder");
        box->grab().save(dir + QStringLiteral("/Meldung1100.png"));
        box->accept();
    });
    QTest::mouseClick(f.okButton()->fpb(), Qt::LeftButton);
    EXPECT_EQ(titel, QStringLiteral("Falsche Eingabe"));
    EXPECT_EQ(text, QStringLiteral("Sie haben eine ungültige Breite angegeben.\nBitte wiederholen Sie die Eingabe."));
    EXPECT_EQ(knoepfe, 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.blnOk());
}

}  // namespace
