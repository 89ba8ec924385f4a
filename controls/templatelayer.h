#pragma once

#include <QFont>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>

class QTreeView;

#include "controls/dialogtemplate.h"

// Turns a dialog template into widgets. Dialog units become pixels as on Windows: from the
// template's font, cx is the rounded average width of the 52 Latin letters and cy the line
// height; x = MulDiv(dlu, cx, 4), y = MulDiv(dlu, cy, 8). Every control is placed absolutely at
// its template rectangle and carries its id as object name and accessible description.

struct DialogBaseUnits {
    int cx = 0;
    int cy = 0;
};

DialogBaseUnits BaseUnitsOf(const QFont& font);
QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int width, int height);

// The desktop's UI font at the template's point size.
QFont TemplateFont(const DialogTemplate& dialogTemplate);

// Creates the widget of one control, or returns nullptr to let the layer create its default
// widget for the kind. Dialogs use it for the controls they implement themselves.
using ControlFactory = std::function<QWidget*(const ControlTemplate&, QWidget* parent)>;

// Gives a tree view the look of a list in report view, as the layer's default list has it; for
// dialogs that create a list of their own class.
void SetUpListView(QTreeView* view);

// The window flags of a dialog built from the template: caption, system menu, close box and the
// title-bar boxes the template names, nothing the platform would add by default.
Qt::WindowFlags TemplateWindowFlags(const DialogTemplate& dialogTemplate);

// The largest client size a window may ask for: the available area of its screen (its parent
// window's screen while a dialog is still to be shown), less the frame the window manager puts
// around it (its own once known, else that of another shown window at its own size, else as the
// style draws one).
QSize AvailableClientSize(const QWidget* window);

// Reads the frame the window manager has put around a shown window; null margins while it has
// not framed the window yet. Tests replace the window system's reading with one that stands for
// a window manager whose frame arrives after the window is shown; an empty reader brings the
// window system's back.
using FrameReader = std::function<QMargins(const QWidget* window)>;
void SetFrameReader(FrameReader reader);

// Builds the template on `dialog`: its window flags, font and caption, then every control in
// table order, on a client area of the template's size. Where the screen has room for the
// template, the dialog takes the template's size; where it has not, it takes the room there is,
// and the client area scrolls inside it, so that every control can still be reached. The dialog
// is kept within its screen's available area, frame included, each time it is shown, when its
// screen or that screen's available area changes, and once the window manager's frame is known:
// it gets smaller and its content scrolls where the room shrank, and takes the template's size
// back where the room grew again. `font` overrides the template font (tests use it for a known
// font).
// Returns the base units the placement used.
DialogBaseUnits BuildFromTemplate(QWidget* dialog, const DialogTemplate& dialogTemplate,
                                  const ControlFactory& factory = {}, const QFont* font = nullptr);

// The widget that holds the controls of a dialog built from a template, in the template's pixel
// coordinates, never smaller than the template; a dialog that no template built holds its
// controls itself.
QWidget* TemplateClient(const QWidget* dialog);

// The control with the given id, or nullptr.
QWidget* ControlById(const QWidget* dialog, unsigned id);
template <class T>
T* ControlAs(const QWidget* dialog, unsigned id) {
    return qobject_cast<T*>(ControlById(dialog, id));
}

// The object name that carries a control's id.
QString ControlName(unsigned id);
