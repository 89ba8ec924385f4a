#include "app/mainwindow/columnwidths.h"

#include <QHeaderView>

#include <algorithm>
#include <string_view>

namespace {

// Field `index` of a comma-separated value, or nothing when the value has fewer fields. Walks
// the value once per call; the lists have at most ten columns.
std::string_view Field(std::string_view value, int index) {
    for (int k = 0; k < index; ++k) {
        const size_t comma = value.find(',');
        if (comma == std::string_view::npos) {
            return {};
        }
        value.remove_prefix(comma + 1);
    }
    return value.substr(0, value.find(','));
}

// The width a field gives, or -1 when it is not a plain decimal number within the limit.
int PlainWidth(std::string_view field) {
    if (field.empty() || field.size() > 5) {
        return -1;
    }
    int width = 0;
    for (char c : field) {
        if (c < '0' || c > '9') {
            return -1;
        }
        width = width * 10 + (c - '0');
    }
    return width >= 1 && width <= kMaxStoredColumnWidth ? width : -1;
}

}  // namespace

std::vector<int> ParseColumnWidths(const std::string& value, const std::string& defaults,
                                   int columnCount) {
    std::vector<int> widths;
    for (int column = 0; column < columnCount; ++column) {
        int width = PlainWidth(Field(value, column));
        if (width < 0) {
            width = PlainWidth(Field(defaults, column));
        }
        if (width < 0) {
            break;
        }
        widths.push_back(width);
    }
    return widths;
}

std::string FormatColumnWidths(const std::vector<int>& widths) {
    std::string value;
    for (int width : widths) {
        value += std::to_string(width);
        value += ',';
    }
    return value;
}

void ApplyColumnWidths(QHeaderView* header, const std::vector<int>& widths) {
    const int count = std::min(header->count(), static_cast<int>(widths.size()));
    for (int section = 0; section < count; ++section) {
        const int width = widths[static_cast<size_t>(section)];
        header->setSectionHidden(section, width == 0);
        header->resizeSection(section, width);
    }
}

void ApplyColumnWidths(QHeaderView* header, const std::vector<ListColumn>& columns) {
    std::vector<int> widths;
    for (const ListColumn& column : columns) {
        widths.push_back(column.width);
    }
    ApplyColumnWidths(header, widths);
}
