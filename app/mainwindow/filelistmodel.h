#pragma once

#include "app/mainwindow/listrowsmodel.h"

// The file list: file name, sample, type and the hidden full path of every chosen chromatogram.
class CFileListModel : public CListRowsModel {
    Q_OBJECT
public:
    explicit CFileListModel(const CEvaluation& evaluation, QObject* parent = nullptr);

protected:
    std::vector<ListColumn> Columns() const override;
    int RowCount() const override;
    const std::string& Cell(int row, int column) const override;
};
