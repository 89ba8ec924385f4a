#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "app/rowpictures/rowpictures.h"
#include "evaluation/calibcheckrows.h"

// The calibration-check rows as a read-only table: the component's alias with its verdict icon,
// then the five statistics.
class CCalibCheckModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 6;

    explicit CCalibCheckModel(std::vector<CalibCheckRow> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The column's width in pixels, as the list is first shown.
    static int ColumnWidth(int column);

private:
    std::vector<CalibCheckRow> rows_;
    // By CheckVerdict: failed, passed, no limit; the main window's pictures of the same meaning.
    CRowImageList stateImages_ = RowImageList({IconRowFailed, IconRowPassed, IconRowNoLimit});
};
