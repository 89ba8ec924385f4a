#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/registry.h"

// A registry store of its own for one test: both hive files in a fresh temporary folder (the
// user's file in a folder that does not exist yet). The user's own store is never touched.
class TempRegistry {
public:
    TempRegistry() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/qalt-registry-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        folder = pattern;
        userFile = folder + "/config/Zandrix/registry.reg";
        machineFile = folder + "/etc/registry.reg";
        platform::SetRegistryFiles(userFile, machineFile);
    }
    ~TempRegistry() {
        platform::SetRegistryFiles("", "");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

    std::string folder;
    std::string userFile;
    std::string machineFile;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
