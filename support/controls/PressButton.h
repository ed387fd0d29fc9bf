// The press-and-hold button: a multi-cell button whose cell, while the left mouse button is held
// on it and the pointer stays on it, raises `Proceed` again and again with a growing step factor,
// so that the value a handler changes speeds up the longer the cell is held.
//
// A 10 ms clock drives the repetition; a step comes with the first tick of a press and then
// every `TimerInterval` / 10 ticks (at least one). The step factor starts at 1.0 and grows after
// each step by 2 for steps 1 to 3, by 1 for steps 4 to 50, by 2 for steps 51 to 100 and by 4 above
// that, unless the handler sets blnCancel. A handler that processes window messages lets further
// ticks arrive; they are dropped (not counted), so steps never nest.
//
// `ProcessStart` and `ProcessStopp` bracket every press; `ProcessStopp` comes with every stop
// request (releasing the mouse button or a key, losing the focus, `Process_Deactivate`), also
// when no press runs (cell -1). Moving the pointer off the held cell, a tick with the pointer off
// the button and `Enabled` := false end a running press.
//
// The clock and the pointer position can be handed in, so that tests step time by hand.
#pragma once

#include "support/controls/PulseClock.h"
#include "support/controls/fpBtn.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

namespace helmui {

class PressButton : public QWidget {
    Q_OBJECT
public:
    explicit PressButton(QWidget* parent = nullptr, std::unique_ptr<PulseClock> clock = nullptr);
    ~PressButton() override;

    fpBtn* cmd() const { return cmd_; }

    int CellIndex() const;
    void SetCellIndex(int index);
    QString Text() const;
    void SetText(const QString& text);
    bool Enabled() const;
    void SetEnabled(bool on);
    QString CellTag() const;
    void SetCellTag(const QString& tag);
    QPixmap Picture() const;
    void SetPicture(const QPixmap& pic);
    // Back colour of the whole button, then of every cell; the last cell stays selected.
    void SetBackcolor(OleColor c);
    // Bold flag of every cell; the last cell stays selected.
    void SetFontBold(bool bold);
    // Accepted without effect: the cells' tool tips are their tags (the balloon shows them).
    void SetToolTip(bool) {}
    void SetToolTip(const QString&) {}
    double TimerInterval() const { return interval_; }
    void SetTimerInterval(double ms);
    int TicksPerStep() const { return ticksPerStep_; }

    // Divides the button into columns x rows equal cells (laid out in twips).
    void CellConfig(int intAnzahlX, int intAnzahlY);
    // Loads a picture file into the selected cell; an unreadable file leaves the cell as it is.
    void LoadButtonPicture(const QString& strFilename);
    // Loads picture `lngID` of the program's picture table into the selected cell.
    void LoadButtonResPicture(long lngID);
    // Starts a press on a cell from code (a running press ends first).
    void Process_Activate(int intCellIndex);
    void Process_Deactivate();

    bool IsRunning() const { return running_; }
    int CurrentCell() const { return current_; }
    int StepCount() const { return steps_; }
    int TickCount() const { return ticks_; }
    double StepFactor() const { return factor_; }

    // Where the pointer is on the screen; the cursor position unless a test hands in its own.
    void SetPointerSource(std::function<QPoint()> source);

    // The stored properties: "Text" (the whole button's text; default "PushBut").
    QVariantMap WriteProperties();
    void ReadProperties(const QVariantMap& bag);

signals:
    void Proceed(int intCellIndex, double dblStepFactor, bool& blnCancel);
    void ProcessStart(int intCellIndex);
    void ProcessStopp(int intCellIndex);
    void PropertyChanged(const QString& key);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void startPress();
    void stopRequest();
    void onTick();
    void raiseStep();
    void onMouseDown(int button, int shift, double x, double y);
    void onMouseMove(int button, int shift, double x, double y);
    bool pointerOnButton() const;

    fpBtn* cmd_ = nullptr;
    std::unique_ptr<PulseClock> clock_;
    std::function<QPoint()> pointer_;
    bool running_ = false;
    int current_ = -1;
    double factor_ = 1.0;
    int steps_ = 0;
    int ticks_ = 0;
    int ticksPerStep_ = 5;
    double interval_ = 50.0;
    bool guard_ = false;
    unsigned pressSerial_ = 0;  // changes with every start and stop
};

}  // namespace helmui
