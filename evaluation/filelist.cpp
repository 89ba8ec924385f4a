#include "evaluation/evaluation.h"

#include "platform/text.h"

namespace {

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TypeTextOf(int slot) {
    if (IsCalibrationSlot(slot)) {
        return "Калибров." + std::to_string(slot - (kFirstCalibrationSlot - 1));
    }
    return "Анализ" + std::to_string(slot);
}

FileRow MakeFileRow(const std::string& path, const CChromatogram& chromatogram) {
    // The name reads as every window shows file names, the sample with its invisible characters
    // marked; the key stays the file's own path.
    return {platform::ShownPath(FileNameOf(path)),
            platform::MarkControlCharacters(chromatogram.passport.sample),
            TypeTextOf(chromatogram.slot), path};
}

}  // namespace

std::vector<std::string> CEvaluation::SelectChromatograms(
    int slot, const std::vector<std::string>& selectedPaths) {
    std::vector<std::string> unreadable;
    for (const std::string& path : selectedPaths) {
        CChromatogram chromatogram;
        // A partly read file would take part with default times or without its peaks, so it is
        // kept out of the evaluation and handed back for the window to report.
        if (!chromatogram.LoadStg(path)) {
            unreadable.push_back(path);
            continue;
        }
        chromatogram.slot = slot;
        chromatograms.emplace(path, std::move(chromatogram));
    }
    UpdateAll();
    return unreadable;
}

void CEvaluation::RemoveSelected(const std::vector<int>& selectedRows) {
    for (int row : selectedRows) {
        if (row >= 0 && row < static_cast<int>(fileRows.size())) {
            chromatograms.erase(fileRows[row].path);
        }
    }
    if (!fileRows.empty()) {
        focusedFileRow = 0;
    }
    UpdateAll();
}

void CEvaluation::RemoveAll() {
    chromatograms.clear();
    UpdateAll();
}

void CEvaluation::FillFileList() {
    const int remembered = focusedFileRow;
    fileRows.clear();
    // Analyses slot by slot, then every calibration run together in path order.
    for (int slot = 1; slot < kFirstCalibrationSlot; ++slot) {
        for (const auto& [path, chromatogram] : chromatograms) {
            if (chromatogram.slot == slot) {
                fileRows.push_back(MakeFileRow(path, chromatogram));
            }
        }
    }
    for (const auto& [path, chromatogram] : chromatograms) {
        if (IsCalibrationSlot(chromatogram.slot)) {
            fileRows.push_back(MakeFileRow(path, chromatogram));
        }
    }
    // The row number is kept, not the file.
    const int entries = static_cast<int>(chromatograms.size());
    const int rows = static_cast<int>(fileRows.size());
    focusedFileRow = remembered < 0 || remembered >= entries || remembered >= rows ? 0 : remembered;
    if (rows == 0) {
        focusedFileRow = -1;
    }
}
