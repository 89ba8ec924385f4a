/*
 * Rebuilds the composition list from the analysis series: each component whose mean is nonzero
 * gets one row, in index order, with an image and its text cells. The image is chosen first, with
 * manual components checked ahead of the limits, and any no-limit or failed image clears
 * componentCriterionPassed. The cells are then filled in one of three layouts: methane, manual
 * components and all the rest. Every cell is formatted with calcSettings.comp_zn digits and at
 * most 10 decimals.
 */
#include <cmath>

#include "calc/calcsettings.h"
#include "calc/limitcheck.h"
#include "calc/numberformat.h"
#include "evaluation/evaluation.h"
#include "platform/text.h"

namespace {

// The alias of component i; the table is expected to hold all 94 components.
std::string AliasOf(int i) {
    const auto& components = theComponentTable.components;
    return i < static_cast<int>(components.size()) ? components[i].alias : std::string();
}

}  // namespace

void CEvaluation::FillCompositionList() {
    const CAnalysisSeries& a = analysisSeries;
    const int digits = calcSettings.comp_zn;
    compositionRows.clear();
    // Starts as passed on every refresh; only a row imaged no-limit or failed clears it, so an
    // empty list leaves it at 1.
    componentCriterionPassed = 1;

    for (int i = 0; i < kComponentCount; ++i) {
        if (a.molMean[i] == 0) {
            continue;
        }
        CompositionRow row;
        row.componentIndex = i;
        const std::string alias = AliasOf(i);
        // A component is manual when its alias equals, byte for byte, an entry chosen in a
        // manual-component list.
        const bool byHand = IsUserComponent(alias);

        if (byHand) {
            row.image = ImageUserComponent;
        } else if (a.rsdLimit[i] <= 0) {
            row.image = ImageNoLimit;
        } else if (std::isfinite(a.molMean[i]) && PassesLimit(a.range[i], a.repeatLimit[i]) &&
                   PassesLimit(a.rsd[i], a.rsdLimit[i])) {
            row.image = ImagePassed;
        } else {
            row.image = ImageFailed;  // also a mean or a statistic that is not a number
        }
        if (row.image == ImageNoLimit || row.image == ImageFailed) {
            componentCriterionPassed = 0;
        }

        const double u = a.expandedUncertainty[i];
        auto byUncertainty = [&](double v) { return FormatByUncertainty(v, digits, 10, u); };
        auto significant = [&](double v) { return FormatSignificant(v, digits, 10); };
        const std::string uncertaintyText = FormatUncertaintyOf(a.molMean[i], u, digits, 10);
        auto significantOrUnknown = [&](double v) {
            return v > 0 ? significant(v) : std::string("???");
        };

        auto& cell = row.cells;
        cell[0] = platform::MarkControlCharacters(alias);  // the alias itself stays the key
        cell[2] = byUncertainty(a.molMean[i]);
        if (i == 0) {
            // Methane's vol% is shown whatever its permissible RSD.
            cell[1] = byUncertainty(a.volMean[i]);
            cell[3] = significant(a.range[i]);
            cell[4] = significantOrUnknown(a.repeatLimit[i]);
            cell[5] = significant(a.rsd[i]);
            cell[6] = significantOrUnknown(a.rsdLimit[i]);
            cell[7] = uncertaintyText;
        } else if (byHand) {
            cell[1] = byUncertainty(a.volMean[i]);
            // A manual component shows only its concentrations; every column from 3 on gets a
            // dash.
            for (int c = 3; c < kCompositionColumnCount; ++c) {
                cell[c].assign(1, '-');  // assign(): GCC 12 warns falsely on = "-" here
            }
        } else {
            // Without a positive limit, an ordinary component's vol% cell keeps its default text.
            if (a.rsdLimit[i] > 0) {
                cell[1] = byUncertainty(a.volMean[i]);
            }
            cell[3] = significant(a.range[i]);
            cell[4] = significant(a.repeatLimit[i]);
            cell[5] = significant(a.rsd[i]);
            cell[6] = significantOrUnknown(a.rsdLimit[i]);
            cell[7] = uncertaintyText;
        }
        compositionRows.push_back(std::move(row));
    }
}
