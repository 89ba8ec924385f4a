// Sorting the editable list by a column header click.
#include <QHeaderView>
#include <numeric>

#include "controls/cellcompare.h"
#include "controls/editlist.h"

namespace {

// A row as it stood before the sort: its state and its cells, which carry the texts, images,
// colours and any data of the row.
struct RowSnapshot {
    bool selected = false;
    bool focused = false;
    std::vector<QTableWidgetItem*> cells;
};

}  // namespace

void CEditListCtrl::OnColumnClick(int column) {
    const bool ascending = column != sortColumn_ ? true : !ascending_;
    SortByColumn(column, ascending);
}

void CEditListCtrl::SortByColumn(int column, bool ascending) {
    FinishCellEdit(true);
    const QHeaderView* header = horizontalHeader();
    if (column < 0 || column >= GetColumnCount() || header->isHidden() ||
        !header->sectionsClickable())
        return;
    sortColumn_ = column;
    ascending_ = ascending;
    SortRange(0, rowCount() - 1);
    emit SortedByColumn(column, ascending);
}

bool CEditListCtrl::SortRange(int firstRow, int lastRow) {
    if (!(firstRow < lastRow) || firstRow < 0 || lastRow >= rowCount())
        return false;
    // Sorted as indexes first: every comparison sees the rows as they were before the sort.
    std::vector<int> rows(static_cast<std::size_t>(lastRow - firstRow + 1));
    std::iota(rows.begin(), rows.end(), firstRow);
    QuickSortRows(rows, 0, lastRow - firstRow);

    const int columns = columnCount();
    const QModelIndex current = currentIndex();
    std::vector<RowSnapshot> snapshots(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        snapshots[k].selected = selectionModel()->isRowSelected(rows[k], QModelIndex());
        snapshots[k].focused = current.isValid() && current.row() == rows[k];
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        for (int column = 0; column < columns; ++column)
            snapshots[k].cells.push_back(takeItem(rows[k], column));
    }

    QItemSelection selected;
    int focusedRow = -1;
    for (std::size_t k = 0; k < snapshots.size(); ++k) {
        const int row = firstRow + static_cast<int>(k);
        for (int column = 0; column < columns; ++column)
            setItem(row, column, snapshots[k].cells[static_cast<std::size_t>(column)]);
        if (snapshots[k].selected && columns > 0)
            selected.select(model()->index(row, 0), model()->index(row, columns - 1));
        if (snapshots[k].focused)
            focusedRow = row;
    }
    if (columns > 0) {
        selectionModel()->select(
            QItemSelection(model()->index(firstRow, 0), model()->index(lastRow, columns - 1)),
            QItemSelectionModel::Deselect);
        selectionModel()->select(selected, QItemSelectionModel::Select);
    }
    if (focusedRow >= 0) {
        // The focus moves with its row; the view does not scroll after it.
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(model()->index(focusedRow, current.column()),
                                          QItemSelectionModel::NoUpdate);
        setAutoScroll(scrolls);
    }
    return true;
}

int CEditListCtrl::CompareCells(int row1, int row2) const {
    return CompareCellTexts(GetItemText(row1, sortColumn_), GetItemText(row2, sortColumn_));
}

bool CEditListCtrl::ComesBefore(int row, int pivotRow) const {
    const int order = CompareCells(row, pivotRow);
    return ascending_ ? order < 0 : order > 0;
}

bool CEditListCtrl::ComesAfter(int row, int pivotRow) const {
    const int order = CompareCells(row, pivotRow);
    return ascending_ ? order > 0 : order < 0;
}

// Quicksort with the middle element as pivot and Hoare's partition; the right part is handled by
// the loop. The scans need no bounds test: a row compares equal to itself, so a scan stops at the
// latest at the pivot's row or at a row just swapped. Rows that compare equal may change their
// order; users see that order, so the steps stay exactly these.
void CEditListCtrl::QuickSortRows(std::vector<int>& rows, int low, int high) const {
    for (;;) {
        const int pivotRow = rows[static_cast<std::size_t>((low + high) / 2)];
        int i = low;
        int j = high;
        do {
            while (ComesBefore(rows[static_cast<std::size_t>(i)], pivotRow))
                ++i;
            while (ComesAfter(rows[static_cast<std::size_t>(j)], pivotRow))
                --j;
            if (j < i)
                break;
            if (i != j)
                std::swap(rows[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(j)]);
            ++i;
            --j;
        } while (i <= j);
        if (low < j)
            QuickSortRows(rows, low, j);
        if (i >= high)
            return;
        low = i;
    }
}
