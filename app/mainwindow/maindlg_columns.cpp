// The composition list's column widths, kept per user in the section "Settings" as "Columns0".
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

#include "app/mainwindow/columnwidths.h"
#include "app/mainwindow/maindlg.h"
#include "controls/multilineheader.h"
#include "controls/templatelayer.h"
#include "platform/profilestore.h"

namespace {

// The narrowest width at which the header draws the caption in at most two lines with no word
// cut, or the width it asks of `width` when that is enough already.
int WidthForCaption(const QString& caption, const QFont& headerFont, int width) {
    const QFont font = CMultiLineHeaderCtrl::CaptionFont(headerFont).value_or(headerFont);
    const QFontMetrics metrics(font);
    const int flags = CMultiLineHeaderCtrl::CaptionFlags(caption);
    const int margin = 2 * metrics.averageCharWidth();
    const int widest = metrics.horizontalAdvance(caption) + margin;
    for (int w = width; w < widest; w += 2) {
        const QString lines = CMultiLineHeaderCtrl::CaptionLines(caption, font, w - margin);
        const QRect needed = metrics.boundingRect(QRect(0, 0, w - margin, 1000), flags, lines);
        if (needed.width() <= w - margin && needed.height() <= 2 * metrics.lineSpacing())
            return w;
    }
    return std::max(width, widest);
}

const char* const kColumnsSection = "Settings";
const char* const kColumnsEntry = "Columns0";

}  // namespace

void WidenForCaptions(QHeaderView* header) {
    // The widths the lists are made with suit a narrow desktop font; a wider one must not cut
    // the captions.
    for (int c = 0; c < header->count(); ++c) {
        const QString caption = header->model()->headerData(c, Qt::Horizontal).toString();
        if (!header->isSectionHidden(c))
            header->resizeSection(c,
                                  WidthForCaption(caption, header->font(), header->sectionSize(c)));
    }
}

void CMainDlg::RestoreCompositionColumns() {
    // The widths the list is made with stand in for whatever the stored value lacks, so a first
    // start shows exactly those.
    const std::vector<ListColumn> columns = CompositionColumns();
    std::vector<int> made;
    for (const ListColumn& column : columns)
        made.push_back(column.width);
    const std::string stored =
        platform::CProfileStore(kColumnsSection).ReadString(kColumnsEntry, std::string());
    QHeaderView* header = ControlAs<QTreeView>(this, maindlg::kCompositionList)->header();
    ApplyColumnWidths(header, columns);
    WidenForCaptions(header);
    for (int c = 0; c < header->count() && c < static_cast<int>(made.size()); ++c)
        made[c] = header->sectionSize(c);
    ApplyColumnWidths(header, ParseColumnWidths(stored, FormatColumnWidths(made),
                                                static_cast<int>(columns.size())));
}

void CMainDlg::SaveCompositionColumns() const {
    const QHeaderView* header = ControlAs<QTreeView>(this, maindlg::kCompositionList)->header();
    std::vector<int> widths;
    for (int c = 0; c < header->count(); ++c)
        widths.push_back(header->sectionSize(c));
    platform::CProfileStore(kColumnsSection).WriteString(kColumnsEntry, FormatColumnWidths(widths));
}
