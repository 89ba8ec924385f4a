#pragma once

#include <array>
#include <string>

#include "calc/calctime.h"
#include "calc/componenttable.h"

// Per-component values of one slot, indexed like the component table.
using ComponentArray = std::array<double, kComponentCount>;

// Methane (index 0) becomes 100 minus the sum of components 1 to 93, summed in index order.
void BalanceToHundred(ComponentArray& values);

// One analysis or calibration run: the peaks of every chromatogram put into one slot.
class CAnalysis {
public:
    virtual ~CAnalysis() = default;

    ComponentArray areas{};  // for methane, after SetMethaneArea, its balanced concentration
    ComponentArray concentrations{};  // mol% (a calibration run may hold vol% until ToMolePercent)
    int slot = 0;                     // 1 to 10
    CTime earliestTime = 0;           // 0 while unset
    CTime latestTime = 0;

    void Clear();
    bool HasSlot(int slot) const { return this->slot == slot; }

    // Stores one peak under the component whose alias is `name`; false when there is none.
    bool SetPeak(const std::string& name, CTime time, double concentration, double area);
    // The same for the component `index` that an alias look-up gave; -1, or an index the arrays
    // cannot hold, is none.
    bool SetComponentPeak(int index, CTime time, double concentration, double area);
    // Sets the concentration of the component whose alias is `name`; no such alias, no change.
    void SetComponentValue(const std::string& name, double molPercent);
    // Methane becomes the balance to 100 of components 1 to 93.
    void BalanceMethane();
    // Methane's area becomes its concentration, which makes its response factor 1.
    void SetMethaneArea();

    CTime GetEarliestTime() const { return earliestTime; }
    CTime GetLatestTime() const { return latestTime; }

    // concentration = area x factor, for all 94 components; `factorMean` points to 94 doubles.
    void ApplyResponseFactors(const double* factorMean);
    // Converts concentrations given in vol% at the metering temperature to mol%.
    void ToMolePercent(double tMetering);
};
