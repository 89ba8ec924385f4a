#pragma once

#include <string>
#include <utility>
#include <vector>

// A dialog template as a table: the dialog's size and caption and, per control, its id, kind,
// text, rectangle in dialog units and style. Plain data; the template layer turns it into widgets.

enum class ControlKind {
    Static,         // a text label
    IconStatic,     // a picture (the text is the path of its picture, as the template's owner
                    // gives it)
    GroupBox,       // a frame with a caption
    Separator,      // an etched horizontal line
    PushButton,     // a button
    DefPushButton,  // the dialog's default button
    CheckBox,       // a two-state automatic check box
    Edit,           // a one-line edit
    DropList,       // a drop-down list; the template height is that of the open list
    ListView,       // a list in report view
    TreeView,       // a tree
};

// Style bits of a control: only those the program's windows use.
enum ControlStyle : unsigned {
    StyleNone = 0,
    StyleDisabled = 1u << 0,
    StyleHidden = 1u << 1,
    StyleCenter = 1u << 2,       // text centred (statics, edits)
    StyleRight = 1u << 3,        // text right-aligned
    StyleNumber = 1u << 4,       // edit: digits only
    StyleReadOnly = 1u << 5,     // edit
    StyleNoPrefix = 1u << 6,     // static: "&" is shown, not a mnemonic
    StyleNotify = 1u << 7,       // static: reports clicks
    StyleBorder = 1u << 8,       // a sunken border
    StyleWordWrap = 1u << 9,     // static: wraps at blanks (the default for statics)
    StyleSingleLine = 1u << 10,  // static: no wrapping
    StyleMultiLine = 1u << 11    // edit: several lines with a vertical scroll bar; check box and
                                 // button: the text wraps at blanks to the control's width
};

struct ControlTemplate {
    ControlTemplate(unsigned id, ControlKind kind, std::string text, int x, int y, int width,
                    int height, unsigned style = StyleNone, std::vector<std::string> items = {})
        : id(id),
          kind(kind),
          text(std::move(text)),
          x(x),
          y(y),
          width(width),
          height(height),
          style(style),
          items(std::move(items)) {}

    unsigned id = 0;
    ControlKind kind = ControlKind::Static;
    std::string text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    unsigned style = StyleNone;
    std::vector<std::string> items;  // the entries a drop-down list comes with
};

// The boxes of a dialog's title bar beside its close box: a window has those its template names
// and no others.
enum DialogStyle : unsigned {
    DialogStyleNone = 0,
    DialogMinimizeBox = 1u << 0,
    DialogMaximizeBox = 1u << 1,
};

// Statics that no code addresses share this id.
constexpr unsigned kStaticId = 0xFFFF;

struct DialogTemplate {
    unsigned id = 0;
    std::string caption;
    int pointSize = 8;
    int width = 0;  // dialog units, client area
    int height = 0;
    unsigned style = DialogStyleNone;
    std::vector<ControlTemplate> controls;
};
