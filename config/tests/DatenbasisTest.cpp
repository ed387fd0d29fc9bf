// The data-basis choice: the chooser's result codes, the chosen members and the chart paths, the
// pre-selection of a second showing and the missing-database message.
#include "config/clsZRM3Cfg.h"
#include "config/frmDatenbasis.h"
#include "support/controls/FlexGrid.h"
#include "support/controls/ucZRMButton.h"

#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Creates an empty file together with its parent folders; an existing file would be truncated. The
// ASSERT needs a void function and leaves only this helper, so a calling test runs on after a
// failure here.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Presses a button the way the keyboard does (space released on it).
void press(helmui::ucZRMButton* b)
{
    // Only the release is sent, and it goes to the inner fpb() widget, not to the ucZRMButton
    // around it. sendEvent delivers synchronously, so the button's reaction is over when press
    // returns and the event may live on the stack.
    QKeyEvent e(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(b->fpb(), &e);
}

// A configuration object in temporary program and documents folders, for one edition and a
// [Datenbasis] section.
class DatenbasisTest : public helmtest::TempDirTest {
protected:
    bool init(int clientApp, const QString& datenbasis)
    {
        const QString program = path(QStringLiteral("programm"));
        QDir().mkpath(program);
        // Edition 2 gets its settings in ZRMKanal.ini, the other editions in ZRM3.ini, so the file
        // has to be named after the edition before Init is called.
        const QString base = clientApp == 2 ? QStringLiteral("ZRMKanal") : QStringLiteral("ZRM3");
        // The caller's text is appended last and must therefore bring its own section header. The
        // DB entry supplies the file name Karten.mdb that the chart paths end in.
        const QString ini = QStringLiteral("[Allgemein]\nSprache=0\n[Database]\nDB=Karten.mdb\n"
                                           "[Katalog]\nAktuell=1\n")
                            + datenbasis;
        if (!helmtest::writeTextFile(program + QLatin1Char('/') + base + QStringLiteral(".ini"),
                                     ini.toUtf8()))
            return false;
        // The folder, the creator and the message handler are set before Init so that they are
        // already in force while it runs.
        cfg.setDokumenteOrdner(path(QStringLiteral("dokumente")));
        // Stands in for real database creation: an empty file is enough, because the tests only
        // look at whether the file exists.
        cfg.setDatabaseCreator([](const QString& p, const QString&) {
            QFile f(p);
            return f.open(QIODevice::WriteOnly);
        });
        // Title and text are joined as "title: text"; the last test relies on this form when it
        // compares the beginning of a message.
        cfg.setMessageHandler([this](int, const QString& title, const QString& text) {
            cfgMessages.push_back(title + QStringLiteral(": ") + text);
        });
        return cfg.Init(static_cast<qint16>(clientApp), program);
    }

    // Runs the choice; `act` plays the user's part on the shown chooser.
    qint16 choose(std::function<void(frmDatenbasis&)> act)
    {
        ZRM3Cfg::DatenbasisHooks hooks;
        // Replaces the modal loop: act works on the chooser and returns, after which the choice
        // carries on as if the user had finished. A null act leaves just the count, for cases
        // where no window is expected.
        hooks.showModal = [this, act](frmDatenbasis& w) {
            ++shown;
            if (act)
                act(w);
        };
        // Kept apart from cfgMessages, so a test can tell whether a message came through the hook
        // or through the configuration object.
        hooks.message = [this](const QString& title, const QString& text) {
            messages.push_back({title, text});
        };
        return ZRM3Cfg::AuswahlDatenbasis(cfg, hooks);
    }

    // Subdir_n is the folder and Basis_n its caption, so row 0 is Ost/Ostsee and row 1 is
    // West/Nordsee.
    static constexpr const char* kTwo =
        "[Datenbasis]\nSubdir_1=Ost\nBasis_1=Ostsee\nSubdir_2=West\nBasis_2=Nordsee\n";

    clsZRM3Cfg cfg;
    int shown = 0;
    std::vector<std::pair<QString, QString>> messages;
    std::vector<QString> cfgMessages;
};

}  // namespace

TEST_F(DatenbasisTest, ChooserListsTheDataBasesWithTheirCaptions)
{
    // Edition 1 is used wherever the chooser must appear; editions 0 and 2 go on without it.
    ASSERT_TRUE(init(1, QString::fromLatin1(kTwo)));
    choose([](frmDatenbasis& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Auswahl der Datenbasis"));
        EXPECT_EQ(w.cmdWeiter->Text(), QStringLiteral("&Weiter"));
        EXPECT_EQ(w.cmdAuswertung->Text(), QStringLiteral("Auswertung"));
        EXPECT_EQ(w.cmdArchivierung->Text(), QStringLiteral("Datenarchivierung"));
        EXPECT_EQ(w.cmdArchivLoad->Text(), QStringLiteral("Archiv laden"));
        EXPECT_EQ(w.cmdCancel->Text(), QStringLiteral("Programm beenden"));
        // Guards the reads of row 1 below. Inside the lambda a failed ASSERT leaves only the
        // lambda, not the test.
        ASSERT_EQ(w.fgSubDir->Rows(), 2);
        EXPECT_EQ(w.fgSubDir->Cols(), 1);
        EXPECT_EQ(w.fgSubDir->FixedRows(), 0);
        EXPECT_EQ(w.fgSubDir->FixedCols(), 0);
        EXPECT_EQ(w.fgSubDir->TextMatrix(0, 0), QStringLiteral("Ostsee"));
        EXPECT_EQ(w.fgSubDir->TextMatrix(1, 0), QStringLiteral("Nordsee"));
        // The cell shows the caption while the row data carries the folder name, which is what
        // ends up in strSubDir.
        EXPECT_EQ(w.fgSubDir->RowData(0).toString(), QStringLiteral("Ost"));
        EXPECT_EQ(w.fgSubDir->RowData(1).toString(), QStringLiteral("West"));
        EXPECT_EQ(w.CurrentRow(), 0) << "nothing chosen yet: the first row";
        EXPECT_EQ(w.fgSubDir->Row(), 0);
        // Current row and selection are separate states in Qt, so both are checked.
        EXPECT_TRUE(w.fgSubDir->selectionModel()->isRowSelected(0, {}));
        EXPECT_EQ(w.size(), QSize(549, 313));
        EXPECT_EQ(w.cmdAuswertung->geometry(), QRect(376, 77, 145, 45));
        EXPECT_TRUE(w.property("KeyPreview").toBool()) << "formatted";
        w.show();
        QApplication::processEvents();
        const QImage img = w.grab().toImage();
        helmtest::saveShot(img, QStringLiteral("frmDatenbasis.png"));
        // The point lies near the lower left corner of the 549 x 313 form, left of the button
        // column that starts at x = 376, and shows the form's background.
        EXPECT_EQ(img.pixelColor(10, 300), QColor(180, 180, 180)) << "the grey theme";
        w.close();
    });
    // Without this count the test would pass even if the chooser never appeared, since the other
    // checks are all inside the lambda.
    EXPECT_EQ(shown, 1);
}

struct ButtonCase {
    const char* name;
    // A pointer to member lets the table name a button before any chooser exists; the test applies
    // it to the live window with w.*c.button.
    helmui::ucZRMButton* frmDatenbasis::*button;
    qint16 result;
    const char* subDir;
    const char* datenbasis;
};
using helmtest::PrintTo;   // the cases print as their names

// The fixture is not parameterised itself, so WithParamInterface adds GetParam() beside init and
// choose.
class DatenbasisButtons : public DatenbasisTest,
                          public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DatenbasisButtons, ResultAndChosenMembersOfEachButton)
{
    const ButtonCase c = GetParam();
    ASSERT_TRUE(init(1, QString::fromLatin1(kTwo)));
    // A marker value: if it is still there afterwards, the button left strDatenbasis alone.
    cfg.strDatenbasis = QStringLiteral("vorher");
    const qint16 result = choose([&](frmDatenbasis& w) {
        // Row 1 is not the default, so "West" in the result proves that the selected row was read.
        w.fgSubDir->SetRow(1);
        press(w.*c.button);
        EXPECT_TRUE(w.isHidden());
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(cfg.strSubDir, QString::fromLatin1(c.subDir));
    EXPECT_EQ(cfg.strDatenbasis, QString::fromLatin1(c.datenbasis));

    // The chart paths follow strSubDir whatever the result; the chart database is missing.
    const QString folder = cfg.ApplDaten_Pfad() + QString::fromLatin1(c.subDir) + QLatin1Char('/');
    // The folder is made only after choose has returned, so the message recorded there is
    // unaffected, and the database file in it is still missing.
    QDir().mkpath(folder);
    EXPECT_EQ(cfg.Kartenpfad(), folder);
    EXPECT_EQ(cfg.strDBKarten, folder + QStringLiteral("Karten.mdb"));
    // Fatal, because the following lines read messages[0].
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, QStringLiteral("Pelorix Route"));
    EXPECT_TRUE(messages[0].second.startsWith(QStringLiteral("Die Kartendatenbank ")));
    // The message shows the path with the platform's separators, while strDBKarten is kept with
    // forward slashes.
    EXPECT_TRUE(messages[0].second.contains(QDir::toNativeSeparators(cfg.strDBKarten)));
    EXPECT_TRUE(messages[0].second.contains(QStringLiteral("\nexistiert nicht im angegebenen "
                                                           "Verzeichnis!")));
}

// "Weiter" stores only the folder, the next three buttons store folder and caption, and
// "ProgrammBeenden" stores neither. The result codes are 1 to 4 and -1.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DatenbasisButtons,
    ::testing::Values(
        ButtonCase{"Weiter", &frmDatenbasis::cmdWeiter, 1, "West", "vorher"},
        ButtonCase{"Auswertung", &frmDatenbasis::cmdAuswertung, 2, "West", "Nordsee"},
        ButtonCase{"Archivierung", &frmDatenbasis::cmdArchivierung, 3, "West", "Nordsee"},
        ButtonCase{"ArchivLaden", &frmDatenbasis::cmdArchivLoad, 4, "West", "Nordsee"},
        ButtonCase{"ProgrammBeenden", &frmDatenbasis::cmdCancel, -1, "", "vorher"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatenbasisTest, PresentChartDatabaseGivesNoMessageAndSecondShowingStartsOnTheChoice)
{
    ASSERT_TRUE(init(1, QString::fromLatin1(kTwo)));
    // The file has to exist before the choice, as the check for it happens inside choose.
    touch(cfg.ApplDaten_Pfad() + QStringLiteral("West/Karten.mdb"));
    EXPECT_EQ(choose([](frmDatenbasis& w) {
                  w.fgSubDir->SetRow(1);
                  press(w.cmdAuswertung);
              }),
              2);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(choose([](frmDatenbasis& w) {
                  EXPECT_EQ(w.CurrentRow(), 1) << "the data base chosen before";
                  // No row is set this time, so "West" below can only come from the pre-selection;
                  // starting on row 0 would have given "Ost".
                  press(w.cmdWeiter);
              }),
              1);
    EXPECT_EQ(cfg.strSubDir, QStringLiteral("West"));
    EXPECT_TRUE(messages.empty());
}

// A double click or Return on a row goes on with that row, as "&Weiter" does.
TEST_F(DatenbasisTest, ActivatedRowGoesOnWithIt)
{
    ASSERT_TRUE(init(1, QString::fromLatin1(kTwo)));
    for (const bool doubleClick : {true, false}) {
        // Forgets the choice of the previous pass, so that "West" at the end must come from this
        // one.
        cfg.strSubDir.clear();
        const qint16 result = choose([&](frmDatenbasis& w) {
            w.show();
            // The window has to be on screen before the row's position is taken and real mouse or
            // key input is sent.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            helmui::FlexGrid* g = w.fgSubDir;
            if (doubleClick) {
                const QPoint at = g->visualRect(g->Model()->index(1, 0)).center();
                // visualRect gives viewport coordinates, so the click goes to the viewport rather
                // than to the grid.
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
            } else {
                g->SetRow(1);
                QTest::keyClick(g, Qt::Key_Return);
            }
            EXPECT_TRUE(w.isHidden());
        });
        EXPECT_EQ(result, 1) << (doubleClick ? "double click" : "Return");
        EXPECT_EQ(cfg.strSubDir, QStringLiteral("West"));
    }
}

TEST_F(DatenbasisTest, ClosingTheChooserThroughItsFrameGivesZero)
{
    ASSERT_TRUE(init(1, QString::fromLatin1(kTwo)));
    // Zero keeps closing the frame distinct from "Programm beenden", which gives -1.
    EXPECT_EQ(choose([](frmDatenbasis& w) { w.close(); }), 0);
    EXPECT_TRUE(cfg.strSubDir.isEmpty());
    EXPECT_TRUE(cfg.strDBKarten.endsWith(QStringLiteral("//Karten.mdb")))
        << "no choice yet: the sub-folder is empty";
}

TEST_F(DatenbasisTest, NoDataBaseConfiguredEndsAtOnce)
{
    // Neither entry is offered: the first has no folder and the second has no Basis line.
    ASSERT_TRUE(init(1, QStringLiteral("[Datenbasis]\nSubdir_1=\nBasis_1=Leer\nSubdir_2=West\n")));
    const QString before = cfg.strDBKarten;
    EXPECT_EQ(choose(nullptr), -1);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(messages.empty());
    // The -1 returned here leaves the chart path as it was, unlike the -1 of the cancel button,
    // after which the path is rebuilt.
    EXPECT_EQ(cfg.strDBKarten, before);
}

class DatenbasisEditions : public DatenbasisTest, public ::testing::WithParamInterface<int> {};

TEST_P(DatenbasisEditions, SeaAndInlandEditionsGoOnWithoutAWindow)
{
    ASSERT_TRUE(init(GetParam(), QString::fromLatin1(kTwo)));
    // Init must have left a chart database in place, otherwise the first choice below would
    // already produce a message.
    ASSERT_TRUE(QFileInfo::exists(cfg.strDBKarten));
    EXPECT_EQ(choose(nullptr), 1);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(messages.empty());

    // The same choice is repeated without the file: the result stays 1 and only the message is
    // added.
    QFile::remove(cfg.strDBKarten);
    EXPECT_EQ(choose(nullptr), 1) << "the caller still gets the result";
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, cfg.ApplTitle());
}

INSTANTIATE_TEST_SUITE_P(SeaAndInland, DatenbasisEditions, ::testing::Values(0, 2));
// Called without hooks (as the main program does), the missing-database message takes the
// configuration object's own way: to the host's message handler, never a box of its own that
// nobody could close.
TEST_P(DatenbasisEditions, MessageWithoutHooksGoesToTheConfigurationsHandler)
{
    ASSERT_TRUE(init(GetParam(), QString::fromLatin1(kTwo)));
    // Drops whatever Init may have reported, so the count below covers the two calls alone.
    cfgMessages.clear();
    QFile::remove(cfg.strDBKarten);
    // The member and the free function are both called without hooks; each has to report the
    // missing file once, which makes two messages.
    EXPECT_EQ(cfg.AuswahlDatenbasis(), 1);
    EXPECT_EQ(ZRM3Cfg::AuswahlDatenbasis(cfg), 1);
    ASSERT_EQ(cfgMessages.size(), 2u);
    EXPECT_TRUE(cfgMessages[0].startsWith(cfg.ApplTitle() + QStringLiteral(": Die Kartendatenbank ")))
        << cfgMessages[0].toStdString();
    EXPECT_TRUE(cfgMessages[0].contains(QDir::toNativeSeparators(cfg.strDBKarten)));
}

