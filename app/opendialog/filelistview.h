#pragma once

#include "controls/rowscrolling.h"

// The file list of the open-chromatogram dialog. Getting the keyboard focus gives no row the
// focus: only the user's click or arrow key does, so that OK right after a refill of the list
// opens nothing the user has not chosen. A click or an arrow key brings the row into view, never
// the cell, so "Дата" stays in sight.
class CFileListView : public CReportListView {
    Q_OBJECT
public:
    using CReportListView::CReportListView;

protected:
    void focusInEvent(QFocusEvent* event) override;
};
