// qalt57-samples: the program with a day's sample chromatograms already in their slots, for a
// first look and for the screenshots script. The first optional argument is the folder of the
// samples (by default samples/ of the source tree); the second the id of a button of the main
// window to press once it is on screen, so a screenshot can show the dialog it opens.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/mainwindow/maindlg.h"
#include "app/mainwindow/programfiles.h"
#include "app/startup/display.h"
#include "app/startup/mainapp.h"
#include "controls/templatelayer.h"
#include "platform/text.h"
#include "res/templates/maindialog.h"

namespace {

constexpr const char* kUsage =
    "usage: qalt57-samples [FOLDER [BUTTON-ID]]\n"
    "Opens qalt57 with the sample chromatograms of FOLDER (by default samples/ of the source\n"
    "tree) in their slots: calibration-1.stg ... calibration-5.stg as the calibration runs,\n"
    "analysis-1.stg ... analysis-5.stg as the analyses. BUTTON-ID names a button of the main\n"
    "window to press once the window is shown.\n";

// The sample file of a run: kind "calibration" or "analysis", run 1 to 5.
std::string SampleFile(const std::string& folder, const char* kind, int run) {
    return folder + "/" + kind + "-" + std::to_string(run) + ".stg";
}

bool HoldsSamples(const std::string& folder) {
    std::error_code error;
    for (const char* kind : {"calibration", "analysis"}) {
        for (int run = 1; run <= 5; ++run) {
            if (std::filesystem::is_regular_file(SampleFile(folder, kind, run), error))
                return true;
        }
    }
    return false;
}

// Five calibration runs into slots 6-10 and five analyses into slots 1-5, as ten presses of the
// slot buttons would put them. The samples' calibration gas is certified in mol%.
void LoadSamples(CMainDlg& dialog, const std::string& folder) {
    auto* units = ControlAs<QComboBox>(&dialog, maindlg::kCalibUnits);
    units->setCurrentIndex(1);
    dialog.OnInputChanged();
    CEvaluation& evaluation = dialog.Evaluation();
    for (int run = 1; run <= 5; ++run) {
        evaluation.SelectChromatograms(run + 5, {SampleFile(folder, "calibration", run)});
        evaluation.SelectChromatograms(run, {SampleFile(folder, "analysis", run)});
    }
    dialog.UpdateAll();
}

// Whether `id` names a button of the main window.
bool NamesAButton(unsigned id) {
    const auto& controls = MainDialogTemplate().controls;
    return std::any_of(controls.begin(), controls.end(), [id](const ControlTemplate& control) {
        return control.id == id && (control.kind == ControlKind::PushButton ||
                                    control.kind == ControlKind::DefPushButton);
    });
}

// Says what is wrong with the command line and returns the exit status of a wrong call.
int CommandLineError(const std::string& message) {
    std::fprintf(stderr, "qalt57-samples: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The arguments are checked before the window needs a display.
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc > 3)
        return CommandLineError("too many arguments");
    if (first.starts_with('-'))
        return CommandLineError("unknown option " + std::string(first));
    const std::string folder = argc > 1 ? argv[1] : QALT_SOURCE_DIR "/samples";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return CommandLineError("no folder " + platform::ShownPath(folder));
    if (!HoldsSamples(folder))
        return CommandLineError(platform::ShownPath(folder) + " holds no sample chromatograms");
    unsigned buttonId = 0;
    if (argc > 2) {
        const std::string_view id = argv[2];
        const auto [end, failure] = std::from_chars(id.data(), id.data() + id.size(), buttonId);
        if (failure != std::errc() || end != id.data() + id.size())
            return CommandLineError("the button id " + std::string(id) + " is not a number");
        if (!NamesAButton(buttonId))
            return CommandLineError("the button id " + std::string(id) +
                                    " names no button of the main window");
    }
    if (!HasDisplay()) {
        std::fputs(kNoDisplayMessage, stderr);
        return 2;
    }
    static int toolkitArgc = 1;
    static char* toolkitArgv[] = {argv[0], nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    return theApp.InitInstance(ProgramFolder(), [&folder, buttonId](CMainDlg& dialog) {
        LoadSamples(dialog, folder);
        if (auto* button = ControlAs<QAbstractButton>(&dialog, buttonId))
            QTimer::singleShot(500, button, &QAbstractButton::click);
    });
}
