// On a screen of 800 × 600, smaller than the main window's and the dialogs' templates in the
// desktop font: every window stays within the screen's available area, its content scrolls,
// and the controls at its far edges can be scrolled into view and clicked there.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeView>
#include <functional>

#include "app/mainwindow/tests/maindlg_fixture.h"
#include "app/mainwindow/tests/scrolledclicks.h"

namespace {

QRect Room(const QWidget& window) {
    return window.screen()->availableGeometry();
}

// The window and its smallest size lie within the small screen's available area.
void CheckWithinScreen(const QWidget& window) {
    QCOMPARE(Room(window).size(), QSize(800, 600));
    CheckWithinItsScreen(window);
}

// Checks the dialog against the screen, then clicks its button `id`, which must close it with
// `result`.
void CloseFromFarButton(QDialog& dialog, unsigned id, int result, bool widerThanScreen) {
    CheckWithinScreen(dialog);
    if (widerThanScreen)
        QVERIFY(TemplateClient(&dialog)->width() > Room(dialog).width());
    ScrollAndClick(ControlById(&dialog, id));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
}

}  // namespace

class MainDlgSmallScreenTest : public QObject {
    Q_OBJECT
private slots:
    void mainWindowFitsAndItsFarControlsWork() {
        WindowFixture fixture;
        WriteBytes(fixture.registry.userFile,
                   "Windows Registry Editor Version 5.00\n\n"
                   "[HKEY_CURRENT_USER\\Software\\Zandrix\\Velmora]\n"
                   "\"LastOpenPath2\"=\"" QALT_SOURCE_DIR "/samples\"\n");
        auto window = fixture.Open();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        CheckWithinScreen(*window);
        // The template does not fit: the content scrolls in both directions.
        const QSize client = TemplateClient(window.get())->size();
        QVERIFY(client.width() > 800 && client.height() > 600);

        // "Калибровки" 5 opens the open-chromatogram dialog: "Отмена" closes it, "Открыть" puts
        // the chosen file into calibration slot 5 (slot 10).
        RunFromButton(*window, 2096, [](QDialog& dialog) {
            CloseFromFarButton(dialog, 2, QDialog::Rejected, true);
        });
        RunFromButton(*window, 2096, [](QDialog& dialog) {
            auto* list = ControlAs<QTreeView>(&dialog, 2074);
            const QAbstractItemModel* model = list->model();
            const int row = RowOfFile(*model, QStringLiteral("calibration-4"));
            QVERIFY(row < model->rowCount());
            auto* joint = ControlAs<QAbstractButton>(&dialog, 2618);
            if (joint && joint->isChecked())
                ScrollAndClick(joint);
            ScrollIntoView(list);
            const QPoint at = list->visualRect(model->index(row, 1)).center();
            QVERIFY(ShownAt(list->viewport(), at));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            CloseFromFarButton(dialog, 1, QDialog::Accepted, true);
        });
        const std::vector<FileRow>& rows = window->Evaluation().fileRows;
        QCOMPARE(rows.size(), std::size_t{1});
        QCOMPARE(rows[0].fileName, std::string("calibration-4.stg"));

        // "Отчёт" writes the report and has the desktop open it.
        LoadTenSamples(*window);
        QTemporaryDir temp;
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        ScrollAndClick(ControlById(window.get(), maindlg::kReport));
        qunsetenv("TMPDIR");
        QCOMPARE(fixture.opened.size(), std::size_t{1});

        // "Выход" ends the window.
        ScrollAndClick(ControlById(window.get(), maindlg::kCancel));
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
    }

    // Every dialog of the main window fits and closes from its far button.
    void dialogsFitAndCloseFromTheirFarButtons() {
        WindowFixture fixture;
        auto window = fixture.Open();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        LoadTenSamples(*window);
        struct Case {
            unsigned button;
            unsigned far;
            int result;
            bool widerThanScreen;
        };
        const Case cases[] = {{1048, 1, QDialog::Accepted, true},  // "Проверка калибровки", OK
                              {2176, 2, QDialog::Rejected, false},  // "Компоненты", "Отмена"
                              {2177, 1, QDialog::Accepted, false},   // "Настройка", OK
                              {1050, 1, QDialog::Accepted, false}};  // "О программе", OK
        for (const Case& c : cases) {
            bool driven = false;
            RunFromButton(*window, c.button, [&](QDialog& dialog) {
                driven = true;
                CloseFromFarButton(dialog, c.far, c.result, c.widerThanScreen);
            });
            QVERIFY2(driven, qPrintable(QString::number(c.button)));
        }
    }
};

QTEST_MAIN(MainDlgSmallScreenTest)
#include "maindlg_smallscreen_test.moc"
