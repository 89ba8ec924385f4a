// Templates whose room changes after they are shown: a window moved from a screen of 1920 × 1080
// to one of 800 × 600 beside it and back, and a window manager whose frame arrives only after
// the window is shown.
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "controls/templatelayer.h"
#include "controls/tests/cornertemplate.h"

namespace {

// A dialog of one size, as the settings dialog.
class FixedDialog : public QDialog {
public:
    explicit FixedDialog(const DialogTemplate& t) {
        const QFont font = KnownFont();
        BuildFromTemplate(this, t, {}, &font);
        setFixedSize(size());
    }
};

std::unique_ptr<QDialog> MakeDialog(bool resizable, const DialogTemplate& t) {
    if (resizable)
        return std::make_unique<CornerDialog>(t);
    return std::make_unique<FixedDialog>(t);
}

QScreen* LargeScreen() {
    return QGuiApplication::screens().at(0);
}
QScreen* SmallScreen() {
    return QGuiApplication::screens().at(1);
}

// Lets the window system bring the window its new geometry, the window fit itself to it, and
// its client area lay out its scroll bars.
void Settle(QWidget& window) {
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE(window.windowHandle()->geometry(), window.geometry());
    QTRY_COMPARE(AreaOf(window)->geometry(), window.rect());
    QCoreApplication::sendPostedEvents();
}

// Moves a shown window onto another screen, as a user drags it there or as the desktop moves it
// when its screen goes away.
void MoveToScreen(QWidget& window, QScreen* screen) {
    window.move(screen->availableGeometry().topLeft() + QPoint(40, 30));
    window.windowHandle()->setScreen(screen);
    QTRY_COMPARE(window.screen(), screen);
    Settle(window);
}

// The window and its smallest size lie within its screen's available area, frame included.
void CheckWithinScreen(const QWidget& window, const QMargins& frame) {
    const QRect room = window.screen()->availableGeometry();
    const QRect framed = window.geometry().marginsAdded(frame);
    QVERIFY2(room.contains(framed), qPrintable(QStringLiteral("%1,%2 %3×%4")
                                                   .arg(framed.x())
                                                   .arg(framed.y())
                                                   .arg(framed.width())
                                                   .arg(framed.height())));
    const QSize most =
        room.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    QVERIFY(window.minimumWidth() <= most.width() && window.minimumHeight() <= most.height());
}

// Back at the template's size, nothing scrolls and every control is at its template place.
void CheckTemplateLayout(QWidget& dialog, const DialogTemplate& t, bool resizable) {
    const QSize pixels = TemplatePixels(t);
    QTRY_COMPARE(dialog.size(), pixels);
    QCOMPARE(dialog.minimumSize(), pixels);
    QCOMPARE(dialog.maximumSize(), resizable ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : pixels);
    QScrollArea* area = AreaOf(dialog);
    QVERIFY(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible());
    QCOMPARE(TemplateClient(&dialog)->size(), pixels);
    QCOMPARE(ControlById(&dialog, kFarButton)->geometry(),
             DialogUnitsToPixels(BaseUnitsOf(KnownFont()), t.width - 55, t.height - 19, 50, 14));
}

// The frame the offscreen platform puts around a window.
QMargins PlatformFrame(const QWidget& window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Stands for a window manager that frames a window only after it is mapped: no frame until
// `Map`, then `frame`, which it puts around the window by moving the window into it.
class LateFrames {
public:
    explicit LateFrames(const QMargins& frame) : frame_(frame) {
        SetFrameReader([this](const QWidget* window) {
            return mapped_.contains(window) ? frame_ : QMargins();
        });
    }
    ~LateFrames() { SetFrameReader({}); }
    void Map(QWidget& window) {
        mapped_.insert(&window);
        window.move(window.pos() + QPoint(frame_.left(), frame_.top()));
        Settle(window);
    }

private:
    QMargins frame_;
    QSet<const QWidget*> mapped_;
};

}  // namespace

class TemplateLayerScreenChangeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }

    // Dialog units: the font's base units are 7 × 13 pixels, so 572 units across are 1001 pixels
    // and 400 down are 650, too many for the small screen; 200 × 100 are 350 × 163.
    void aWindowFitsTheScreenItIsMovedTo_data() {
        QTest::addColumn<bool>("resizable");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("across");
        QTest::addColumn<bool>("down");
        for (const bool resizable : {true, false}) {
            const char* kind = resizable ? "resizable" : "fixed";
            QTest::addRow("%s, fits", kind) << resizable << 200 << 100 << false << false;
            QTest::addRow("%s, too wide", kind) << resizable << 572 << 185 << true << false;
            QTest::addRow("%s, too tall", kind) << resizable << 200 << 400 << false << true;
            QTest::addRow("%s, too wide and too tall", kind)
                << resizable << 572 << 400 << true << true;
        }
    }
    void aWindowFitsTheScreenItIsMovedTo() {
        QFETCH(bool, resizable);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, across);
        QFETCH(bool, down);
        const DialogTemplate t = CornerTemplate(width, height);
        const std::unique_ptr<QDialog> dialog = MakeDialog(resizable, t);
        dialog->move(LargeScreen()->availableGeometry().topLeft() + QPoint(100, 50));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->screen(), LargeScreen());
        CheckTemplateLayout(*dialog, t, resizable);

        MoveToScreen(*dialog, SmallScreen());
        CheckWithinScreen(*dialog, PlatformFrame(*dialog));
        if (!across && !down)
            CheckTemplateLayout(*dialog, t, resizable);
        CheckScrolling(*dialog, across, down);
        // A fixed dialog stays fixed at its new size.
        if (!resizable)
            QCOMPARE(dialog->maximumSize(), dialog->minimumSize());

        MoveToScreen(*dialog, LargeScreen());
        CheckTemplateLayout(*dialog, t, resizable);
        QVERIFY(InView(*AreaOf(*dialog), ControlById(dialog.get(), kFarButton)));
    }

    // A resizable window the user made larger keeps what of its size the new screen has room
    // for; back on the large screen, it has the template's size again.
    void aWindowMadeLargerShrinksToTheSmallScreen() {
        const DialogTemplate t = CornerTemplate(200, 100);
        CornerDialog dialog(t);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.resize(1200, 900);
        QTRY_COMPARE(dialog.size(), QSize(1200, 900));
        MoveToScreen(dialog, SmallScreen());
        const QMargins frame = PlatformFrame(dialog);
        CheckWithinScreen(dialog, frame);
        QCOMPARE(dialog.size(),
                 QSize(800 - frame.left() - frame.right(), 600 - frame.top() - frame.bottom()));
        QCOMPARE(dialog.minimumSize(), TemplatePixels(t));
        MoveToScreen(dialog, LargeScreen());
        QCOMPARE(dialog.minimumSize(), TemplatePixels(t));
    }

    // A template that fits the large screen within the frame reckoned before the window is
    // mapped, but not within the frame the window manager puts around it then: 640 units down
    // are 1040 pixels. Shown before the frame is known, the window is fitted again with it.
    void aWindowIsFittedAgainWithTheFrameKnownAfterItIsShown_data() {
        QTest::addColumn<bool>("resizable");
        QTest::newRow("resizable") << true;
        QTest::newRow("fixed") << false;
    }
    void aWindowIsFittedAgainWithTheFrameKnownAfterItIsShown() {
        QFETCH(bool, resizable);
        const QMargins frame(8, 48, 8, 8);
        LateFrames windowManager(frame);
        const DialogTemplate t = CornerTemplate(200, 640);
        const std::unique_ptr<QDialog> dialog = MakeDialog(resizable, t);
        QVERIFY(AvailableClientSize(dialog.get()).height() >= 1040);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->screen(), LargeScreen());
        CheckTemplateLayout(*dialog, t, resizable);

        windowManager.Map(*dialog);
        CheckWithinScreen(*dialog, frame);
        QCOMPARE(dialog->height(), 1080 - frame.top() - frame.bottom());
        CheckScrolling(*dialog, false, true);
    }

    // A dialog still to be shown over a maximised window reckons with the frame of a window at its
    // own size: a maximised window loses its borders.
    void aDialogDoesNotTakeTheFrameOfAMaximisedParent() {
        const QMargins maximisedFrame(0, 24, 0, 0);
        const QMargins normalFrame(5, 29, 5, 5);
        SetFrameReader([&](const QWidget* window) {
            if (!window->isVisible())
                return QMargins();
            return window->isMaximized() ? maximisedFrame : normalFrame;
        });
        const DialogTemplate t = CornerTemplate(200, 100);
        CornerDialog parent(t);
        parent.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        CornerDialog other(t);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QDialog dialog(&parent);
        const QSize room = AvailableClientSize(&dialog);
        SetFrameReader({});
        QCOMPARE(room, LargeScreen()->availableGeometry().size() - QSize(10, 34));
    }
};

QTEST_MAIN(TemplateLayerScreenChangeTest)
#include "templatelayer_screenchange_test.moc"
