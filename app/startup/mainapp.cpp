#include "app/startup/mainapp.h"

#include "app/mainwindow/maindlg.h"
#include "app/mainwindow/programfiles.h"
#include "app/startup/programending.h"
#include "calc/componenttable.h"
#include "controls/messagebox.h"
#include "platform/paths.h"
#include "platform/text.h"

CMainApp theApp;

CMainDlg* GetMainDlg() {
    return theApp.m_pMainWnd;
}

namespace {

// The program's folder is named by whoever installed it: it shows as every path does, decoded and
// with its control characters marked.
void ShowStartupMessage(const char* format, const std::string& path) {
    const QString shown = QString::fromStdString(platform::ShownPath(path));
    ShowMessage(nullptr, QString::fromUtf8(format).arg(shown), MessageIcon::Information);
}

// The table serves the component indexes 0 to 93 and air after them.
bool TableIsComplete() {
    return static_cast<int>(theComponentTable.components.size()) > kAirIndex;
}

}  // namespace

int CMainApp::InitInstance() {
    return InitInstance(ProgramFolder());
}

int CMainApp::InitInstance(const std::string& programFolder,
                           const std::function<void(CMainDlg&)>& beforeRun,
                           const std::function<void()>& betweenCheckAndParse) {
    // From here on a termination signal or the end of the session ends the program as the main
    // window's close does.
    const CProgramEnding ending;
    calcSettings.LoadFromRegistry();
    const std::string path = platform::JoinFolderPath(programFolder, kConstantsFileName);
    // The file is read once: the bytes parsed are the bytes whose checksum was checked.
    if (!theComponentTable.LoadCheckedCsv(path.c_str(), betweenCheckAndParse)) {
        ShowStartupMessage(
            "Файл базы данных %1 испорчен или отсутствует.\nПереустановите программу заново.",
            path);
        return 1;
    }
    if (!TableIsComplete()) {
        ShowStartupMessage(
            "Файл базы данных %1 испорчен. Невозможно загрузить данные.\nПереустановите программу "
            "заново.",
            path);
        return 1;
    }
    {
        CMainDlg dialog;
        m_pMainWnd = &dialog;
        if (beforeRun)
            beforeRun(dialog);
        dialog.exec();
        m_pMainWnd = nullptr;
    }
    // Ended by a signal: the status a shell expects of a program the signal ended.
    return ending.EndingSignal() != 0 ? 128 + ending.EndingSignal() : 0;
}
