#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The file loaders take a path: each input is written to one file of this process, which is
// removed when the process ends.
inline const std::string& FuzzInputPath() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string p = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/qalt_fuzz_" +
                        std::to_string(getpid()) + ".stg";
        std::atexit([] { std::remove(FuzzInputPath().c_str()); });
        return p;
    }();
    return path;
}

inline bool WriteFuzzInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(FuzzInputPath().c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}
