#pragma once

#include <QAbstractItemView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeView>

// A list in report view brings a row into view, not a cell. Every scroll to an item (a click,
// which the view follows up after the double-click time, an arrow key, a program's move of the
// current row) moves the list vertically only and keeps the horizontal position, so the column
// the user reads does not jump out of sight.
template <class View>
class CRowScrolling : public View {
public:
    using View::View;

    void scrollTo(const QModelIndex& index,
                  QAbstractItemView::ScrollHint hint = QAbstractItemView::EnsureVisible) override {
        QScrollBar* bar = this->horizontalScrollBar();
        // The view hears nothing of the horizontal move it would make, and the bar goes back.
        const QSignalBlocker blocker(bar);
        const int position = bar->value();
        View::scrollTo(index, hint);
        bar->setValue(position);
    }

protected:
    // The cell into view, sideways too: for a cell that is about to be edited in place.
    void ScrollCellIntoView(const QModelIndex& index) {
        View::scrollTo(index, QAbstractItemView::EnsureVisible);
    }
};

// The template layer's list in report view.
using CReportListView = CRowScrolling<QTreeView>;
