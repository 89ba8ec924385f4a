#pragma once

// Reaching a control as a user does on a screen too small for its window: scrolling the window's
// content with its scroll bars, then clicking the control where the screen shows it.
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "controls/templatelayer.h"

// The window and its smallest size lie within its screen's available area.
inline void CheckWithinItsScreen(const QWidget& window) {
    QVERIFY(window.isVisible());
    const QRect room = window.screen()->availableGeometry();
    QVERIFY2(room.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("%1 at %2,%3 %4×%5")
                            .arg(window.windowTitle())
                            .arg(window.frameGeometry().x())
                            .arg(window.frameGeometry().y())
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())));
    QVERIFY(window.minimumWidth() <= room.width() && window.minimumHeight() <= room.height());
}

inline QScrollArea* EnclosingScrollArea(QWidget* control) {
    for (QWidget* w = control->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w))
            return area;
    }
    return nullptr;
}

// True when the screen shows `control` at the given point of it: the point is on the window's
// screen and nothing covers it there.
inline bool ShownAt(QWidget* control, const QPoint& local) {
    const QPoint global = control->mapToGlobal(local);
    if (!control->window()->screen()->availableGeometry().contains(global))
        return false;
    QWidget* hit = QApplication::widgetAt(global);
    return hit && (hit == control || control->isAncestorOf(hit));
}

// Scrolls the window's content page by page with its scroll bars, as a user does, until the
// whole control is in view; each scroll bar used is itself on the screen.
inline void ScrollIntoView(QWidget* control) {
    QScrollArea* area = EnclosingScrollArea(control);
    if (!area)
        return;
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        const bool horizontal = bar->orientation() == Qt::Horizontal;
        for (int page = 0; page < 20; ++page) {
            const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
            const bool inView = horizontal ? shown.right() < area->viewport()->width()
                                           : shown.bottom() < area->viewport()->height();
            if (inView || !bar->isVisible())
                break;
            QVERIFY(ShownAt(bar, bar->rect().center()));
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        }
    }
}

// Scrolls the control into view and clicks it where the screen shows it.
inline void ScrollAndClick(QWidget* control) {
    QVERIFY(control);
    ScrollIntoView(control);
    const QPoint corner(control->width() - 1, control->height() - 1);
    QVERIFY2(ShownAt(control, QPoint(0, 0)) && ShownAt(control, corner),
             qPrintable(control->objectName()));
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// Clicks a button of `window` and lets `drive` act on the modal dialog it opens; a dialog that
// `drive` leaves open is cancelled, so a failed check never hangs.
inline void RunFromButton(QWidget& window, unsigned buttonId,
                          const std::function<void(QDialog&)>& drive) {
    QTimer::singleShot(0, &window, [&] {
        QTRY_VERIFY(qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr);
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // What the dialog's event loop does before the user sees it: its scroll area is laid out.
        QCoreApplication::sendPostedEvents();
        drive(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    ScrollAndClick(ControlById(&window, buttonId));
}
