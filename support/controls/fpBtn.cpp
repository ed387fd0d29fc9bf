/*
 * Draws and runs a push button that can be divided into cells, each with its own place, text,
 * pictures, colours and pressed state. Properties act on the cell chosen by SetCellIndex; faceOf
 * leads every index that is no cell to the face of the whole button, which also supplies the looks
 * a cell has not set. A left press remembers the cell under the pointer, and a release on the same
 * cell switches a two-state value and raises Click. Painting reads these same states, so the
 * setters that change the look ask for a repaint.
 */
#include "support/controls/fpBtn.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace helmui {

namespace {

int vbButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The bits add up: left and middle held together give 5.
int vbButtons(Qt::MouseButtons bs)
{
    int r = 0;
    if (bs & Qt::LeftButton) r |= 1;
    if (bs & Qt::RightButton) r |= 2;
    if (bs & Qt::MiddleButton) r |= 4;
    return r;
}

// A share t of 0 gives a, 1 gives b; white mixed with black at 0.45 keeps 55 % of its brightness.
// The result is opaque, as alpha is not carried over.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - t) + b.redF() * t),
                            static_cast<float>(a.greenF() * (1 - t) + b.greenF() * t),
                            static_cast<float>(a.blueF() * (1 - t) + b.blueF() * t));
}

}  // namespace

int VbKeyCode(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // 65-90
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;  // 48-57
    // F1 is 112, so F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Space: return 32;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: return qtKey & 0xFFFF;
    }
}

// The bits add up: Shift with Alt gives 1 + 4 = 5.
int VbShift(Qt::KeyboardModifiers mods)
{
    int r = 0;
    if (mods & Qt::ShiftModifier) r |= 1;
    if (mods & Qt::ControlModifier) r |= 2;
    if (mods & Qt::AltModifier) r |= 4;
    return r;
}

fpBtn::fpBtn(QWidget* parent) : QWidget(parent)
{
    // Each of these optional values must be set here and stay set: the cells fall back on them and
    // they are read without a test. A font sized in pixels reports no point size, so 9 is taken.
    whole_.back = kSysButtonFace;
    whole_.fore = kSysButtonText;
    whole_.bold = false;
    whole_.size = static_cast<float>(font().pointSizeF() > 0 ? font().pointSizeF() : 9.0);
    whole_.twoState = false;
    whole_.drawStyle = 0;
    // Hover needs moves without a held button, and so does the balloon that follows the cells.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

fpBtn::~fpBtn() = default;

// ---------------------------------------------------------------- selection and cells

bool fpBtn::SetCellIndex(int index)
{
    const int upper = std::max(CellCount(), 1);  // cell 0 exists also without cells
    // With 3 cells, -1 to 2 are accepted, where -1 stands for the whole button. A refused index
    // leaves the selection as it was.
    if (index < -1 || index >= upper)
        return false;
    selected_ = index;
    return true;
}

void fpBtn::SetCellCount(int count)
{
    count = std::clamp(count, 0, kMaxCells);
    cells_.resize(static_cast<size_t>(count));
    // Indexes that point past the new end are dropped. Selection 0 survives a count of 0, because
    // it then means the whole button.
    if (selected_ >= std::max(count, 1))
        selected_ = -1;
    if (clicked_ >= count)
        clicked_ = -1;
    if (underMouse_ >= count)
        underMouse_ = -1;
    update();
}

void fpBtn::SetCellUnit(int unit)
{
    if (unit != UnitTwips && unit != UnitPixels)
        return;
    // Stored positions and sizes are not converted; the same numbers are read in the new unit from
    // now on.
    unit_ = unit;
    update();
}

fpBtn::Face& fpBtn::faceOf(int index)
{
    // This fallback makes -1 work, and 0 on a button without cells. The reference must not be kept
    // across SetCellCount, which resizes the list.
    if (index < 0 || index >= CellCount())
        return whole_;
    return cells_[static_cast<size_t>(index)];
}

const fpBtn::Face& fpBtn::faceOf(int index) const
{
    if (index < 0 || index >= CellCount())
        return whole_;
    return cells_[static_cast<size_t>(index)];
}

fpBtn::Face& fpBtn::sel() { return faceOf(selected_); }
const fpBtn::Face& fpBtn::sel() const { return faceOf(selected_); }

int fpBtn::CellLeft() const { return sel().left; }
int fpBtn::CellTop() const { return sel().top; }
int fpBtn::CellWidth() const { return sel().width; }
int fpBtn::CellHeight() const { return sel().height; }
void fpBtn::SetCellLeft(int v) { sel().left = v; update(); }
void fpBtn::SetCellTop(int v) { sel().top = v; update(); }
// A negative width becomes 0, so a cell's right edge never lies left of its left edge.
void fpBtn::SetCellWidth(int v) { sel().width = std::max(v, 0); update(); }
void fpBtn::SetCellHeight(int v) { sel().height = std::max(v, 0); update(); }

QRect fpBtn::CellRect(int index) const
{
    if (index < 0 || index >= CellCount())
        return rect();
    const Face& f = faceOf(index);
    // Edges are converted, not sizes, so that neighbouring cells touch without gaps. They are
    // worked out in a wide type and kept within the widget coordinate range, so that a cell
    // placed far off the button stays off it instead of wrapping around.
    constexpr long long kEdgeLimit = 1LL << 24;
    // Halves round up: 2.5 pixels become 3 and -2.5 become -2. A cell from 1.4 to 2.8 pixels
    // covers 1 to 3, and a neighbour starting at 2.8 begins at 3 as well.
    const auto px = [this](long long units) {
        const double v = unit_ == UnitTwips
                             ? std::floor(static_cast<double>(units) / kTwipsPerPixel + 0.5)
                             : static_cast<double>(units);
        return static_cast<int>(std::clamp(v, static_cast<double>(-kEdgeLimit),
                                           static_cast<double>(kEdgeLimit)));
    };
    const int l = px(f.left), t = px(f.top);
    // The sum is made in the wide type, since left plus width can exceed an int.
    const int r = px(static_cast<long long>(f.left) + f.width);
    const int b = px(static_cast<long long>(f.top) + f.height);
    return QRect(l, t, r - l, b - t);
}

int fpBtn::CellAt(QPoint pos) const
{
    // A button without cells answers 0 here, while painting and values use -1 for it; the code
    // that compares the two has to allow for that.
    if (CellCount() == 0)
        return rect().contains(pos) ? 0 : -1;
    // Where cells overlap, the lowest index wins. A point in a gap between cells gives -1.
    for (int i = 0; i < CellCount(); ++i) {
        if (CellRect(i).contains(pos))
            return i;
    }
    return -1;
}

QString fpBtn::TagAt(QPoint pos) const
{
    if (CellCount() == 0)
        return rect().contains(pos) ? whole_.tag : QString();
    const int cell = CellAt(pos);
    // A cell with an empty tag stays empty; the whole button's tag does not stand in for it.
    return cell >= 0 ? faceOf(cell).tag : QString();
}

// ---------------------------------------------------------------- cell properties

QString fpBtn::Text() const { return sel().text; }
void fpBtn::SetText(const QString& text) { sel().text = text; update(); }
QPixmap fpBtn::Picture() const { return sel().picture; }
void fpBtn::SetPicture(const QPixmap& pic) { sel().picture = pic; update(); }
QPixmap fpBtn::PictureDown() const { return sel().pictureDown; }
void fpBtn::SetPictureDown(const QPixmap& pic) { sel().pictureDown = pic; update(); }
QPixmap fpBtn::PictureDisabled() const { return sel().pictureDisabled; }
void fpBtn::SetPictureDisabled(const QPixmap& pic) { sel().pictureDisabled = pic; update(); }
QString fpBtn::CellTag() const { return sel().tag; }
// No repaint is needed, because tags are not drawn.
void fpBtn::SetCellTag(const QString& tag) { sel().tag = tag; }

// A cell that has not set a value follows the whole button, also when that changes later. Once
// set, a cell's value stays its own. Tags and down or disabled pictures have no such fallback.
OleColor fpBtn::backOf(int i) const { return faceOf(i).back.value_or(*whole_.back); }
OleColor fpBtn::foreOf(int i) const { return faceOf(i).fore.value_or(*whole_.fore); }
bool fpBtn::boldOf(int i) const { return faceOf(i).bold.value_or(*whole_.bold); }
float fpBtn::sizeOf(int i) const { return faceOf(i).size.value_or(*whole_.size); }
bool fpBtn::twoStateOf(int i) const { return faceOf(i).twoState.value_or(*whole_.twoState); }
int fpBtn::drawStyleOf(int i) const { return faceOf(i).drawStyle.value_or(*whole_.drawStyle); }

OleColor fpBtn::BackColor() const { return backOf(selected_); }
void fpBtn::SetBackColor(OleColor c) { sel().back = c; update(); }
OleColor fpBtn::ForeColor() const { return foreOf(selected_); }
void fpBtn::SetForeColor(OleColor c) { sel().fore = c; update(); }
bool fpBtn::FontBold() const { return boldOf(selected_); }
void fpBtn::SetFontBold(bool bold) { sel().bold = bold; update(); }
float fpBtn::FontSize() const { return sizeOf(selected_); }
void fpBtn::SetFontSize(float points)
{
    if (!(points > 0.0f) || points > 500.0f)  // also refuses NaN
        return;
    sel().size = points;
    update();
}
bool fpBtn::TwoState() const { return twoStateOf(selected_); }
void fpBtn::SetTwoState(bool on) { sel().twoState = on; }

// This is the selected cell's own flag, which can be true while the whole button is disabled;
// cellEnabled combines the two.
bool fpBtn::Enabled() const
{
    if (selected_ < 0 || CellCount() == 0)
        return whole_.enabled;
    return sel().enabled;
}

void fpBtn::SetEnabled(bool on)
{
    if (selected_ < 0 || CellCount() == 0) {
        SetButtonEnabled(on);
        return;
    } else {
        sel().enabled = on;
        // Disabling the held cell ends the press, so that its release raises no click; -2 means
        // that nothing is held.
        if (!on && down_ == selected_)
            down_ = -2;
    }
    update();
}

void fpBtn::SetButtonEnabled(bool on)
{
    // The flag keeps what was set here, while isEnabled also turns false when a parent is
    // disabled. Painting and the release therefore ask both.
    whole_.enabled = on;
    QWidget::setEnabled(on);
    if (!on)
        down_ = -2;
    update();
}

bool fpBtn::cellEnabled(int index) const
{
    if (!whole_.enabled)
        return false;
    if (index < 0 || index >= CellCount())
        return true;
    return faceOf(index).enabled;
}

bool fpBtn::valueOf(int index) const
{
    // A button with one cell has a single pressed state, kept in the cell: set with selection -1,
    // it reads the same with selection 0. setValueOf must follow the same rule.
    if (CellCount() == 1 && index <= 0)
        return cells_[0].value;
    return faceOf(index).value;
}

void fpBtn::setValueOf(int index, bool v)
{
    if (CellCount() == 1 && index <= 0)
        cells_[0].value = v;
    else
        faceOf(index).value = v;
}

bool fpBtn::Value() const { return valueOf(selected_); }

void fpBtn::SetValue(bool pressed)
{
    if (valueOf(selected_) == pressed)
        return;
    // The value is stored before the click, so a handler already reads the new one. If that
    // handler sets it back, the value changes but the depth of 1 stops a second click.
    setValueOf(selected_, pressed);
    update();
    // A change by code raises the click event, as a press would. A change made by a handler of
    // such a click does not raise another one, so handlers cannot loop.
    if (valueClickDepth_ > 0)
        return;
    ++valueClickDepth_;
    QPointer<fpBtn> alive(this);
    // Without cells the click reports cell 0, as one by mouse does.
    raiseClick(CellCount() == 0 ? 0 : selected_);
    if (alive)  // the handler may have closed what held the button
        --valueClickDepth_;
}

void fpBtn::raiseClick(int cell)
{
    // The cell is noted first so that handlers can ask for it. Nothing of the button is touched
    // after the signal, as a handler may delete it.
    clicked_ = cell;
    emit Click();
}

// ---------------------------------------------------------------- look settings

int fpBtn::DrawStyle() const { return drawStyleOf(selected_); }
void fpBtn::SetDrawStyle(int style) { sel().drawStyle = style; update(); }
void fpBtn::SetBorderWidth(int w) { borderWidth_ = std::clamp(w, 0, 20); update(); }
void fpBtn::SetThreeDAppearance(int v) { threeD_ = v; update(); }
// A width of -1 leaves the choice to the draw style, 0 draws no bevel.
void fpBtn::SetThreeDWidth(int v) { threeDWidth_ = std::clamp(v, -1, 10); update(); }
void fpBtn::SetActiveBorder(bool v) { activeBorder_ = v; update(); }
void fpBtn::SetDrawFocusRect(int v) { drawFocusRect_ = v; update(); }
void fpBtn::SetNoPointerFocus(bool v)
{
    noPointerFocus_ = v;
    // With TabFocus a click leaves the focus where it was, while Tab still reaches the button.
    setFocusPolicy(v ? Qt::TabFocus : Qt::StrongFocus);
}

// ---------------------------------------------------------------- drawing

void fpBtn::paintFace(QPainter& p, int index, const QRect& r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const Face& f = faceOf(index);
    const bool enabled = cellEnabled(index) && isEnabled();
    // Without cells the face is painted as index -1 but a press is stored as 0, hence the second
    // test; hovering works the same way.
    const bool held = down_ != -2 && (down_ == index || (CellCount() == 0 && down_ == 0));
    const bool pressed = valueOf(index) || held;
    const bool hot = enabled && !pressed && underMouse_ >= 0
                     && (underMouse_ == index || (CellCount() == 0 && underMouse_ == 0));
    const QColor back = ToQColor(backOf(index), &palette());
    const int drawStyle = drawStyleOf(index);
    QColor fore = ToQColor(foreOf(index), &palette());

    p.save();
    // The clip keeps long captions and shifted pictures out of the neighbouring cells.
    p.setClipRect(r);
    p.fillRect(r, back);

    // A cell of one cell's size and without pictures of its own shows the whole button's.
    QPixmap pic = f.picture;
    if (CellCount() == 1 && pic.isNull() && f.text.isEmpty())
        pic = whole_.picture;
    const Caption caption = CellCaption(index);
    const QString& text = caption.text;
    if (pressed && !f.pictureDown.isNull())
        pic = f.pictureDown;
    bool fadePicture = false;
    // The disabled picture is chosen after the pressed one and so wins over it. Without one, the
    // picture chosen so far is drawn faded.
    if (!enabled) {
        if (!f.pictureDisabled.isNull())
            pic = f.pictureDisabled;
        else
            fadePicture = true;
    }

    const QPoint shift = pressed ? QPoint(1, 1) : QPoint(0, 0);
    if (!pic.isNull()) {
        // Dividing by the pixel ratio gives the size in widget units, the unit of the cell.
        const QSize ps = pic.size() / pic.devicePixelRatio();
        QRect target;
        // In a cell of 100 x 50, a picture of 80 x 40 is stretched over the whole cell, while one
        // of 79 x 40 keeps its size and is centred. Larger pictures reach this branch too, unless
        // one side falls short of the 80 %.
        if (ps.width() >= r.width() * 0.8 && ps.height() >= r.height() * 0.8) {
            target = r;  // a face picture covers the whole cell
        } else {
            QSize s = ps;
            if (s.width() > r.width() || s.height() > r.height())
                s.scale(r.size(), Qt::KeepAspectRatio);
            target = QRect(QPoint(0, 0), s);
            target.moveCenter(r.center());
        }
        if (fadePicture)
            p.setOpacity(0.4);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawPixmap(target.translated(shift), pic);
        p.setOpacity(1.0);
    }

    // The tint lies over the picture but under the caption, which keeps its full colour.
    if (pressed) {
        p.fillRect(r, QColor(0, 0, 40, 60));
    } else if (hot) {
        p.fillRect(r, QColor(255, 255, 255, 36));
    }

    // Bevel: a flat face keeps only a faint edge so that neighbouring cells read as separate
    // keys; style 2 draws the raised (or sunken) neutral edge.
    const int bevel = threeDWidth_ < 0 ? (drawStyle == 2 ? 2 : 1) : threeDWidth_;
    if (threeD_ != 0 && bevel > 0) {
        QColor light = drawStyle == 2 ? QColor(255, 255, 255) : QColor(255, 255, 255, 70);
        QColor dark = drawStyle == 2 ? mix(back, Qt::black, 0.45) : QColor(0, 0, 30, 90);
        // Swapping the two colours puts the dark edge at the top left, which makes the face look
        // sunken.
        if (pressed)
            std::swap(light, dark);
        for (int k = 0; k < bevel; ++k) {
            const QRect b = r.adjusted(k, k, -k - 1, -k - 1);
            p.setPen(light);
            p.drawLine(b.topLeft(), b.topRight());
            p.drawLine(b.topLeft(), b.bottomLeft());
            p.setPen(dark);
            p.drawLine(b.bottomLeft(), b.bottomRight());
            p.drawLine(b.topRight(), b.bottomRight());
        }
    }

    if (!text.isEmpty()) {
        p.setFont(caption.font);
        if (!enabled)
            fore = mix(fore, back, 0.55);
        const QRect tr = caption.room.translated(shift);
        if (!pic.isNull()) {
            // A soft halo keeps captions readable on pictures.
            p.setPen(QColor(back.red(), back.green(), back.blue(), 110));
            // The caption is drawn four times, one pixel off in each direction, and the real one
            // goes on top.
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                p.drawText(tr.translated(d), caption.flags, text);
        }
        p.setPen(fore);
        p.drawText(tr, caption.flags, text);
    }
    p.restore();
}

fpBtn::Caption fpBtn::CellCaption(int index) const
{
    Caption c;
    const Face& f = faceOf(index);
    // The single cell borrows the whole button's text only if it has neither text nor picture, so
    // a cell with just a picture stays without a caption.
    c.text = CellCount() == 1 && f.picture.isNull() && f.text.isEmpty() ? whole_.text : f.text;
    c.font = font();
    c.font.setPointSizeF(sizeOf(index));
    c.font.setBold(boldOf(index));
    const QRect r = CellCount() == 0 ? rect() : CellRect(index);
    c.room = r.adjusted(3, 2, -3, -2);
    // An ampersand is not drawn but underlines the character after it.
    c.flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    return c;
}

void fpBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor wholeBack = ToQColor(*whole_.back, &palette());
    // This shows in the gaps between cells and must come before the faces.
    p.fillRect(rect(), wholeBack);
    if (CellCount() == 0) {
        paintFace(p, -1, rect());
    } else {
        for (int i = 0; i < CellCount(); ++i)
            paintFace(p, i, CellRect(i));
    }
    if (borderWidth_ > 0) {
        QPen pen(ToQColor(kSysWindowText, &palette()));
        pen.setWidth(borderWidth_);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The pen is centred on its line, so the rectangle moves in by half its width. For 3
        // pixels it moves in by 1 at the left and 2 at the right, and the border fills exactly the
        // outer 3 pixels.
        const int h = borderWidth_ / 2;
        p.drawRect(rect().adjusted(h, h, -h - (borderWidth_ % 2 ? 1 : 0), -h - (borderWidth_ % 2 ? 1 : 0)));
    }
    if (drawFocusRect_ != 0 && hasFocus() && keyboardFocus_) {
        QPen pen(QColor(255, 255, 255, 200));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

// ---------------------------------------------------------------- input

void fpBtn::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    emit MouseDown(vbButton(e->button()), VbShift(e->modifiers()), e->position().x(),
                   e->position().y());
    if (e->button() == Qt::LeftButton) {
        const int cell = CellAt(pos);
        // A press on a disabled cell or in a gap is reported by MouseDown but holds nothing, so no
        // click can follow.
        if (cell >= 0 && cellEnabled(cell))
            down_ = cell;
        update();
    }
}

void fpBtn::mouseMoveEvent(QMouseEvent* e)
{
    const int cell = CellAt(e->position().toPoint());
    if (cell != underMouse_) {
        underMouse_ = cell;
        update();
    }
    emit MouseMove(vbButtons(e->buttons()), VbShift(e->modifiers()), e->position().x(),
                   e->position().y());
}

void fpBtn::mouseReleaseEvent(QMouseEvent* e)
{
    // The press is ended before MouseUp goes out, so the button does not stay drawn as held if a
    // handler opens a dialog.
    const int held = down_;
    down_ = -2;
    update();
    emit MouseUp(vbButton(e->button()), VbShift(e->modifiers()), e->position().x(),
                 e->position().y());
    if (e->button() != Qt::LeftButton || held == -2)
        return;
    const int cell = CellAt(e->position().toPoint());
    // Sliding off the cell before letting go cancels the click. The enabled state is asked again
    // because it may have changed since the press, even in a MouseUp handler.
    if (cell != held || !cellEnabled(cell) || !isEnabled())
        return;
    const int index = CellCount() == 0 ? -1 : cell;
    if (twoStateOf(index)) {
        // The value is switched directly: SetValue would raise a click of its own in addition to
        // the one below.
        setValueOf(index, !valueOf(index));
        update();
    }
    raiseClick(CellCount() == 0 ? 0 : cell);
}

void fpBtn::leaveEvent(QEvent* e)
{
    underMouse_ = -1;
    update();
    QWidget::leaveEvent(e);
}

void fpBtn::keyPressEvent(QKeyEvent* e)
{
    // A key held down repeats KeyDown, whereas KeyUp comes once, at the real release.
    emit KeyDown(VbKeyCode(e->key()), VbShift(e->modifiers()));
    // The key goes on to the window as well (its key handling, Esc as Cancel, Tab).
    QWidget::keyPressEvent(e);
}

void fpBtn::keyReleaseEvent(QKeyEvent* e)
{
    if (!e->isAutoRepeat())
        emit KeyUp(VbKeyCode(e->key()), VbShift(e->modifiers()));
    QWidget::keyReleaseEvent(e);
}

void fpBtn::focusInEvent(QFocusEvent* e)
{
    // The dotted focus frame is for focus reached by Tab or Shift+Tab; focus by mouse or by code
    // does not show it.
    keyboardFocus_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
    QWidget::focusInEvent(e);
    update();
}

void fpBtn::focusOutEvent(QFocusEvent* e)
{
    keyboardFocus_ = false;
    QWidget::focusOutEvent(e);
    update();
    emit LostFocus();
}

void fpBtn::changeEvent(QEvent* e)
{
    // This also covers a parent being disabled, which does not pass through SetButtonEnabled.
    if (e->type() == QEvent::EnabledChange && !isEnabled())
        down_ = -2;
    QWidget::changeEvent(e);
}

}  // namespace helmui
