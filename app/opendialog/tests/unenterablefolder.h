#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

// For as long as it lives, the file permissions stop this process: root passes them all, so
// root takes the identity of the user "nobody" meanwhile.
class PermissionsApply {
public:
    PermissionsApply() : wasRoot_(::geteuid() == 0) {
        if (wasRoot_)
            applied_ = ::seteuid(kNobody) == 0;
    }
    ~PermissionsApply() {
        if (wasRoot_ && applied_ && ::seteuid(0) != 0)
            std::abort();
    }
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;

    bool Applied() const { return applied_; }

private:
    static constexpr uid_t kNobody = 65534;
    bool wasRoot_;
    bool applied_ = true;
};

// Runs `look` while `locked`, a folder of `parent`, may be listed but not entered: neither the
// passports nor the last-write times of its files can be read. False, without running `look`,
// when file permissions cannot stop this process.
inline bool WhileUnenterable(const std::string& parent, const std::string& locked,
                             const std::function<void()>& look) {
    namespace fs = std::filesystem;
    fs::permissions(parent, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    bool applied = false;
    {
        const PermissionsApply permissions;
        struct stat st {};
        applied = permissions.Applied() && ::stat((locked + "/.").c_str(), &st) != 0;
        if (applied)
            look();
    }
    fs::permissions(locked, fs::perms::owner_all);
    return applied;
}
