// The main window and its dialogs moved from a screen of 1920 × 1080 to one of 800 × 600 beside
// it, as when a laptop is undocked from its monitor, and back: on the small screen each window
// fits and its far controls can be scrolled into view and clicked; back on the large one, it has
// its template's layout again, with nothing to scroll.
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include "app/mainwindow/tests/maindlg_fixture.h"
#include "app/mainwindow/tests/scrolledclicks.h"

namespace {

QScreen* LargeScreen() {
    return QGuiApplication::screens().at(0);
}
QScreen* SmallScreen() {
    return QGuiApplication::screens().at(1);
}

QScrollArea* ContentArea(const QWidget& window) {
    return EnclosingScrollArea(TemplateClient(&window));
}

bool Scrolls(const QWidget& window) {
    const QScrollArea* area = ContentArea(window);
    return area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();
}

// Moves a shown window onto another screen as a user drags it there; lets the window system
// bring the window its new geometry, the window fit itself to it, and its content area lay out
// its scroll bars.
void MoveToScreen(QWidget& window, QScreen* screen) {
    window.move(screen->availableGeometry().topLeft() + QPoint(20, 20));
    window.windowHandle()->setScreen(screen);
    QTRY_COMPARE(window.screen(), screen);
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE(window.windowHandle()->geometry(), window.geometry());
    QTRY_COMPARE(ContentArea(window)->geometry(), window.rect());
    QCoreApplication::sendPostedEvents();
}

bool WhollyShown(QWidget* control) {
    return ShownAt(control, QPoint(0, 0)) &&
           ShownAt(control, QPoint(control->width() - 1, control->height() - 1));
}

// Takes a window shown on the large screen to the small one, where it must fit, scroll where its
// template does not fit (and only there), and let `far` be scrolled into view, and back, where
// it must have its first sizes again and show `far` without scrolling.
void ThereAndBack(QWidget& window, QWidget* far, bool scrollsThere) {
    QCOMPARE(window.screen(), LargeScreen());
    const QSize size = window.size();
    const QSize least = window.minimumSize();
    const QSize largest = window.maximumSize();
    QVERIFY(!Scrolls(window));
    QVERIFY(WhollyShown(far));

    MoveToScreen(window, SmallScreen());
    CheckWithinItsScreen(window);
    QCOMPARE(Scrolls(window), scrollsThere);
    if (!scrollsThere)
        QCOMPARE(window.size(), size);
    ScrollIntoView(far);
    QVERIFY(WhollyShown(far));

    MoveToScreen(window, LargeScreen());
    QCOMPARE(window.size(), size);
    QCOMPARE(window.minimumSize(), least);
    QCOMPARE(window.maximumSize(), largest);
    QVERIFY(!Scrolls(window));
    QVERIFY(WhollyShown(far));
}

}  // namespace

class MainDlgScreenChangeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }

    void mainWindowFollowsItsScreen() {
        WindowFixture fixture;
        auto window = fixture.Open();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QWidget* exit = ControlById(window.get(), maindlg::kCancel);
        ThereAndBack(*window, exit, true);
        // The template is too tall for the small screen: "Выход" lies below its area until the
        // content is scrolled.
        MoveToScreen(*window, SmallScreen());
        QVERIFY(!WhollyShown(exit));
        // "Выход" ends the window.
        ScrollAndClick(exit);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
    }

    // Every dialog of the main window, moved while open, follows its screen and closes from its
    // far button.
    void dialogsFollowTheirScreen() {
        WindowFixture fixture;
        auto window = fixture.Open();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        LoadTenSamples(*window);
        struct Case {
            unsigned button;
            unsigned far;
            int result;
            bool scrollsOnSmallScreen;
        };
        const Case cases[] = {
            {1048, 1, QDialog::Accepted, true},   // "Проверка калибровки", OK
            {2176, 2, QDialog::Rejected, true},   // "Компоненты", "Отмена"
            {2177, 1, QDialog::Accepted, false},  // "Настройка", OK
            {1050, 1, QDialog::Accepted, false},  // "О программе", OK
            {2096, 2, QDialog::Rejected, true}};  // "Открытие хроматограммы", "Отмена"
        for (const Case& c : cases) {
            bool driven = false;
            RunFromButton(*window, c.button, [&](QDialog& dialog) {
                driven = true;
                QWidget* far = ControlById(&dialog, c.far);
                ThereAndBack(dialog, far, c.scrollsOnSmallScreen);
                MoveToScreen(dialog, SmallScreen());
                ScrollAndClick(far);
                QVERIFY(!dialog.isVisible());
                QCOMPARE(dialog.result(), c.result);
            });
            QVERIFY2(driven, qPrintable(QString::number(c.button)));
        }
    }
};

QTEST_MAIN(MainDlgScreenChangeTest)
#include "maindlg_screenchange_test.moc"
