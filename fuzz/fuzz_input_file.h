#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The file loaders take a path: each input is written to an anonymous in-memory file of this
// process and read back through its /proc/self/fd path. The file goes with the process however
// the run ends (a finished run, a crash, a time-out), so a run leaves nothing in any folder.
inline const std::string& FuzzInputPath() {
    static const std::string path = [] {
        const int fd = memfd_create("qalt_fuzz_input", 0);
        if (fd < 0) {
            std::perror("qalt fuzz input: memfd_create");
            std::abort();
        }
        return "/proc/self/fd/" + std::to_string(fd);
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
