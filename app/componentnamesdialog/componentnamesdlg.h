#pragma once

#include "controls/resizedialog.h"

class CEditListCtrl;

// The component-names dialog: per component its standard name, formula, alias (the peak name of
// the chromatography data system) and calibration-gas uncertainty in %. OK takes the aliases and
// uncertainties from the list into the component table and saves them; Cancel takes nothing.
class CComponentNamesDlg : public CResizeDialog {
    Q_OBJECT
public:
    explicit CComponentNamesDlg(QWidget* parent = nullptr);

    // The main window's "Компоненты" button: runs the dialog modally; true when the user chose
    // OK. The caller refreshes whatever the answer.
    static bool Run(QWidget* parent);

private:
    void DoDataExchange();
    bool OnInitDialog();
    void FillNamesList();
    void OnEditedCellChanged(int row, int column);
    void OnOK();

    CEditListCtrl* namesList = nullptr;
};
