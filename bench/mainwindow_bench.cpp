// One refresh of the main window, offscreen: with the ten sample chromatograms loaded, against the
// headless refresh alone in the same run; and with thousands of peaks whose names match no
// component, each listed once in its series and named in the warning under the lists, or one peak
// under the longest name a file may hold; with those, also a resize of the window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/mainwindow/maindlg.h"
#include "calc/componenttable.h"
#include "chromatogram/peaktable.h"
#include "chromatogram/testsupport/compoundfilewriter.h"
#include "chromatogram/testsupport/stgfixtures.h"
#include "controls/templatelayer.h"
#include "platform/registry.h"

namespace {

// Puts files into the window's slots, writing any it needs into `folder`; false when it could not.
using FillSlots = std::function<bool(CMainDlg& dialog, const std::string& folder)>;

// The window on a registry of its own, the calibration units set to mol%, its slots filled.
class LoadedWindow {
public:
    explicit LoadedWindow(const FillSlots& fill) {
        platform::SetRegistryFiles((dir_.path() + "/user.reg").toStdString(),
                                   (dir_.path() + "/machine.reg").toStdString());
        if (!theComponentTable.LoadCsv(QALT_SOURCE_DIR "/res/qalt57data.csv"))
            return;
        dialog_ = std::make_unique<CMainDlg>();
        dialog_->show();
        auto* units = ControlAs<QComboBox>(dialog_.get(), maindlg::kCalibUnits);
        units->setCurrentIndex(1);
        dialog_->OnInputChanged();
        if (!fill(*dialog_, dir_.path().toStdString()))
            return;
        dialog_->UpdateAll();
        QApplication::processEvents();
        loaded_ = true;
    }
    ~LoadedWindow() {
        dialog_.reset();
        platform::SetRegistryFiles("", "");
    }

    CMainDlg* get() { return loaded_ ? dialog_.get() : nullptr; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<CMainDlg> dialog_;
    bool loaded_ = false;
};

// The five calibration runs and the five analyses of the samples.
bool FillWithSamples(CMainDlg& dialog, const std::string&) {
    const std::string samples = QALT_SOURCE_DIR "/samples/";
    for (int run = 1; run <= 5; ++run) {
        const std::string n = std::to_string(run);
        dialog.Evaluation().SelectChromatograms(run + 5, {samples + "calibration-" + n + ".stg"});
        dialog.Evaluation().SelectChromatograms(run, {samples + "analysis-" + n + ".stg"});
    }
    return dialog.Evaluation().chromatograms.size() == 10;
}

template <typename Step>
void TimeOnWindow(benchmark::State& state, const FillSlots& fill, Step step) {
    LoadedWindow loaded(fill);
    CMainDlg* dialog = loaded.get();
    if (dialog == nullptr) {
        state.SkipWithError("files or constants file not loaded");
        return;
    }
    for (auto _ : state) {
        step(*dialog);
    }
    const CEvaluation& e = dialog->Evaluation();
    state.counters["rows"] = static_cast<double>(e.compositionRows.size());
    state.counters["unknown"] = static_cast<double>(e.analysisSeries.unknownNames.size() +
                                                    e.calibrationSeries.unknownNames.size());
}

// The refreshes are functions of their own, never inlined, so that the instructions of one
// refresh alone can be counted on a busy machine, e.g.
//   valgrind --tool=callgrind --toggle-collect='(anonymous namespace)::RefreshWindow(CMainDlg&)'
//       build/bin/mainwindow_bench --benchmark_filter=UnknownPeaksWindowRefresh/peaks:10000/
//       --benchmark_min_time=0.000001
// (a run that short does one iteration).

// The refresh itself: the evaluation's UpdateAll and the three lists, their headers, the warning
// text and the report button brought up to date.
[[gnu::noinline]] void Refresh(CMainDlg& dialog) {
    dialog.UpdateAll();
}

// The same with the layout and painting that follow it in the event loop: what a change in the
// window (a temperature, the units, a keystroke in a manual value) costs.
[[gnu::noinline]] void RefreshWindow(CMainDlg& dialog) {
    dialog.UpdateAll();
    QApplication::processEvents();
}

// The headless refresh: file rows, recalculation, list rows and warning text.
[[gnu::noinline]] void RefreshEvaluation(CMainDlg& dialog) {
    dialog.Evaluation().UpdateAll();
}

void BM_WindowRefresh(benchmark::State& state) {
    TimeOnWindow(state, FillWithSamples, Refresh);
}
BENCHMARK(BM_WindowRefresh)->Unit(benchmark::kMicrosecond);

void BM_WindowRefreshPainted(benchmark::State& state) {
    TimeOnWindow(state, FillWithSamples, RefreshWindow);
}
BENCHMARK(BM_WindowRefreshPainted)->Unit(benchmark::kMicrosecond);

void BM_HeadlessRefresh(benchmark::State& state) {
    TimeOnWindow(state, FillWithSamples, RefreshEvaluation);
}
BENCHMARK(BM_HeadlessRefresh)->Unit(benchmark::kMicrosecond);

// Slots 1 to 5 take the analyses, 6 to 10 the calibration runs.
constexpr int kSlotOrder[] = {1, 6, 2, 7, 3, 8, 4, 9, 5, 10};

// `files` files (one a slot, analyses and calibration runs in turn) of `peaks` peaks each, every
// peak under a name of its own that matches no component.
FillSlots FillWithUnknownPeaks(int peaks, int files) {
    return [peaks, files](CMainDlg& dialog, const std::string& folder) {
        for (int f = 0; f < files; ++f) {
            std::vector<std::string> names;
            for (int p = 0; p < peaks; ++p)
                names.push_back("Неизвестный пик " + std::to_string(f + 1) + "-" +
                                std::to_string(p + 1));
            const std::string path = folder + "/" + std::to_string(f) + ".stg";
            if (!stgwriter::WriteCompoundFile(path, stgwriter::DocumentWithPeakNames(names)) ||
                !dialog.Evaluation().SelectChromatograms(kSlotOrder[f], {path}).empty())
                return false;
        }
        return true;
    };
}

// Peaks per file, and files.
void UnknownPeakSizes(benchmark::internal::Benchmark* b) {
    b->Args({1000, 1})->Args({10000, 1})->Args({65536, 1})->Args({65536, 10});
    b->ArgNames({"peaks", "files"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

template <typename Step>
void TimeWithUnknownPeaks(benchmark::State& state, Step step) {
    TimeOnWindow(
        state,
        FillWithUnknownPeaks(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
        step);
}

void BM_UnknownPeaksWindowRefresh(benchmark::State& state) {
    TimeWithUnknownPeaks(state, RefreshWindow);
}
BENCHMARK(BM_UnknownPeaksWindowRefresh)->Apply(UnknownPeakSizes);

// The warning cleared outside the timing, then the refresh that shows it anew.
void RefreshNewWarning(benchmark::State& state, CMainDlg& dialog) {
    state.PauseTiming();
    ControlAs<QLabel>(&dialog, maindlg::kWarningText)->clear();
    QApplication::processEvents();
    state.ResumeTiming();
    RefreshWindow(dialog);
}

// A label given the text it already holds lays nothing out again; when the warning changes (the
// files are opened, one is removed), the label lays out and paints the part of the new text it
// shows: this is that refresh, the label emptied beforehand outside the timing.
void BM_UnknownPeaksNewWarningRefresh(benchmark::State& state) {
    TimeWithUnknownPeaks(state, [&state](CMainDlg& dialog) { RefreshNewWarning(state, dialog); });
}
BENCHMARK(BM_UnknownPeaksNewWarningRefresh)->Apply(UnknownPeakSizes);

void BM_UnknownPeaksHeadlessRefresh(benchmark::State& state) {
    TimeWithUnknownPeaks(state, RefreshEvaluation);
}
BENCHMARK(BM_UnknownPeaksHeadlessRefresh)->Apply(UnknownPeakSizes);

// One resize by the user, with the layout and painting that answer it: the window a little larger
// and back again in turn, so that every step moves the controls under the lists.
[[gnu::noinline]] void Resize(CMainDlg& dialog) {
    static bool larger = false;
    larger = !larger;
    dialog.resize(dialog.size() + (larger ? QSize(7, 5) : QSize(-7, -5)));
    QApplication::processEvents();
}

void BM_UnknownPeaksResize(benchmark::State& state) {
    TimeWithUnknownPeaks(state, Resize);
}
BENCHMARK(BM_UnknownPeaksResize)->Apply(UnknownPeakSizes);

// The bytes of the longest peak name the reader accepts in Windows-1251: the peak table's record
// bound, less the 39 bytes of a version-4 record's numbers and length prefix.
constexpr std::size_t kLongestPeakNameBytes = kMaxPeakRecordSize - 39;

// One analysis with one peak whose name of kLongestPeakNameBytes Cyrillic letters (a byte each in
// the file's code page) matches no component: words of 11 letters and a blank, as a long name of
// words would have, or with `blanks` 0 one word without a blank.
FillSlots FillWithLongPeakName(bool blanks) {
    return [blanks](CMainDlg& dialog, const std::string& folder) {
        std::string name;
        for (std::size_t letters = 0; letters < kLongestPeakNameBytes; ++letters)
            name += (blanks && letters % 12 == 11) ? " " : "ы";
        const std::string path = folder + "/long.stg";
        return stgwriter::WriteCompoundFile(path, stgwriter::DocumentWithPeakNames({name})) &&
               dialog.Evaluation().SelectChromatograms(1, {path}).empty();
    };
}

void LongPeakName(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(0)->ArgName("blanks")->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_LongPeakNameNewWarningRefresh(benchmark::State& state) {
    TimeOnWindow(state, FillWithLongPeakName(state.range(0) != 0),
                 [&state](CMainDlg& dialog) { RefreshNewWarning(state, dialog); });
}
BENCHMARK(BM_LongPeakNameNewWarningRefresh)->Apply(LongPeakName);

void BM_LongPeakNameResize(benchmark::State& state) {
    TimeOnWindow(state, FillWithLongPeakName(state.range(0) != 0), Resize);
}
BENCHMARK(BM_LongPeakNameResize)->Apply(LongPeakName);

}  // namespace
