#pragma once

#include <QFont>
#include <QRect>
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

// Builds the template on `dialog`: its window flags, font, caption and client size, then every
// control in table order. `font` overrides the template font (tests use it for a known font).
// Returns the base units the placement used.
DialogBaseUnits BuildFromTemplate(QWidget* dialog, const DialogTemplate& dialogTemplate,
                                  const ControlFactory& factory = {}, const QFont* font = nullptr);

// The control with the given id, or nullptr.
QWidget* ControlById(const QWidget* dialog, unsigned id);
template <class T>
T* ControlAs(const QWidget* dialog, unsigned id) {
    return qobject_cast<T*>(ControlById(dialog, id));
}

// The object name that carries a control's id.
QString ControlName(unsigned id);
