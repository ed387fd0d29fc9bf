// An end from outside while the program starts: the start's boxes close unanswered, the one
// open then and every one shown after it, and a start that then ends takes the shut-down.
#include "main/shell/ShutdownSignals.h"
#include "main/shell/tests/StartupFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

using namespace shelltest;

namespace {

TEST(EndDuringStart, TheOpenBoxAndEveryLaterOneCloseUnanswered)
{
    helmshell::EndDuringStart end;
    EXPECT_FALSE(end.requested());
    // A box of the start waits for its answer; the end comes meanwhile.
    QMessageBox failure(QMessageBox::Critical, QStringLiteral("Krititischer Fehler"),
                        QStringLiteral("Die Kartendatenbank x.mdb\nkann nicht geöffnet werden!"), QMessageBox::Ok);
    QTimer::singleShot(50, [&] { end.request(); });
    failure.exec();
    EXPECT_TRUE(end.requested());
    EXPECT_FALSE(failure.isVisible());

    // The boxes the start shows afterwards close at once: a message, a question without an
    // escape button, a dialog of its own.
    QMessageBox next(QMessageBox::Critical, QString(), QStringLiteral("Fehler bei der Initialisierung [Objekt Kartenautomat]!"),
                     QMessageBox::Ok);
    next.exec();
    EXPECT_FALSE(next.isVisible());
    QMessageBox question(QMessageBox::Question, QString(), QStringLiteral("Welche Schnittstelle?"));
    question.addButton(QStringLiteral("COM1"), QMessageBox::AcceptRole);
    question.addButton(QStringLiteral("COM2"), QMessageBox::AcceptRole);
    question.exec();
    EXPECT_FALSE(question.isVisible());
    QDialog own;
    EXPECT_EQ(own.exec(), QDialog::Rejected);
}

// The start's own part: a box that an end closes while the start fails ends the program
// through the shut-down routine; a start that goes on comes up (the program then takes the
// regular end at once); without an end a failed start ends without it.
class EndDuringStartSequence : public StartupFixture {};

TEST_F(EndDuringStartSequence, AFailedStartEndsThroughTheShutdownWhenAnEndCame)
{
    bool endAsked = false;
    host.endRequested = [&] { return endAsked; };
    struct Case {
        const char* name;
        bool end;
        bool failure;
        StartErgebnis result;
        int shutdowns;
    };
    for (const Case& c : {Case{"end during the failure box", true, true, StartErgebnis::BeendetNachShutdown, 1},
                          Case{"failure without an end", false, true, StartErgebnis::Beendet, 0},
                          Case{"end during a start that goes on", true, false, StartErgebnis::Laeuft, 0}}) {
        SCOPED_TRACE(c.name);
        rec.calls.clear();
        ui.messages.clear();
        endAsked = false;
        beh[klasse::ZRM3QGF].initResult = !c.failure;
        if (c.end)
            beh[klasse::ZRM3QGF].atInit = [&] { endAsked = true; };
        else
            beh[klasse::ZRM3QGF].atInit = nullptr;
        if (modul)
            modul->ReleaseComponents();
        EXPECT_EQ(run(), c.result);
        EXPECT_EQ(rec.count(QStringLiteral("ShutdownProgram")), c.shutdowns);
        EXPECT_EQ(rec.count(QStringLiteral("frmMain.Show")), c.result == StartErgebnis::Laeuft ? 1 : 0);
    }
}

}  // namespace
