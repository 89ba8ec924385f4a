#pragma once

#include <cstdint>

// CRC-32 of ISO-HDLC (as zip and PNG use it) over a whole file.
class CCrc32 {
public:
    virtual ~CCrc32() = default;

    // Returns 0 when the file could be opened, else the errno of the failed open; `crc` receives
    // the checksum of the bytes read (0 when the file could not be opened).
    static std::uint32_t CalcFileCrc32(const char* path, std::uint32_t& crc);
};
