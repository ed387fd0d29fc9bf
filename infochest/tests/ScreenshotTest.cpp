// Pictures of every window of the information chest on the delivered pictures and the real
// picture loader, for looking at: every page in both edition columns, the second pictures of
// the two paging pages, the weather and radio pages, the about box and the message for a
// catalogue without pages. They go to the folder HELM_SHOTS names (none without it).
#include "SchatztruheTestSupport.h"

#include "pictures/clsZRM3QGF.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTest>

using namespace chesttest;

namespace {

class ScreenshotTest : public ChestFixture {
protected:
    // The edition's delivered seed settings (with the web address) and the delivered pictures.
    void initReal(qint16 code)
    {
        const QString seed = baseName(code) + QStringLiteral(".ini");
        QFile::remove(programDir() + seed);
        ASSERT_TRUE(QFile::copy(helmtest::dataDir() + "/settings/" + seed, programDir() + seed));
        ASSERT_TRUE(initConfig(code)) << messageLog().toStdString();
        cfg->strBilderpfad = helmtest::dataDir() + QStringLiteral("/pictures/Bilder/");
        makeChest();
        ASSERT_TRUE(chest->Init(*cfg, &loader));
    }

    // Shows the window, saves it, optionally clicks the page button and saves it again.
    void shoot(QWidget& w, const QString& name)
    {
        w.show();
        QCoreApplication::processEvents();
        const QImage img = w.grab().toImage();
        EXPECT_FALSE(img.isNull());
        EXPECT_TRUE(helmtest::saveShot(img, name + ".png")) << name.toStdString();
    }

    clsZRM3QGF loader;
};

}  // namespace

TEST_F(ScreenshotTest, EveryPageInBothEditionColumns)
{
    for (const qint16 code : {qint16(2), qint16(0)}) {
        initReal(code);
        for (qint16 page : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11}) {
            SCOPED_TRACE("page " + std::to_string(page) + " code " + std::to_string(code));
            const QString name = QStringLiteral("hilfe-%1-code%2").arg(page, 2, 10, QLatin1Char('0')).arg(code);
            onHilfe = [&](frmHilfe& w) {
                EXPECT_FALSE(w.Modell().Controls().picHilfe.isNull());
                shoot(w, name);
                if (!w.pbWeiter()->isHidden()) {
                    QTest::mouseClick(w.pbWeiter(), Qt::LeftButton);
                    shoot(w, name + "-geblaettert");
                }
                w.close();
            };
            const size_t before = hilfeShows.size();
            chest->ShowHilfe(page);
            EXPECT_EQ(hilfeShows.size(), before + (page == 11 && code != 2 ? 0 : 1));
        }
    }
}

TEST_F(ScreenshotTest, WeatherRadioAboutAndMessage)
{
    initReal(2);
    QString name;
    onHilfe = [&](frmHilfe& w) {
        EXPECT_FALSE(w.Modell().Controls().picHilfe.isNull());
        shoot(w, name);
        if (!w.pbWeiter()->isHidden()) {
            QTest::mouseClick(w.pbWeiter(), Qt::LeftButton);
            shoot(w, name + "-geblaettert");
        }
        w.close();
    };
    for (const qint16 katalog : {qint16(1), qint16(2)}) {
        name = QStringLiteral("wetter-katalog%1").arg(katalog);
        chest->ShowHilfeWetterkarte(katalog, "Nord");
        name = QStringLiteral("sender-katalog%1").arg(katalog);
        chest->ShowHilfeSender(katalog, "Nord");
    }
    EXPECT_EQ(hilfeShows.size(), 4u);

    onAbout = [&](frmAbout& a) {
        EXPECT_FALSE(a.picCopy()->Picture().isNull());
        shoot(a, "about");
        a.close();
    };
    chest->ShowAbout("12.03.2026", "0.1.0");
    EXPECT_EQ(aboutShows.size(), 1u);

    // The message of text 138, as the component's own message box shows it.
    chest->setMessageHandler([&](int icon, const QString& title, const QString& text) {
        QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, text, QMessageBox::Ok);
        shoot(box, "meldung-138");
        messagesShown.push_back({icon, title, text});
    });
    chest->ShowHilfeWetterkarte(3, "Ostsee %1 Nord");
    ASSERT_EQ(messagesShown.size(), 1u);
}
