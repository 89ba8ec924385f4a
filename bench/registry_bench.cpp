// The registry reads of the program's start-up: the calculation settings, the component names
// and calibration-gas uncertainties, and the main window's per-user values. Each iteration sees
// the file as changed (a new modification time), so it is parsed once again, as at a start-up.
// Then the writes: the settings dialog's OK against the main window's close, on big files.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "calc/calcsettings.h"
#include "calc/componenttable.h"
#include "evaluation/evaluation.h"
#include "platform/profilestore.h"
#include "platform/registry.h"
#include "platform/registry_file.h"

namespace {

enum class Shape {
    ManyKeys,           // filler keys of four values each, up to the size limit
    OneHugeKey,         // filler values in the program's own key, up to the size limit
    ThreeThousandKeys,  // a per-user file of 3,000 keys, about 140 KB
};

const char* const kHeader = "Windows Registry Editor Version 5.00\n";

// The program's own values, as a user's file holds them after the settings were saved.
std::string ProgramKeys() {
    std::string text = "\n[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\rgs730]\n";
    for (int d = 0; d < kComponentCount; ++d) {
        text += "\"UName" + std::to_string(d) + "\"=\"Компонент " + std::to_string(d) + "\"\n";
        text += "\"UxGr" + std::to_string(d) + "\"=\"0.500000\"\n";
    }
    for (int k = 1; k <= 5; ++k) {
        text += "\"UserName" + std::to_string(k) + "\"=dword:00000001\n";
        text += "\"UserValue" + std::to_string(k) + "\"=\"1.250000\"\n";
    }
    text += "\n[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\rgs730-settings]\n";
    text += "\"comp_zn\"=dword:00000004\n\"AutoZnak\"=dword:00000001\n";
    return text;
}

// Filler keys of other programs up to about `size` bytes, the program's own values last.
std::string MakeFileOfSize(std::size_t size, int keys = 1 << 30) {
    std::string text = kHeader;
    const std::size_t limit = size - ProgramKeys().size();
    for (int i = 0; i < keys && text.size() < limit; ++i) {
        text += "\n[HKEY_CURRENT_USER\\Software\\Vendor" + std::to_string(i % 97) + "\\Key" +
                std::to_string(i) + "]\n\"Name\"=\"Значение " + std::to_string(i) +
                "\"\n\"Size\"=dword:00000010\n";
    }
    return text + ProgramKeys();
}

std::string MakeFile(Shape shape) {
    std::string text = kHeader;
    const std::size_t limit = platform::kMaxRegistryFileSize - ProgramKeys().size() - 256;
    if (shape == Shape::OneHugeKey) {
        text += ProgramKeys();
        for (int i = 0; text.size() < limit; ++i) {
            text += "\"Filler" + std::to_string(i) + "\"=dword:0000002a\n";
        }
        return text;
    }
    return MakeFileOfSize(platform::kMaxRegistryFileSize - 256,
                          shape == Shape::ThreeThousandKeys ? 3000 : 1 << 30);
}

class StartUpReads {
public:
    explicit StartUpReads(Shape shape) : StartUpReads(MakeFile(shape)) {}
    explicit StartUpReads(const std::string& text) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qalt-registry-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        dir_ = pattern;
        userFile_ = (dir_ / "user.reg").string();
        fileSize_ = text.size();
        std::ofstream(userFile_, std::ios::binary) << text;
        platform::SetRegistryFiles(userFile_, (dir_ / "machine.reg").string());
        ready_ = theComponentTable.LoadCsv(QALT_SOURCE_DIR "/res/qalt57data.csv");
        evaluation_ = std::make_unique<CEvaluation>();
    }
    ~StartUpReads() {
        evaluation_.reset();
        platform::SetRegistryFiles("", "");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    bool Ready() const { return ready_; }
    std::size_t FileSize() const { return fileSize_; }

    // A new modification time, an hour back and a nanosecond apart each time: the next read
    // parses the file again.
    void MarkChanged() {
        ++changes_;
        const timespec modified{time(nullptr) - 3600, changes_ % 1000000000};
        const timespec times[2] = {modified, modified};
        utimensat(AT_FDCWD, userFile_.c_str(), times, 0);
    }

    void Read() {
        calcSettings.LoadFromRegistry();
        theComponentTable.LoadComponentNames();
        evaluation_->LoadUserValues();
    }

    // What the settings dialog's OK writes.
    bool WriteSettings() { return calcSettings.SaveToRegistry(); }
    // What the main window's close writes, in its one write.
    bool WriteAtClose() {
        platform::RegistryBatch batch;
        theComponentTable.SaveComponentNames();
        evaluation_->SaveUserValues();
        platform::CProfileStore("Settings").WriteString("Columns0", "150,70,85,80,100,");
        return batch.Commit();
    }

private:
    std::filesystem::path dir_;
    std::string userFile_;
    std::size_t fileSize_ = 0;
    bool ready_ = false;
    long changes_ = 0;
    std::unique_ptr<CEvaluation> evaluation_;
};

void BM_StartUpReads(benchmark::State& state) {
    StartUpReads reads(static_cast<Shape>(state.range(0)));
    if (!reads.Ready()) {
        state.SkipWithError("cannot set up the registry file");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        reads.MarkChanged();
        state.ResumeTiming();
        reads.Read();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["file_KiB"] = static_cast<double>(reads.FileSize()) / 1024.0;
    state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartUpReads)
    ->ArgName("shape")
    ->Arg(static_cast<int>(Shape::ManyKeys))
    ->Arg(static_cast<int>(Shape::OneHugeKey))
    ->Arg(static_cast<int>(Shape::ThreeThousandKeys))
    ->Unit(benchmark::kMillisecond);

// The same reads once the file has been parsed: a look-up per value, no parse.
void BM_ReadsOfAnUnchangedFile(benchmark::State& state) {
    StartUpReads reads(static_cast<Shape>(state.range(0)));
    if (!reads.Ready()) {
        state.SkipWithError("cannot set up the registry file");
        return;
    }
    reads.MarkChanged();
    reads.Read();
    for (auto _ : state) {
        reads.Read();
    }
}
BENCHMARK(BM_ReadsOfAnUnchangedFile)
    ->ArgName("shape")
    ->Arg(static_cast<int>(Shape::ManyKeys))
    ->Arg(static_cast<int>(Shape::ThreeThousandKeys))
    ->Unit(benchmark::kMillisecond);

// The settings dialog's OK and the main window's close, each one write of the whole file, on
// per-user files of 7.7 MB and 14.4 MB: the OK costs about what the close costs.
template <bool kSettings>
void BM_Write(benchmark::State& state) {
    StartUpReads store(MakeFileOfSize(static_cast<std::size_t>(state.range(0)) * 100 * 1024));
    if (!store.Ready()) {
        state.SkipWithError("cannot set up the registry file");
        return;
    }
    for (auto _ : state) {
        if (!(kSettings ? store.WriteSettings() : store.WriteAtClose())) {
            state.SkipWithError("the registry file could not be written");
            return;
        }
    }
    state.counters["file_KiB"] = static_cast<double>(store.FileSize()) / 1024.0;
}
void BM_SettingsDialogOk(benchmark::State& state) {
    BM_Write<true>(state);
}
void BM_MainWindowClose(benchmark::State& state) {
    BM_Write<false>(state);
}
BENCHMARK(BM_SettingsDialogOk)
    ->ArgName("x100KiB")
    ->Arg(77)
    ->Arg(144)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowClose)->ArgName("x100KiB")->Arg(77)->Arg(144)->Unit(benchmark::kMillisecond);

}  // namespace
