#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <string>
#include <vector>

#include "evaluation/listrows.h"

class CEvaluation;

// A read-only table over one of the evaluation's text rows. It copies nothing: data() converts
// the one cell asked for, so bringing the view up to date after a refresh costs a reset and the
// few captions. Every column is left-aligned, header included.
class CListRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Brings the view up to date with the rows and captions of the last UpdateAll.
    void Refresh();

protected:
    explicit CListRowsModel(const CEvaluation& evaluation, QObject* parent);

    const CEvaluation& Evaluation() const { return evaluation_; }
    // Called by the constructor and by every Refresh.
    virtual std::vector<ListColumn> Columns() const = 0;
    virtual int RowCount() const = 0;
    // The text of one cell; `row` and `column` are within the counts.
    virtual const std::string& Cell(int row, int column) const = 0;
    // The picture of one cell; none by default.
    virtual QVariant Decoration(int row, int column) const;
    // What assistive tools read for a cell with a picture; by default the cell's text.
    virtual QVariant AccessibleText(int row, int column) const;

    // Derived constructors call this once their own members exist.
    void LoadCaptions();

private:
    const CEvaluation& evaluation_;
    QStringList captions_;
};
