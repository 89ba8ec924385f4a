// The buttons of the main window run the program's dialogs, and the window refreshes where it
// should: after the open-chromatogram, settings and component-names dialogs.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/mainwindow/tests/maindlg_fixture.h"
#include "calc/calcsettings.h"
#include "res/templates/aboutdialog.h"
#include "res/templates/calibcheckdialog.h"
#include "res/templates/componentnamesdialog.h"
#include "res/templates/maindialog.h"
#include "res/templates/opendialog.h"
#include "res/templates/settingsdialog.h"

namespace {

void ClickControl(const QWidget& dialog, unsigned id) {
    auto* button = ControlAs<QAbstractButton>(&dialog, id);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Presses a button of the main window and lets `drive` act on the modal dialog it opens, as a
// user does. A dialog that `drive` leaves open is cancelled, so a failed check never hangs.
// Returns the dialog's caption.
QString RunFromButton(CMainDlg& window, unsigned buttonId,
                      const std::function<void(QDialog&)>& drive = {}) {
    QString caption;
    QTimer::singleShot(0, &window, [&] {
        QTRY_VERIFY(qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr);
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        caption = dialog->windowTitle();
        if (drive)
            drive(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    ClickControl(window, buttonId);
    return caption;
}

QString ResultsTitle(const CMainDlg& window) {
    return ControlAs<QTreeView>(&window, maindlg::kResultsList)
        ->model()
        ->headerData(0, Qt::Horizontal)
        .toString();
}

}  // namespace

class MainDlgDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void buttonsOpenTheirDialogs() {
        WindowFixture fixture;
        auto window = fixture.Open();
        QCOMPARE(RunFromButton(*window, 2176), QStringLiteral("Имена компонентов"));
        QCOMPARE(RunFromButton(*window, 1048), QStringLiteral("Проверка калибровки"));
        QCOMPARE(RunFromButton(*window, 1050), QStringLiteral("О программе"));
        QCOMPARE(RunFromButton(*window, 2177), QStringLiteral("Настройки расчётных параметров"));
    }

    // Every window has the title-bar boxes its template names and no others: the main window
    // minimise and maximise, the open-chromatogram dialog minimise only, the rest neither.
    void everyWindowHasTheBoxesOfItsTemplate() {
        WindowFixture fixture;
        auto window = fixture.Open();
        const auto boxes = [](const QWidget& w) {
            return int(w.windowFlags() &
                       (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                        Qt::WindowCloseButtonHint));
        };
        const int minimise = Qt::WindowMinimizeButtonHint;
        const int maximise = Qt::WindowMaximizeButtonHint;
        const int close = Qt::WindowCloseButtonHint;
        QCOMPARE(boxes(*window), minimise | maximise | close);
        QCOMPARE(boxes(*window),
                 int(TemplateWindowFlags(MainDialogTemplate()) & (minimise | maximise | close)));
        struct Case {
            unsigned button;
            const DialogTemplate& dialogTemplate;
            int expected;
        };
        const Case cases[] = {{2085, OpenDialogTemplate(), minimise | close},
                              {2176, ComponentNamesDialogTemplate(), close},
                              {1048, CalibCheckDialogTemplate(), close},
                              {1050, AboutDialogTemplate(), close},
                              {2177, SettingsDialogTemplate(), close}};
        for (const Case& c : cases) {
            int shown = -1;
            const QString caption =
                RunFromButton(*window, c.button, [&](QDialog& dialog) { shown = boxes(dialog); });
            QCOMPARE(caption, QString::fromStdString(c.dialogTemplate.caption));
            QCOMPARE(shown, c.expected);
            QCOMPARE(shown,
                     int(TemplateWindowFlags(c.dialogTemplate) & (minimise | maximise | close)));
        }
    }

    // The settings' OK takes effect in the window at once: the results list names the ideal
    // gas.
    void settingsRefreshTheWindow() {
        WindowFixture fixture;
        const CCalcSettings saved = calcSettings;
        auto window = fixture.Open();
        QVERIFY(ResultsTitle(*window).contains(QStringLiteral("реального")));
        RunFromButton(*window, 2177, [](QDialog& dialog) {
            auto* kind = ControlAs<QComboBox>(&dialog, 1009);
            Choose(kind, 1);
            ClickControl(dialog, 1);
        });
        QVERIFY(ResultsTitle(*window).contains(QStringLiteral("идеального")));
        calcSettings = saved;
    }

    // A store that cannot be written at a dialog's OK is told at once, with the close's message,
    // over the window: the settings dialog's OK and the open-chromatogram dialog's OK. The
    // settings chosen still take effect.
    void aFailedWriteAtADialogsOkIsTold() {
        const CCalcSettings saved = calcSettings;
        for (const unsigned button : {2177u, 2087u}) {
            WindowFixture fixture;
            auto window = fixture.Open();
            fixture.BlockRegistryFolder();
            RunFromButton(*window, button, [button](QDialog& dialog) {
                if (button == 2177)
                    Choose(ControlAs<QComboBox>(&dialog, 1009), 1);
                ClickControl(dialog, 1);
            });
            QCOMPARE(fixture.messages.size(), std::size_t{1});
            QVERIFY2(fixture.messages[0] == fixture.BlockedWriteMessage(),
                     qPrintable(fixture.messages[0].text));
            if (button == 2177)
                QVERIFY(ResultsTitle(*window).contains(QStringLiteral("идеального")));
            calcSettings = saved;
        }
    }

    // Every box the user meets bears the program's one name, also when the executable is
    // called otherwise (qalt57-samples): a value that is no number in the window, an integer
    // edit of "Настройка" that holds none, a failed write at its OK.
    void everyBoxBearsTheProgramsName() {
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("qalt57-samples"));
        const CCalcSettings saved = calcSettings;
        WindowFixture fixture;
        auto window = fixture.Open();
        Choose(ComponentList(*window, 0), 7);
        ValueEdit(*window, 0)->setText(QStringLiteral("x"));
        RunFromButton(*window, 2177, [](QDialog& dialog) {
            TypeInto(ControlAs<QLineEdit>(&dialog, 1013), QStringLiteral("x"));
            ClickControl(dialog, 1);
        });
        fixture.BlockRegistryFolder();
        RunFromButton(*window, 2177, [](QDialog& dialog) { ClickControl(dialog, 1); });
        calcSettings = saved;
        QCoreApplication::setApplicationName(name);
        QStringList texts;
        for (const MessageRequest& message : fixture.messages) {
            texts << message.text.section(u'\n', 0, 0);
            QCOMPARE(message.caption, QStringLiteral("qalt57"));
        }
        QCOMPARE(texts, QStringList({QStringLiteral("Please enter a number."),
                                     QStringLiteral("Please enter an integer."),
                                     QStringLiteral("Не удалось сохранить настройки в файл")}));
    }

    // The settings' OK on a store kept as a link that leads nowhere, or round in a loop: the
    // user is told why in words, and the link stays as it was.
    void aLinkInTheWayAtTheSettingsOkIsToldInWords() {
        const CCalcSettings saved = calcSettings;
        struct Case {
            const char* name;
            std::vector<std::pair<std::string, std::string>> links;
            QString reason;
        };
        const Case cases[] = {
            {"a link that leads nowhere",
             {{"config/Zandrix/registry.reg", "../../dotfiles/registry.reg"}},
             QStringLiteral("файл или папка на пути к нему не существует")},
            {"a loop of links",
             {{"config/Zandrix/registry.reg", "../../dotfiles/registry.reg"},
              {"dotfiles/registry.reg", "../config/Zandrix/registry.reg"}},
             QStringLiteral("ссылки на пути к файлу образуют петлю")},
        };
        for (const Case& c : cases) {
            WindowFixture fixture;
            auto window = fixture.Open();
            for (const auto& [link, to] : c.links) {
                const std::filesystem::path path = fixture.registry.folder + "/" + link;
                std::filesystem::create_directories(path.parent_path());
                std::filesystem::create_symlink(to, path);
            }
            RunFromButton(*window, 2177, [](QDialog& dialog) {
                Choose(ControlAs<QComboBox>(&dialog, 1009), 1);
                ClickControl(dialog, 1);
            });
            QVERIFY2(fixture.messages.size() == 1, c.name);
            const QString text = fixture.messages[0].text;
            QVERIFY2(
                text == QStringLiteral("Не удалось сохранить настройки в файл\n%1\nПричина: %2.")
                            .arg(QString::fromStdString(fixture.registry.userFile), c.reason),
                qPrintable(QString::fromUtf8(c.name) + u'\n' + text));
            for (const auto& [link, to] : c.links)
                QCOMPARE(
                    std::filesystem::read_symlink(fixture.registry.folder + "/" + link).string(),
                    to);
            calcSettings = saved;
        }
    }

    // A slot button: the user picks a file in the open-chromatogram dialog, and the window
    // lists it in that slot.
    void slotButtonAddsTheChosenFile() {
        WindowFixture fixture;
        WriteBytes(fixture.registry.userFile,
                   "Windows Registry Editor Version 5.00\n\n"
                   "[HKEY_CURRENT_USER\\Software\\Zandrix\\Velmora]\n"
                   "\"LastOpenPath2\"=\"" QALT_SOURCE_DIR "/samples\"\n");
        auto window = fixture.Open();
        const QString caption = RunFromButton(*window, 2087, [](QDialog& dialog) {
            auto* list = ControlAs<QTreeView>(&dialog, 2074);
            const QAbstractItemModel* model = list->model();
            const int row = RowOfFile(*model, QStringLiteral("analysis-3"));
            QVERIFY(row < model->rowCount());
            // Joint selection is off: a click takes this one file.
            auto* joint = ControlAs<QAbstractButton>(&dialog, 2618);
            if (joint && joint->isChecked())
                ClickControl(dialog, 2618);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(model->index(row, 1)).center());
            ClickControl(dialog, 1);
        });
        QCOMPARE(caption, QStringLiteral("Открытие хроматограммы"));
        const std::vector<FileRow>& rows = window->Evaluation().fileRows;
        QCOMPARE(rows.size(), std::size_t{1});
        QCOMPARE(rows[0].fileName, std::string("analysis-3.stg"));
        QCOMPARE(rows[0].typeText, std::string("Анализ2"));
        const QAbstractItemModel* files =
            ControlAs<QTreeView>(window.get(), maindlg::kFileList)->model();
        QCOMPARE(files->rowCount(), 1);
        QCOMPARE(files->index(0, 2).data().toString(), QStringLiteral("Анализ2"));
    }
};

QTEST_MAIN(MainDlgDialogsTest)
#include "maindlg_dialogs_test.moc"
