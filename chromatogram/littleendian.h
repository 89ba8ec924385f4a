/*
 * Decodes little-endian integers and floats from raw byte pointers by assembling the bytes with
 * shifts, so the result does not depend on the host's byte order; each pointer must reach 4 or 8
 * readable bytes.
 */
#pragma once

#include <cstdint>
#include <cstring>

// Decoding of little-endian numbers from raw bytes of chromatogram streams.

inline std::uint32_t LeUInt32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int32_t LeInt32(const unsigned char* p) {
    return static_cast<std::int32_t>(LeUInt32(p));
}

inline float LeFloat(const unsigned char* p) {
    const std::uint32_t bits = LeUInt32(p);
    float value;
    // memcpy reinterprets the assembled bits as a float without breaking aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline double LeDouble(const unsigned char* p) {
    const std::uint64_t bits = static_cast<std::uint64_t>(LeUInt32(p)) |
                               (static_cast<std::uint64_t>(LeUInt32(p + 4)) << 32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
