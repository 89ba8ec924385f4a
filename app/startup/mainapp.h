#pragma once

#include <functional>
#include <string>

#include "calc/calcsettings.h"

class CMainDlg;

// The program object: its start-up prepares the settings, tests and loads the component
// constants file beside the program and runs the main window modally; when that window closes
// the program ends.
class CMainApp {
public:
    // The calculation settings store, loaded by start-up.
    CCalcSettings& calcSettings = ::calcSettings;

    // Start-up with the constants file beside the running program file. Returns the exit status:
    // 0 after the main window closed, 128 + the signal's number after a termination signal ended
    // it (the window's values written as at its close), non-zero after a message about the
    // constants file.
    int InitInstance();
    // Start-up with the constants file in `programFolder` (the folder's bytes, absolute);
    // `beforeRun` gets the main window before it runs (tests and the samples demo use both).
    // `betweenCheckAndParse` runs after the constants file's checksum has passed and before its
    // bytes are parsed: tests change the file there.
    int InitInstance(const std::string& programFolder,
                     const std::function<void(CMainDlg&)>& beforeRun = {},
                     const std::function<void()>& betweenCheckAndParse = {});

    // The main window while start-up runs it, else null.
    CMainDlg* m_pMainWnd = nullptr;
};

extern CMainApp theApp;

// The main window while it runs.
CMainDlg* GetMainDlg();
