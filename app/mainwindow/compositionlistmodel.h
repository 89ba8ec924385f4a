#pragma once

#include "app/mainwindow/listrowsmodel.h"
#include "app/rowpictures/rowpictures.h"

// The composition list: one row per component of the mean composition, with the row's picture
// (failed, passed, entered by hand, no permissible RSD) in front of the component's name.
class CCompositionListModel : public CListRowsModel {
    Q_OBJECT
public:
    explicit CCompositionListModel(const CEvaluation& evaluation, QObject* parent = nullptr);

protected:
    std::vector<ListColumn> Columns() const override;
    int RowCount() const override;
    const std::string& Cell(int row, int column) const override;
    QVariant Decoration(int row, int column) const override;
    QVariant AccessibleText(int row, int column) const override;

private:
    // By CompositionImage: the pictures are made once, not per row.
    CRowImageList rowImages_ =
        RowImageList({IconRowFailed, IconRowPassed, IconRowManual, IconRowNoLimit});
};
