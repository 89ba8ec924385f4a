#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <map>

// A modal dialog the user may resize. A subclass registers some of its controls, each with a
// horizontal and a vertical mode; every resize moves and stretches them by those modes:
//   1  keeps its distance to the right (bottom) edge;
//   2  stretches with the width (height);
//   3  keeps its proportional position;
//   4  keeps its proportional position and size;
//   any other value keeps the control where it is.
// Placement is always computed from the client size at creation and each control's rectangle
// at registration, never from where a control stands now, so rounding never accumulates and the
// first size gives back the first layout exactly. The client is the dialog's client area (see
// TemplateClient), which is never smaller than the template: on a screen too small for it, the
// client area scrolls instead.
class CLayoutDialog : public QDialog {
    Q_OBJECT
public:
    CLayoutDialog(unsigned templateId, QWidget* parent, bool trackMinimumSize);

    unsigned TemplateId() const { return templateId_; }

    // Registers the child control `id` at its current rectangle with the two modes; registering
    // it again reads its rectangle anew and replaces both modes. An id that names no child
    // control is not registered.
    void SetControlLayout(unsigned id, int horizontalMode, int verticalMode);

protected:
    // The window's creation: call once the dialog is built (its template has set the client
    // size and placed the controls), before registering controls. Stores the client rectangle
    // as the reference and, with tracking on, the dialog's size (which the template layer kept
    // within the screen) as the smallest the dialog may take.
    // A subclass that overrides it calls the base first and stops when it returns -1.
    virtual int OnCreate();

    // Lays the registered controls out for the client size cx × cy.
    void OnSize(int cx, int cy);

    // Places one registered control: its registered rectangle shifted by (shiftX, shiftY), with
    // its right and bottom edges moved further by growthX and growthY.
    void MoveControl(unsigned id, int shiftX, int shiftY, int growthX, int growthY);

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts a dialog smaller than its smallest size back to that size; true when it did, and the
    // resize that follows lays the controls out.
    bool KeepMinimumSize();

    struct ControlLayout {
        QRect rect;
        int verticalMode = 0;
        int horizontalMode = 0;
    };

    unsigned templateId_;
    QPointer<QWidget> client_;
    QRect initialClientRect_;
    bool trackMinimumSize_;
    QSize minimumSize_;
    std::map<unsigned, ControlLayout> layouts_;
};
