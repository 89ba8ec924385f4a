#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/analysis.h"
#include "calc/calctime.h"
#include "calc/checkverdict.h"
#include "calc/propertyindex.h"
#include "platform/nocaseindex.h"

using PropertyArray = std::array<double, kPropertyCount>;

// Tells whether the component of this alias was entered by hand in the main window.
using UserComponentTest = std::function<bool(const std::string& alias)>;

// The analyses (or calibration runs) of one evaluation and everything computed from them.
class CAnalysisSeries {
public:
    virtual ~CAnalysisSeries() = default;

    PropertyArray propertyValues{};       // by PropertyIndex
    PropertyArray propertyUncertainty{};  // absolute expanded uncertainties, same index
    std::vector<CAnalysis> analyses;      // in the order their slots first received a peak
    ComponentArray molMean{};             // mol%
    ComponentArray areaMean{};
    ComponentArray volMean{};  // vol% at the metering temperature
    ComponentArray moleFraction{};
    ComponentArray range{};                      // largest minus smallest concentration, mol%
    ComponentArray repeatLimit{};                // mol%
    ComponentArray expandedUncertainty{};        // mol%
    ComponentArray factorSpread{};               // %
    ComponentArray factorMean{};                 // concentration per unit area
    ComponentArray rsd{};                        // RSD of the mean area, %
    ComponentArray rsdLimit{};                   // permissible RSD, %; 0 where there is none
    std::array<int, kComponentCount> verdict{};  // CheckVerdict; meaningful where molMean != 0
    int overallVerdict = 0;                      // CheckVerdict of the series
    std::vector<std::string> unknownNames;       // peak names that matched no component
    std::vector<std::string> outOfRangeNames;    // aliases without a repeatability limit

    // Starts a new evaluation: the peaks that follow are matched against the aliases as they
    // stand at the first of them. areaMean, volMean, moleFraction, verdict and overallVerdict keep
    // their values until recomputed.
    void Clear();

    // Records and names.
    bool AddPeak(const std::string& name, int slot, CTime time, double concentration, double area) {
        return AddPeak(platform::NoCaseKey(name), slot, time, concentration, area);
    }
    bool AddPeak(const platform::NoCaseKey& name, int slot, CTime time, double concentration,
                 double area);
    void SetComponentValue(const std::string& name, double molPercent);
    void BalanceEachAnalysis();
    void SetMethaneAreas();
    void AddUnknownName(const std::string& name) { AddUnknownName(platform::NoCaseKey(name)); }
    void AddUnknownName(const platform::NoCaseKey& name);
    void AddOutOfRangeName(const std::string& name);
    std::string GetUnknownNames() const;
    std::string GetOutOfRangeNames() const;
    CTime GetEarliestTime() const;
    CTime GetLatestTime() const;

    // Statistics, response factors and conversions.
    void CalcStatistics();
    void ApplyResponseFactors(const double* factorMean);
    void ApplyResponseFactors(const ComponentArray& factors) {
        ApplyResponseFactors(factors.data());
    }
    void FillGroupFactors();
    void SumIsomerGroups();
    void BalanceMethane();
    void MakeMoleFractions();
    void ToVolumePercent(double tMetering);
    void ToMolePercent(double tMetering);

    // The measurement procedure's criteria.
    int CheckCalibration();
    std::string GetVerdictText() const;
    // Without a test, no component counts as entered by hand.
    void CalcRepeatabilityLimits(const double* molPercent,
                                 const UserComponentTest& isUserComponent = {});
    void CalcRepeatabilityLimits(const ComponentArray& molPercent,
                                 const UserComponentTest& isUserComponent = {}) {
        CalcRepeatabilityLimits(molPercent.data(), isUserComponent);
    }
    void CalcUncertainties();

    // Gas properties at the combustion and metering reference temperatures, °C.
    void CalcProperties(double tCombustion, double tMetering);
    void CalcWobbeUncertainty();

private:
    // One list's names under the locale comparison, so that a repeat is found at once rather
    // than by walking the list: a file may bring tens of thousands of names.
    struct NameIndex {
        platform::NoCaseIndex names;
        std::size_t listed = 0;  // the entries of the list taken in, from the front
    };
    static void AddNameOnce(std::vector<std::string>& names, NameIndex& index,
                            const platform::NoCaseKey& name);
    NameIndex unknownIndex_;
    NameIndex outOfRangeIndex_;
    // The aliases of theComponentTable as the first peak after Clear found them; every peak of
    // the evaluation is looked up in it.
    std::shared_ptr<const CAliasIndex> aliases_;
};
