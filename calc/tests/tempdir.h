#pragma once

#include <filesystem>
#include <string>

// A fresh temporary folder for one test, removed with everything in it afterwards. It also
// points the registry store at files inside it, so no test touches the user's profile.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path Path(const std::string& name) const { return path_ / name; }
    // Writes `bytes` to a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};
