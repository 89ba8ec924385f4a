/*
 * Gives each test its own uniquely named folder under the system temporary directory, removed
 * recursively on destruction, with the registry files pointed inside it.
 */
#include "tempdir.h"

#include <fstream>
#include <stdexcept>

#include <stdlib.h>

#include "platform/registry.h"

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qalt-test-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so pattern then names the created folder.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
    platform::SetRegistryFiles(Path("user.reg").string(), Path("machine.reg").string());
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const std::string file = Path(name).string();
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}
