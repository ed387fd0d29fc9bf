// The true-course entry on the configuration object of a started program: OK without typing,
// a typed course read with "," or ".", the limits said in a box of the window, and Cancel, Esc
// and the close box.
#include "main/routes/frmRWKEingabe.h"
#include "main/shell/tests/MainWindowFixture.h"
#include "support/controls/NumberField.h"
#include "support/controls/ucZRMButton.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

using routes::frmRWKEingabe;

namespace {

class RwkEingabeTest : public shelltest::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        start();
        cfg = win->state.objConfig;
        ASSERT_NE(cfg, nullptr);
    }
    static void type(frmRWKEingabe& f, const QString& text)
    {
        f.txtRWK->selectAll();
        QTest::keyClick(f.txtRWK, Qt::Key_Backspace);
        QTest::keyClicks(f.txtRWK, text);
    }
    static void clickOk(frmRWKEingabe& f) { QTest::mouseClick(f.cmdOk->fpb(), Qt::LeftButton); }
    clsZRM3Cfg* cfg = nullptr;
};

TEST_F(RwkEingabeTest, OkWithoutTypingGivesCourseZero)
{
    frmRWKEingabe f(cfg);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Eingabe RWK"));
    EXPECT_EQ(f.lblTitel->text(), QStringLiteral("RWK:"));
    EXPECT_EQ(f.txtRWK->text(), QStringLiteral("0"));
    EXPECT_FALSE(f.blnOk);
    f.show();
    clickOk(f);
    EXPECT_TRUE(f.blnOk);
    EXPECT_DOUBLE_EQ(f.dblRWK, 0.0);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(RwkEingabeTest, TypedCourseIsReadWithCommaOrPointWithinTheLimits)
{
    struct Case {
        const char* typed;
        double rwk;
        const char* said;  // the box of the window on OK; the window stays open
    };
    const Case cases[] = {{"123,5", 123.5, nullptr},
                          {"123.5", 123.5, nullptr},
                          {"360", 360.0, nullptr},
                          {"361", 0.0, "„361“ ist zu groß. Der größte mögliche Wert ist 360"},
                          {"12,25", 0.0, "„12,25“ hat zu viele Nachkommastellen (höchstens 1)."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        frmRWKEingabe f(cfg);
        f.show();
        type(f, QString::fromLatin1(c.typed));
        // The box is answered once it stands, as the skipper answers it.
        QString said;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said = box->text();
                EXPECT_EQ(box->parentWidget(), &f);  // the box belongs to the window
                box->accept();
            }
        });
        answer.start();
        clickOk(f);
        answer.stop();
        if (c.said) {
            EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.said))) << said.toStdString();
            EXPECT_FALSE(f.blnOk);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.txtRWK->text(), QString::fromLatin1(c.typed));  // what was typed stays
        } else {
            EXPECT_TRUE(said.isEmpty()) << said.toStdString();
            EXPECT_TRUE(f.blnOk);
            EXPECT_DOUBLE_EQ(f.dblRWK, c.rwk);
        }
    }
}

TEST_F(RwkEingabeTest, CancelEscAndCloseBoxLeaveOkFalse)
{
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        frmRWKEingabe f(cfg);
        f.show();
        type(f, QStringLiteral("45"));
        if (way == 0) {
            QTest::mouseClick(f.cmdCancel->fpb(), Qt::LeftButton);
        } else if (way == 1) {
            QTest::keyPress(f.txtRWK, Qt::Key_Escape);
            EXPECT_TRUE(f.isVisible());  // Esc acts on release
            QTest::keyRelease(f.txtRWK, Qt::Key_Escape);
        } else {
            f.close();
        }
        EXPECT_FALSE(f.blnOk);
        EXPECT_FALSE(f.isVisible());
    }
}

// A screenshot (offscreen) into the folder named by HELM_SHOTS, when set.
TEST_F(RwkEingabeTest, Screenshot)
{
    const QString dir = qEnvironmentVariable("HELM_SHOTS");
    if (dir.isEmpty())
        GTEST_SKIP() << "HELM_SHOTS not set";
    QDir().mkpath(dir);
    frmRWKEingabe f(cfg);
    f.show();
    type(f, QStringLiteral("123,5"));
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(dir + QStringLiteral("/frmRWKEingabe.png")));
}

}  // namespace
