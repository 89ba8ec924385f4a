#include "app/calibcheck/calibcheckmodel.h"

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
    : QAbstractTableModel(parent),
      rows_(std::move(rows)),
      stateImages_{QIcon(QStringLiteral(":/icons/verdict-failed.svg")),
                   QIcon(QStringLiteral(":/icons/verdict-passed.svg")),
                   QIcon(QStringLiteral(":/icons/verdict-nolimit.svg"))} {}

int CCalibCheckModel::rowCount(const QModelIndex& parent) const {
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
        const std::string& text = index.column() == 0 ? row.alias : row.cells[index.column() - 1];
        return QString::fromStdString(text);
    }
    if (role == Qt::DecorationRole && index.column() == 0 && row.verdict >= 0 &&
        row.verdict < static_cast<int>(stateImages_.size()))
        return stateImages_[row.verdict];
    return {};
}

QVariant CCalibCheckModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount)
        return QString::fromUtf8(kColumns[section].heading);
    return QAbstractTableModel::headerData(section, orientation, role);
}

int CCalibCheckModel::ColumnWidth(int column) {
    return kColumns[column].width;
}
