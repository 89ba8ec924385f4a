/*
 * Builds the results list from the analysis series' property values. A fixed table of rows uses
 * member pointers into the settings to decide whether each row shows and how many digits it gets.
 * `Ideal` picks the ideal or the real property index, and `HvolKkalFlag` picks the label. Each row
 * is composed as one tab-separated text by FillLabel and split into cells by AddResultRow. The
 * compressibility row comes last, only when `c7` is set.
 */
#include "calc/calcsettings.h"
#include "calc/numberformat.h"
#include "evaluation/evaluation.h"

namespace {

// One property row of the results list. A label with a second "%s" has an uncertainty cell.
struct ResultRowSpec {
    // Member pointer to the show flag; a zero value hides the row.
    int CCalcSettings::*showFlag;
    const char* labelMj;    // HvolKkalFlag 0
    const char* labelKcal;  // HvolKkalFlag 1
    int idealIndex;
    int realIndex;
    // Member pointer to the digit setting; several rows share one, for example both molar heats
    // read `v1`.
    int CCalcSettings::*digits;
    // The most decimals FormatByUncertainty may use: 8 for every row but the molar mass, which has
    // 10.
    int maxDecimals;
    // Must agree with the label: a label with one "%s" drops the uncertainty text, and a true flag
    // on it would only waste the formatting.
    bool hasUncertainty;
};

// Table order is display order. The molar mass uses PropMolarMass for both the ideal and the real
// gas.
constexpr ResultRowSpec kResultRows[] = {
    {&CCalcSettings::c1_1, "Высшая молярная теплота сгорания, кДж/моль\t%s",
     "Высшая молярная теплота сгорания, кДж/моль\t%s", PropHsMolarIdeal, PropHsMolarReal,
     &CCalcSettings::v1, 8, false},
    {&CCalcSettings::c1_2, "Низшая молярная теплота сгорания, кДж/моль\t%s",
     "Низшая молярная теплота сгорания, кДж/моль\t%s", PropHiMolarIdeal, PropHiMolarReal,
     &CCalcSettings::v1, 8, false},
    {&CCalcSettings::c2_1, "Высшая массовая теплота сгорания, МДж/кг\t%s",
     "Высшая массовая теплота сгорания, МДж/кг\t%s", PropHsMassIdeal, PropHsMassReal,
     &CCalcSettings::v2, 8, false},
    {&CCalcSettings::c2_2, "Низшая массовая теплота сгорания, МДж/кг\t%s",
     "Низшая массовая теплота сгорания, МДж/кг\t%s", PropHiMassIdeal, PropHiMassReal,
     &CCalcSettings::v2, 8, false},
    {&CCalcSettings::c3_1, "Высшая объёмная теплота сгорания, МДж/м3\t%s\t%s",
     "Высшая объёмная теплота сгорания, ккал/м3\t%s\t%s", PropHsVolIdeal, PropHsVolReal,
     &CCalcSettings::v3, 8, true},
    {&CCalcSettings::c3_2, "Низшая объёмная теплота сгорания, МДж/м3\t%s\t%s",
     "Низшая объёмная теплота сгорания, ккал/м3\t%s\t%s", PropHiVolIdeal, PropHiVolReal,
     &CCalcSettings::v3, 8, true},
    {&CCalcSettings::c4, "Плотность, кг/м3\t%s\t%s", "Плотность, кг/м3\t%s\t%s", PropDensityIdeal,
     PropDensityReal, &CCalcSettings::v4, 8, true},
    {&CCalcSettings::c5, "Относительная плотность\t%s\t%s", "Относительная плотность\t%s\t%s",
     PropRelDensityIdeal, PropRelDensityReal, &CCalcSettings::v5, 8, true},
    {&CCalcSettings::c8, "Средняя молярная масса, кг/моль\t%s",
     "Средняя молярная масса, кг/моль\t%s", PropMolarMass, PropMolarMass, &CCalcSettings::v8, 10,
     false},
    {&CCalcSettings::c6_1, "Число Воббе высшее, МДж/м3\t%s\t%s",
     "Число Воббе высшее, ккал/м3\t%s\t%s", PropWsIdeal, PropWsReal, &CCalcSettings::v6, 8, true},
    {&CCalcSettings::c6_2, "Число Воббе низшее, МДж/м3\t%s\t%s",
     "Число Воббе низшее, ккал/м3\t%s\t%s", PropWiIdeal, PropWiReal, &CCalcSettings::v6, 8, true},
};

// Fills the "%s" places of a label, in order, with the given texts.
std::string FillLabel(const char* label, const std::string& value, const std::string& uncertainty) {
    std::string out;
    int filled = 0;
    // The first "%s" takes the value and every later one the uncertainty; for example "Плотность,
    // кг/м3\t%s\t%s" with "0.68" and "0.01" gives "Плотность, кг/м3\t0.68\t0.01". A '%' not
    // followed by 's' is copied as it is.
    for (const char* p = label; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += filled++ == 0 ? value : uncertainty;
            // Steps over the 's' so it is not copied.
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// The compressibility factor: fixed-point with exactly `decimals` digits after the point, a
// negative count read as printf reads it (6). The digit count comes from the registry unchecked;
// FormatFixed bounds the text.
std::string FormatCompressibility(double value, int decimals) {
    return FormatFixed(value, decimals < 0 ? 6 : decimals);
}

}  // namespace

void CEvaluation::FillResultsList() {
    resultRows.clear();
    // Without analyses the list stays empty, including the compressibility row.
    if (analysisSeries.analyses.empty()) {
        return;
    }
    const CCalcSettings& s = calcSettings;
    for (const ResultRowSpec& row : kResultRows) {
        if (s.*row.showFlag == 0) {
            continue;
        }
        const int k = s.Ideal != 0 ? row.idealIndex : row.realIndex;
        const int digits = s.*row.digits;
        const double value = analysisSeries.propertyValues[k];
        const double uncertainty = analysisSeries.propertyUncertainty[k];
        const std::string valueText =
            FormatByUncertainty(value, digits, row.maxDecimals, uncertainty);
        const std::string uncertaintyText =
            row.hasUncertainty ? FormatUncertaintyOf(value, uncertainty, digits, 10)
                               : std::string();
        AddResultRow(FillLabel(s.HvolKkalFlag != 0 ? row.labelKcal : row.labelMj, valueText,
                               uncertaintyText));
    }
    if (s.c7 != 0) {
        // `AutoZnak` forces 4 decimals; otherwise `v7` is used, and a negative `v7` becomes 6 in
        // FormatCompressibility.
        const int decimals = s.AutoZnak != 0 ? 4 : s.v7;
        AddResultRow("Коэффициент сжимаемости\t" +
                     FormatCompressibility(analysisSeries.propertyValues[PropZ], decimals));
    }
}

void CEvaluation::AddResultRow(const std::string& text) {
    ResultRow row;
    std::size_t start = 0;
    for (int column = 0;; ++column) {
        const std::size_t tab = text.find('\t', start);
        // Parts beyond the last column have nowhere to go, as in the list view.
        if (column < kResultsColumnCount) {
            // Text after the last tab runs to the end, since substr with npos takes the rest. For
            // example "A\tB\tC\tD" fills A, B and C and drops D. Text without a tab fills only the
            // first cell, and the others stay empty.
            row.cells[column] = text.substr(start, tab == std::string::npos ? tab : tab - start);
        }
        if (tab == std::string::npos) {
            break;
        }
        start = tab + 1;
    }
    resultRows.push_back(std::move(row));
}
