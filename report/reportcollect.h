#pragma once

#include <vector>

#include "calc/analysisseries.h"
#include "evaluation/evaluation.h"
#include "report/htmlreport.h"
#include "report/reportcontent.h"

// The calibration statistics of every component from 1 to 93 whose mean concentration is not 0
// (methane never), printed with `digits` significant digits and at most 10 decimals; the
// permissible RSD reads "???" where the method gives none.
std::vector<ReportCalibItem> CalibrationItems(const CAnalysisSeries& calibrationSeries, int digits);

// What the report shows of the evaluation as the window shows it now: the lists' rows as they
// stand, the warning text made afresh, the settings Ideal and calib_zn of calcSettings.
ReportContent CollectReportContent(const CEvaluation& evaluation);

// The report command on the evaluation: MakeHtmlReport of what CollectReportContent gathers.
std::optional<std::string> MakeEvaluationReport(const CEvaluation& evaluation,
                                                const ReportPlace& place);
