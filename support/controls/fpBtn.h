// The multi-cell menu button used by every window of the system.
//
// A button is either one face (no cells) or a set of cells, each with its own caption, pictures,
// tag text, colours, font, enabled flag and pressed state. Properties are read and written through
// the selected cell (`CellIndex`; -1 addresses the whole button). On a button without cells,
// cell 0 addresses the whole button too, so code written for "cell 0" works on both.
//
// Cell positions and sizes are kept in the button's cell unit: twips (1, 15 twips to a pixel) or
// pixels (2). Colours are 32-bit colour values with red in the lowest byte (OleColor.h).
//
// Events:
//  - Click: a press and release of the left mouse button on one enabled cell (a two-state cell
//    toggles its pressed state first), and a change of a pressed state by code (`Value`). The
//    cell of the last press is `CellClicked`.
//  - MouseDown / MouseMove / MouseUp (button 1 left, 2 right, 4 middle; shift 1 shift, 2 ctrl,
//    4 alt; X and Y in pixels of the button), KeyDown / KeyUp (key code, shift), LostFocus.
// Keys never click the button by themselves: controls that want a key to click decide so.
#pragma once

#include "support/controls/OleColor.h"

#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace helmui {

class fpBtn : public QWidget {
    Q_OBJECT
public:
    enum CellUnits { UnitTwips = 1, UnitPixels = 2 };
    static constexpr int kTwipsPerPixel = 15;
    static constexpr int kMaxCells = 400;

    explicit fpBtn(QWidget* parent = nullptr);
    ~fpBtn() override;

    // --- selection and cells ---
    int CellIndex() const { return selected_; }
    // Selects a cell (-1: the whole button). An index outside the cells is refused (false).
    bool SetCellIndex(int index);
    int CellCount() const { return static_cast<int>(cells_.size()); }
    // Sets the number of cells (0 to kMaxCells). New cells start empty at position 0 with size 0;
    // existing cells keep their settings. A selection beyond the new count returns to -1.
    void SetCellCount(int count);
    int CellUnit() const { return unit_; }
    void SetCellUnit(int unit);

    // Position and size of the selected cell, in the cell unit (the whole button: the values
    // kept for it, which do not affect the drawing).
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;
    void SetCellLeft(int v);
    void SetCellTop(int v);
    void SetCellWidth(int v);
    void SetCellHeight(int v);

    // The cell's rectangle in pixels of the button (the whole button: the button's rectangle).
    QRect CellRect(int index) const;
    // The cell at a position in pixels of the button; -1 outside every cell. On a button without
    // cells, 0 inside the button.
    int CellAt(QPoint pos) const;
    // The cell under the mouse pointer (-1 when the pointer is not over a cell).
    int CellUnderMouse() const { return underMouse_; }
    // The cell of the last press (-1 before the first; 0 on a button without cells; -1 after a
    // change of the whole button's pressed state by code).
    int CellClicked() const { return clicked_; }

    // --- properties of the selected cell (or the whole button) ---
    QString Text() const;
    void SetText(const QString& text);
    QPixmap Picture() const;
    void SetPicture(const QPixmap& pic);
    // Second picture: shown while the cell is pressed, when set.
    QPixmap PictureDown() const;
    void SetPictureDown(const QPixmap& pic);
    // Shown while the cell is disabled, when set; otherwise the picture is drawn faded.
    QPixmap PictureDisabled() const;
    void SetPictureDisabled(const QPixmap& pic);
    // Free text of the cell; the balloon tool tip shows it.
    QString CellTag() const;
    void SetCellTag(const QString& tag);

    // Colours, font and two-state mode: a cell without its own value uses the whole button's.
    OleColor BackColor() const;
    void SetBackColor(OleColor c);
    OleColor ForeColor() const;
    void SetForeColor(OleColor c);
    bool FontBold() const;
    void SetFontBold(bool bold);
    float FontSize() const;
    void SetFontSize(float points);
    bool TwoState() const;
    void SetTwoState(bool on);

    // Enabled flag of the selected cell; -1: the whole button (a disabled button takes no input).
    bool Enabled() const;
    void SetEnabled(bool on);
    // Enabled flag of the whole button, whatever cell is selected.
    bool ButtonEnabled() const { return whole_.enabled; }
    void SetButtonEnabled(bool on);
    // Pressed state of the selected cell (-1: the whole button; a button of one cell keeps one
    // pressed state for cell 0 and the whole button). A change raises Click.
    bool Value() const;
    void SetValue(bool pressed);

    // --- look settings of the whole button ---
    // Drawing style of the selected cell (a cell without its own uses the whole button's):
    // 0 flat faces of the menu column, 2 raised neutral faces.
    int DrawStyle() const;
    void SetDrawStyle(int style);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    int ThreeDAppearance() const { return threeD_; }
    void SetThreeDAppearance(int v);
    // Width of the bevel in pixels; -1 the default width.
    int ThreeDWidth() const { return threeDWidth_; }
    void SetThreeDWidth(int v);
    int ToolbarMode() const { return toolbarMode_; }
    void SetToolbarMode(int v) { toolbarMode_ = v; }
    int SegmentApplyTo() const { return segmentApplyTo_; }
    void SetSegmentApplyTo(int v) { segmentApplyTo_ = v; }
    bool ActiveBorder() const { return activeBorder_; }
    void SetActiveBorder(bool v);
    int DrawFocusRect() const { return drawFocusRect_; }
    void SetDrawFocusRect(int v);
    // True: a mouse press does not take the keyboard focus.
    bool NoPointerFocus() const { return noPointerFocus_; }
    void SetNoPointerFocus(bool v);

    // The tag to show for a position in pixels (the cell's tag; the whole button's tag when the
    // button has no cells).
    QString TagAt(QPoint pos) const;

    // The caption a cell shows (a cell of one cell's size without a picture or text of its own
    // shows the whole button's), with the font, the flags and the room (pixels of the button,
    // the unpressed place) it is drawn with. Empty text: the cell shows none.
    struct Caption {
        QString text;
        QFont font;
        QRect room;
        int flags = 0;
    };
    Caption CellCaption(int index) const;

signals:
    void Click();
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void KeyDown(int KeyCode, int Shift);
    void KeyUp(int KeyCode, int Shift);
    void LostFocus();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Face {
        QString text;
        QPixmap picture, pictureDown, pictureDisabled;
        QString tag;
        std::optional<OleColor> back, fore;
        std::optional<bool> bold;
        std::optional<float> size;
        std::optional<bool> twoState;
        std::optional<int> drawStyle;
        bool enabled = true;
        bool value = false;
        int left = 0, top = 0, width = 0, height = 0;
    };
    Face& sel();
    const Face& sel() const;
    Face& faceOf(int index);
    const Face& faceOf(int index) const;
    bool valueOf(int index) const;
    void setValueOf(int index, bool v);
    bool cellEnabled(int index) const;
    OleColor backOf(int index) const;
    OleColor foreOf(int index) const;
    bool boldOf(int index) const;
    float sizeOf(int index) const;
    bool twoStateOf(int index) const;
    int drawStyleOf(int index) const;
    void paintFace(QPainter& p, int index, const QRect& r);
    void raiseClick(int cell);

    Face whole_;
    std::vector<Face> cells_;
    int selected_ = -1;
    int unit_ = UnitPixels;
    int clicked_ = -1;
    int underMouse_ = -1;
    int down_ = -2;  // cell held by the left mouse button; -2 none
    int borderWidth_ = 0;
    int threeD_ = 1;
    int threeDWidth_ = -1;
    int toolbarMode_ = 0;
    int segmentApplyTo_ = 0;
    bool activeBorder_ = false;
    int drawFocusRect_ = 1;
    bool noPointerFocus_ = false;
    int valueClickDepth_ = 0;
    bool keyboardFocus_ = false;  // focus came by Tab: the focus frame shows
};

// Key code and shift state of a key event in the codes the windows use (32 space, 13 return,
// 27 escape, 65-90 letters, 112-123 F1-F12; shift 1, ctrl 2, alt 4).
int VbKeyCode(int qtKey);
int VbShift(Qt::KeyboardModifiers mods);

}  // namespace helmui
