#pragma once

#include <cstdint>

// A moment as the chromatogram files store it: signed 32-bit seconds since 1970; 0 means unset.
using CTime = std::int32_t;
