#include "app/opendialog/chromatogramfolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "chromatogram/passport.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// What the scan needs to know of a directory entry before its passport is read.
enum class EntryKind { RegularFile, Other };

// Follows links (a link to a chromatogram file is listed); a dangling link or a link loop is
// no file. The entry's own type saves the call for plain files.
EntryKind KindOf(int folderFd, const dirent& entry) {
    if (entry.d_type == DT_REG)
        return EntryKind::RegularFile;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return EntryKind::Other;
    struct stat st {};
    if (fstatat(folderFd, entry.d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))
        return EntryKind::Other;
    return EntryKind::RegularFile;
}

// None when the file cannot be looked at: the folder may be listed but not entered, or the
// file went away after the listing.
std::optional<std::time_t> LastWriteTime(int folderFd, const char* name) {
    struct stat st {};
    if (fstatat(folderFd, name, &st, 0) != 0)
        return std::nullopt;
    return st.st_mtime;
}

bool PassesTypeFilter(int typeFilter, const CPassport& passport) {
    switch (typeFilter) {
        case TypeCalibration:
            return passport.calibrationFlag != 0;
        case TypeAnalysis:
            return passport.calibrationFlag == 0;
        default:
            return true;
    }
}

}  // namespace

bool HasChromatogramExtension(std::string_view fileName) {
    constexpr std::string_view extension = ".stg";
    if (fileName.size() < extension.size())
        return false;
    return platform::EqualsNoCaseLatinLetters(fileName.substr(fileName.size() - extension.size()),
                                              extension);
}

std::string TitleOf(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

std::vector<FileListEntry> ScanChromatogramFolder(const std::string& folder, int typeFilter) {
    std::vector<FileListEntry> entries;
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.empty() ? "/" : folder.c_str()));
    if (!dir)
        return entries;
    const int folderFd = dirfd(dir.get());
    while (const dirent* found = readdir(dir.get())) {
        const std::string_view name = found->d_name;
        if (!HasChromatogramExtension(name) || KindOf(folderFd, *found) != EntryKind::RegularFile)
            continue;
        FileListEntry entry;
        entry.fileName = name;
        entry.title = TitleOf(name);
        // A fresh passport per file: after a failed read its calibration flag is what the read
        // left, so a file without a passport stream counts as an analysis.
        CPassport passport;
        if (passport.ReadPassportFile(platform::JoinFolderPath(folder, entry.fileName),
                                      "Passport")) {
            entry.sample = passport.sample;
            entry.method = passport.method;
            entry.samplingSite = passport.samplingSite;
            entry.samplingPoint = passport.samplingPoint;
            entry.time = passport.analysisTime;
        } else {
            entry.sample = "????";
            entry.time = LastWriteTime(folderFd, found->d_name);
        }
        if (PassesTypeFilter(typeFilter, passport))
            entries.push_back(std::move(entry));
    }
    SortNewestFirst(entries);
    return entries;
}

void SortNewestFirst(std::vector<FileListEntry>& entries) {
    std::stable_sort(
        entries.begin(), entries.end(),
        // An unknown time orders below every known one.
        [](const FileListEntry& a, const FileListEntry& b) { return a.time > b.time; });
}

std::string FormatListDate(std::optional<std::time_t> time) {
    std::tm local{};
    if (!time || localtime_r(&*time, &local) == nullptr)
        return {};
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%d.%m.%y", &local);
    return std::string(text, length);
}
