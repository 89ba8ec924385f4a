// The open-chromatogram dialog on a folder of 10,000 chromatogram files: its rescan as the dialog
// does it (list the folder, read each passport, sort newest first, gather the filter boxes'
// values, fill the list's model) and the whole opening of the dialog, each beside the bare
// passport reads of the same files. Then the folder tree on a remembered folder deep down a
// chain of folders: the walk to it, whose cost should grow with the depth alone, and the opening
// of the dialog on a folder 2,000 levels deep. Last, the resident memory that 1,000 openings of
// the dialog on a small folder leave behind.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/opendialog/chromatogramlistmodel.h"
#include "app/opendialog/openchromatogramdlg.h"
#include "app/opendialog/tests/runfiles.h"
#include "chromatogram/passport.h"
#include "controls/foldertree.h"
#include "platform/registry.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolderFiles = 10000;

// The files live in one temporary folder for the whole run, written once.
class BenchFolder {
public:
    BenchFolder() {
        folder_ =
            fs::temp_directory_path() / ("qalt_opendialog_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        for (int i = 0; i < kFolderFiles; ++i) {
            // Runs ten minutes apart; a few methods and sites, as a laboratory's folder has.
            const runfiles::Run run = runfiles::At(
                stgwriter::kDefaultFixtureTime + i * 600, "Метод " + std::to_string(i % 7),
                i % 10 == 0 ? 1 : 0, "Пункт " + std::to_string(i % 13));
            const std::string path = (folder_ / ("run-" + std::to_string(i) + ".stg")).string();
            runfiles::WriteRun(path, run);
            paths_.push_back(path);
        }
    }
    ~BenchFolder() { fs::remove_all(folder_); }

    std::string folder() const { return folder_.string(); }
    const std::vector<std::string>& paths() const { return paths_; }

private:
    fs::path folder_;
    std::vector<std::string> paths_;
};

const BenchFolder& Folder() {
    static const BenchFolder folder;
    return folder;
}

void ReadEveryPassport(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        CPassport passport;
        benchmark::DoNotOptimize(passport.ReadPassportFile(path, "Passport"));
    }
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_BarePassportReads(benchmark::State& state) {
    const auto& paths = Folder().paths();
    for (auto _ : state)
        ReadEveryPassport(paths);
    state.counters["files"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_BarePassportReads)->Unit(benchmark::kMillisecond);

void BM_RescanFolderIntoModel(benchmark::State& state) {
    const std::string folder = Folder().folder();
    CChromatogramListModel model;
    for (auto _ : state) {
        model.Rescan(folder, TypeAny);
        const auto& entries = model.Listing().Entries();
        benchmark::DoNotOptimize(FilterChoices(entries, &FileListEntry::method));
        benchmark::DoNotOptimize(FilterChoices(entries, &FileListEntry::samplingPoint));
        benchmark::DoNotOptimize(FilterChoices(entries, &FileListEntry::samplingSite));
        model.ApplyFilters({});
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["files"] = static_cast<double>(model.rowCount());
}
BENCHMARK(BM_RescanFolderIntoModel)->Unit(benchmark::kMillisecond);

// A registry of its own whose user remembers `folder` for the data-folder mode, on a machine
// with no data folder stored (the tree is rooted at "/").
class RememberedFolder {
public:
    explicit RememberedFolder(const std::string& folder) {
        const std::string user = (dir_.path() + "/user.reg").toStdString();
        platform::SetRegistryFiles(user, (dir_.path() + "/machine.reg").toStdString());
        std::FILE* file = std::fopen(user.c_str(), "wb");
        if (file == nullptr)
            return;
        std::fprintf(file,
                     "Windows Registry Editor Version 5.00\n\n"
                     "[HKEY_CURRENT_USER\\Software\\Zandrix\\Velmora]\n"
                     "\"LastOpenPath2\"=\"%s\"\n",
                     folder.c_str());
        std::fclose(file);
    }
    ~RememberedFolder() { platform::SetRegistryFiles("", ""); }
    RememberedFolder(const RememberedFolder&) = delete;
    RememberedFolder& operator=(const RememberedFolder&) = delete;

private:
    QTemporaryDir dir_;
};

// From the press of the button to the dialog on screen with its list filled, and closed again.
// Returns the seconds of one opening.
double OpenDialogOn(benchmark::State& state, const std::string& folder) {
    const RememberedFolder remembered(folder);
    int rows = 0;
    bool selected = false;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        COpenChromatogramDlg dialog;
        QTimer::singleShot(0, &dialog, [&dialog, &rows, &selected] {
            rows = dialog.findChild<QAbstractItemView*>()->model()->rowCount();
            selected = dialog.findChild<CFolderTreeCtrl*>()->currentItem() != nullptr;
            dialog.reject();
        });
        dialog.DoModalEx(false);
    }
    if (!selected)
        state.SkipWithError("the tree did not select the remembered folder");
    state.counters["rows"] = static_cast<double>(rows);
    return SecondsSince(start) / static_cast<double>(state.iterations());
}

// With the opening's time over the bare reads of the same files, read once more right after.
void BM_OpenDialog(benchmark::State& state) {
    const double opening = OpenDialogOn(state, Folder().folder());
    const Clock::time_point start = Clock::now();
    ReadEveryPassport(Folder().paths());
    state.counters["x_bare_reads"] = opening / SecondsSince(start);
}
BENCHMARK(BM_OpenDialog)->Unit(benchmark::kMillisecond);

constexpr int kDeepest = 2000;

// One chain of folders "a/a/.../a", kDeepest levels below one temporary folder (a path of some
// 4,030 bytes, within the system's limit), made once for the whole run.
class DeepFolders {
public:
    DeepFolders() {
        root_ = (fs::temp_directory_path() / ("qalt_deep_" + std::to_string(::getpid()))).string();
        ::mkdir(root_.c_str(), 0755);
        std::string path = root_;
        for (int level = 0; level < kDeepest; ++level) {
            path += "/a";
            ::mkdir(path.c_str(), 0755);
        }
    }
    ~DeepFolders() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    std::string Path(int depth) const {
        std::string path = root_;
        for (int level = 0; level < depth; ++level)
            path += "/a";
        return path;
    }

private:
    std::string root_;
};

const DeepFolders& Deep() {
    static const DeepFolders deep;
    return deep;
}

// The tree on screen walks from "/" to a folder `depth` levels down the chain and selects it.
void BM_SelectDeepFolder(benchmark::State& state) {
    const QByteArray path =
        QByteArray::fromStdString(Deep().Path(static_cast<int>(state.range(0))));
    CFolderTreeCtrl tree;
    tree.resize(350, 560);
    tree.show();
    for (auto _ : state) {
        tree.SetRootFolder({});
        if (!tree.SelectFolder(path))
            state.SkipWithError("the deep folder was not selected");
        QApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SelectDeepFolder)
    ->Arg(kDeepest / 8)
    ->Arg(kDeepest / 4)
    ->Arg(kDeepest / 2)
    ->Arg(kDeepest)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_OpenDialogDeepFolder(benchmark::State& state) {
    OpenDialogOn(state, Deep().Path(kDeepest));
}
BENCHMARK(BM_OpenDialogDeepFolder)->Unit(benchmark::kMillisecond);

// The process's resident memory in KiB, as the system counts it.
double ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

// A thousand openings of the dialog on a small folder, one after another as a long session
// opens it: what each leaves of resident memory, after ten openings that load what every
// opening needs.
void BM_ResidentMemoryOverOpenings(benchmark::State& state) {
    constexpr int kWarmUp = 10;
    constexpr int kOpenings = 1000;
    QTemporaryDir folder;
    for (const char* sub : {"a", "b", "c"})
        fs::create_directories(fs::path(folder.path().toStdString()) / sub);
    runfiles::WriteRun(folder.filePath(QStringLiteral("run.stg")).toStdString(),
                       runfiles::At(stgwriter::kDefaultFixtureTime));
    const RememberedFolder remembered(folder.path().toStdString());
    const auto open = [] {
        COpenChromatogramDlg dialog;
        QTimer::singleShot(0, &dialog, &COpenChromatogramDlg::reject);
        dialog.DoModalEx(false);
    };
    for (auto _ : state) {
        for (int opening = 0; opening < kWarmUp; ++opening)
            open();
        const double before = ResidentKiB();
        for (int opening = 0; opening < kOpenings; ++opening)
            open();
        const double growth = ResidentKiB() - before;
        state.counters["rss_growth_MiB"] = growth / 1024.0;
        state.counters["rss_KiB_per_opening"] = growth / kOpenings;
    }
}
BENCHMARK(BM_ResidentMemoryOverOpenings)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
