// A start-up on recording fakes: a real configuration object on temporary folders (inland
// edition), a registry with a fake for every component class, and fake windows.
#pragma once

#include "config/testing/CfgTestFixture.h"
#include "main/shell/tests/ShellFakes.h"

#include <QDir>

#include <memory>

namespace shelltest {

class StartupFixture : public cfgtest::CfgFixture {
protected:
    void SetUp() override
    {
        CfgFixture::SetUp();
        // A failed assertion in SetUp keeps the test body from running, so no test works with a
        // missing configuration.
        ASSERT_TRUE(initConfig(2)) << messageLog().toStdString();
        registerAll();
        host.ui = &ui;
        host.startScreen = &start;
        host.mainWindow = &mainWindow;
        host.dialogs = &dialogs;
        host.instance = &instance;
        // The callbacks read the fixture's members when they are called, so a test may change them
        // after SetUp and before run().
        host.isCompiledRun = [this] { return compiled; };
        host.registerLibrary = [this](const QString& file) {
            // Logged before the throw, so the failing library still appears in the call log.
            rec.add(QStringLiteral("register ") + file);
            // registerThrows and registerThrowsFor belong together: once the first is set the
            // second is dereferenced, so a test must set both.
            if (registerThrows && file == *registerThrowsFor)
                throw *registerThrows;
            return true;
        };
        host.stepObserver = [this](const QString& label) {
            labels << label;
            rec.add(QStringLiteral("step ") + label);
        };
        // Stands in for the shut-down routine and does the one part the tests look at, the release
        // of the components. The log entry tells this ending from a plain one.
        host.shutdownProgram = [this](modZRM3& m) {
            rec.add(QStringLiteral("ShutdownProgram"));
            m.ReleaseComponents();
        };
    }

    void TearDown() override
    {
        // After a shut-down path the components are released here a second time. The module is
        // reset afterwards, so a test may call TearDown itself and start again.
        if (modul)
            modul->ReleaseComponents();
        modul.reset();
    }

    void registerAll()
    {
        // Each factory looks up its Behaviour when the object is made, not at registration. A test
        // can therefore set beh up to that moment, and a second creation sees the changed value.
        registry.add<IZRM3CfgObjekt>(klasse::ZRM3Cfg, [this] {
            return std::make_unique<FakeCfg>(rec, *cfg, beh[klasse::ZRM3Cfg], &choices);
        });
        registry.add<IKartenautomat>(klasse::Kartenautomat, [this] {
            return std::make_unique<FakeKartenautomat>(rec, beh[klasse::Kartenautomat], &karten);
        });
        registry.add<IZRM3QGF>(klasse::ZRM3QGF,
                               [this] { return std::make_unique<FakeQGF>(rec, beh[klasse::ZRM3QGF]); });
        registry.add<IPosEntry>(klasse::PosEntry, [this] {
            return std::make_unique<FakePosEntry>(rec, beh[klasse::PosEntry]);
        });
        registry.add<IChartImport>(klasse::ChartImport, [this] {
            return std::make_unique<FakeChartImport>(rec, beh[klasse::ChartImport]);
        });
        registry.add<IZRM3Schatztruhe>(klasse::Schatztruhe, [this] {
            return std::make_unique<FakeSchatztruhe>(rec, beh[klasse::Schatztruhe]);
        });
        registry.add<IZRM3Logbuch>(klasse::Logbuch, [this] {
            return std::make_unique<FakeLogbuch>(rec, beh[klasse::Logbuch]);
        });
        registry.add<IZRM3KWS>(klasse::KWS, [this] {
            return std::make_unique<FakeKWS>(rec, beh[klasse::KWS], netzwerk);
        });
        registry.add<IZRM3Kanal>(klasse::Kanal,
                                 [this] { return std::make_unique<FakeKanal>(rec, beh[klasse::Kanal]); });
        registry.add<IZRM3Gps>(klasse::Gps,
                               [this] { return std::make_unique<FakeGps>(rec, beh[klasse::Gps]); });
    }

    // Replaces a module from an earlier call. Tests of single creation procedures use it directly,
    // while run() goes on into Main.
    modZRM3& makeModul()
    {
        modul = std::make_unique<modZRM3>(registry, host, programDir());
        return *modul;
    }

    StartErgebnis run() { return makeModul().Main(); }

    QString programFolder() const
    {
        // Init calls are logged with the folder without its last character: "/tmp/p/" becomes
        // "/tmp/p".
        QString f = programDir();
        f.chop(1);
        return f;
    }

    QString callLog() const { return rec.calls.join(QLatin1Char('\n')); }

    // Must stay ahead of the fakes, which are built from it in the order of declaration.
    Recorder rec;
    FakeUi ui{rec};
    FakeStartScreen start{rec};
    FakeMainWindow mainWindow{rec};
    FakeDialogs dialogs{rec};
    FakeInstance instance{rec};
    StartupHost host;
    ComponentRegistry registry;
    std::map<QString, Behaviour> beh;
    // Answers for the data-basis chooser, one for each time it is asked; karten does the same for
    // the question whether charts are present.
    std::deque<qint16> choices;
    std::deque<bool> karten;
    bool netzwerk = true;
    bool compiled = true;
    std::optional<ShellError> registerThrows;
    std::optional<QString> registerThrowsFor;
    QStringList labels;
    // Declared last and so destroyed first, while the fakes, the host and the registry still
    // exist.
    std::unique_ptr<modZRM3> modul;
};

}  // namespace shelltest
