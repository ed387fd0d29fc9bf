// The real main window started by the start-up sequence on recording fakes: every component,
// the 3D scene, the timers (stepped by hand), the waypoint object and the shut-down window are
// fakes that write into the shared call list, destructions included ("~clsZRM3Gps").
#pragma once

#include "main/shell/frmMain.h"
#include "main/shell/tests/StartupFixture.h"

#include <QApplication>

#include <vector>

namespace shelltest {

// A fake whose destruction is recorded.
template <class Fake>
class Released : public Fake {
public:
    template <class... A>
    Released(QString name, Recorder& rec, A&&... args)
        : Fake(rec, std::forward<A>(args)...), name_(std::move(name)), out_(rec)
    {
    }
    ~Released() override { out_.add(QStringLiteral("~") + name_); }

private:
    QString name_;
    Recorder& out_;
};

class RecordingGps : public FakeGps {
public:
    RecordingGps(Recorder& rec, const Behaviour& beh) : FakeGps(rec, beh), rec_(rec) {}
    ~RecordingGps() override { rec_.add(QStringLiteral("~clsZRM3Gps")); }
    bool OpenCommPort() override
    {
        rec_.add(QStringLiteral("OpenCommPort"));
        return true;
    }
    void CloseCommPort() override { rec_.add(QStringLiteral("CloseCommPort")); }
    void setStandByModus(bool on) override
    {
        rec_.add(QStringLiteral("StandByModus=%1").arg(b(on)));
    }
    void OpenProtokoll() override { rec_.add(QStringLiteral("OpenProtokoll")); }
    bool Koppelnavigation_Beenden() override
    {
        rec_.add(QStringLiteral("Koppelnavigation_Beenden"));
        return false;
    }

private:
    Recorder& rec_;
};

class RecordingLogbuch : public FakeLogbuch {
public:
    RecordingLogbuch(Recorder& rec, const Behaviour& beh) : FakeLogbuch(rec, beh), rec_(rec) {}
    ~RecordingLogbuch() override { rec_.add(QStringLiteral("~clsZRM3Logbuch")); }
    void FahrtBeenden() override { rec_.add(QStringLiteral("FahrtBeenden")); }
    void FilmBeenden() override { rec_.add(QStringLiteral("FilmBeenden")); }

private:
    Recorder& rec_;
};

class FakeScene : public IZRM3DStart {
public:
    explicit FakeScene(Recorder& rec, int32_t result) : rec_(rec), result_(result) {}
    int32_t zrgInitialize(QWidget* w, const QByteArray& path, const QByteArray& props) override
    {
        rec_.add(QStringLiteral("zrgInitialize(%1,%2,%3)")
                     .arg(p(w), QString::fromLocal8Bit(path), QString::fromLocal8Bit(props)));
        return result_;
    }
    void zrgRelease() override { rec_.add(QStringLiteral("zrgRelease")); }

private:
    Recorder& rec_;
    int32_t result_;
};

class FakeWegpunkt : public IWegpunkt {
public:
    explicit FakeWegpunkt(Recorder& rec) : rec_(rec) {}
    ~FakeWegpunkt() override { rec_.add(QStringLiteral("~clsWegpunkt")); }
    void setConDB(const modHVX::ConnectionPtr& con) override
    {
        rec_.add(QStringLiteral("Wegpunkt.conDB=%1").arg(p(con.get())));
    }
    bool Create(bool show) override
    {
        rec_.add(QStringLiteral("Wegpunkt.Create(%1)").arg(b(show)));
        return true;
    }
    bool SetPoint(double lg, double bg, const QString& name) override
    {
        rec_.add(QStringLiteral("Wegpunkt.SetPoint(%1,%2,%3)").arg(lg).arg(bg).arg(name));
        return true;
    }
    bool Save(const QString& name, qint32 katalog, const QString& feld, bool mob) override
    {
        rec_.add(QStringLiteral("Wegpunkt.Save(%1,%2,%3,%4)").arg(name).arg(katalog).arg(feld, b(mob)));
        return true;
    }
    qint32 NoPoint() override { return 0; }
    void Reset() override {}
    void Delete() override { rec_.add(QStringLiteral("Wegpunkt.Delete")); }
    QObject* eventSource() override { return nullptr; }

private:
    Recorder& rec_;
};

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
        parts.makeWegpunkt = [this] { return std::make_unique<FakeWegpunkt>(rec); };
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
        registry.add<IZRM3QGF>(klasse::ZRM3QGF, [this] {
            return std::make_unique<Released<FakeQGF>>(QStringLiteral("clsZRM3QGF"), rec, beh[klasse::ZRM3QGF]);
        });
        registry.add<IPosEntry>(klasse::PosEntry, [this] {
            return std::make_unique<Released<FakePosEntry>>(QStringLiteral("clsPosEntry"), rec, beh[klasse::PosEntry]);
        });
        registry.add<IChartImport>(klasse::ChartImport, [this] {
            return std::make_unique<Released<FakeChartImport>>(QStringLiteral("clsChartImport"), rec,
                                                               beh[klasse::ChartImport]);
        });
        registry.add<IZRM3Schatztruhe>(klasse::Schatztruhe, [this] {
            return std::make_unique<Released<FakeSchatztruhe>>(QStringLiteral("clsZRM3Schatztruhe"), rec,
                                                               beh[klasse::Schatztruhe]);
        });
        registry.add<IZRM3Logbuch>(klasse::Logbuch, [this] {
            return std::make_unique<RecordingLogbuch>(rec, beh[klasse::Logbuch]);
        });
        registry.add<IZRM3KWS>(klasse::KWS, [this] {
            return std::make_unique<Released<FakeKWS>>(QStringLiteral("clsZRM3KWS"), rec, beh[klasse::KWS], netzwerk);
        });
        registry.add<IZRM3Kanal>(klasse::Kanal, [this] {
            return std::make_unique<Released<FakeKanal>>(QStringLiteral("clsZRM3Kanal"), rec, beh[klasse::Kanal]);
        });
        registry.add<IZRM3Gps>(klasse::Gps,
                               [this] { return std::make_unique<RecordingGps>(rec, beh[klasse::Gps]); });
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
