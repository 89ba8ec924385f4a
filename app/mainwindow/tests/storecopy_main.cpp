// storecopy: one copy of the program's window on the store of $XDG_CONFIG_HOME, driven as a user
// does, for the tests of two copies on one store.
//   storecopy settings N   presses OK in "Настройка" N times, each time with new numbers
//                          (storecopy.h), then closes the window;
//   storecopy close N      opens the window N times, each time changes a value and closes it.
// Every message the program shows is printed on standard error; the exit status is their count.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/mainwindow/maindlgids.h"
#include "app/mainwindow/tests/maindlg_fixture.h"
#include "app/mainwindow/tests/storecopy.h"

namespace {

int messagesShown = 0;

void Click(const QWidget& window, unsigned id) {
    QTest::mouseClick(ControlAs<QAbstractButton>(&window, id), Qt::LeftButton);
}

// One OK in "Настройка" with the numbers of `round`.
void PressSettingsOk(CMainDlg& window, int round) {
    QTimer::singleShot(0, &window, [round] {
        QDialog* dialog = nullptr;
        while ((dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) == nullptr)
            QCoreApplication::processEvents();
        for (std::size_t k = 0; k < kSettingsNumberEdits.size(); ++k)
            TypeInto(ControlAs<QLineEdit>(dialog, kSettingsNumberEdits[k].id),
                     QString::number(SettingsNumber(round, k)));
        Click(*dialog, 1);
    });
    Click(window, maindlg::kSettings);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (argc != 3 || config == nullptr || config[0] != '/') {
        std::fprintf(stderr, "usage: XDG_CONFIG_HOME=/FOLDER storecopy settings|close COUNT\n");
        return 255;
    }
    const std::string mode = argv[1];
    const int count = std::atoi(argv[2]);
    if (!theComponentTable.LoadCsv(QALT_BIN_DIR "/qalt57data.csv"))
        return 255;
    SetMessageHandler([](const MessageRequest& request) {
        ++messagesShown;
        std::fprintf(stderr, "%s\n", request.text.toUtf8().constData());
    });
    if (mode == "settings") {
        CMainDlg window;
        window.show();
        for (int round = 1; round <= count; ++round)
            PressSettingsOk(window, round);
        window.reject();
    } else {
        for (int round = 1; round <= count; ++round) {
            CMainDlg window;
            window.show();
            Choose(ComponentList(window, 0), 4);
            ValueEdit(window, 0)->setText(QString::number(round));  // one change, as pasted
            window.reject();
        }
    }
    return messagesShown;
}
