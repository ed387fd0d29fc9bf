// The job-status control: counts, heartbeat row and the switch button.
#include "main/shell/ucJobStatus.h"

#include "config/testing/CfgTestFixture.h"
#include "support/controls/fpBtn.h"
#include "testing/TestSupport.h"

#include <QLabel>

namespace {

class JobStatusTest : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        cfgtest::CfgFixture::SetUp();
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        job.setConfig(cfg.get());
    }
    helmshell::ucJobStatus job;
};

TEST_F(JobStatusTest, StartsEmptyWithTheSwitchButton)
{
    EXPECT_EQ(job.lblOffen()->text(), QStringLiteral("--"));
    EXPECT_EQ(job.lblFehler()->text(), QStringLiteral("--"));
    EXPECT_EQ(job.lblZeitstempel()->text(), QString());
    helmui::fpBtn* b = job.cmdJob();
    ASSERT_EQ(b->CellCount(), 1);
    // Text, colours and the enabled state are read for the cell chosen here, so the tests choose
    // it before each look.
    b->SetCellIndex(0);
    EXPECT_EQ(b->Text(), QStringLiteral("Betrieb"));
    EXPECT_EQ(b->ForeColor(), helmui::RGB(255, 0, 0));
    EXPECT_EQ(b->BackColor(), helmui::RGB(180, 180, 180));
}

TEST_F(JobStatusTest, CountsAndHeartbeat)
{
    // One second ahead of the present, so it is later than any time taken before this call.
    const QDateTime start = QDateTime::currentDateTime().addSecs(1);
    job.UpdateStatus(3, 0, start);
    EXPECT_EQ(job.lblOffen()->text(), QStringLiteral("Offen: 3"));
    EXPECT_EQ(job.lblFehler()->text(), QStringLiteral("Fehler: 0"));
    EXPECT_EQ(job.lblZeitstempel()->text(), QStringLiteral("*"));

    // Twenty-one newer time stamps: 1 to 20 asterisks, then an empty row.
    for (int i = 2; i <= 21; ++i) {
        // The first update has already put one asterisk there, so step i ends with i of them: 2 at
        // i = 2, 20 at i = 20, and the step with i = 21 empties the row.
        job.UpdateStatus(i, 1, start.addSecs(i));
        const int expected = i <= 20 ? i : 0;
        EXPECT_EQ(job.lblZeitstempel()->text(), QString(expected, QLatin1Char('*'))) << i;
    }

    // The same or an older stamp changes the counts only.
    const QString row = job.lblZeitstempel()->text();
    // This stamp equals the last one of the loop, and the next is older. The row is empty by now,
    // so a stamp counted by mistake would show as an asterisk, while the counts must still follow
    // to 8 and 5.
    job.UpdateStatus(7, 2, start.addSecs(21));
    job.UpdateStatus(8, 5, start);
    EXPECT_EQ(job.lblZeitstempel()->text(), row);
    EXPECT_EQ(job.lblOffen()->text(), QStringLiteral("Offen: 8"));
    EXPECT_EQ(job.lblFehler()->text(), QStringLiteral("Fehler: 5"));
}

TEST_F(JobStatusTest, SwitchColoursAndReportsItsState)
{
    std::vector<bool> changes;
    QObject::connect(&job, &helmshell::ucJobStatus::StatusButtonChange,
                     [&](bool on) { changes.push_back(on); });
    job.SetButtonStatus(true);
    helmui::fpBtn* b = job.cmdJob();
    b->SetCellIndex(0);
    EXPECT_EQ(b->ForeColor(), helmui::RGB(0, 255, 0));
    EXPECT_TRUE(job.ButtonStatus());
    job.SetButtonStatus(false);  // the main window's close request does this first
    b->SetCellIndex(0);
    EXPECT_EQ(b->ForeColor(), helmui::RGB(255, 0, 0));
    // One signal for each change, carrying the new state.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    job.SetButtonEnabled(false);
    b->SetCellIndex(0);
    EXPECT_FALSE(b->Enabled());
}

TEST_F(JobStatusTest, ResizeLaysTheChildrenOut)
{
    job.resize(144, 89);
    job.show();  // a hidden control receives its resize when it is shown
    // The button keeps 1 pixel of margin and a height of 35: top 89 - 35 - 1 = 53, width 144 - 2 =
    // 142.
    EXPECT_EQ(job.cmdJob()->geometry(), QRect(1, 89 - 35 - 1, 142, 35));
    EXPECT_EQ(job.lblOffen()->x(), 3);
    // Half of the width of 144; the row below spans 144 - 2 * 3 = 138.
    EXPECT_EQ(job.lblFehler()->x(), 72);
    EXPECT_EQ(job.lblZeitstempel()->width(), 138);
}

}  // namespace
