// A rescan of a folder of 10,000 chromatogram files as the open-chromatogram dialog does it
// (list the folder, read each passport, sort newest first, gather the filter boxes' values, fill
// the list's model), beside the bare passport reads of the same files: the scan's own cost is
// the difference.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/opendialog/chromatogramlistmodel.h"
#include "app/opendialog/tests/runfiles.h"
#include "chromatogram/passport.h"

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

void BM_BarePassportReads(benchmark::State& state) {
    const auto& paths = Folder().paths();
    for (auto _ : state) {
        for (const std::string& path : paths) {
            CPassport passport;
            benchmark::DoNotOptimize(passport.ReadPassportFile(path, "Passport"));
        }
    }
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

}  // namespace

BENCHMARK_MAIN();
