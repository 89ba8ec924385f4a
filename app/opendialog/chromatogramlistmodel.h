#pragma once

#include <QAbstractTableModel>

#include "app/opendialog/chromatogramlisting.h"

// Shows the rows of a chromatogram listing: "Дата", "Проба", "Файл". The model owns the listing,
// so every change of the rows goes through a reset of the view.
class CChromatogramListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColumnDate, ColumnSample, ColumnFile, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    const CChromatogramListing& Listing() const { return listing_; }
    void Rescan(const std::string& folder, int typeFilter);
    void ApplyFilters(const ListFilters& filters);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CChromatogramListing listing_;
};
