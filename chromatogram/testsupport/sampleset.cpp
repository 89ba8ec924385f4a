// The sample chromatogram set: five calibration runs of a certified calibration gas and, later
// the same day, five analyses of a pipeline natural gas, as a gas chromatograph with one combined
// detector trace would record them.
#include "chromatogram/testsupport/sampleset.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace stgwriter {

namespace {

// One component as the chromatograph sees it. Concentrations are mol%; the analysis values are
// what the sample holds, the calibration values what the calibration gas certificate states.
// Every value lies well inside one of the method's concentration ranges, so that each component
// has a permissible RSD and a repeatability limit.
struct Component {
    const char* name;       // standard name of the constants file
    double retention;       // minutes
    double response;        // relative detector response per mol%
    double analysisMol;     // 0: not in the sample
    double calibrationMol;  // 0: not in the calibration gas
};

// "Метан" first, as the data system lists it; methane is the balance to 100 mol% in both gases.
const std::vector<Component> kComponents = {
    {"Метан", 0.62, 1.00, 0.0, 0.0},
    {"Диоксид углерода", 0.98, 1.30, 0.247, 0.352},
    {"Этан", 1.38, 1.90, 1.846, 2.012},
    {"Пропан", 2.05, 2.80, 0.612, 0.748},
    {"2-Метилпропан", 2.72, 3.60, 0.0723, 0.0812},
    {"н-Бутан", 2.98, 3.70, 0.0781, 0.0896},
    {"2-Метилбутан", 3.62, 4.50, 0.0214, 0.0302},
    {"н-Пентан", 3.90, 4.60, 0.0162, 0.0251},
    {"2-Метилпентан", 4.42, 5.40, 0.0034, 0.0},  // takes the response factor of н-Гексан
    {"н-Гексан", 4.71, 5.50, 0.0068, 0.0152},
    {"н-Гептан", 5.60, 6.40, 0.0024, 0.0048},
    {"Кислород", 6.35, 1.00, 0.0142, 0.0205},
    {"Азот", 6.80, 1.10, 0.812, 1.021},
};

constexpr double kRunMinutes = 7.5;
constexpr double kSamplingHz = 10.0;
constexpr double kStepMinutes = 1.0 / (60.0 * kSamplingHz);
constexpr double kAreaPerMol = 2.0;  // mV·min per mol% at response 1
constexpr double kBaselineMv = 1.5;
constexpr double kDriftMvPerMin = 0.02;
constexpr double kNoiseMv = 0.001;
constexpr double kBoundsInSigmas = 4.0;

// 2024-03-12 07:40:00 UTC: the first calibration run; analyses start 09:15 the same day.
constexpr std::int32_t kFirstCalibration = 1710229200;
constexpr std::int32_t kFirstAnalysis = kFirstCalibration + 95 * 60;
constexpr std::int32_t kRunSpacing = 10 * 60;

// Run-to-run spread of the injected amount and of the retention times. Kept small: the method
// allows the mean area of the main components an RSD of 0.5 % and methane a range of 0.016 mol%.
constexpr double kInjection[5] = {0.0004, -0.0003, 0.0001, -0.0005, 0.0002};
constexpr double kShiftMinutes[5] = {0.002, -0.001, 0.0, 0.001, -0.002};

double Sigma(double retention) {
    return 0.008 + 0.006 * retention;
}

double Mol(const Component& c, bool calibration) {
    return calibration ? c.calibrationMol : c.analysisMol;
}

double MethaneBalance(bool calibration) {
    double others = 0.0;
    for (const Component& c : kComponents) {
        others += Mol(c, calibration);
    }
    return std::round((100.0 - others) * 10000.0) / 10000.0;
}

PassportFields Passport(bool calibration, int run) {
    PassportFields p;
    p.version = 3;
    p.sample = calibration ? "ПГС природного газа" : "Газ природный";
    p.sampleNote = calibration ? "Баллон №4521, паспорт 118-24" : "Проба №37";
    p.volume = 1000.0;
    p.samplingTime = calibration ? kFirstCalibration - 10 * 60 : kFirstCalibration + 50 * 60;
    p.samplingPoint = calibration ? "Баллон №4521" : "Узел учёта газа, выход";
    p.samplingSite = calibration ? "Лаборатория" : "ГРС-2 «Северная»";
    p.method = "Природный газ (ТП-РГС-730/05)";
    p.duration = kRunMinutes;
    p.seriesNumber = run + 1;
    p.calibrationFlag = calibration ? 1 : 0;
    p.operatorName = "Петрова Е. В.";
    p.detector = "ДТП";
    p.column = "HayeSep R 3 м + NaX 2 м";
    p.columnNumber = 1;
    p.columnDiameter = 2.0;
    p.columnLength = 3000.0;
    p.tm = -1.0;  // a gas chromatograph
    p.eluent = "Газ-носитель: гелий, 30 мл/мин";
    p.reagent = "Колонки 60 °C, детектор 150 °C";
    p.analysisTime = (calibration ? kFirstCalibration : kFirstAnalysis) + run * kRunSpacing;
    p.commentText = calibration ? "Градуировка" : "";
    p.noise = kNoiseMv;
    p.drift = kDriftMvPerMin * 60.0;
    return p;
}

}  // namespace

SampleRun SampleSetRun(bool calibration, int run) {
    SignalSpec spec;
    spec.step = kStepMinutes;
    spec.sampleCount = static_cast<std::size_t>(kRunMinutes / kStepMinutes) + 1;
    spec.baseline = kBaselineMv;
    spec.driftPerTimeUnit = kDriftMvPerMin;
    spec.noiseSigma = kNoiseMv;
    spec.seed = static_cast<std::uint32_t>((calibration ? 1000 : 2000) + run);

    SampleRun result;
    StgDocument& document = result.document;
    document.table.version = 4;
    for (const Component& c : kComponents) {
        const bool methane = &c == &kComponents.front();
        const double mol = methane ? MethaneBalance(calibration) : Mol(c, calibration);
        if (mol <= 0.0) {
            continue;
        }
        GaussianPeak peak;
        peak.apexTime = c.retention + kShiftMinutes[run];
        peak.sigma = Sigma(c.retention);
        const double area = kAreaPerMol * c.response * mol * (1.0 + kInjection[run]);
        peak.height = area / (peak.sigma * std::sqrt(2.0 * std::numbers::pi));
        spec.peaks.push_back(peak);

        Peak entry;
        entry.name = c.name;
        entry.startTime = peak.apexTime - kBoundsInSigmas * peak.sigma;
        entry.endTime = peak.apexTime + kBoundsInSigmas * peak.sigma;
        entry.concentration = mol;
        document.table.peaks.push_back(entry);
    }
    document.passport = Passport(calibration, run);
    result.trace = spec;
    result.Synthesize();
    return result;
}

void SampleRun::Synthesize() {
    document.signal.samples = SynthesizeSignal(trace);
    document.signal.time = TimeAxis(trace.start, trace.step, trace.sampleCount);
}

}  // namespace stgwriter
