#pragma once

// Component indexes the calculation relies on; the constants file must keep them.
constexpr int kMethaneIndex = 0;
// Components 0 to 83 carry heats of combustion; the heat sums stop there.
constexpr int kLastHeatIndex = 83;
// Components 0 to 90 carry compressibility and summation factors.
constexpr int kLastCompressibleIndex = 90;

// The C6, C7 and C8 isomer groups; each group's first index is its lead.
struct IsomerGroup {
    int lead;
    int last;
};
constexpr IsomerGroup kIsomerGroups[] = {{8, 19}, {20, 30}, {31, 50}};
