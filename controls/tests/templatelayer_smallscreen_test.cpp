// Templates on a screen of 800 × 600: a template that does not fit scrolls inside its dialog, one
// that fits is built as on any screen.
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>

#include "controls/templatelayer.h"
#include "controls/tests/cornertemplate.h"

class TemplateLayerSmallScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Dialog units: the font's base units are 7 × 13 pixels, so 572 units across are 1001 pixels
    // and 600 down are 975.
    void aTemplateScrollsWhereTheScreenIsTooSmall_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("across");
        QTest::addColumn<bool>("down");
        QTest::newRow("fits") << 200 << 100 << false << false;
        QTest::newRow("too wide") << 572 << 185 << true << false;
        QTest::newRow("too tall") << 200 << 600 << false << true;
        QTest::newRow("too wide and too tall") << 572 << 600 << true << true;
    }
    void aTemplateScrollsWhereTheScreenIsTooSmall() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, across);
        QFETCH(bool, down);
        const DialogTemplate t = CornerTemplate(width, height);
        const QSize pixels = TemplatePixels(t);
        CornerDialog dialog(t);
        const QSize room = AvailableClientSize(&dialog);
        QVERIFY(room.width() < 800 && room.height() < 600);
        QScrollArea* area = AreaOf(dialog);
        QVERIFY(area);
        // The client area keeps the template's size and the controls their template places.
        QCOMPARE(TemplateClient(&dialog)->size(), pixels);
        QCOMPARE(ControlById(&dialog, kFarButton)->geometry(),
                 DialogUnitsToPixels(BaseUnitsOf(KnownFont()), width - 55, height - 19, 50, 14));
        // The dialog takes what room there is; one scroll bar adds its room on the other side
        // rather than bring a second one. Where the template fits, nothing differs from a large
        // screen.
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QSize expected = !across && !down
                                   ? pixels
                                   : QSize(across ? room.width() : pixels.width() + bar,
                                           down ? room.height() : pixels.height() + bar);
        QCOMPARE(dialog.size(), expected);
        QCOMPARE(dialog.minimumSize(), expected);

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
        CheckScrolling(dialog, across, down);
    }

    // The keyboard reaches a control out of view: Tab scrolls it into view.
    void tabScrollsTheFocusedControlIntoView() {
        CornerDialog dialog(CornerTemplate(572, 600));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWidget* near = ControlById(&dialog, kNearEdit);
        QWidget* far = ControlById(&dialog, kFarButton);
        near->setFocus();
        QTRY_VERIFY(near->hasFocus());
        QTest::keyClick(near, Qt::Key_Tab);
        QTRY_VERIFY(far->hasFocus());
        QVERIFY(InView(*AreaOf(dialog), far));
    }

    // Anchors follow the client area: wider than the template, it grows with the dialog; the
    // dialog never gets smaller than its first size.
    void anchorsFollowTheClientArea() {
        const DialogTemplate t = CornerTemplate(200, 600);
        CornerDialog dialog(t);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWidget* far = ControlById(&dialog, kFarButton);
        const QRect before = far->geometry();
        const QSize first = dialog.size();
        dialog.resize(first + QSize(100, 0));
        QTRY_COMPARE(dialog.size(), first + QSize(100, 0));
        QCOMPARE(TemplateClient(&dialog)->width(), TemplatePixels(t).width() + 100);
        QCOMPARE(far->geometry(), before.translated(100, 0));
        dialog.resize(first);
        QTRY_COMPARE(far->geometry(), before);
        dialog.resize(first - QSize(50, 50));
        QCOMPARE(dialog.size(), first);
    }
};

QTEST_MAIN(TemplateLayerSmallScreenTest)
#include "templatelayer_smallscreen_test.moc"
