#pragma once

#include <cstdint>
#include <string_view>

// CRC-32 of ISO-HDLC (as zip and PNG use it) over a whole file.
class CCrc32 {
public:
    virtual ~CCrc32() = default;

    // Returns 0 when the file could be opened, else the errno of the failed open; `crc` receives
    // the checksum of the bytes read (0 when the file could not be opened). The file is opened as
    // every file beside the program is (platform/regularfile.h): without blocking, and only a
    // regular file; anything else (a FIFO, a device such as /dev/zero, a folder) counts as a
    // file that cannot be opened (EINVAL), and so does one larger than `maxSize` bytes (EFBIG),
    // also when it grows past it while it is read.
    static std::uint32_t CalcFileCrc32(const char* path, std::uint32_t& crc,
                                       std::uint64_t maxSize = UINT64_MAX);

    // The checksum of bytes already read, as CalcFileCrc32 gives it for a file that holds them.
    static std::uint32_t CalcCrc32(std::string_view bytes);
};
