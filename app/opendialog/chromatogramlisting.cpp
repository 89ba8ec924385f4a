/*
 * Turns the scanned entries of one folder into the rows the list shows and the values its filter
 * boxes offer. Rescan replaces the entries and empties the rows, so ApplyFilters must run before
 * any row is read. The rows keep the entries' newest-first order, each stored as its entry's
 * index. JointPartners works on row numbers, while FilterChoices looks at every entry, filtered or
 * not.
 */
#include "app/opendialog/chromatogramlisting.h"

#include <set>

#include "platform/paths.h"
#include "platform/text.h"

namespace {

// Files analysed closer together than this belong to one joint injection.
constexpr std::time_t kJointWindowSeconds = 5;

bool FilterMatches(const std::optional<std::string>& filter, const std::string& value) {
    // A filter that is off matches every value, an empty one included.
    return !filter || platform::EqualsNoCaseLocale(*filter, value);
}

std::time_t Distance(std::time_t a, std::time_t b) {
    // Distance without regard to which time is later.
    return a > b ? a - b : b - a;
}

}  // namespace

bool FilterItemLess(const std::string& a, const std::string& b) {
    return platform::CompareNoCaseLocale(a, b) < 0;
}

std::vector<std::string> FilterChoices(const std::vector<FileListEntry>& entries,
                                       std::string FileListEntry::*field) {
    // The set keeps the first of the values that compare equal, which is the newest file's.
    std::set<std::string, decltype(&FilterItemLess)> choices(&FilterItemLess);
    for (const FileListEntry& entry : entries) {
        const std::string& value = entry.*field;
        // Empty values, as from an unreadable passport, offer no choice.
        if (!value.empty())
            choices.insert(value);
    }
    return {choices.begin(), choices.end()};
}

void CChromatogramListing::Rescan(const std::string& folder, int typeFilter) {
    rows_.clear();
    folder_ = folder;
    entries_ = ScanChromatogramFolder(folder, typeFilter);
}

void CChromatogramListing::ApplyFilters(const ListFilters& filters) {
    rows_.clear();
    // The index is kept rather than a copy, so a row stays valid only until the next Rescan.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const FileListEntry& entry = entries_[i];
        if (FilterMatches(filters.method, entry.method) &&
            FilterMatches(filters.samplingPoint, entry.samplingPoint) &&
            FilterMatches(filters.samplingSite, entry.samplingSite)) {
            rows_.push_back(static_cast<int>(i));
        }
    }
}

std::string CChromatogramListing::EntryPath(int entryIndex) const {
    return platform::JoinFolderPath(folder_, entries_[entryIndex].fileName);
}

std::vector<int> CChromatogramListing::JointPartners(int focusedRow,
                                                     const std::vector<bool>& rowSelected) const {
    std::vector<int> partners;
    // A file whose time is unknown was analysed with no other that anyone can tell.
    const std::optional<std::time_t> focusedTime = EntryOfRow(focusedRow).time;
    if (!focusedTime)
        return partners;
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        // A rowSelected shorter than the rows counts the rows beyond it as unselected.
        const bool selected = row < static_cast<int>(rowSelected.size()) && rowSelected[row];
        const std::optional<std::time_t> time = EntryOfRow(row).time;
        if (row != focusedRow && !selected && time &&
            Distance(*time, *focusedTime) < kJointWindowSeconds) {
            partners.push_back(row);
        }
    }
    return partners;
}
