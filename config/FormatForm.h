// Applies the colour theme to a whole window: backgrounds, text colours, 12-point bold type,
// the dialog buttons' face picture and default size, grid colours, the window icon and key
// preview. Every dialog of every component calls it with itself when it is initialised.
//
// Controls are recognised by kind: group boxes (frames), labels, option buttons, check boxes,
// picture boxes, command buttons, list boxes, combo boxes, text boxes, input fields (date/time,
// number and memo fields), grids (table and tree views) and the dialog button `ucZRMButton`
// (by its TypeIdent). Controls inside frames, picture boxes and plain container widgets belong to
// the window; the parts inside a control do not.
//
// A control's tag is its "Tag" property (text). The letters "F", "S" and "B" in it (capitals,
// anywhere) keep the control's own fore colour, font size and boldness; the formatting then
// empties the tag, so the letters count only the first time a window is formatted.
//
// Key preview is the window property "KeyPreview" (true): the window looks at key strokes
// before its controls.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPixmap>

#include <vector>

class QWidget;
class clsZRM3Cfg;

namespace ZRM3Cfg {

enum class ControlKind {
    Other,
    Frame,
    Label,
    OptionButton,
    CheckBox,
    PictureBox,
    CommandButton,
    ListBox,
    ComboBox,
    TextBox,
    InputField,
    Grid,
    MenuButton,
};

ControlKind ControlKindOf(const QWidget* w);
// The controls of a window in the order of its control collection.
std::vector<QWidget*> FormControls(QWidget* window);

struct FormatInputs {
    int clientApp = 0;
    QPixmap buttonFace;  // picture 543; a missing picture leaves the buttons' pictures alone
    QIcon icon;          // icon 101; a missing icon leaves the window's icon alone
};

// Formats `frm` by the inputs. False, and nothing changed, when `frm` is not a window.
bool FormatFormWith(QObject* frm, const FormatInputs& inputs);
// Formats `frm` in the configuration object's edition with its picture 543 and icon 101.
bool FormatForm(const clsZRM3Cfg& cfg, QObject* frm);

}  // namespace ZRM3Cfg
