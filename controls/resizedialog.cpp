/*
 * Moves and stretches registered controls as the dialog's client area changes size. TakeLayout
 * records the client widget and its size, and AnchorControl stores each control's rectangle at
 * that moment. Later resize events, seen on the dialog itself or through an event filter on a
 * separate client widget, call Layout. Layout adds the size change, scaled by each anchor's
 * fractions, to the stored edges.
 */
#include "controls/resizedialog.h"

#include <QResizeEvent>
#include <cmath>

#include "controls/templatelayer.h"

namespace {

// Rounds half away from zero: a change of 15 at fraction 0.5 gives 7.5, then 8.
int Scaled(int change, double fraction) {
    return static_cast<int>(std::lround(change * fraction));
}

}  // namespace

CResizeDialog::CResizeDialog(QWidget* parent) : QDialog(parent) {
    setSizeGripEnabled(true);
}

void CResizeDialog::TakeLayout() {
    client_ = TemplateClient(this);
    // Before this runs, initialClient_ is an invalid QSize, so resizeEvent lays nothing out.
    initialClient_ = client_->size();
    // The first size, which the template layer kept within the screen.
    setMinimumSize(size());
    if (client_ != this)
        client_->installEventFilter(this);
}

void CResizeDialog::AnchorControl(unsigned id, const ResizeAnchor& anchor) {
    QWidget* widget = ControlById(this, id);
    if (!widget)
        return;
    // Anchoring a widget again replaces its entry and takes its rectangle as it stands now.
    for (Anchored& entry : anchored_) {
        if (entry.widget == widget) {
            entry = {widget, widget->geometry(), anchor};
            return;
        }
    }
    anchored_.push_back({widget, widget->geometry(), anchor});
}

void CResizeDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (client_ == this && initialClient_.isValid())
        Layout(event->size());
}

bool CResizeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && client_ != this && event->type() == QEvent::Resize)
        Layout(static_cast<QResizeEvent*>(event)->size());
    return QDialog::eventFilter(watched, event);
}

void CResizeDialog::Layout(const QSize& client) {
    // For example, a client 300 wide grown to 400 gives dx = 100. An anchor with left 0 and right
    // 1 widens the control by 100, while left and right of 0.5 shift it 50.
    const int dx = client.width() - initialClient_.width();
    const int dy = client.height() - initialClient_.height();
    for (const Anchored& entry : anchored_) {
        // QPointer turns null once the control is deleted, so its entry is skipped.
        if (!entry.widget)
            continue;
        const ResizeAnchor& a = entry.anchor;
        QRect rect = entry.rect;
        rect.setCoords(rect.left() + Scaled(dx, a.left), rect.top() + Scaled(dy, a.top),
                       rect.right() + Scaled(dx, a.right), rect.bottom() + Scaled(dy, a.bottom));
        entry.widget->setGeometry(rect);
    }
}
