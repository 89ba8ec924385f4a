/*
 * Table model over a CChromatogramListing it owns. Rescan and ApplyFilters wrap each change of the
 * listing in a model reset, so attached views drop their indexes before the rows change. data
 * reads a row's entry through the listing's rows and formats its date, sample and file title. Only
 * the display role has content, and headers exist only horizontally.
 */
#include "app/opendialog/chromatogramlistmodel.h"

#include "platform/text.h"

void CChromatogramListModel::Rescan(const std::string& folder, int typeFilter) {
    beginResetModel();
    listing_.Rescan(folder, typeFilter);
    endResetModel();
}

void CChromatogramListModel::ApplyFilters(const ListFilters& filters) {
    beginResetModel();
    listing_.ApplyFilters(filters);
    endResetModel();
}

int CChromatogramListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invalid root index has rows.
    return parent.isValid() ? 0 : static_cast<int>(listing_.Rows().size());
}

int CChromatogramListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CChromatogramListModel::data(const QModelIndex& index, int role) const {
    // The row check guards EntryOfRow, which indexes the rows without a bounds check.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const FileListEntry& entry = listing_.EntryOfRow(index.row());
    switch (index.column()) {
        case ColumnDate:
            return QString::fromStdString(FormatListDate(entry.time));
        case ColumnSample:
            // The sample comes from the file's passport, so its control characters are marked
            // before display.
            return QString::fromStdString(platform::MarkControlCharacters(entry.sample));
        case ColumnFile:
            return QString::fromStdString(platform::ShownPath(entry.title));
        default:
            return {};
    }
}

QVariant CChromatogramListModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
        case ColumnDate:
            return QStringLiteral("Дата");
        case ColumnSample:
            return QStringLiteral("Проба");
        case ColumnFile:
            return QStringLiteral("Файл");
        default:
            return {};
    }
}
