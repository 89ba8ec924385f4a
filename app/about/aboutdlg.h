#pragma once

#include <QDialog>

class QLabel;

// The About box: the program, its procedure and standard, the build date, the version, the
// checksum of the running program file, and two links to the maker.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // The main window's "О программе": one modal run, nothing refreshed afterwards.
    static int Run(QWidget* parent = nullptr);

    bool OnInitDialog();
    static QString GetVersionText();
    void ShowChecksum();

    // The addresses the two links open.
    static const char* const kWebAddress;
    static const char* const kMailAddress;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnWebLink();
    void OnMailLink();
    void OnCtlColor(QLabel* link);

    QLabel* webLink = nullptr;   // static 2424, taken when the dialog opens
    QLabel* mailLink = nullptr;  // static 2425
};
