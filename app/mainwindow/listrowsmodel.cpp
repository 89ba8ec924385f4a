/*
 * Adapts the evaluation's rows to Qt's table interface. Subclasses give the columns, row count and
 * cell text, and this class answers the view's queries. It keeps only the captions, which
 * LoadCaptions fills from Columns and Refresh reloads inside a model reset.
 */
#include "app/mainwindow/listrowsmodel.h"

CListRowsModel::CListRowsModel(const CEvaluation& evaluation, QObject* parent)
    : QAbstractTableModel(parent), evaluation_(evaluation) {}

void CListRowsModel::LoadCaptions() {
    captions_.clear();
    for (const ListColumn& column : Columns()) {
        captions_.append(QString::fromStdString(column.caption));
    }
}

int CListRowsModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invisible root has rows, so a child index gets none.
    return parent.isValid() ? 0 : RowCount();
}

int CListRowsModel::columnCount(const QModelIndex& parent) const {
    // The count follows the last LoadCaptions, not a fresh call to Columns.
    return parent.isValid() ? 0 : static_cast<int>(captions_.size());
}

QVariant CListRowsModel::data(const QModelIndex& index, int role) const {
    // Bounds are checked against the current counts before any subclass accessor runs, so Cell can
    // index its vectors directly.
    if (!index.isValid() || index.row() >= RowCount() || index.column() >= columnCount()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(Cell(index.row(), index.column()));
        case Qt::DecorationRole:
            return Decoration(index.row(), index.column());
        case Qt::AccessibleTextRole:
            return AccessibleText(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant CListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= captions_.size()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return captions_[section];
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant CListRowsModel::Decoration(int, int) const {
    return {};
}

QVariant CListRowsModel::AccessibleText(int, int) const {
    return {};
}

void CListRowsModel::Refresh() {
    // The rows are rebuilt from scratch on every refresh, so a reset says exactly that. The
    // column count never changes; the captions may (the results list's title follows `Ideal`).
    beginResetModel();
    LoadCaptions();
    endResetModel();
    // The header is told that every caption may have changed. With no columns there is no range to
    // name, so nothing is sent.
    if (!captions_.isEmpty()) {
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(captions_.size()) - 1);
    }
}
