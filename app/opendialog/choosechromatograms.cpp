#include "app/opendialog/choosechromatograms.h"

#include "app/opendialog/openchromatogramdlg.h"

std::vector<std::string> ChooseChromatograms(QWidget* parent) {
    COpenChromatogramDlg dialog(parent);
    if (dialog.DoModalEx(false) != COpenChromatogramDlg::IDOK)
        return {};
    return dialog.selectedPaths;
}
