#pragma once

#include <QTreeView>

// The file list of the open-chromatogram dialog. Getting the keyboard focus gives no row the
// focus: only the user's click or arrow key does, so that OK right after a refill of the list
// opens nothing the user has not chosen.
class CFileListView : public QTreeView {
    Q_OBJECT
public:
    using QTreeView::QTreeView;

protected:
    void focusInEvent(QFocusEvent* event) override;
};
