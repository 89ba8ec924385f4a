#include "controls/layoutdialog.h"

#include <QEvent>
#include <QResizeEvent>
#include <algorithm>

#include "controls/muldiv.h"
#include "controls/templatelayer.h"

namespace {

struct AxisChange {
    int shift = 0;
    int growth = 0;
};

// What one mode does on one axis, for a change of the client extent by `delta` from `initial`,
// to a control that starts at `start` and spans `extent`.
AxisChange ChangeForMode(int mode, int delta, int start, int extent, int initial) {
    switch (mode) {
        case 1:
            return {delta, 0};
        case 2:
            return {0, delta};
        case 3:
            return {MulDiv(delta, start, initial), 0};
        case 4:
            return {MulDiv(delta, start, initial), MulDiv(delta, extent, initial)};
        default:
            return {};
    }
}

}  // namespace

CLayoutDialog::CLayoutDialog(unsigned templateId, QWidget* parent, bool trackMinimumSize)
    : QDialog(parent), templateId_(templateId), trackMinimumSize_(trackMinimumSize) {}

int CLayoutDialog::OnCreate() {
    client_ = TemplateClient(this);
    initialClientRect_ = client_->rect();
    if (client_ != this)
        client_->installEventFilter(this);
    if (trackMinimumSize_) {
        minimumSize_ = size();
        // The window manager then refuses a smaller frame at once; OnSize still puts the size
        // back should a smaller one arrive anyway.
        setMinimumSize(minimumSize_);
    }
    return 0;
}

void CLayoutDialog::SetControlLayout(unsigned id, int horizontalMode, int verticalMode) {
    QWidget* control = ControlById(this, id);
    if (!control)
        return;
    layouts_[id] = {control->geometry(), verticalMode, horizontalMode};
}

void CLayoutDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    if (client_ == this)
        OnSize(event->size().width(), event->size().height());
    else if (initialClientRect_.isValid())
        KeepMinimumSize();
}

bool CLayoutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && client_ != this && event->type() == QEvent::Resize &&
        !isMinimized()) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        OnSize(size.width(), size.height());
    }
    return QDialog::eventFilter(watched, event);
}

void CLayoutDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A minimised dialog moved nothing; back on screen it takes the layout of its size.
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && client_)
            OnSize(client_->width(), client_->height());
    }
}

void CLayoutDialog::OnSize(int cx, int cy) {
    if (!initialClientRect_.isValid() || KeepMinimumSize())
        return;
    const int dx = cx - initialClientRect_.width();
    const int dy = cy - initialClientRect_.height();
    for (const auto& [id, layout] : layouts_) {
        const QRect& r = layout.rect;
        const AxisChange h = ChangeForMode(layout.horizontalMode, dx, r.left(), r.width(),
                                           initialClientRect_.width());
        const AxisChange v = ChangeForMode(layout.verticalMode, dy, r.top(), r.height(),
                                           initialClientRect_.height());
        MoveControl(id, h.shift, v.shift, h.growth, v.growth);
    }
    update();
}

bool CLayoutDialog::KeepMinimumSize() {
    // A screen too small for the dialog's frame lowered the window's smallest size below ours.
    const QSize least = minimumSize_.boundedTo(minimumSize());
    const QSize now = size();
    if (now.width() >= least.width() && now.height() >= least.height())
        return false;
    // The move brings a new resize, which lays the controls out.
    resize(now.expandedTo(least));
    return true;
}

void CLayoutDialog::MoveControl(unsigned id, int shiftX, int shiftY, int growthX, int growthY) {
    const auto found = layouts_.find(id);
    QWidget* control = ControlById(this, id);
    if (found == layouts_.end() || !control)
        return;
    const QRect& r = found->second.rect;
    control->setGeometry(r.x() + shiftX, r.y() + shiftY, r.width() + growthX, r.height() + growthY);
}
