// The job-status control: a two-state button "Betrieb" that switches the processing of a job
// queue on and off, the counts of open and failed jobs, and a heartbeat row of asterisks that
// grows by one with every newer job time stamp (after twenty it starts again empty).
#pragma once

#include <QDateTime>
#include <QWidget>

class QLabel;
class clsZRM3Cfg;

namespace helmui {
class fpBtn;
}

namespace helmshell {

class ucJobStatus : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxHeartbeat = 20;

    explicit ucJobStatus(QWidget* parent = nullptr);

    // Keeps the configuration object and sets the button up from it: one cell, grey face, red
    // text "Betrieb" (text 1500). Null leaves the button as it is.
    void setConfig(clsZRM3Cfg* config);
    clsZRM3Cfg* config() const { return config_; }

    // Shows the counts and, when the time stamp is newer than the last accepted one, one more
    // asterisk of the heartbeat.
    void UpdateStatus(qint32 nOffen, qint32 nFehler, const QDateTime& datZeitstempel);
    // Pressed state and enabled state of the button (cell 0).
    void SetButtonStatus(bool pressed);
    bool ButtonStatus() const;
    void SetButtonEnabled(bool enabled);

    helmui::fpBtn* cmdJob() const { return cmdJob_; }
    QLabel* lblOffen() const { return lblOffen_; }
    QLabel* lblFehler() const { return lblFehler_; }
    QLabel* lblZeitstempel() const { return lblZeitstempel_; }
    int heartbeat() const { return counter_; }

signals:
    void StatusButtonChange(bool blnNewState);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void onJobClick();
    QString text(int number, const QString& fallback) const;

    clsZRM3Cfg* config_ = nullptr;
    helmui::fpBtn* cmdJob_ = nullptr;
    QLabel* lblOffen_ = nullptr;
    QLabel* lblFehler_ = nullptr;
    QLabel* lblZeitstempel_ = nullptr;
    QDateTime last_;
    int counter_ = 0;
    bool lastPressed_ = false;
};

}  // namespace helmshell
