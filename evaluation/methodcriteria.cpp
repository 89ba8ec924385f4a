#include "evaluation/evaluation.h"

#include "platform/text.h"

namespace {

void AppendLine(std::string& text, const std::string& line) {
    if (!text.empty()) {
        text += "\r\n";
    }
    text += line;
}

}  // namespace

void CEvaluation::CheckMethodCriteria(std::string& text) const {
    const CAnalysisSeries& a = analysisSeries;
    const CAnalysisSeries& c = calibrationSeries;
    text.clear();

    // The names come from the registry (aliases) and from the files (peak names): shown with their
    // control characters marked, while the series keep them as they are for matching.
    const std::string outOfRange = platform::MarkControlCharacters(a.GetOutOfRangeNames());
    if (!outOfRange.empty()) {
        AppendLine(text,
                   "Невозможно рассчитать норматив ОСКО для следующих компонентов: " + outOfRange);
    }
    if (c.overallVerdict != VerdictPassed) {
        AppendLine(text, c.GetVerdictText());
    }
    if (a.analyses.size() != 5) {
        AppendLine(text, "Для расчёта необходимо пять анализов");
    }
    if (a.analyses.size() > 1 && c.analyses.size() > 1) {
        // Times are signed second counts; their differences are taken wide enough not to wrap.
        const long long calibratedBefore =
            static_cast<long long>(a.GetEarliestTime()) - static_cast<long long>(c.GetLatestTime());
        if (calibratedBefore < 0) {
            AppendLine(text, "Градуировочные хроматограммы должны быть получены раньше расчётных");
        }
        const long long span =
            static_cast<long long>(a.GetLatestTime()) - static_cast<long long>(c.GetEarliestTime());
        if (span / 3600 > 24) {
            AppendLine(text, "Между первой калибровкой и последним анализом прошло более суток");
        }
    }
    if (componentCriterionPassed == 0) {
        AppendLine(text, "Критерий сходимости компонентов не пройден.");
    }
    const std::string unknownCalibration = platform::MarkControlCharacters(c.GetUnknownNames());
    if (!unknownCalibration.empty()) {
        AppendLine(text, "Неизвестные компоненты в градуировке: " + unknownCalibration);
    }
    const std::string unknownAnalyses = platform::MarkControlCharacters(a.GetUnknownNames());
    if (!unknownAnalyses.empty()) {
        AppendLine(text, "Неизвестные компоненты в анализах: " + unknownAnalyses);
    }
}
