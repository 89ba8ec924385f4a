#include "app/startup/programending.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

#include "app/mainwindow/maindlg.h"
#include "app/startup/mainapp.h"

namespace {

constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT};

// The socket the handler writes to; -1 while nothing listens.
volatile std::sig_atomic_t signalSocket = -1;

// The actions the signals had before, given back at the end.
std::array<struct sigaction, kEndingSignals.size()> previousActions;
std::array<bool, kEndingSignals.size()> installed;

extern "C" void PassSignalOn(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full socket already holds an ending; the write never blocks.
    [[maybe_unused]] const ssize_t written = ::write(signalSocket, &number, 1);
    errno = saved;
}

}  // namespace

CProgramEnding::CProgramEnding() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets_) == 0) {
        signalSocket = sockets_[0];
        notifier_ = new QSocketNotifier(sockets_[1], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &CProgramEnding::OnSignal);
        struct sigaction action {};
        action.sa_handler = PassSignalOn;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
            installed[i] = sigaction(kEndingSignals[i], nullptr, &previousActions[i]) == 0 &&
                           previousActions[i].sa_handler != SIG_IGN &&
                           sigaction(kEndingSignals[i], &action, nullptr) == 0;
        }
    }
    connect(qApp, &QGuiApplication::commitDataRequest, this, &CProgramEnding::OnCommitData,
            Qt::DirectConnection);
}

CProgramEnding::~CProgramEnding() {
    if (sockets_[0] < 0)
        return;
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (installed[i])
            sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    }
    signalSocket = -1;
    delete notifier_;
    ::close(sockets_[0]);
    ::close(sockets_[1]);
}

void CProgramEnding::OnSignal() {
    unsigned char numbers[16];
    ssize_t count = 0;
    while ((count = ::read(sockets_[1], numbers, sizeof numbers)) > 0) {
        if (endingSignal_ == 0)
            endingSignal_ = numbers[0];
    }
    End();
}

void CProgramEnding::OnCommitData(QSessionManager& manager) {
    // The session may yet be cancelled, or be only a checkpoint: the values are written and the
    // program runs on. If the session does end, its SIGTERM (or the user) ends the program.
    CMainDlg* window = GetMainDlg();
    if (window == nullptr)
        return;
    bool interacted = false;
    window->CommitData([&] {
        interacted = manager.allowsErrorInteraction();
        return interacted;
    });
    if (interacted)
        manager.release();
}

void CProgramEnding::End() {
    CMainDlg* window = GetMainDlg();
    // The window's values first, while the window still shows them.
    if (window != nullptr)
        window->EndFromOutside([] { return true; });
    // Whatever runs an event loop of its own over it goes too, or the window's loop could not
    // end: menus, dialogs, message boxes (a message before the window, too).
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || widget == window)
            continue;
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else if (widget->windowType() == Qt::Popup)
            widget->close();
    }
}
