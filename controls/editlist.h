#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <vector>

#include "controls/rowscrolling.h"

class QKeyEvent;
class QMouseEvent;

// A report-style list whose columns come from one definition text, whose cells the user edits in
// place in a small edit box laid over the cell, and whose rows sort by a click on a column header.
// Moving between rows keeps the horizontal position; only a cell opened for editing is brought
// wholly into view.
//
// Every cell always has an item; its text and background colours are kept in the item's
// foreground and background roles, so they travel with their column when columns are inserted
// or removed and with their row when the rows are sorted. A sort moves whole items, so any data
// an owner keeps in a cell's roles stays with its row.
class CEditListCtrl : public CRowScrolling<QTableWidget> {
    Q_OBJECT
public:
    explicit CEditListCtrl(QWidget* parent = nullptr);

    // Replaces every row and column by the columns of a definition such as
    // "Name, 120; Value, 70, 2": parts separated by ';', fields by ','; the heading as it stands,
    // the width in pixels (100 without one) and the alignment (1 centred, 2 right, else left).
    // Empty parts are dropped; blanks are kept. True when at least one column was made.
    bool ParseColumnSpec(const QString& spec);
    void AllowCellEdit(bool allow);

    // Rows and columns. Each ends a running edit (storing it) first, except DeleteAllItems,
    // which drops it.
    int InsertItem(int index, const QString& text);
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    int InsertColumn(int index, const QString& heading, int format, int width);
    bool DeleteColumn(int index);
    bool DeleteAllColumns();
    int DeleteAllItems();
    int GetColumnCount() const;

    // In-place editing.
    bool IsEditing() const;
    bool BeginCellEdit(int row, int column);
    bool FinishCellEdit(bool store);
    QLineEdit* EditBox() const { return editBox_; }

    // Sorting by a column (editlistsort.cpp).
    void SortByColumn(int column, bool ascending);
    bool SortRange(int firstRow, int lastRow);
    int CompareCells(int row1, int row2) const;
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return ascending_; }

    // Column formats of the definition text.
    enum ColumnFormat { FormatLeft = 0, FormatCenter = 1, FormatRight = 2 };

signals:
    // A running edit stored a text that differs from the cell's; sent while the edit box is
    // still shown and the cell still counts as edited.
    void EditedCellChanged(int row, int column);
    // The rows were sorted by a header click (also when nothing moved).
    void SortedByColumn(int column, bool ascending);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Keys aimed at the list or at its edit box; true when the key is consumed.
    bool PreTranslateMessage(const QKeyEvent* key);
    void OnMouseDown(QMouseEvent* event);
    void OnColumnClick(int column);
    void ResetSortState();
    void MakeCell(int row, int column, Qt::Alignment alignment);
    Qt::Alignment ColumnAlignment(int column) const;
    void QuickSortRows(std::vector<int>& rows, int low, int high) const;
    bool ComesBefore(int row, int pivotRow) const;
    bool ComesAfter(int row, int pivotRow) const;

    QPointer<QLineEdit> editBox_;
    bool editingAllowed_ = false;
    int editRow_ = -1;
    int editColumn_ = -1;
    int sortColumn_ = -1;
    bool ascending_ = true;
};
