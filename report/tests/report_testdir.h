/*
 * Test helpers: TestDir makes a private folder with mkdtemp and deletes it with its contents on
 * destruction, and two functions read and write whole files in binary mode.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

// A fresh folder of the test's own under the system's temporary folder, removed with its contents.
class TestDir {
public:
    TestDir() {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated
        // buffer rather than the string's own data.
        std::string pattern = (std::filesystem::temp_directory_path() / "qalt-report-XXXXXX");
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path = name.data();
    }
    ~TestDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    // Lists the names of the top level only, in whatever order the directory returns them.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    std::filesystem::path path;
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty string, since the failed stream yields no
    // characters.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::filesystem::path& path, const std::string& content) {
    // Replaces any earlier content; a failure to open or write is not reported.
    std::ofstream(path, std::ios::binary) << content;
}
