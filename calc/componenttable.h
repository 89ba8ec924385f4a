#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nocaseindex.h"

// Number of gas components every per-component array holds (indexes 0 to 93); the table holds one
// further row, air, at index kAirIndex.
constexpr int kComponentCount = 94;
constexpr int kAirIndex = 94;

// One row of the component constants table. Texts are UTF-8.
struct ComponentRecord {
    int componentNumber = 0;  // index + 1
    std::string standardName;
    std::string alias;  // per-user peak name; empty until LoadComponentNames
    std::string formula;
    double molarMass = 0;
    double z0 = 0;
    double sqrtB0 = 0;
    double z15 = 0;
    double sqrtB15 = 0;
    double z20 = 0;
    double sqrtB20 = 0;
    double hs25 = 0;
    double hi25 = 0;
    double hs20 = 0;
    double hi20 = 0;
    double hs15 = 0;
    double hi15 = 0;
    double hs0 = 0;
    double hi0 = 0;
};

class CComponentTable {
public:
    virtual ~CComponentTable() = default;

    std::vector<ComponentRecord> components;

    // Constants at a reference temperature; 0.0 for an index outside the table or a temperature
    // that is not one of the allowed keys. In ideal-gas mode Z is 1 and sqrt(b) is 0.
    double GetZ(int index, double t) const;
    double GetSqrtB(int index, double t) const;
    double GetHs(int index, double t) const;
    double GetHi(int index, double t) const;
    // Callers pass 0 to 93 only.
    double GetMolarMass(int index) const { return components[index].molarMass; }

    int FindByAlias(const std::string& name) const;
    std::string GetStandardName(int index) const;

    // Both take only a regular file of at most kMaxComponentFileSize bytes, opened without
    // blocking; anything else (a FIFO, /dev/zero, a huge file) fails as a missing file does.
    bool CheckFileCrc(const char* path) const;
    bool LoadCsv(const char* path);

    // Start-up's reading of the constants file: reads it once, as LoadCsv does, checks those bytes
    // against the shipped file's CRC-32 and parses the same bytes into the table, so that a file
    // rewritten meanwhile is never parsed unchecked. False, with the table unchanged, when the
    // file cannot be read or its checksum is not the shipped one. `betweenCheckAndParse` runs
    // after a passed check, before the parse: tests change the file there.
    bool LoadCheckedCsv(const char* path, const std::function<void()>& betweenCheckAndParse = {});

    // Expanded uncertainty of the method for a component at a concentration, mol%.
    double ComponentUncertainty(int index, double molPercent) const;

    // Per-user aliases and calibration-gas uncertainties, section "rgs730" of the profile.
    void LoadComponentNames();
    void SaveComponentNames() const;

private:
    // Parses the bytes of a constants file into the table (rows appended), then takes the
    // per-user names.
    void ParseCsv(std::string_view bytes);
};

// The largest constants file that is read. The shipped file holds 95 rows of 38 fields in
// 16 KB; 1 MiB leaves room for sixty times as much (longer numbers, more fields, comments at the
// ends of the lines) and still reads and checks in a few milliseconds at start-up.
inline constexpr std::size_t kMaxComponentFileSize = 1024 * 1024;

// The aliases of a table keyed as FindByAlias compares them, each with the index FindByAlias
// gives, taken when the index is made: many names are then looked up at the cost of one each,
// as long as the table's rows stay as they were.
class CAliasIndex {
public:
    explicit CAliasIndex(const CComponentTable& table);

    // What table.FindByAlias(name) gave when the index was made.
    int Find(const std::string& name) const { return Find(platform::NoCaseKey(name)); }
    int Find(const platform::NoCaseKey& name) const;

private:
    std::vector<std::string> aliases_;  // the first alias of each key
    std::vector<int> components_;       // the component of each of aliases_
    platform::NoCaseIndex index_;
};

// The program's one component table, filled at start-up.
extern CComponentTable theComponentTable;

// Uncertainty of the calibration gas per component, %; stored per user with the aliases.
extern std::array<double, kComponentCount> calibGasUncertainty;
