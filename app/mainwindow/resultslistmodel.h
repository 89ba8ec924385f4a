#pragma once

#include "app/mainwindow/listrowsmodel.h"

// The results list: label with unit, value and uncertainty of every property the settings ask
// for. The first caption names the ideal or the real gas as the settings say at the refresh.
class CResultsListModel : public CListRowsModel {
    Q_OBJECT
public:
    explicit CResultsListModel(const CEvaluation& evaluation, QObject* parent = nullptr);

protected:
    std::vector<ListColumn> Columns() const override;
    int RowCount() const override;
    const std::string& Cell(int row, int column) const override;
};
