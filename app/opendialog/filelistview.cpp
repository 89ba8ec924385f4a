#include "app/opendialog/filelistview.h"

#include <QSignalBlocker>

void CFileListView::focusInEvent(QFocusEvent* event) {
    QItemSelectionModel* selection = selectionModel();
    if (!selection || currentIndex().isValid()) {
        CReportListView::focusInEvent(event);
        return;
    }
    // The view would make the first row current on its own; undo that before anyone hears of it.
    const QSignalBlocker blocker(selection);
    CReportListView::focusInEvent(event);
    selection->clearCurrentIndex();
}
