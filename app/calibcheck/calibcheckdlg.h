#pragma once

#include <QDialog>

class CAnalysisSeries;
class CCalibCheckModel;
class QTreeView;

// The calibration check: every component of the calibration runs with its statistics and its
// verdict icon, and the verdict of the whole calibration. Only reads the series.
class CCalibCheckDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCalibCheckDlg(QWidget* parent = nullptr);

    // Shows the series modally; the series must not change while the dialog is open.
    int DoModalForSeries(const CAnalysisSeries& series);
    // The main window's "Проверка калибровки": one modal run, nothing refreshed afterwards.
    static int Run(QWidget* parent, const CAnalysisSeries& series);

    // Builds the controls and fills them from the series; DoModalForSeries calls it.
    bool OnInitDialog();

private:
    void DoDataExchange();

    QTreeView* calibList = nullptr;
    CCalibCheckModel* model_ = nullptr;
    const CAnalysisSeries* series = nullptr;  // not owned
};
