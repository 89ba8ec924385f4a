/*
 * Serves the calibration-check rows to a view as a flat read-only table. Column 0 shows each
 * component's alias with its verdict icon and spoken text, and columns 1 to 5 show its
 * preformatted cells. kColumns gives each column's heading and design width.
 */
#include "app/calibcheck/calibcheckmodel.h"

#include <array>

namespace {

struct Column {
    const char* heading;
    int width;
};

constexpr std::array<Column, CCalibCheckModel::kColumnCount> kColumns = {{
    {"Компонент", 190},
    {"Ср. конц. (мол%)", 100},
    {"ОСКО (%)", 110},
    {"Предел ОСКО (%)", 100},
    {"Средний К.К.", 100},
    {"Расхождение К.К (%)", 110},
}};

}  // namespace

CCalibCheckModel::CCalibCheckModel(std::vector<CalibCheckRow> rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)) {}

int CCalibCheckModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a child level, which this flat table never has.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CCalibCheckModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CCalibCheckModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CalibCheckRow& row = rows_[index.row()];
    if (role == Qt::DisplayRole) {
        // Column 0 is the alias, so column n shows cells[n - 1].
        const std::string& text = index.column() == 0 ? row.alias : row.cells[index.column() - 1];
        return QString::fromStdString(text);
    }
    // The icon and spoken roles apply to the first column only.
    if (index.column() != 0)
        return {};
    if (role == Qt::DecorationRole)
        return stateImages_.Image(row.verdict);
    if (role == Qt::AccessibleTextRole)
        return stateImages_.AccessibleText(row.verdict, QString::fromStdString(row.alias));
    return {};
}

QVariant CCalibCheckModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount)
        return QString::fromUtf8(kColumns[section].heading);
    // Vertical headers and other roles fall back to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}

int CCalibCheckModel::ColumnWidth(int column) {
    // The dialog scales this width from a 6-pixel average character and never sets it below the
    // heading's hint.
    return kColumns[column].width;
}
