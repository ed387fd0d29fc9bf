// The real start-up services: message boxes, the message-pumping wait, the single-instance
// check over SingleInstance, and the windows of the further product variant (not part of
// this edition: the inland edition never opens them).
#pragma once

#include "main/shell/SingleInstance.h"
#include "main/shell/StartupHost.h"

#include <functional>

class clsZRM3Cfg;

namespace helmshell {

class IKartenautomat;

class QtStartupUi : public IStartupUi {
public:
    void MessageBox(MsgIcon icon, const QString& title, const QString& text) override;
    void WaitPumping(qint32 milliseconds, const QString& label) override;
    void DoEvents() override;
};

class NoStartDialogs : public IStartDialogs {
public:
    void Auswertung(const QString& strDatenbasis) override;
    void Archiv(const QString& strDatenbasis, const QString& strSubDir,
                const QString& strModus) override;
};

// The evaluation and archive windows on the configuration object and the chart automat of
// the start-up (both asked for when a window opens; without them nothing opens).
class WindowStartDialogs : public IStartDialogs {
public:
    std::function<clsZRM3Cfg*()> cfg;
    std::function<IKartenautomat*()> automat;
    void Auswertung(const QString& strDatenbasis) override;
    void Archiv(const QString& strDatenbasis, const QString& strSubDir,
                const QString& strModus) override;
};

// A second copy asks the first to come to the front and ends, whether or not it answered. A
// lock that cannot be taken for any other reason lets the program start (the reason is logged).
class InstanceCheck : public IPrevInstance {
public:
    explicit InstanceCheck(SingleInstance& instance) : instance_(instance) {}
    bool CheckPrevInstance() override;
    // Whether the running copy confirmed the last request.
    bool lastActivationAnswered() const { return answered_; }
    SingleInstance::Lock lastLock() const { return lastLock_; }

private:
    SingleInstance& instance_;
    bool answered_ = false;
    SingleInstance::Lock lastLock_ = SingleInstance::Lock::Failed;
};

}  // namespace helmshell
