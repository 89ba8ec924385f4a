#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/profilestore.h"
#include "platform/registry_file.h"
#include "platform/tests/temp_registry.h"
#include "platform/tests/unusable_files.h"

using namespace platform;

namespace {

const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";

std::string SettingsFile(char digit) {
    return kHeader + "[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\rgs730]\n\"UName0\"=\"Метан" +
           std::string(1, digit) + "\"\n";
}

// Overwrites the file in place (same inode, same size) and gives it the modification time it had.
void RewriteInPlace(const std::string& path, const std::string& bytes, const timespec& modified) {
    const int fd = open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    const timespec times[2] = {modified, modified};
    ASSERT_EQ(futimens(fd, times), 0);
    close(fd);
}

timespec Modified(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mtim;
}

}  // namespace

// The document parsed from a file serves every read until the file's identity (device, inode,
// size, modification time to the nanosecond) changes. Bytes changed behind an unchanged identity
// are not seen once the file is old enough; in a file modified just now they are, since a new
// file may then share the old one's identity.
TEST(RegistryStore, FileIsParsedOncePerChange) {
    TempRegistry registry;
    WriteBytes(registry.userFile, SettingsFile('1'));
    const timespec hourAgo{time(nullptr) - 3600, 123456789};
    RewriteInPlace(registry.userFile, SettingsFile('1'), hourAgo);
    const CProfileStore store("rgs730");
    EXPECT_EQ(store.ReadString("UName0", ""), "Метан1");

    RewriteInPlace(registry.userFile, SettingsFile('2'), hourAgo);  // the same identity
    EXPECT_EQ(store.ReadString("UName0", ""), "Метан1");
    RewriteInPlace(registry.userFile, SettingsFile('3'), {hourAgo.tv_sec, hourAgo.tv_nsec + 1});
    EXPECT_EQ(store.ReadString("UName0", ""), "Метан3");
    WriteBytes(registry.userFile, SettingsFile('4') + "\n");  // another size
    RewriteInPlace(registry.userFile, SettingsFile('4') + "\n", hourAgo);
    EXPECT_EQ(store.ReadString("UName0", ""), "Метан4");
    // Another file of the same size and time.
    const std::string other = registry.userFile + ".other";
    WriteBytes(other, SettingsFile('5') + "\n");
    RewriteInPlace(other, SettingsFile('5') + "\n", hourAgo);
    std::filesystem::rename(other, registry.userFile);
    EXPECT_EQ(store.ReadString("UName0", ""), "Метан5");

    // Modified just now: the identity alone is not trusted.
    WriteBytes(registry.userFile, SettingsFile('6'));
    EXPECT_EQ(store.ReadString("UName0", ""), "Метан6");
    RewriteInPlace(registry.userFile, SettingsFile('7'), Modified(registry.userFile));
    EXPECT_EQ(store.ReadString("UName0", ""), "Метан7");
    // The store's own write is what the next read gets.
    ASSERT_TRUE(CProfileStore("rgs730").WriteString("UName0", "Метан8"));
    EXPECT_EQ(store.ReadString("UName0", ""), "Метан8");
    RewriteInPlace(registry.userFile, SettingsFile('9'), Modified(registry.userFile));
    EXPECT_EQ(store.ReadString("UName0", ""), "Метан9");
}

// Keys and values are found through an index: a file of many keys, or one key of many values,
// reads in time linear in its size (without it, this file took minutes to parse), and the first
// of keys or values spelt alike in other letter cases keeps its spelling and place.
TEST(RegistryStore, ManyKeysAndValuesReadThroughTheIndex) {
    TempRegistry registry;
    constexpr int kKeys = 40000;
    std::string text = kHeader;
    for (int i = 0; i < kKeys; ++i) {
        text += "[HKEY_CURRENT_USER\\Software\\Zandrix\\k";
        text += std::to_string(i);
        text += "]\n";
    }
    text += "[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\rgs730]\n";
    for (int i = 0; i < kKeys; ++i) {
        text += "\"v";
        text += std::to_string(i);
        text += "\"=dword:00000001\n";
    }
    text += "[HKEY_CURRENT_USER\\software\\zandrix\\K17]\n\"V\"=dword:00000002\n";
    text += "[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\rgs730]\n\"V39999\"=dword:00000003\n";
    WriteBytes(registry.userFile, text);

    const CProfileStore store("rgs730");
    for (int i = 0; i < kKeys; i += 97) {
        std::string name(1, 'v');
        name += std::to_string(i);
        EXPECT_EQ(store.ReadInt(name, 0), 1);
    }
    EXPECT_EQ(store.ReadInt("V39999", 0), 3);
    EXPECT_EQ(store.ReadInt("v40000", 7), 7);
    EXPECT_TRUE(RegistryKey::Open(HKEY_CURRENT_USER, "software\\ZANDRIX").has_value());
    EXPECT_TRUE(RegistryKey::Open(HKEY_CURRENT_USER, "Software\\Zandrix\\QALT57").has_value());
    EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, "Software\\Zandri").has_value());
    EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, "Software\\Zandrix\\k40000").has_value());

    const auto document = LoadRegistryFile(registry.userFile).document;
    ASSERT_EQ(document->Keys().size(), kKeys + 1u);
    EXPECT_EQ(document->Keys()[17].Path(), "HKEY_CURRENT_USER\\Software\\Zandrix\\k17");
    EXPECT_EQ(document->Keys()[17].Values().size(), 1u);
    const RegistryKeyRecord& settings = document->Keys().back();
    ASSERT_EQ(settings.Values().size(), static_cast<std::size_t>(kKeys));
    EXPECT_EQ(settings.Values().back().name, "v39999");
}

// A writer killed between creating its temporary file and the rename leaves the file behind; the
// next write removes every file of that pattern, and nothing else.
TEST(RegistryStore, NextWriteRemovesLeftoverTemporaryFiles) {
    TempRegistry registry;
    CProfileStore store("rgs730");
    ASSERT_TRUE(store.WriteInt("UserName1", 1));
    const std::filesystem::path folder = std::filesystem::path(registry.userFile).parent_path();
    const char* const leftovers[] = {".registry.reg.AbC123", ".registry.reg.000000",
                                     ".registry.reg.zzzzzz"};
    const char* const others[] = {".registry.reg.AbC12",  ".registry.reg.AbC1234",
                                  ".registry.reg.AbC-23", "registry.reg.AbC123",
                                  ".other.reg.AbC123",    "registry.reg.corrupt"};
    for (const char* name : leftovers) {
        WriteBytes(folder / name, "half a file");
    }
    for (const char* name : others) {
        WriteBytes(folder / name, "not ours");
    }
    std::filesystem::create_directory(folder / ".registry.reg.folder");

    ASSERT_TRUE(store.WriteInt("UserName1", 2));
    for (const char* name : leftovers) {
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    }
    for (const char* name : others) {
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / ".registry.reg.folder"));
    EXPECT_EQ(store.ReadInt("UserName1", 0), 2);
}

namespace {

// Every name in `folder`, so that a test sees what a write left beside a file.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A store kept as a link into another folder (a folder of dotfiles) is read and written through
// the link: the link stays a link, unchanged, and the file at the end of its chain holds the
// values, write after write. Relative targets count from the folder of the link that names them.
TEST(RegistryStore, AStoreThatIsALinkIsWrittenThroughIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link (from the root) -> target
    };
    const Case cases[] = {
        {"absolute", {{"config/Zandrix/registry.reg", "@/dotfiles/qalt/registry.reg"}}},
        {"relative", {{"config/Zandrix/registry.reg", "../../dotfiles/qalt/registry.reg"}}},
        {"chain of two",
         {{"config/Zandrix/registry.reg", "../../links/store"},
          {"links/store", "../dotfiles/qalt/registry.reg"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempRegistry registry;
        const std::string target = registry.folder + "/dotfiles/qalt/registry.reg";
        WriteBytes(target, SettingsFile('1'));
        for (const auto& [link, to] : c.links) {
            const std::string linkPath = registry.folder + "/" + link;
            std::filesystem::create_directories(std::filesystem::path(linkPath).parent_path());
            const std::string resolved = to[0] == '@' ? registry.folder + to.substr(1) : to;
            ASSERT_EQ(symlink(resolved.c_str(), linkPath.c_str()), 0);
        }
        CProfileStore store("rgs730");
        EXPECT_EQ(store.ReadString("UName0", ""), "Метан1");
        ASSERT_TRUE(store.WriteInt("UserName1", 4));
        EXPECT_EQ(store.ReadInt("UserName1", 0), 4);
        ASSERT_TRUE(store.WriteString("UName0", "CH4"));
        EXPECT_EQ(store.ReadString("UName0", ""), "CH4");
        EXPECT_EQ(store.ReadInt("UserName1", 0), 4);

        for (const auto& [link, to] : c.links) {
            const std::filesystem::path linkPath = registry.folder + "/" + link;
            EXPECT_TRUE(std::filesystem::is_symlink(linkPath)) << link;
        }
        const std::string stored = ReadBytes(target);
        EXPECT_NE(stored.find("\"UName0\"=\"CH4\""), std::string::npos);
        EXPECT_NE(stored.find("\"UserName1\"=dword:00000004"), std::string::npos);
        // The temporary files went beside the target and are gone; the lock is the target's, so
        // that every route to the file takes the same one.
        EXPECT_EQ(Entries(registry.folder + "/dotfiles/qalt"),
                  (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));
        EXPECT_EQ(Entries(registry.folder + "/config/Zandrix"),
                  std::vector<std::string>{"registry.reg"});
    }
}

// A link that leads nowhere, or round in a loop, fails the write with the system's reason, and
// is left as it was: no file takes its place.
TEST(RegistryStore, ALinkThatLeadsNowhereFailsTheWrite) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;
        int error;
    };
    const Case cases[] = {
        {"dangling", {{"config/Zandrix/registry.reg", "../../dotfiles/registry.reg"}}, ENOENT},
        {"dangling at the end of a chain",
         {{"config/Zandrix/registry.reg", "other"}, {"config/Zandrix/other", "missing"}},
         ENOENT},
        {"to itself", {{"config/Zandrix/registry.reg", "registry.reg"}}, ELOOP},
        {"loop of two",
         {{"config/Zandrix/registry.reg", "../other/store"},
          {"config/other/store", "../Zandrix/registry.reg"}},
         ELOOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempRegistry registry;
        for (const auto& [link, to] : c.links) {
            const std::string linkPath = registry.folder + "/" + link;
            std::filesystem::create_directories(std::filesystem::path(linkPath).parent_path());
            ASSERT_EQ(symlink(to.c_str(), linkPath.c_str()), 0);
        }
        CProfileStore store("rgs730");
        EXPECT_EQ(store.ReadInt("UserName1", 6), 6);
        EXPECT_FALSE(store.WriteInt("UserName1", 1));
        int error = 0;
        EXPECT_FALSE(UpdateRegistryFile(
            registry.userFile, [](RegistryDocument&) { return true; }, &error));
        EXPECT_EQ(error, c.error);
        for (const auto& [link, to] : c.links) {
            std::error_code ignored;
            const std::filesystem::path linkPath = registry.folder + "/" + link;
            EXPECT_TRUE(std::filesystem::is_symlink(linkPath)) << link;
            EXPECT_EQ(std::filesystem::read_symlink(linkPath, ignored).string(), to);
        }
        EXPECT_FALSE(std::filesystem::exists(registry.folder + "/dotfiles"));
    }
}

// A device at the end of the store's links (a store thrown away into /dev/null) is never replaced:
// the write fails with ENODEV before anything is made beside the device.
TEST(RegistryStore, ADeviceIsNeverReplaced) {
    for (const bool throughALink : {true, false}) {
        SCOPED_TRACE(throughALink ? "through a link" : "in the file's place");
        TempRegistry registry;
        std::filesystem::create_directories(registry.folder + "/dev");
        std::filesystem::create_directories(std::filesystem::path(registry.userFile).parent_path());
        const std::string device =
            MakeNullDevice(throughALink ? registry.folder + "/dev/null" : registry.userFile);
        ASSERT_FALSE(device.empty());
        if (throughALink) {
            ASSERT_EQ(symlink(device.c_str(), registry.userFile.c_str()), 0);
        }
        const std::vector<std::string> before = Entries(registry.folder + "/dev");
        CProfileStore store("rgs730");
        EXPECT_EQ(store.ReadInt("UserName1", 6), 6);
        int error = 0;
        EXPECT_FALSE(UpdateRegistryFile(
            registry.userFile, [](RegistryDocument&) { return true; }, &error));
        EXPECT_EQ(error, ENODEV);
        EXPECT_FALSE(store.WriteInt("UserName1", 1));
        struct stat status;
        ASSERT_EQ(stat(registry.userFile.c_str(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode));
        EXPECT_EQ(Entries(registry.folder + "/dev"), before);
        EXPECT_EQ(Entries(registry.folder + "/config/Zandrix"),
                  std::vector<std::string>{"registry.reg"});
    }
}

// A damaged target reached through a link is kept aside beside the target, as itself: a copy of
// the link would show the new file once the target is replaced, and the damaged bytes were lost.
TEST(RegistryStore, ADamagedTargetOfALinkIsKeptAside) {
    TempRegistry registry;
    const std::string target = registry.folder + "/dotfiles/registry.reg";
    const std::string damaged = kHeader + "[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\rgs730\n";
    WriteBytes(target, damaged);
    std::filesystem::create_directories(std::filesystem::path(registry.userFile).parent_path());
    ASSERT_EQ(symlink("../../dotfiles/registry.reg", registry.userFile.c_str()), 0);
    CProfileStore store("rgs730");
    ASSERT_TRUE(store.WriteInt("UserName1", 4));
    EXPECT_TRUE(std::filesystem::is_symlink(registry.userFile));
    EXPECT_EQ(ReadBytes(target + ".corrupt"), damaged);
    EXPECT_FALSE(std::filesystem::exists(registry.userFile + ".corrupt"));
    EXPECT_EQ(store.ReadInt("UserName1", 0), 4);
}
