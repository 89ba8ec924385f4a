// A termination signal ends the program as the main window's close does: the window's values are
// written once, a failure is told over the window, and start-up returns.
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <filesystem>

#include "app/mainwindow/tests/maindlg_fixture.h"
#include "app/startup/mainapp.h"
#include "platform/tests/open_counter.h"
#include "platform/tests/rename_counter.h"

namespace {

// The program's folder with the shipped constants file.
std::string ProgramFolderWithConstants(const QTemporaryDir& folder) {
    QFile::copy(QStringLiteral(QALT_BIN_DIR "/qalt57data.csv"),
                folder.filePath(QStringLiteral("qalt57data.csv")));
    return QFile::encodeName(folder.path()).toStdString();
}

void SendToSelf(int signal) {
    QTimer::singleShot(0, qApp, [signal] { ::kill(::getpid(), signal); });
}

// The folder of the user's registry file, made so that its renames can be watched.
std::string UserFolder(const TempRegistry& registry) {
    const std::string folder = std::filesystem::path(registry.userFile).parent_path().string();
    std::filesystem::create_directories(folder);
    return folder;
}

// Shows the window and changes a value in it, as the user does: the second manual component
// becomes entry 4 with the value 2.5.
void ShowWithAChange(CMainDlg& window, std::vector<MessageRequest>& messages) {
    window.show();
    Choose(ComponentList(window, 1), 4);
    TypeInto(ValueEdit(window, 1), QStringLiteral("2.5"));
    messages.clear();  // the edit was empty for a moment
}

}  // namespace

class ProgramEndingTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (!theComponentTable.LoadCsv(QALT_BIN_DIR "/qalt57data.csv"))
            QFAIL("constants file not loaded");
    }
    void cleanup() {
        SetMessageHandler({});
        theComponentTable.components.clear();
    }

    // A change made in the window, then the signal, also while a dialog is open over the
    // window: the change is written, in one write, and start-up returns 128 + the signal.
    void aSignalWritesTheChangeOnce_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<unsigned>("dialogButton");
        QTest::newRow("SIGTERM") << int(SIGTERM) << 0u;
        QTest::newRow("SIGHUP") << int(SIGHUP) << 0u;
        QTest::newRow("SIGINT") << int(SIGINT) << 0u;
        QTest::newRow("SIGTERM over the settings") << int(SIGTERM) << 2177u;
        QTest::newRow("SIGTERM over the open dialog") << int(SIGTERM) << 2087u;
    }
    void aSignalWritesTheChangeOnce() {
        QFETCH(int, signal);
        QFETCH(unsigned, dialogButton);
        TempRegistry registry;
        std::vector<MessageRequest> messages;
        SetMessageHandler([&](const MessageRequest& request) { messages.push_back(request); });
        const RenameCounter renames(UserFolder(registry));
        QTemporaryDir folder;
        bool dialogWasOpen = false;
        const int status =
            theApp.InitInstance(ProgramFolderWithConstants(folder), [&](CMainDlg& window) {
                ShowWithAChange(window, messages);
                if (dialogButton == 0) {
                    SendToSelf(signal);
                    return;
                }
                QTimer::singleShot(0, &window, [&, dialogButton] {
                    QTimer::singleShot(0, &window, [&] {
                        dialogWasOpen =
                            qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr;
                        ::kill(::getpid(), signal);
                    });
                    ControlAs<QAbstractButton>(&window, dialogButton)->click();
                });
            });
        QCOMPARE(status, 128 + signal);
        QCOMPARE(dialogWasOpen, dialogButton != 0);
        QCOMPARE(renames.Count("registry.reg"), 1);
        QVERIFY(messages.empty());
        const std::string stored = ReadBytes(registry.userFile);
        QVERIFY(stored.find("\"UserName2\"=dword:00000004") != std::string::npos);
        QVERIFY(stored.find("\"UserValue2\"=\"2.500000\"") != std::string::npos);
        QCOMPARE(GetMainDlg(), nullptr);
    }

    // The values cannot be written: the user is told over the window, still on the screen, as
    // at its close; then the program ends.
    void aFailedWriteAtASignalIsToldOverTheWindow() {
        TempRegistry registry;
        WriteBytes(registry.folder + "/config", "a file where the folder should be");
        std::vector<MessageRequest> messages;
        bool shownAtMessage = false;
        SetMessageHandler([&](const MessageRequest& request) {
            messages.push_back(request);
            shownAtMessage = GetMainDlg() != nullptr && GetMainDlg()->isVisible();
        });
        QTemporaryDir folder;
        const int status =
            theApp.InitInstance(ProgramFolderWithConstants(folder), [](CMainDlg& window) {
                window.show();
                SendToSelf(SIGTERM);
            });
        QCOMPARE(status, 128 + SIGTERM);
        QCOMPARE(messages.size(), std::size_t{1});
        QVERIFY(shownAtMessage);
        QVERIFY(messages[0].text.startsWith(QStringLiteral("Не удалось сохранить настройки")));
        QCOMPARE(int(messages[0].icon), int(MessageIcon::Warning));
    }

    // The session asks for the program's data (a checkpoint, or a logout that is then
    // cancelled), also while a dialog is open over the window: the window's values are written
    // then, and the program runs on, the dialog and the window still open, until the user closes
    // them; the close writes again, with what changed since.
    void theSessionsRequestForDataWritesAndRunsOn_data() {
        QTest::addColumn<unsigned>("dialogButton");
        QTest::newRow("the window alone") << 0u;
        QTest::newRow("over the settings") << 2177u;
    }
    void theSessionsRequestForDataWritesAndRunsOn() {
        QFETCH(unsigned, dialogButton);
        TempRegistry registry;
        std::vector<MessageRequest> messages;
        SetMessageHandler([&](const MessageRequest& request) { messages.push_back(request); });
        const RenameCounter renames(UserFolder(registry));
        auto* manager = qApp->findChild<QSessionManager*>();
        QVERIFY(manager != nullptr);
        QTemporaryDir folder;
        int writtenAtRequest = -1;
        std::string storedAtRequest;
        bool runsOn = false;
        const int status =
            theApp.InitInstance(ProgramFolderWithConstants(folder), [&](CMainDlg& window) {
                ShowWithAChange(window, messages);
                QTimer::singleShot(0, &window, [&, dialogButton] {
                    QTimer::singleShot(0, &window, [&, dialogButton] {
                        QDialog* over = nullptr;
                        for (QWidget* widget : QApplication::topLevelWidgets()) {
                            if (widget != &window && widget->isVisible() &&
                                qobject_cast<QDialog*>(widget) != nullptr)
                                over = qobject_cast<QDialog*>(widget);
                        }
                        emit qApp->commitDataRequest(*manager);
                        writtenAtRequest = renames.Count("registry.reg");
                        storedAtRequest = ReadBytes(registry.userFile);
                        // Later events still reach the window and whatever is open over it.
                        QTimer::singleShot(50, &window, [&, over, dialogButton] {
                            runsOn = GetMainDlg() == &window && window.isVisible() &&
                                     (over != nullptr) == (dialogButton != 0) &&
                                     (over == nullptr || over->isVisible());
                            if (over != nullptr)
                                over->reject();
                            TypeInto(ValueEdit(window, 1), QStringLiteral("3.5"));
                            messages.clear();  // the edit was empty for a moment
                            window.reject();
                        });
                    });
                    if (dialogButton != 0)
                        ControlAs<QAbstractButton>(&window, dialogButton)->click();
                });
            });
        QCOMPARE(status, 0);
        QCOMPARE(writtenAtRequest, 1);
        QVERIFY(storedAtRequest.find("\"UserValue2\"=\"2.500000\"") != std::string::npos);
        QVERIFY(storedAtRequest.find("\"UName93\"=") != std::string::npos);
        QVERIFY(runsOn);
        QCOMPARE(renames.Count("registry.reg"), 1);
        QVERIFY(ReadBytes(registry.userFile).find("\"UserValue2\"=\"3.500000\"") !=
                std::string::npos);
        QVERIFY(messages.empty());
    }

    // A write that fails at the session's request is told as when the session ends the program:
    // on standard error, since the session (here the offscreen platform's) lets nobody be asked.
    // The program runs on, and the user's close tells the failure over the window.
    void aFailedWriteAtTheSessionsRequestIsToldAndTheProgramRunsOn() {
        TempRegistry registry;
        WriteBytes(registry.folder + "/config", "a file where the folder should be");
        std::vector<MessageRequest> messages;
        SetMessageHandler([&](const MessageRequest& request) { messages.push_back(request); });
        auto* manager = qApp->findChild<QSessionManager*>();
        QVERIFY(manager != nullptr);
        QTemporaryFile log;
        QVERIFY(log.open());
        std::fflush(stderr);
        const int standardError = dup(STDERR_FILENO);
        dup2(log.handle(), STDERR_FILENO);
        QTemporaryDir folder;
        std::size_t messagesAtRequest = 1;
        bool runsOn = false;
        const int status =
            theApp.InitInstance(ProgramFolderWithConstants(folder), [&](CMainDlg& window) {
                window.show();
                QTimer::singleShot(0, &window, [&] {
                    emit qApp->commitDataRequest(*manager);
                    messagesAtRequest = messages.size();
                    QTimer::singleShot(50, &window, [&] {
                        runsOn = GetMainDlg() == &window && window.isVisible();
                        window.reject();
                    });
                });
            });
        std::fflush(stderr);
        dup2(standardError, STDERR_FILENO);
        close(standardError);
        QCOMPARE(status, 0);
        QVERIFY(runsOn);
        QCOMPARE(messagesAtRequest, std::size_t{0});
        QCOMPARE(messages.size(), std::size_t{1});
        QVERIFY(messages[0].text.startsWith(QStringLiteral("Не удалось сохранить настройки")));
        QVERIFY(log.seek(0));
        QCOMPARE(QString::fromUtf8(log.readAll()),
                 QStringLiteral("qalt57: ") + messages[0].text + u'\n');
    }

    // A termination signal that was ignored when the program started (SIGHUP under nohup) stays
    // ignored while the program runs, and after: it neither ends the window nor is taken over.
    void aSignalIgnoredAtStartStaysIgnored_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void aSignalIgnoredAtStartStaysIgnored() {
        QFETCH(int, signal);
        TempRegistry registry;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        struct sigaction previous {};
        QCOMPARE(sigaction(signal, &ignore, &previous), 0);
        struct sigaction during {};
        bool ranOn = false;
        QTemporaryDir folder;
        const int status =
            theApp.InitInstance(ProgramFolderWithConstants(folder), [&](CMainDlg& window) {
                window.show();
                QTimer::singleShot(0, &window, [&] {
                    sigaction(signal, nullptr, &during);
                    ::kill(::getpid(), signal);
                    QTimer::singleShot(100, &window, [&] {
                        ranOn = GetMainDlg() == &window && window.isVisible();
                        window.reject();
                    });
                });
            });
        struct sigaction after {};
        sigaction(signal, nullptr, &after);
        sigaction(signal, &previous, nullptr);
        QCOMPARE(status, 0);
        QVERIFY(ranOn);
        QVERIFY(during.sa_handler == SIG_IGN);
        QVERIFY(after.sa_handler == SIG_IGN);
    }

    // The program itself, as a shutdown ends it: started with a user's file, ended by SIGTERM
    // once it has read the file. It writes its values back, once, and exits with 143.
    void theProgramEndsOnSigtermAndKeepsItsValues() {
        QTemporaryDir home;
        const std::string folder = home.filePath(QStringLiteral("config/Zandrix")).toStdString();
        const std::string file = folder + "/registry.reg";
        WriteBytes(file,
                   "Windows Registry Editor Version 5.00\n\n"
                   "[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\rgs730]\n"
                   "\"UserName1\"=dword:00000004\n\"UserValue1\"=\"1.500000\"\n");
        OpenCounter opens(folder);
        const RenameCounter renames(folder);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           home.filePath(QStringLiteral("config")));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QALT_BIN_DIR "/qalt57"), {});
        QVERIFY(program.waitForStarted());
        // The settings are read once the program listens for the signal.
        int read = 0;
        QTRY_VERIFY_WITH_TIMEOUT((read += opens.Take("registry.reg")) > 0, 20000);
        program.terminate();
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 128 + SIGTERM);
        QCOMPARE(renames.Count("registry.reg"), 1);
        const std::string stored = ReadBytes(file);
        QVERIFY(stored.find("\"UserValue1\"=\"1.500000\"") != std::string::npos);
        QVERIFY(stored.find("\"UName93\"=") != std::string::npos);
        QVERIFY(stored.find("[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\Settings]") !=
                std::string::npos);
    }
};

QTEST_MAIN(ProgramEndingTest)
#include "programending_test.moc"
