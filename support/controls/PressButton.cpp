/*
 * Turns mouse, key and focus signals of an inner fpBtn into presses that a repeating clock drives.
 * onMouseDown or Process_Activate selects a cell and calls startPress, which starts the clock;
 * onTick then calls raiseStep on due ticks, and stopRequest ends the press. The selected cell of
 * cmd_ is shared state: property methods such as SetText act on the cell selected last. A signal
 * handler may stop the press, start another or delete the control, so startPress, onTick and
 * raiseStep check a QPointer and pressSerial_ before they go on.
 */
#include "support/controls/PressButton.h"

#include "support/controls/ResPicture.h"

#include <QCursor>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace helmui {

namespace {
constexpr int kTickMs = 10;
constexpr int kTickWrap = 1000000;
constexpr int kStepWrap = 10000000;

// Clock ticks between two steps, at least 1: 25 ms is 2.5 ticks and gives 2, 35 ms gives 4, and 4
// ms or a negative interval gives 1. The upper bound keeps the cast within the range of int.
int ticksPerStepFor(double intervalMs)
{
    // Halves go to the even neighbour (the default rounding mode).
    const double t = std::nearbyint(intervalMs / kTickMs);
    return t < 1.0 ? 1 : static_cast<int>(std::min(t, 1.0e9));
}
}  // namespace

PressButton::PressButton(QWidget* parent, std::unique_ptr<PulseClock> clock)
    : QWidget(parent), clock_(clock ? std::move(clock) : std::make_unique<QtPulseClock>())
{
    cmd_ = new fpBtn(this);
    cmd_->setGeometry(rect());
    cmd_->SetCellIndex(-1);
    cmd_->SetText(QString());
    ticksPerStep_ = ticksPerStepFor(interval_);
    pointer_ = [] { return QCursor::pos(); };
    clock_->Timer = [this] { onTick(); };

    connect(cmd_, &fpBtn::MouseDown, this, &PressButton::onMouseDown);
    connect(cmd_, &fpBtn::MouseMove, this, &PressButton::onMouseMove);
    connect(cmd_, &fpBtn::MouseUp, this, [this](int, int, double, double) { stopRequest(); });
    connect(cmd_, &fpBtn::KeyUp, this, [this](int, int) { stopRequest(); });
    connect(cmd_, &fpBtn::LostFocus, this, [this] { stopRequest(); });
}

PressButton::~PressButton()
{
    // The window around the control is being torn down: the clock stops without raising events.
    clock_->Timer = nullptr;
    clock_->Stop();
    running_ = false;
}

// ---------------------------------------------------------------- properties

int PressButton::CellIndex() const { return cmd_->CellIndex(); }
void PressButton::SetCellIndex(int index) { cmd_->SetCellIndex(index); }
QString PressButton::Text() const { return cmd_->Text(); }

void PressButton::SetText(const QString& text)
{
    cmd_->SetText(text);
    // The change is announced only for the whole button (cell -1), whose text is the one
    // WriteProperties stores.
    if (cmd_->CellIndex() == -1)
        emit PropertyChanged(QStringLiteral("Text"));
}

bool PressButton::Enabled() const { return cmd_->ButtonEnabled(); }

void PressButton::SetEnabled(bool on)
{
    cmd_->SetButtonEnabled(on);
    // Disabling an idle button raises no ProcessStopp, because only a running press is stopped.
    if (!on && running_)
        stopRequest();
}

QString PressButton::CellTag() const { return cmd_->CellTag(); }
void PressButton::SetCellTag(const QString& tag) { cmd_->SetCellTag(tag); }
QPixmap PressButton::Picture() const { return cmd_->Picture(); }
void PressButton::SetPicture(const QPixmap& pic) { cmd_->SetPicture(pic); }

void PressButton::SetBackcolor(OleColor c)
{
    cmd_->SetCellIndex(-1);
    cmd_->SetBackColor(c);
    for (int i = 0; i < cmd_->CellCount(); ++i) {
        cmd_->SetCellIndex(i);
        cmd_->SetBackColor(c);
    }
}

void PressButton::SetFontBold(bool bold)
{
    // Without cells the loop below would do nothing, so the flag goes to the whole button.
    if (cmd_->CellCount() == 0) {
        cmd_->SetCellIndex(-1);
        cmd_->SetFontBold(bold);
        return;
    }
    for (int i = 0; i < cmd_->CellCount(); ++i) {
        cmd_->SetCellIndex(i);
        cmd_->SetFontBold(bold);
    }
}

void PressButton::SetTimerInterval(double ms)
{
    // NaN and infinity leave the earlier interval in force.
    if (!std::isfinite(ms))
        return;
    interval_ = ms;
    // onTick reads this value at each tick, so a running press changes its pace at once.
    ticksPerStep_ = ticksPerStepFor(ms);
}

void PressButton::SetPointerSource(std::function<QPoint()> source)
{
    if (source)
        pointer_ = std::move(source);
}

// ---------------------------------------------------------------- methods

void PressButton::CellConfig(int intAnzahlX, int intAnzahlY)
{
    // The product is formed in 64 bits, so large arguments cannot overflow before the limit is
    // checked; the int product below then fits.
    if (intAnzahlX < 1 || intAnzahlY < 1
        || static_cast<long long>(intAnzahlX) * intAnzahlY > fpBtn::kMaxCells)
        return;
    cmd_->setGeometry(contentsRect());  // a hidden control has not been laid out yet
    // Whole pixels only: a width of 100 in 3 columns gives cells of 33 and leaves 1 pixel over at
    // the right.
    const int cellW = cmd_->width() / intAnzahlX;
    const int cellH = cmd_->height() / intAnzahlY;
    const int count = intAnzahlX * intAnzahlY;
    const int tw = fpBtn::kTwipsPerPixel;

    cmd_->SetThreeDAppearance(1);
    cmd_->SetCellIndex(-1);
    cmd_->SetDrawStyle(0);
    cmd_->SetBorderWidth(0);
    cmd_->SetCellCount(count);
    cmd_->SetCellUnit(fpBtn::UnitTwips);
    for (int i = 0; i < count; ++i) {
        cmd_->SetCellIndex(i);
        cmd_->SetCellHeight(cellH * tw);
        cmd_->SetCellWidth(cellW * tw);
        cmd_->SetDrawStyle(0);
        // Cells are numbered row by row: with 3 columns, cell 4 lies in column 1 of row 1, both
        // counted from 0.
        cmd_->SetCellLeft(cellW * (i % intAnzahlX) * tw);
        cmd_->SetCellTop(cellH * (i / intAnzahlX) * tw);
    }
    cmd_->SetCellIndex(-1);
    cmd_->SetCellLeft(0);
    cmd_->SetCellTop(0);
    cmd_->SetCellWidth(0);
    cmd_->SetCellHeight(0);
}

void PressButton::LoadButtonPicture(const QString& strFilename)
{
    QPixmap pic;
    if (!strFilename.isEmpty() && pic.load(strFilename))
        cmd_->SetPicture(pic);
}

void PressButton::LoadButtonResPicture(long lngID)
{
    const QPixmap pic = LoadResPicture(lngID);
    if (!pic.isNull())
        cmd_->SetPicture(pic);
}

void PressButton::Process_Activate(int intCellIndex)
{
    // The old press ends before the new cell is selected, since a ProcessStopp handler may move
    // the selection. It ends even when the new index is then refused.
    if (running_)
        stopRequest();
    if (!cmd_->SetCellIndex(intCellIndex))
        return;
    startPress();
}

void PressButton::Process_Deactivate() { stopRequest(); }

QVariantMap PressButton::WriteProperties()
{
    // The whole button's text is read through cell -1, which stays selected afterwards.
    cmd_->SetCellIndex(-1);
    QVariantMap bag;
    bag.insert(QStringLiteral("Text"), cmd_->Text());
    return bag;
}

void PressButton::ReadProperties(const QVariantMap& bag)
{
    cmd_->SetCellIndex(-1);
    cmd_->SetText(bag.value(QStringLiteral("Text"), QStringLiteral("PushBut")).toString());
}

// ---------------------------------------------------------------- the press

void PressButton::startPress()
{
    // The press counts as running before ProcessStart goes out, so that a handler which ends it
    // (or hands it on to another cell) gets a proper stop; the clock only starts when the press
    // is still this one afterwards.
    current_ = cmd_->CellIndex();
    factor_ = 1.0;
    steps_ = 0;
    ticks_ = 0;
    running_ = true;
    ticksPerStep_ = ticksPerStepFor(interval_);
    // running_ alone would not reveal a handler that stopped this press and started another; the
    // serial number does.
    const unsigned press = ++pressSerial_;
    QPointer<PressButton> alive(this);
    emit ProcessStart(current_);
    if (!alive || !running_ || press != pressSerial_)
        return;
    clock_->Start(kTickMs);
}

void PressButton::stopRequest()
{
    // Idle before ProcessStopp goes out: a handler may start the next press at once.
    const int cell = current_;
    if (running_)
        clock_->Stop();
    current_ = -1;
    running_ = false;
    // Marks any step whose handler is still running as belonging to a finished press.
    ++pressSerial_;
    emit ProcessStopp(cell);
}

bool PressButton::pointerOnButton() const
{
    const QPoint p = pointer_();
    const QPoint tl = cmd_->mapToGlobal(QPoint(0, 0));
    // All four edges belong to the button.
    return p.x() >= tl.x() && p.x() <= tl.x() + cmd_->width() && p.y() >= tl.y()
           && p.y() <= tl.y() + cmd_->height();
}

void PressButton::onTick()
{
    if (!running_)
        return;
    // Tested before guard_, so a tick that arrives while a Proceed handler runs can still end the
    // press.
    if (!pointerOnButton()) {
        stopRequest();
        return;
    }
    if (guard_)
        return;  // a tick inside a step: dropped, not counted
    guard_ = true;
    const unsigned press = pressSerial_;
    // ticks_ starts at 0, so the first tick is due at once; with 5 ticks per step, the sixth and
    // eleventh follow.
    if (ticks_ % ticksPerStep_ == 0) {
        QPointer<PressButton> alive(this);
        raiseStep();
        if (!alive)
            return;  // the handler removed the control
        // ticks_ stays untouched here: a press started by the handler has set it to 0, and
        // counting on would skip that press's first step.
        if (press != pressSerial_) {
            guard_ = false;  // the handler ended the press or started another one
            return;
        }
    }
    ++ticks_;
    if (ticks_ >= kTickWrap)
        ticks_ = 0;
    guard_ = false;
}

void PressButton::raiseStep()
{
    bool cancel = false;
    const unsigned press = pressSerial_;
    QPointer<PressButton> alive(this);
    emit Proceed(current_, factor_, cancel);
    if (!alive || press != pressSerial_)
        return;  // the step belonged to a press that is over
    ++steps_;
    // Falling back to 1000 rather than 0 keeps the count above 100, so the growth stays at 4 per
    // step.
    if (steps_ >= kStepWrap)
        steps_ = 1000;
    // A cancelled step still counts in steps_, but the factor stays as it was.
    if (cancel)
        return;
    // Without cancels the handler sees 1, 3, 5, 7, 8 and so on, reaching 54 at step 51 and 154 at
    // step 101.
    const int n = steps_;
    if (n <= 3)
        factor_ += 2;
    else if (n <= 50)
        factor_ += 1;
    else if (n <= 100)
        factor_ += 2;
    else
        factor_ += 4;
}

void PressButton::onMouseDown(int button, int, double x, double y)
{
    if (button != 1)
        return;
    const int cell = cmd_->CellAt(QPoint(static_cast<int>(x), static_cast<int>(y)));
    if (cell < 0 || !cmd_->ButtonEnabled())
        return;
    if (running_)
        stopRequest();
    // Index -1 selects the whole button when there are no cells. The selection must come before
    // the Enabled test below, which asks about the selected cell.
    if (!cmd_->SetCellIndex(cmd_->CellCount() == 0 ? -1 : cell))
        return;
    if (!cmd_->Enabled())
        return;  // a disabled cell cannot be pressed
    startPress();
}

void PressButton::onMouseMove(int, int, double x, double y)
{
    if (!running_ || current_ < 0 || cmd_->CellCount() == 0)
        return;
    // Compare in the cell's own unit, edges included.
    const int saved = cmd_->CellIndex();
    // The cell getters read the selected cell, so the held cell is selected for the comparison.
    // The earlier selection is restored before stopRequest runs any handler.
    cmd_->SetCellIndex(current_);
    const double scale = cmd_->CellUnit() == fpBtn::UnitTwips ? fpBtn::kTwipsPerPixel : 1.0;
    const double ux = x * scale, uy = y * scale;
    const double left = cmd_->CellLeft(), top = cmd_->CellTop();
    const bool inside = ux >= left && ux <= left + cmd_->CellWidth() && uy >= top
                        && uy <= top + cmd_->CellHeight();
    cmd_->SetCellIndex(saved);
    if (!inside)
        stopRequest();
}

void PressButton::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    cmd_->setGeometry(contentsRect());
}

}  // namespace helmui
