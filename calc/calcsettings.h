#pragma once

// The 26 calculation settings, each named as its registry value in the profile section
// "rgs730-settings". The calculation core reads them directly from `calcSettings`.
struct CCalcSettings {
    int comp_zn = 5;       // significant digits of the composition
    int calib_zn = 5;      // significant digits of the calibration statistics
    int v1 = 5;            // molar heats
    int v2 = 4;            // mass heats
    int v3 = 4;            // volumetric heats
    int v4 = 4;            // density
    int v5 = 4;            // relative density
    int v6 = 4;            // Wobbe indices
    int v7 = 4;            // compressibility factor
    int v8 = 4;            // mean molar mass
    int HvolKkalFlag = 0;  // 0 MJ/m3, 1 kcal/m3
    int Ideal = 0;         // 0 real gas, 1 ideal gas
    int c4 = 1;            // show rows: density
    int c5 = 1;            // relative density
    int c7 = 1;            // compressibility factor
    int c8 = 1;            // mean molar mass
    int c1_1 = 1;          // superior / inferior molar heat
    int c1_2 = 1;
    int c2_1 = 1;  // superior / inferior mass heat
    int c2_2 = 1;
    int c3_1 = 1;  // superior / inferior volumetric heat
    int c3_2 = 1;
    int c6_1 = 1;  // superior / inferior Wobbe index
    int c6_2 = 1;
    int AutoZnak = 0;    // automatic significant digits
    int SummC6C7C8 = 0;  // sum the C6, C7, C8 isomer groups into their leads

    bool operator==(const CCalcSettings&) const = default;

    // Reads every field from the profile; a missing value keeps the field as it is.
    void LoadFromRegistry();
    // Writes every field as a REG_DWORD value, all in one write of the registry file. False when
    // the file could not be written; `error`, when given, then gets the system's error number of
    // the failure (else 0).
    bool SaveToRegistry(int* error = nullptr) const;
};

// The program's one settings store; it holds the defaults until start-up loads it.
extern CCalcSettings calcSettings;
