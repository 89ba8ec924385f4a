// qalt57-samples: the program with a day's sample chromatograms already in their slots, for a
// first look and for the screenshots script. The first optional argument is the folder of the
// samples (by default samples/ of the source tree); the second the id of a button of the main
// window to press once it is on screen, so a screenshot can show the dialog it opens.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <cstdio>
#include <string>

#include "app/mainwindow/maindlg.h"
#include "app/mainwindow/programfiles.h"
#include "app/startup/display.h"
#include "app/startup/mainapp.h"
#include "controls/templatelayer.h"

namespace {

// Five calibration runs into slots 6-10 and five analyses into slots 1-5, as ten presses of the
// slot buttons would put them. The samples' calibration gas is certified in mol%.
void LoadSamples(CMainDlg& dialog, const std::string& folder) {
    auto* units = ControlAs<QComboBox>(&dialog, maindlg::kCalibUnits);
    units->setCurrentIndex(1);
    dialog.OnInputChanged();
    CEvaluation& evaluation = dialog.Evaluation();
    for (int run = 1; run <= 5; ++run) {
        const std::string n = std::to_string(run);
        evaluation.SelectChromatograms(run + 5, {folder + "/calibration-" + n + ".stg"});
        evaluation.SelectChromatograms(run, {folder + "/analysis-" + n + ".stg"});
    }
    dialog.UpdateAll();
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::fputs(kNoDisplayMessage, stderr);
        return 2;
    }
    const std::string folder = argc > 1 ? argv[1] : QALT_SOURCE_DIR "/samples";
    static int toolkitArgc = 1;
    static char* toolkitArgv[] = {argv[0], nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    const unsigned buttonId = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2])) : 0;
    return theApp.InitInstance(ProgramFolder(), [&folder, buttonId](CMainDlg& dialog) {
        LoadSamples(dialog, folder);
        if (auto* button = ControlAs<QAbstractButton>(&dialog, buttonId))
            QTimer::singleShot(500, button, &QAbstractButton::click);
    });
}
