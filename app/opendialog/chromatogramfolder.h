#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The chromatogram files of one folder, each described by its passport. No widgets: the dialog
// shows what this finds.

// One chromatogram file of the listed folder.
struct FileListEntry {
    std::string title;          // the file name without its extension
    std::string sample;         // the passport's sample; "????" when it cannot be read
    std::string method;         // empty when the passport cannot be read
    std::string samplingSite;   // empty when the passport cannot be read
    std::string samplingPoint;  // empty when the passport cannot be read
    // The analysis time, or the file's last-write time; none when neither can be read.
    std::optional<std::time_t> time;
    std::string fileName;  // the name on disk, extension in its own letter case
};

// The type box: which runs a scan takes.
enum TypeFilter { TypeAny = 0, TypeCalibration = 1, TypeAnalysis = 2 };

// True for "*.stg" in any letter case.
bool HasChromatogramExtension(std::string_view fileName);

// The file name without the part from its last dot on.
std::string TitleOf(std::string_view fileName);

// Lists the regular files "*.stg" of `folder` (the empty folder is the root) that pass the type
// filter, newest first, reading only the passport stream of each. What is not a regular file
// (a sub-folder, a FIFO, a device, a dangling link) is skipped; a file whose passport cannot be
// read is listed with "????" and its last-write time, or with no time when that cannot be read
// either (a folder that may be listed but not entered). A folder that cannot be read gives none.
std::vector<FileListEntry> ScanChromatogramFolder(const std::string& folder, int typeFilter);

// Newest first, the entries without a time last; entries with equal times keep their order.
void SortNewestFirst(std::vector<FileListEntry>& entries);

// A list date: the local date as "dd.mm.yy"; empty without a time or when the time has no
// local-time form.
std::string FormatListDate(std::optional<std::time_t> time);
