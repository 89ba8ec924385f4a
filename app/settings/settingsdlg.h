#pragma once

#include <QDialog>

#include "calc/calcsettings.h"

// The calculation settings dialog: edits the 26 settings of a store. The dialog works on a copy
// taken when it opens; only a successful OK puts the copy into the store and saves it, so Cancel
// leaves the store as it was once opened, also after an OK that was refused for an empty digit
// edit. Opening turns a show flag outside 0 to 2 into 0 in the store, as its box shows it.
class CSettingsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSettingsDlg(CCalcSettings& settings = calcSettings, QWidget* parent = nullptr);

    int DoModal();
    // The main window's "Настройка": one modal run on the store; the caller refreshes after it,
    // whatever the result. `storeWriteError`, when given, gets the system's error number of a
    // failed write of the settings at OK, else 0: the caller tells the user.
    static int Run(QWidget* parent, CCalcSettings& settings = calcSettings,
                   int* storeWriteError = nullptr);

    // Shows the unit chosen for the volumetric heats beside the Wobbe index digits.
    void UpdateWobbeUnit();

    // Copies the settings into the controls (false) or the controls into the settings (true).
    // Reading stops at an edit that holds no integer: the prompt is shown, the edit gets the
    // focus and false is returned.
    bool DoDataExchange(bool saveAndValidate);

private:
    bool OnInitDialog();
    void OnHeatUnitChanged();
    void OnOK();

    CCalcSettings& store_;
    CCalcSettings edited_;  // what the controls show; the store until OK
    int storeWriteError_ = 0;
};
