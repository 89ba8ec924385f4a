#pragma once

// A template with a control in each of two corners, for tests of windows whose room is smaller
// than their template: the far control is the one scrolling must reach.
#include <QFont>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <QtTest>

#include "controls/resizedialog.h"
#include "controls/templatelayer.h"

inline constexpr unsigned kNearEdit = 10;
inline constexpr unsigned kFarButton = 11;

inline QFont KnownFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

// An edit in the top left corner and a button in the bottom right one.
inline DialogTemplate CornerTemplate(int width, int height) {
    DialogTemplate t;
    t.caption = "Окно";
    t.width = width;
    t.height = height;
    t.controls = {
        {kNearEdit, ControlKind::Edit, "", 5, 5, 40, 12},
        {kFarButton, ControlKind::PushButton, "Дальняя", width - 55, height - 19, 50, 14}};
    return t;
}

inline QSize TemplatePixels(const DialogTemplate& t) {
    return DialogUnitsToPixels(BaseUnitsOf(KnownFont()), 0, 0, t.width, t.height).size();
}

// The scroll area that holds the dialog's client area.
inline QScrollArea* AreaOf(const QWidget& dialog) {
    return qobject_cast<QScrollArea*>(TemplateClient(&dialog)->parentWidget()->parentWidget());
}

inline bool InView(const QScrollArea& area, QWidget* control) {
    const QRect shown(control->mapTo(area.viewport(), QPoint(0, 0)), control->size());
    return area.viewport()->rect().contains(shown);
}

// Where the content scrolls, as expected, the far button comes into view by scrolling there.
inline void CheckScrolling(QWidget& dialog, bool across, bool down) {
    QScrollArea* area = AreaOf(dialog);
    QVERIFY(area);
    QCOMPARE(area->horizontalScrollBar()->isVisible(), across);
    QCOMPARE(area->verticalScrollBar()->isVisible(), down);
    QWidget* far = ControlById(&dialog, kFarButton);
    QCOMPARE(InView(*area, far), !across && !down);
    area->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    area->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QVERIFY(InView(*area, far));
}

// A dialog the user may resize, its first size the smallest, the far button anchored to the
// bottom right corner.
class CornerDialog : public CResizeDialog {
public:
    explicit CornerDialog(const DialogTemplate& t) {
        const QFont font = KnownFont();
        BuildFromTemplate(this, t, {}, &font);
        TakeLayout();
        AnchorControl(kFarButton, {1, 1, 1, 1});
    }
};
