#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#include "calc/componenttable.h"
#include "platform/text.h"

namespace {

// Expanded uncertainty of a concentration x (mol%) by the measurement procedure: a × x + b.
struct UncertaintyRow {
    std::string_view standardName;
    double a;
    double b;
};

constexpr double kA = 0.06;
constexpr double kB = 0.00024;

constexpr std::array<UncertaintyRow, 58> kUncertaintyTable = {{
    {"Метан", -0.0187, 1.88},
    {"Этан", 0.04, 0.00026},
    {"Пропан", kA, kB},
    {"2-Метилпропан", kA, kB},
    {"н-Бутан", kA, kB},
    {"2-Метилбутан", kA, kB},
    {"н-Пентан", kA, kB},
    {"2,2-Диметилпропан", kA, kB},
    {"н-Гексан", kA, kB},
    {"2-Метилпентан", kA, kB},
    {"3-Метилпентан", kA, kB},
    {"2,2-Диметилбутан", kA, kB},
    {"2,3-Диметилбутан", kA, kB},
    {"С6-1", kA, kB},
    {"С6-2", kA, kB},
    {"С6-3", kA, kB},
    {"С6-4", kA, kB},
    {"С6-5", kA, kB},
    {"С6-6", kA, kB},
    {"С6+", kA, kB},
    {"н-Гептан", kA, kB},
    {"С7-1", kA, kB},
    {"С7-2", kA, kB},
    {"С7-3", kA, kB},
    {"С7-4", kA, kB},
    {"С7-5", kA, kB},
    {"С7-6", kA, kB},
    {"С7-7", kA, kB},
    {"С7-8", kA, kB},
    {"С7-9", kA, kB},
    {"С7+", kA, kB},
    {"н-Октан", kA, kB},
    {"С8-1", kA, kB},
    {"С8-2", kA, 0.0002},
    {"С8-3", kA, kB},
    {"С8-4", kA, kB},
    {"С8-5", kA, kB},
    {"С8-6", kA, kB},
    {"С8-7", kA, kB},
    {"С8-8", kA, kB},
    {"С8-9", kA, kB},
    {"С8-10", kA, kB},
    {"С8-11", kA, kB},
    {"С8-12", kA, kB},
    {"С8-13", kA, kB},
    {"С8-14", kA, kB},
    {"С8-15", kA, kB},
    {"С8-16", kA, kB},
    {"С8-17", kA, kB},
    {"С8-18", kA, kB},
    {"С8+", kA, kB},
    {"Бензол", kA, kB},
    {"Толуол", kA, kB},
    {"Диоксид углерода", kA, 0.0012},
    {"Азот", 0.04, 0.0013},
    {"Кислород", kA, 0.0012},
    {"Гелий", kA, kB},
    {"Водород", kA, kB},
}};

// The first row whose name equals `name` under the locale's case folding, or -1. The answer
// depends on the name alone, so each distinct name is compared with the rows only once; the
// comparison is far too slow to repeat 94 x 58 times on every refresh.
int FindRow(const std::string& name) {
    static std::unordered_map<std::string, int> rowOfName;
    if (const auto known = rowOfName.find(name); known != rowOfName.end()) {
        return known->second;
    }
    int found = -1;
    for (std::size_t row = 0; row < kUncertaintyTable.size(); ++row) {
        if (platform::EqualsNoCaseLocale(kUncertaintyTable[row].standardName, name)) {
            found = static_cast<int>(row);
            break;
        }
    }
    constexpr std::size_t kMostRemembered = 1024;
    if (rowOfName.size() >= kMostRemembered) {
        rowOfName.clear();
    }
    rowOfName.emplace(name, found);
    return found;
}

}  // namespace

double CComponentTable::ComponentUncertainty(int index, double molPercent) const {
    // A concentration that is not a number has no uncertainty, whether the table knows the
    // component or not (a row would give NaN or an infinity from it anyway).
    if (!std::isfinite(molPercent)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const int row = FindRow(GetStandardName(index));
    if (row < 0) {
        return 0.0;
    }
    return kUncertaintyTable[row].a * molPercent + kUncertaintyTable[row].b;
}
