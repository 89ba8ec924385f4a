#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/opendialog/chromatogramfolder.h"

// The three filters of the list; an absent one is off (its box shows its any text).
struct ListFilters {
    std::optional<std::string> method;
    std::optional<std::string> samplingPoint;
    std::optional<std::string> samplingSite;
};

// The values a filter box offers for one field: each non-empty value once, letter case folded
// by the user's locale with the spelling of the first (newest) entry kept, sorted as a sorted
// box sorts them.
std::vector<std::string> FilterChoices(const std::vector<FileListEntry>& entries,
                                       std::string FileListEntry::*field);

// The order a sorted filter box keeps its items in: letter case folded by the user's locale.
bool FilterItemLess(const std::string& a, const std::string& b);

// The listed folder: its chromatogram files (`entries`, newest first) and the rows of the list
// (the entries that pass the filters, in the same order, each as its entry's index).
class CChromatogramListing {
public:
    // Reads `folder` afresh; the rows are empty until the filters are applied.
    void Rescan(const std::string& folder, int typeFilter);
    void ApplyFilters(const ListFilters& filters);

    const std::string& Folder() const { return folder_; }
    const std::vector<FileListEntry>& Entries() const { return entries_; }
    const std::vector<int>& Rows() const { return rows_; }
    const FileListEntry& EntryOfRow(int row) const { return entries_[rows_[row]]; }

    // The full path of an entry: the folder and the file's name on disk.
    std::string EntryPath(int entryIndex) const;

    // Joint selection: the rows other than `focusedRow` whose files were analysed less than 5 s
    // from the focused row's and that are not selected yet, from the top. A file whose time is
    // unknown has no partners and is none.
    std::vector<int> JointPartners(int focusedRow, const std::vector<bool>& rowSelected) const;

private:
    std::string folder_;
    std::vector<FileListEntry> entries_;
    std::vector<int> rows_;
};
