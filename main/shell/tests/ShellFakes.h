// Recording fakes of every component and window the start-up drives. All fakes write their
// calls into one shared list, so a test can check the order across components.
#pragma once

#include "chartautomat/interfaces/testing/FakeKartenautomat.h"
#include "config/clsZRM3Cfg.h"
#include "main/shell/ComponentRegistry.h"
#include "main/shell/ShellError.h"
#include "main/shell/StartupHost.h"
#include "main/shell/modZRM3.h"
#include "pictures/interfaces/testing/FakeZRM3QGF.h"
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
    return [error] { throw error; };
}

class FakeCfg : public IZRM3CfgObjekt {
public:
    FakeCfg(Recorder& rec, clsZRM3Cfg& cfg, const Behaviour& beh, std::deque<qint16>* choices)
        : rec_(rec), cfg_(cfg), beh_(beh), choices_(choices)
    {
    }
    ~FakeCfg() override { rec_.add(QStringLiteral("~clsZRM3Cfg")); }
    bool Init(qint16 code, const QString& folder) override
    {
        beh_.apply(rec_, QStringLiteral("clsZRM3Cfg.Init(%1,%2)").arg(code).arg(folder));
        return beh_.initResult;
    }
    qint16 AuswahlDatenbasis() override
    {
        rec_.add(QStringLiteral("AuswahlDatenbasis"));
        if (!choices_ || choices_->empty())
            return 1;
        const qint16 c = choices_->front();
        choices_->pop_front();
        return c;
    }
    clsZRM3Cfg& cfg() override { return cfg_; }

private:
    Recorder& rec_;
    clsZRM3Cfg& cfg_;
    Behaviour beh_;
    std::deque<qint16>* choices_;
};

using testfakes::FakeKartenautomat;
using FakeQGF = testfakes::FakeZRM3QGF;

class FakePosEntry : public IPosEntry {
public:
    FakePosEntry(Recorder& rec, const Behaviour& beh) : rec_(rec), beh_(beh) {}
    void Init(clsZRM3Cfg&) override { beh_.apply(rec_, QStringLiteral("clsPosEntry.Init")); }
    bool Positionseingabe(bool, const QString&, double&, double&) override { return false; }
    QObject* object() override { return nullptr; }

private:
    Recorder& rec_;
    Behaviour beh_;
};

class FakeChartImport : public IChartImport {
public:
    FakeChartImport(Recorder& rec, const Behaviour& beh) : rec_(rec), beh_(beh) {}
    bool Init(clsZRM3Cfg&, IZRM3QGF* qgf) override
    {
        beh_.apply(rec_, QStringLiteral("clsChartImport.Init(%1)").arg(p(qgf)));
        return beh_.initResult;
    }
    bool CDImport() override
    {
        rec_.add(QStringLiteral("CDImport"));
        return true;
    }
    bool CDImportKIS() override { return false; }

private:
    Recorder& rec_;
    Behaviour beh_;
};

class FakeSchatztruhe : public IZRM3Schatztruhe {
public:
    FakeSchatztruhe(Recorder& rec, const Behaviour& beh) : rec_(rec), beh_(beh) {}
    bool Init(clsZRM3Cfg&, IZRM3QGF* qgf) override
    {
        beh_.apply(rec_, QStringLiteral("clsZRM3Schatztruhe.Init(%1)").arg(p(qgf)));
        return beh_.initResult;
    }
    bool ShowHilfe(qint16&) override { return false; }
    bool ShowHilfeWetterkarte(qint32, const QString&) override { return false; }
    bool ShowAbout(const QString&, const QString&) override { return false; }

private:
    Recorder& rec_;
    Behaviour beh_;
};

class FakeLogbuch : public IZRM3Logbuch {
public:
    FakeLogbuch(Recorder& rec, const Behaviour& beh) : rec_(rec), beh_(beh) {}
    bool Init(clsZRM3Cfg&, qint16 code) override
    {
        beh_.apply(rec_, QStringLiteral("clsZRM3Logbuch.Init(%1)").arg(code));
        return beh_.initResult;
    }
    qint16 LogbuchStatus() override { return 0; }
    void setNavDatenTyp(qint16) override {}
    bool ShowLogbuch(bool, int, int, int, int) override { return false; }
    bool ShowBootdaten() override { return false; }
    void ShowSegelparameter() override {}
    void FahrtBeenden() override {}
    void FilmBeenden() override {}
    QObject* eventSource() override { return nullptr; }

private:
    Recorder& rec_;
    Behaviour beh_;
};

class FakeKWS : public IZRM3KWS {
public:
    FakeKWS(Recorder& rec, const Behaviour& beh, bool netzwerk) : rec_(rec), beh_(beh), netz_(netzwerk) {}
    bool Init(clsZRM3Cfg&, qint16 code) override
    {
        beh_.apply(rec_, QStringLiteral("clsZRM3KWS.Init(%1)").arg(code));
        return beh_.initResult;
    }
    bool InitNetzwerk() override
    {
        rec_.add(QStringLiteral("InitNetzwerk"));
        return netz_;
    }
    QObject* eventSource() override { return nullptr; }

private:
    Recorder& rec_;
    Behaviour beh_;
    bool netz_;
};

class FakeKanal : public IZRM3Kanal {
public:
    FakeKanal(Recorder& rec, const Behaviour& beh) : rec_(rec), beh_(beh) {}
    bool Init(clsZRM3Cfg&, IZRM3KWS* kws, IZRM3QGF* qgf) override
    {
        beh_.apply(rec_, QStringLiteral("clsZRM3Kanal.Init(%1,%2)").arg(p(kws), p(qgf)));
        return beh_.initResult;
    }
    void setConWPundRoutenDB(const modHVX::ConnectionPtr&) override {}
    bool Kanalinfo(bool&, double&, double&, bool, bool) override { return false; }
    bool KanalkatalogWahl(bool&) override { return false; }
    bool RoutenPlanung(double&, double&, bool&, bool*, bool*) override { return false; }
    bool RoutenPlanungAus() override { return false; }
    bool SetRouteGeplant(std::vector<qint32>&) override { return false; }
    QObject* eventSource() override { return nullptr; }

private:
    Recorder& rec_;
    Behaviour beh_;
};

class FakeGps : public IZRM3Gps {
public:
    FakeGps(Recorder& rec, const Behaviour& beh) : rec_(rec), beh_(beh) {}
    bool Init(clsZRM3Cfg&, qint16 code) override
    {
        beh_.apply(rec_, QStringLiteral("clsZRM3Gps.Init(%1)").arg(code));
        return beh_.initResult;
    }
    bool OpenCommPort() override { return true; }
    void CloseCommPort() override {}
    void setStandByModus(bool) override {}
    void OpenProtokoll() override {}
    void SchowGPSProp() override {}
    qint16 ShowMonitor(IPosEntry*, const QString&, double&, double&, double&, double&) override
    {
        return 0;
    }
    void Koppelnavigation_Starten(double, double, double, double) override {}
    bool Koppelnavigation_Beenden() override { return false; }
    double Koppelnavigation_Vueg() override { return 0.0; }
    void setKoppelnavigation_Vueg(double) override {}
    double Koppelnavigation_Kueg() override { return 0.0; }
    void setKoppelnavigation_Kueg(double) override {}
    QObject* eventSource() override { return nullptr; }

private:
    Recorder& rec_;
    Behaviour beh_;
};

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
        rec_.add(QStringLiteral("MessageBox"));
        messages.push_back({icon, title, text});
    }
    void WaitPumping(qint32 ms, const QString& label) override
    {
        rec_.add(QStringLiteral("WaitPumping(%1,%2)").arg(ms).arg(label));
    }
    void DoEvents() override {}
    std::vector<ShownMessage> messages;

private:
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
        rec_.add(QStringLiteral("frmMain.Load"));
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
    MainWindowComponents& Komponenten() override { return komponenten; }
    MainWindowComponents komponenten;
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
    bool otherCopyRuns = false;

private:
    Recorder& rec_;
};

}  // namespace shelltest
