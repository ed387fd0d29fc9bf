// The real main window started by the start-up sequence on recording fakes: every component,
// the 3D scene, the timers (stepped by hand), the waypoint object and the shut-down window are
// fakes that write into the shared call list, destructions included ("~clsZRM3Gps").
#pragma once

#include "main/routes/interfaces/testing/FakeWegpunkt.h"
#include "main/shell/frmMain.h"
#include "main/shell/tests/StartupFixture.h"
#include "scene3d/interfaces/testing/FakeZRM3DStart.h"

#include <QApplication>

#include <vector>

namespace shelltest {

// A fake whose destruction is recorded (the components' own fakes record it themselves).
template <class Base>
class Released : public Base {
public:
    template <class... A>
    Released(QString name, Recorder& rec, A&&... args)
        : Base(rec, std::forward<A>(args)...), name_(std::move(name)), out_(rec)
    {
    }
    ~Released() override { out_.add(QStringLiteral("~") + name_); }

private:
    QString name_;
    Recorder& out_;
};

using FakeScene = testfakes::FakeZRM3DStart;
using testfakes::FakeWegpunkt;

class FakeShutdownScreen : public IShutdownScreen {
public:
    explicit FakeShutdownScreen(Recorder& rec) : rec_(rec) {}
    void Show() override { rec_.add(QStringLiteral("frmBeenden.Show")); }
    void ShowProgress() override { rec_.add(QStringLiteral("frmBeenden.ShowProgress")); }

private:
    Recorder& rec_;
};

class MainWindowFixture : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        if (HasFatalFailure())
            return;
        registerRecordingFakes();

        MainWindowParts parts;
        parts.makeTimer = [this] {
            auto t = std::make_unique<helmui::ManualPulseClock>();
            timers.push_back(t.get());
            return t;
        };
        parts.makeScene = [this] { return std::make_unique<FakeScene>(rec, sceneResult); };
        parts.makeWegpunkt = [this](const routes::RouteObjectEnv&) { return std::make_unique<FakeWegpunkt>(rec); };
        parts.askYesNo = [this](const QString& title, const QString& text) {
            rec.add(QStringLiteral("Frage(%1|%2)").arg(title, text));
            return answerYes;
        };
        parts.shutdownProgram = [this] {
            rec.add(QStringLiteral("ShutdownProgram"));
            modul->ShutdownProgram();
        };
        win = std::make_unique<frmMain>(std::move(parts));
        host.mainWindow = win.get();
        host.shutdownScreen = &beenden;
    }

    void TearDown() override
    {
        StartupFixture::TearDown();
        win.reset();
    }

    void registerRecordingFakes()
    {
        registry.add<IZRM3Schatztruhe>(klasse::Schatztruhe, [this] {
            return std::make_unique<Released<FakeSchatztruhe>>(QStringLiteral("clsZRM3Schatztruhe"), rec,
                                                               beh[klasse::Schatztruhe]);
        });
    }

    // Starts the program up to its running main window.
    void start()
    {
        ASSERT_EQ(run(), StartErgebnis::Laeuft) << callLog().toStdString();
        QApplication::processEvents();
    }

    std::unique_ptr<frmMain> win;
    FakeShutdownScreen beenden{rec};
    std::vector<helmui::ManualPulseClock*> timers;
    int32_t sceneResult = 0;
    bool answerYes = true;
};

}  // namespace shelltest
