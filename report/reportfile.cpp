/*
 * Writes the HTML report to a new file whose name no other file holds. CreateUniqueName creates an
 * empty liq….tmp file in the folder's absolute path. WriteReportFile then creates that name plus
 * ".html" exclusively and fills it through WriteAll, removing the .tmp file when this fails.
 */
#include "reportfile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr char kUniqueNamePattern[] = "liqXXXXXX.tmp";
constexpr int kUniqueNameSuffixLength = 4;  // ".tmp"

// Creates the unique name, empty, and returns its path.
std::optional<std::string> CreateUniqueName(const std::string& folder) {
    if (folder.empty()) {
        return std::nullopt;
    }
    // The opener needs an absolute path, whatever $TMPDIR says.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error) {
        return std::nullopt;
    }
    const std::string pattern = (absolute / kUniqueNamePattern).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkostemps fills in the six X's and keeps the 4-character ".tmp" suffix, giving a name like
    // liqa1B2c3.tmp. It creates the file exclusively, so it cannot reuse an existing name.
    const int fd = mkostemps(name.data(), kUniqueNameSuffixLength, O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    close(fd);
    return std::string(name.data());
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        // write may store fewer bytes than asked; the loop continues from where it stopped and
        // retries when a signal interrupts it.
        const ssize_t written = write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool WriteNewFile(const std::string& path, std::string_view content) {
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, content);
    const bool closed = close(fd) == 0;
    if (!written || !closed) {
        // A partial file is removed, so no half-written report remains.
        unlink(path.c_str());
        return false;
    }
    return true;
}

std::string TempFolder() {
    const char* tmpdir = std::getenv("TMPDIR");
    return tmpdir != nullptr && *tmpdir != '\0' ? std::string(tmpdir) : std::string("/tmp");
}

std::optional<std::string> WriteReportFile(const std::string& folder, std::string_view content) {
    const std::optional<std::string> uniqueName = CreateUniqueName(folder);
    if (!uniqueName) {
        return std::nullopt;
    }
    // For example, liqa1B2c3.tmp becomes liqa1B2c3.tmp.html; the empty .tmp file stays after
    // success.
    std::string reportPath = *uniqueName + ".html";
    if (!WriteNewFile(reportPath, content)) {
        unlink(uniqueName->c_str());
        return std::nullopt;
    }
    return reportPath;
}
