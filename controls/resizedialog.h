#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <vector>

// How a control follows a resize: the change of the client width times `left` and `right` is
// added to its left and right edges, the change of the height times `top` and `bottom` to its
// top and bottom edges.
struct ResizeAnchor {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// A resizable dialog with anchored controls, a size grip, and its first size as its smallest.
// Placement is computed from the layout taken at initialisation, never from where a control
// stands now, so returning to the first size restores every rectangle exactly. The controls
// follow the size of the dialog's client area (see TemplateClient), which is never smaller than
// the template: on a screen too small for it, the client area scrolls instead.
class CResizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit CResizeDialog(QWidget* parent = nullptr);

    // Takes the current client size as the reference and the dialog's current size as its
    // smallest. Call once, after the controls are placed and before anchoring them.
    void TakeLayout();
    // Registers the control with the given id at its current rectangle.
    void AnchorControl(unsigned id, const ResizeAnchor& anchor);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Anchored {
        QPointer<QWidget> widget;
        QRect rect;
        ResizeAnchor anchor;
    };
    void Layout(const QSize& client);

    QPointer<QWidget> client_;
    QSize initialClient_;
    std::vector<Anchored> anchored_;
};
