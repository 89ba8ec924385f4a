#include <QtTest>

#include "controls/layoutdialog.h"
#include "controls/templatelayer.h"

namespace {

constexpr unsigned kControlId = 1000;
const QRect kRegistered(50, 20, 100, 20);

// A dialog of 400 × 300 with one control at (50, 20, 100, 20), registered with the given modes.
class ExampleDialog : public CLayoutDialog {
public:
    ExampleDialog(bool trackMinimumSize, int horizontalMode, int verticalMode)
        : CLayoutDialog(172, nullptr, trackMinimumSize) {
        auto* control = new QWidget(this);
        control->setObjectName(ControlName(kControlId));
        control->setGeometry(kRegistered);
        resize(400, 300);
        OnCreate();
        SetControlLayout(kControlId, horizontalMode, verticalMode);
    }
    QRect ControlRect() const { return ControlById(this, kControlId)->geometry(); }
};

void ResizeShown(QWidget& dialog, int width, int height) {
    dialog.resize(width, height);
    QTRY_COMPARE(dialog.size(), QSize(width, height));
}

}  // namespace

class LayoutDialogTest : public QObject {
    Q_OBJECT
private slots:
    // The client grows from 400 × 300 to 500 × 300; back at 400 × 300 every mode stands exactly
    // where it was registered.
    void modesFollowTheWidth_data() {
        QTest::addColumn<int>("horizontalMode");
        QTest::addColumn<int>("verticalMode");
        QTest::addColumn<QRect>("enlarged");
        QTest::newRow("1 keeps the right distance") << 1 << 1 << QRect(150, 20, 100, 20);
        QTest::newRow("2 stretches") << 2 << 2 << QRect(50, 20, 200, 20);
        QTest::newRow("3 proportional place, 12.5 to 13") << 3 << 3 << QRect(63, 20, 100, 20);
        QTest::newRow("4 proportional place and width") << 4 << 4 << QRect(63, 20, 125, 20);
        QTest::newRow("0 fixed") << 0 << 0 << kRegistered;
        QTest::newRow("7 fixed") << 7 << 7 << kRegistered;
    }
    void modesFollowTheWidth() {
        QFETCH(int, horizontalMode);
        QFETCH(int, verticalMode);
        QFETCH(QRect, enlarged);
        ExampleDialog dialog(true, horizontalMode, verticalMode);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.ControlRect(), kRegistered);

        ResizeShown(dialog, 500, 300);
        QCOMPARE(dialog.ControlRect(), enlarged);

        // An odd size on the way back must leave no trace of rounding.
        ResizeShown(dialog, 437, 411);
        ResizeShown(dialog, 400, 300);
        QCOMPARE(dialog.ControlRect(), kRegistered);
    }

    void verticalModesFollowTheHeight_data() {
        QTest::addColumn<int>("verticalMode");
        QTest::addColumn<QRect>("taller");
        // 400 × 300 to 400 × 450: dy = 150, top 20 → 10, height 20 → 10.
        QTest::newRow("1") << 1 << QRect(50, 170, 100, 20);
        QTest::newRow("2") << 2 << QRect(50, 20, 100, 170);
        QTest::newRow("3") << 3 << QRect(50, 30, 100, 20);
        QTest::newRow("4") << 4 << QRect(50, 30, 100, 30);
    }
    void verticalModesFollowTheHeight() {
        QFETCH(int, verticalMode);
        QFETCH(QRect, taller);
        ExampleDialog dialog(true, 0, verticalMode);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ResizeShown(dialog, 400, 450);
        QCOMPARE(dialog.ControlRect(), taller);
    }

    // Without tracking the dialog may shrink: -12.5 rounds away from zero to -13.
    void narrowerWithoutTrackingRoundsAwayFromZero() {
        ExampleDialog dialog(false, 3, 0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ResizeShown(dialog, 300, 300);
        QCOMPARE(dialog.ControlRect(), QRect(37, 20, 100, 20));
    }

    // With tracking a narrower window goes back to its creation width and keeps a new height
    // that is not below the smallest.
    void trackingUndoesANarrowerWindow() {
        ExampleDialog dialog(true, 2, 2);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.resize(300, 350);
        QTRY_COMPARE(dialog.size(), QSize(400, 350));
        QCOMPARE(dialog.ControlRect(), QRect(50, 20, 100, 70));
        dialog.resize(450, 200);
        QTRY_COMPARE(dialog.size(), QSize(450, 300));
        QCOMPARE(dialog.ControlRect(), QRect(50, 20, 150, 20));
    }

    // A minimised dialog moves nothing; restored, it lays out for its size.
    void minimisingMovesNothing() {
        ExampleDialog dialog(true, 2, 0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ResizeShown(dialog, 500, 300);
        QCOMPARE(dialog.ControlRect(), QRect(50, 20, 200, 20));

        dialog.showMinimized();
        QTRY_VERIFY(dialog.isMinimized());
        dialog.resize(600, 300);
        QTRY_COMPARE(dialog.size(), QSize(600, 300));
        QCOMPARE(dialog.ControlRect(), QRect(50, 20, 200, 20));

        dialog.showNormal();
        QTRY_VERIFY(!dialog.isMinimized());
        QTRY_COMPARE(dialog.ControlRect(), QRect(50, 20, 300, 20));
    }

    // Registering again reads the rectangle anew and takes the new modes.
    void registeringAgainReplacesTheLayout() {
        ExampleDialog dialog(true, 1, 0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ControlById(&dialog, kControlId)->setGeometry(10, 10, 40, 40);
        dialog.SetControlLayout(kControlId, 2, 0);
        ResizeShown(dialog, 500, 300);
        QCOMPARE(dialog.ControlRect(), QRect(10, 10, 140, 40));
    }
};

QTEST_MAIN(LayoutDialogTest)
#include "layoutdialog_test.moc"
