// Recording fakes of every component and window the start-up drives (the components' own fakes
// live beside their interfaces). All fakes write their calls into one shared list, so a test
// can check the order across components.
#pragma once

#include "chartautomat/interfaces/testing/FakeKartenautomat.h"
#include "chartimport/interfaces/testing/FakeChartImport.h"
#include "config/clsZRM3Cfg.h"
#include "config/interfaces/testing/FakeZRM3CfgObjekt.h"
#include "gps/interfaces/testing/FakeZRM3Gps.h"
#include "inland/interfaces/testing/FakeZRM3Kanal.h"
#include "infochest/interfaces/testing/FakeZRM3Schatztruhe.h"
#include "logbook/interfaces/testing/FakeZRM3Logbuch.h"
#include "main/shell/ComponentRegistry.h"
#include "main/shell/ShellError.h"
#include "main/shell/StartupHost.h"
#include "main/shell/modZRM3.h"
#include "optimiser/interfaces/testing/FakeZRM3KWS.h"
#include "pictures/interfaces/testing/FakeZRM3QGF.h"
#include "posentry/interfaces/testing/FakePosEntry.h"
#include "testing/RecordingFake.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <optional>

namespace shelltest {

using namespace helmshell;

using testfakes::b;
using testfakes::Behaviour;
using testfakes::p;
using testfakes::Recorder;

// A component's Init that fails with an error, as the start-up sees it.
inline std::function<void()> throwsAtInit(ShellError error)
{
    // The lambda holds its own copy of the error, so the hook can run after the caller's value is
    // gone, and each run throws anew.
    return [error] { throw error; };
}

using testfakes::FakeChartImport;
using testfakes::FakeKartenautomat;
using testfakes::FakePosEntry;
using FakeCfg = testfakes::FakeZRM3CfgObjekt;
using FakeGps = testfakes::FakeZRM3Gps;
using FakeKanal = testfakes::FakeZRM3Kanal;
using FakeKWS = testfakes::FakeZRM3KWS;
using FakeLogbuch = testfakes::FakeZRM3Logbuch;
using FakeQGF = testfakes::FakeZRM3QGF;
using FakeSchatztruhe = testfakes::FakeZRM3Schatztruhe;

// The arguments of one MessageBox call, kept whole here because the shared list gets only the
// call's name.
struct ShownMessage {
    MsgIcon icon;
    QString title;
    QString text;
};

class FakeUi : public IStartupUi {
public:
    explicit FakeUi(Recorder& rec) : rec_(rec) {}
    void MessageBox(MsgIcon icon, const QString& title, const QString& text) override
    {
        // The bare name goes into the list, so a test of the order does not depend on the wording;
        // title and text are checked through messages.
        rec_.add(QStringLiteral("MessageBox"));
        messages.push_back({icon, title, text});
    }
    void WaitPumping(qint32 ms, const QString& label) override
    {
        // Returns at once, so a test spends no real time on the wait. The label is put in last, so
        // a percent sign within it is not taken for a placeholder: 500 and "x" give
        // "WaitPumping(500,x)".
        rec_.add(QStringLiteral("WaitPumping(%1,%2)").arg(ms).arg(label));
    }
    void DoEvents() override
    {
        // A pump pass leaves no entry in the list. The check is needed because calling an empty
        // std::function throws.
        if (onDoEvents)
            onDoEvents();
    }
    std::vector<ShownMessage> messages;
    std::function<void()> onDoEvents;   // what a test lets happen in a message-pump pass

private:
    // Only a reference: the recorder must outlive the fake.
    Recorder& rec_;
};

class FakeStartScreen : public IStartScreen {
public:
    explicit FakeStartScreen(Recorder& rec) : rec_(rec) {}
    void Load() override { rec_.add(QStringLiteral("frmStart.Load")); }
    void Disable() override { rec_.add(QStringLiteral("frmStart.Disable")); }
    void Init(clsZRM3Cfg&) override { rec_.add(QStringLiteral("frmStart.Init")); }
    void Show() override { rec_.add(QStringLiteral("frmStart.Show")); }
    void Refresh() override { rec_.add(QStringLiteral("frmStart.Refresh")); }
    void setProgressValue(float v) override
    {
        // The entry is rounded to six significant digits, so 33.333332 reads "progress 33.3333";
        // the vector keeps the exact float for comparisons.
        rec_.add(QStringLiteral("progress %1").arg(v));
        progress.push_back(v);
    }
    void Unload() override { rec_.add(QStringLiteral("frmStart.Unload")); }
    std::vector<float> progress;

private:
    Recorder& rec_;
};

class FakeMainWindow : public IMainWindowStart {
public:
    explicit FakeMainWindow(Recorder& rec) : rec_(rec) {}
    void Load() override
    {
        // Recorded before the throw, so a failing Load still shows in the order of calls.
        rec_.add(QStringLiteral("frmMain.Load"));
        // Throws a copy and leaves the optional set, so a further Load fails the same way until
        // the test resets it.
        if (loadThrows)
            throw *loadThrows;
    }
    void Load_Init(modZRM3&) override
    {
        rec_.add(QStringLiteral("frmMain.Load_Init"));
        if (loadInitThrows)
            throw *loadInitThrows;
    }
    void Show() override { rec_.add(QStringLiteral("frmMain.Show")); }
    // Hands out the member itself, so a test sees in komponenten whatever the caller changes
    // through the reference.
    MainWindowComponents& Komponenten() override { return komponenten; }
    MainWindowComponents komponenten;
    // Empty means the step succeeds; a test sets the error before the start-up reaches it.
    std::optional<ShellError> loadThrows;
    std::optional<ShellError> loadInitThrows;

private:
    Recorder& rec_;
};

class FakeDialogs : public IStartDialogs {
public:
    explicit FakeDialogs(Recorder& rec) : rec_(rec) {}
    void Auswertung(const QString& basis) override
    {
        rec_.add(QStringLiteral("frmAuswertung(%1)").arg(basis));
    }
    void Archiv(const QString& basis, const QString& sub, const QString& mode) override
    {
        // The three values are filled in together, so a "%2" inside basis stays as it is.
        rec_.add(QStringLiteral("frmArchiv(%1,%2,%3)").arg(basis, sub, mode));
    }

private:
    Recorder& rec_;
};

class FakeInstance : public IPrevInstance {
public:
    explicit FakeInstance(Recorder& rec) : rec_(rec) {}
    bool CheckPrevInstance() override
    {
        rec_.add(QStringLiteral("CheckPrevInstance"));
        return otherCopyRuns;
    }
    // The answer of the check, true meaning that this copy has to end; by default the start goes
    // on.
    bool otherCopyRuns = false;

private:
    Recorder& rec_;
};

}  // namespace shelltest
