// One refresh of the main window with the ten sample chromatograms loaded, offscreen, against the
// headless refresh alone in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/mainwindow/maindlg.h"
#include "calc/componenttable.h"
#include "controls/templatelayer.h"
#include "platform/registry.h"

namespace {

// The window with the samples in their slots, on a registry of its own.
class LoadedWindow {
public:
    LoadedWindow() {
        platform::SetRegistryFiles((dir_.path() + "/user.reg").toStdString(),
                                   (dir_.path() + "/machine.reg").toStdString());
        if (!theComponentTable.LoadCsv(QALT_SOURCE_DIR "/res/qalt57data.csv"))
            return;
        dialog_ = std::make_unique<CMainDlg>();
        dialog_->show();
        auto* units = ControlAs<QComboBox>(dialog_.get(), maindlg::kCalibUnits);
        units->setCurrentIndex(1);
        dialog_->OnInputChanged();
        const std::string samples = QALT_SOURCE_DIR "/samples/";
        for (int run = 1; run <= 5; ++run) {
            const std::string n = std::to_string(run);
            dialog_->Evaluation().SelectChromatograms(run + 5,
                                                      {samples + "calibration-" + n + ".stg"});
            dialog_->Evaluation().SelectChromatograms(run, {samples + "analysis-" + n + ".stg"});
        }
        dialog_->UpdateAll();
        QApplication::processEvents();
    }
    ~LoadedWindow() {
        dialog_.reset();
        platform::SetRegistryFiles("", "");
    }

    CMainDlg* get() {
        return dialog_ && dialog_->Evaluation().chromatograms.size() == 10 ? dialog_.get()
                                                                           : nullptr;
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<CMainDlg> dialog_;
};

template <typename Step>
void TimeOnWindow(benchmark::State& state, Step step) {
    LoadedWindow loaded;
    CMainDlg* dialog = loaded.get();
    if (dialog == nullptr) {
        state.SkipWithError("samples or constants file not loaded");
        return;
    }
    for (auto _ : state) {
        step(*dialog);
    }
    state.counters["rows"] = static_cast<double>(dialog->Evaluation().compositionRows.size());
}

// The refresh itself: the evaluation's UpdateAll and the three lists, their headers, the warning
// text and the report button brought up to date.
void BM_WindowRefresh(benchmark::State& state) {
    TimeOnWindow(state, [](CMainDlg& dialog) { dialog.UpdateAll(); });
}
BENCHMARK(BM_WindowRefresh)->Unit(benchmark::kMicrosecond);

// The same with the layout and painting that follow it in the event loop.
void BM_WindowRefreshPainted(benchmark::State& state) {
    TimeOnWindow(state, [](CMainDlg& dialog) {
        dialog.UpdateAll();
        QApplication::processEvents();
    });
}
BENCHMARK(BM_WindowRefreshPainted)->Unit(benchmark::kMicrosecond);

void BM_HeadlessRefresh(benchmark::State& state) {
    TimeOnWindow(state, [](CMainDlg& dialog) { dialog.Evaluation().UpdateAll(); });
}
BENCHMARK(BM_HeadlessRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
