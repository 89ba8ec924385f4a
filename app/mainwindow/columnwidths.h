#pragma once

#include <string>
#include <vector>

#include "evaluation/listrows.h"

class QHeaderView;

// Column widths of a report-view list, kept in the per-user profile as the autosave of the
// composition list does it: the width in pixels of every column in order, each followed by a
// comma ("150,70,85,80,100,").

// The widest column a stored value may give; anything wider is taken as damage.
constexpr int kMaxStoredColumnWidth = 10000;

// The widths of the leading columns, at most `columnCount`, from a stored value. Its
// comma-separated fields are taken in order; field k is the width of column k when it is a plain
// decimal number (digits only, no sign or blanks) from 1 to kMaxStoredColumnWidth. A zero width
// would hide the column for good, since it is saved back at the close, so it counts as damage too.
// A column whose field is missing or damaged takes field k of `defaults` under the same rule; the
// result ends before the first column that neither gives, and that column and those after it keep
// the widths they have. Fields past `columnCount` are ignored, so a value of any length or content
// gives only sane widths.
std::vector<int> ParseColumnWidths(const std::string& value, const std::string& defaults,
                                   int columnCount);

// Every width as a decimal number followed by a comma, the last one included.
std::string FormatColumnWidths(const std::vector<int>& widths);

// Sets the widths of the header's first sections, as many as both have; a width of 0 hides the
// section (the file list's full-path column).
void ApplyColumnWidths(QHeaderView* header, const std::vector<int>& widths);
void ApplyColumnWidths(QHeaderView* header, const std::vector<ListColumn>& columns);
