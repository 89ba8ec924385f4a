/*
 * Gathers a series' peaks into one CAnalysis per slot and keeps two name lists, unknown and out of
 * range, each without repeats under the NoCaseKey comparison and joined with ", " for display.
 * AddPeak resolves names through an alias index built from the component table on first use and
 * kept until Clear. The per-series steps apply the matching CAnalysis step to every analysis.
 */
#include "calc/analysisseries.h"

#include "platform/text.h"

namespace {

// Reserves two bytes per name, two more than the separators need; an empty list gives an empty
// text.
std::string JoinNames(const std::vector<std::string>& names) {
    std::size_t length = 0;
    for (const std::string& name : names) {
        length += name.size() + 2;
    }
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += names[i];
    }
    return text;
}

}  // namespace

void CAnalysisSeries::AddNameOnce(std::vector<std::string>& names, NameIndex& index,
                                  const platform::NoCaseKey& name) {
    // The lists are members anyone may write: entries added or dropped past this function are
    // taken into the index (or it is built afresh) before the name is looked up.
    if (index.listed > names.size()) {
        // More entries indexed than listed means some were dropped, so the index is rebuilt from
        // the first entry.
        index = {};
    }
    for (; index.listed < names.size(); ++index.listed) {
        index.names.Add(names, index.listed);
    }
    // Texts equal under the locale comparison meet in the index, so the first of them stays.
    if (index.names.Append(names, name)) {
        // Counting the appended name as indexed keeps the catch-up loop above from adding it again
        // on the next call.
        ++index.listed;
    }
}

void CAnalysisSeries::Clear() {
    propertyValues.fill(0.0);
    propertyUncertainty.fill(0.0);
    molMean.fill(0.0);
    range.fill(0.0);
    repeatLimit.fill(0.0);
    expandedUncertainty.fill(0.0);
    factorSpread.fill(0.0);
    factorMean.fill(0.0);
    rsd.fill(0.0);
    rsdLimit.fill(0.0);
    analyses.clear();
    unknownNames.clear();
    outOfRangeNames.clear();
    unknownIndex_ = {};
    outOfRangeIndex_ = {};
    // With the alias index dropped, the next AddPeak rebuilds it from the component table as it
    // then stands.
    aliases_.reset();
}

bool CAnalysisSeries::AddPeak(const platform::NoCaseKey& name, int slot, CTime time,
                              double concentration, double area) {
    // One evaluation feeds every peak of its files before the table could change.
    if (!aliases_) {
        aliases_ = std::make_shared<const CAliasIndex>(theComponentTable);
    }
    // -1 is passed on as is: SetComponentPeak turns it into false.
    const int index = aliases_->Find(name);
    for (CAnalysis& analysis : analyses) {
        if (analysis.HasSlot(slot)) {
            return analysis.SetComponentPeak(index, time, concentration, area);
        }
    }
    // A slot's first peak creates its analysis even when its name matched no component, so the
    // slot is still recorded.
    CAnalysis analysis;
    const bool known = analysis.SetComponentPeak(index, time, concentration, area);
    analysis.slot = slot;
    analyses.push_back(analysis);
    return known;
}

void CAnalysisSeries::SetComponentValue(const std::string& name, double molPercent) {
    for (CAnalysis& analysis : analyses) {
        analysis.SetComponentValue(name, molPercent);
    }
}

void CAnalysisSeries::BalanceEachAnalysis() {
    for (CAnalysis& analysis : analyses) {
        analysis.BalanceMethane();
    }
}

void CAnalysisSeries::SetMethaneAreas() {
    for (CAnalysis& analysis : analyses) {
        analysis.SetMethaneArea();
    }
}

void CAnalysisSeries::AddUnknownName(const platform::NoCaseKey& name) {
    AddNameOnce(unknownNames, unknownIndex_, name);
}

void CAnalysisSeries::AddOutOfRangeName(const std::string& name) {
    AddNameOnce(outOfRangeNames, outOfRangeIndex_, platform::NoCaseKey(name));
}

std::string CAnalysisSeries::GetUnknownNames() const {
    return JoinNames(unknownNames);
}

std::string CAnalysisSeries::GetOutOfRangeNames() const {
    return JoinNames(outOfRangeNames);
}

CTime CAnalysisSeries::GetEarliestTime() const {
    if (analyses.empty()) {
        return 0;
    }
    // Seeding from the first analysis, not 0, lets real times win; an analysis with no timed peak
    // holds 0 and so makes the result 0.
    CTime earliest = analyses.front().GetEarliestTime();
    for (const CAnalysis& analysis : analyses) {
        if (analysis.GetEarliestTime() < earliest) {
            earliest = analysis.GetEarliestTime();
        }
    }
    return earliest;
}

CTime CAnalysisSeries::GetLatestTime() const {
    if (analyses.empty()) {
        return 0;
    }
    CTime latest = analyses.front().GetLatestTime();
    for (const CAnalysis& analysis : analyses) {
        if (analysis.GetLatestTime() > latest) {
            latest = analysis.GetLatestTime();
        }
    }
    return latest;
}
