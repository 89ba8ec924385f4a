#pragma once

#include <QObject>
#include <functional>

class QSessionManager;
class QSocketNotifier;

// Ends the program on a request from outside it: SIGTERM (a shutdown, `kill`), SIGHUP (its
// terminal closed), SIGINT (Ctrl+C) and the end of the desktop session. The main window is ended
// as its close ends it: its values are written once and a failure is told over it (on standard
// error when the session lets nobody be asked any more); the menus, dialogs and messages over it
// close, so start-up returns and the program ends. The signal handler only passes the signal on
// through a socket; the event loop does the rest. A signal ignored when this starts (nohup) stays
// ignored. One at a time; needs a QApplication.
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
    // `mayShowMessage` is asked only when the window's values could not be written.
    static void End(const std::function<bool()>& mayShowMessage);

    int sockets_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    int endingSignal_ = 0;
};
