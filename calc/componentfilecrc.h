#pragma once

#include <cstdint>

// CRC-32 of the component constants file shipped beside the program (res/qalt57data.csv). It
// changes whenever that file is regenerated: tools/gen_constants.py --crc prints the new value.
constexpr std::uint32_t kComponentFileCrc = 0x0B67BFD8u;
