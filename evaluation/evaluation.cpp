#include "evaluation/evaluation.h"

#include "calc/componenttable.h"
#include "platform/text.h"

namespace {

// Entry 0 switches a manual component off; entry j names component j by its alias of the moment.
std::vector<std::string> TakeUserComponentEntries() {
    std::vector<std::string> entries(kUserComponentEntryCount);
    entries[0] = "(Выкл)";
    const auto& components = theComponentTable.components;
    for (int j = 1; j < kUserComponentEntryCount && j < static_cast<int>(components.size()); ++j) {
        entries[j] = components[j].alias;
    }
    return entries;
}

}  // namespace

CEvaluation::CEvaluation() : userComponentEntries(TakeUserComponentEntries()) {
    LoadUserValues();
    componentCriterionPassed = 1;
}

CEvaluation::~CEvaluation() {
    if (!userValuesSaved_) {
        SaveUserValues();
    }
}

std::string CEvaluation::UserComponentEntryText(int entry) const {
    // The entry itself stays the name the component is matched by.
    return platform::MarkControlCharacters(
        userComponentEntries.at(static_cast<std::size_t>(entry)));
}

void CEvaluation::UpdateAll() {
    FillFileList();
    Recalculate();
    FillCompositionList();
    FillResultsList();
    CheckMethodCriteria(warningText);
}
