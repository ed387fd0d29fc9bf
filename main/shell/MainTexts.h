// The texts, tool tips and pictures of the main window: every caption, cell tool tip (the
// cell's tag, which the balloon tool tip shows) and cell picture of the menu column, of the
// panel buttons and of the panel labels, by number, as one table that SetControlTexts walks.
//
// Texts come from the configuration object (component "ZRM3", module "frmMain", default
// "x?x"); pictures on one of three routes: "cfg" through the configuration object's
// ResourcePic (with its language block), "own" and "pad" from the program's own picture table
// by the bare number.
#pragma once

#include "main/shell/MainControls.h"
#include "support/controls/OleColor.h"

#include <QString>

#include <optional>
#include <vector>

class clsZRM3Cfg;

namespace helmui {
class fpBln;
}

namespace helmshell {

// A text of the table: not written, a numbered text (with a literal suffix), or a literal.
struct TextRef {
    enum Kind { NotWritten, Number, Literal } kind = NotWritten;
    int number = 0;
    const char* literal = "";  // the literal, or the suffix of a numbered text
};
constexpr TextRef TxtNum(int n, const char* suffix = "") { return {TextRef::Number, n, suffix}; }
constexpr TextRef TxtLit(const char* s) { return {TextRef::Literal, 0, s}; }

// A picture of the table: not written, set to no picture, or a number on its route.
struct PicRef {
    enum Route { NotWritten, NoPicture, Cfg, Own, Pad } route = NotWritten;
    int number = 0;
};
constexpr PicRef PicCfg(int n) { return {PicRef::Cfg, n}; }
constexpr PicRef PicOwn(int n) { return {PicRef::Own, n}; }
constexpr PicRef PicPad(int n) { return {PicRef::Pad, n}; }
constexpr PicRef PicNone() { return {PicRef::NoPicture, 0}; }

// One line of the table. `cell` -1 addresses a control without cells (a label, a check box,
// an option button); a button of one cell is addressed as cell 0.
struct ControlText {
    const char* control = "";
    int cell = 0;
    TextRef tip;      // the cell's tag (for labels: the label's "Tag" property)
    TextRef caption;  // the cell's or the control's text
    PicRef picture;
    PicRef secondPicture;  // shown while the two-state cell is pressed
    std::optional<bool> bold;
    float fontSize = 0;    // 0: not written
    std::optional<helmui::OleColor> foreColor;
    bool foreLabelColor = false;  // text colour := the configuration object's LabelForeColor
    enum CellState { KeepState, Disable, Enable } state = KeepState;
    bool toFront = false;
    bool hide = false;
};

// The table in the order SetControlTexts works through it.
const std::vector<ControlText>& MainTextTable();

// The line of a control's cell; null when the table has none.
const ControlText* FindControlText(const QString& control, int cell);

// Resolves a text / a picture of the table as SetControlTexts writes it.
QString ResolveText(const clsZRM3Cfg& cfg, const TextRef& ref);
QPixmap ResolvePicture(const clsZRM3Cfg& cfg, const PicRef& ref);
// The main window's numbered text ("ZRM3", "frmMain", number, "x?x").
QString MainText(const clsZRM3Cfg& cfg, int number);

// A button-face picture made to fill a cell: a face narrower than the cell is widened by
// stretching its plain face column beside the bevel, so the symbol keeps its shape in the
// middle and the bevel runs along the cell's edges; a face of about the cell's height is first
// scaled to that height. Pictures far smaller than the cell and null pictures stay as they are.
QPixmap FitFaceToCell(const QPixmap& pic, QSize cell);

struct ControlTextsResult {
    std::vector<QString> missingControls;  // table controls the window does not have
    std::vector<int> missingOwnPictures;   // "own"/"pad" numbers the picture table lacks
};

// Writes the table into the registered controls and sets the balloon up (yellow, tags of
// every control of the window). Controls the window lacks are skipped and reported; so is a
// picture number missing from the program's own picture table (the start-up treats that as a
// broken installation).
ControlTextsResult SetControlTexts(MainControls& controls, const clsZRM3Cfg& cfg,
                                   helmui::fpBln* balloon);

// Switches the balloon and the dead-reckoning pad by the tool-tip setting: balloons only while
// `blnToolTip` is true.
void ApplyToolTipSetting(MainControls& controls, helmui::fpBln* balloon, bool blnToolTip);

}  // namespace helmshell
