#pragma once

#include <QObject>

class QSessionManager;
class QSocketNotifier;

// Ends the program on a request from outside it: SIGTERM (a shutdown, `kill`, the end of the
// session), SIGHUP (its terminal closed) and SIGINT (Ctrl+C). The main window is ended as its
// close ends it: its values are written once and a failure is told over it; the menus, dialogs
// and messages over it close, so start-up returns and the program ends. The signal handler only
// passes the signal on through a socket; the event loop does the rest. A signal ignored when this
// starts (nohup) stays ignored.
//
// When the desktop session asks the program to save its data (commitDataRequest: before a logout
// that may still be cancelled, or at a checkpoint), the window's values are written as at its
// close, a failure is told over the window (on standard error when the session lets nobody be
// asked), and the program runs on: the session's end, or the user, ends it.
//
// One at a time; needs a QApplication.
class CProgramEnding : public QObject {
public:
    CProgramEnding();
    // Gives the signals back the actions they had.
    ~CProgramEnding() override;
    CProgramEnding(const CProgramEnding&) = delete;
    CProgramEnding& operator=(const CProgramEnding&) = delete;

    // The first signal that ended the program, else 0.
    int EndingSignal() const { return endingSignal_; }

private:
    void OnSignal();
    void OnCommitData(QSessionManager& manager);
    static void End();

    int sockets_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    int endingSignal_ = 0;
};
