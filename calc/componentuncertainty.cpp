#include <array>
#include <string_view>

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

}  // namespace

double CComponentTable::ComponentUncertainty(int index, double molPercent) const {
    const std::string name = GetStandardName(index);
    for (const UncertaintyRow& row : kUncertaintyTable) {
        if (platform::EqualsNoCaseLocale(row.standardName, name)) {
            return row.a * molPercent + row.b;
        }
    }
    return 0.0;
}
