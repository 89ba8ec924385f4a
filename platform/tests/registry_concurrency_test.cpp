#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/profilestore.h"
#include "platform/registry_file.h"
#include "platform/regularfile.h"
#include "platform/tests/temp_registry.h"

using namespace platform;

namespace {

constexpr int kValuesPerWriter = 100;

pid_t StartWriter(const std::string& prefix) {
    const pid_t pid = fork();
    if (pid == 0) {
        CProfileStore store("rgs730");
        int failures = 0;
        for (int i = 0; i < kValuesPerWriter; ++i) {
            failures += store.WriteInt(prefix + std::to_string(i), i) ? 0 : 1;
            failures += store.WriteString(prefix + "Text" + std::to_string(i), prefix) ? 0 : 1;
        }
        _exit(failures == 0 ? 0 : 1);
    }
    return pid;
}

// A writer of `count` numbers that reaches the store by its own route: the path of its user file.
pid_t StartWriterBy(const std::string& route, const std::string& prefix, int count) {
    const pid_t pid = fork();
    if (pid == 0) {
        SetRegistryFiles(route, "");
        CProfileStore store("rgs730");
        int failures = 0;
        for (int i = 0; i < count; ++i) {
            failures += store.WriteInt(prefix + std::to_string(i), i) ? 0 : 1;
        }
        _exit(failures == 0 ? 0 : 1);
    }
    return pid;
}

bool Succeeded(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(RegistryConcurrency, TwoProcessesWritingAtOnceLoseNothing) {
    TempRegistry registry;
    const pid_t first = StartWriter("a");
    ASSERT_GT(first, 0);
    const pid_t second = StartWriter("b");
    ASSERT_GT(second, 0);
    // Meanwhile a reader never sees a half-written file.
    int damagedReads = 0;
    for (int i = 0; i < 200; ++i) {
        damagedReads += LoadRegistryFile(registry.userFile).document->damaged ? 1 : 0;
    }
    EXPECT_TRUE(Succeeded(first));
    EXPECT_TRUE(Succeeded(second));
    EXPECT_EQ(damagedReads, 0);

    // One read of the whole file: reading value by value would re-read it for each.
    const LoadedRegistryFile file = LoadRegistryFile(registry.userFile);
    EXPECT_FALSE(file.document->damaged);
    const RegistryKeyRecord* key =
        file.document->FindKey("HKEY_CURRENT_USER\\" + CProfileStore("rgs730").KeyPath());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Values().size(), 4u * kValuesPerWriter);
    for (const std::string prefix : {"a", "b"}) {
        for (int i = 0; i < kValuesPerWriter; ++i) {
            const RegistryValue* number = key->FindValue(prefix + std::to_string(i));
            std::uint32_t stored = 0;
            ASSERT_TRUE(number != nullptr && DwordOf(*number, stored)) << prefix << i;
            EXPECT_EQ(stored, static_cast<std::uint32_t>(i));
            const RegistryValue* text = key->FindValue(prefix + "Text" + std::to_string(i));
            ASSERT_NE(text, nullptr) << prefix << i;
            EXPECT_EQ(text->data, prefix + '\0');
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(registry.userFile).parent_path())) {
        const std::string name = entry.path().filename();
        EXPECT_TRUE(name == "registry.reg" || name == "registry.reg.lock") << name;
    }
}

// Two writers of one store by two routes, as a second login whose configuration folder is the
// folder of dotfiles that the first one's store links into: both take the one lock of the file at
// the end of the links, so no write fails, no acknowledged value is lost and neither removes the
// other's temporary file as a leftover.
TEST(RegistryConcurrency, WritersByTwoRoutesToOneFileLoseNothing) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link (from the root) -> target
        std::string routeA;
        std::string routeB;
        int writes;  // by each writer
    };
    const Case cases[] = {
        {"a link and its target",
         {{"config/Zandrix/registry.reg", "../../dotfiles/registry.reg"}},
         "config/Zandrix/registry.reg",
         "dotfiles/registry.reg",
         300},
        {"two links of one chain",
         {{"config/Zandrix/registry.reg", "../../links/store"},
          {"links/store", "../dotfiles/registry.reg"}},
         "config/Zandrix/registry.reg",
         "links/store",
         100},
        {"a link and a linked folder",
         {{"config/Zandrix/registry.reg", "../../dotfiles/registry.reg"}, {"home", "dotfiles"}},
         "config/Zandrix/registry.reg",
         "home/registry.reg",
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempRegistry registry;
        const std::string target = registry.folder + "/dotfiles/registry.reg";
        WriteBytes(target, "");
        for (const auto& [link, to] : c.links) {
            const std::string linkPath = registry.folder + "/" + link;
            std::filesystem::create_directories(std::filesystem::path(linkPath).parent_path());
            ASSERT_EQ(symlink(to.c_str(), linkPath.c_str()), 0);
        }
        const pid_t first = StartWriterBy(registry.folder + "/" + c.routeA, "a", c.writes);
        ASSERT_GT(first, 0);
        const pid_t second = StartWriterBy(registry.folder + "/" + c.routeB, "b", c.writes);
        ASSERT_GT(second, 0);
        EXPECT_TRUE(Succeeded(first));
        EXPECT_TRUE(Succeeded(second));

        const LoadedRegistryFile file = LoadRegistryFile(target);
        EXPECT_FALSE(file.document->damaged);
        const RegistryKeyRecord* key =
            file.document->FindKey("HKEY_CURRENT_USER\\" + CProfileStore("rgs730").KeyPath());
        ASSERT_NE(key, nullptr);
        int kept = 0;
        for (const std::string prefix : {"a", "b"}) {
            for (int i = 0; i < c.writes; ++i) {
                const RegistryValue* number = key->FindValue(prefix + std::to_string(i));
                std::uint32_t stored = 0;
                kept += number != nullptr && DwordOf(*number, stored) &&
                                stored == static_cast<std::uint32_t>(i)
                            ? 1
                            : 0;
            }
        }
        EXPECT_EQ(kept, 2 * c.writes);
        // One lock, beside the file; the links stay links.
        for (const auto& entry :
             std::filesystem::directory_iterator(registry.folder + "/dotfiles")) {
            const std::string name = entry.path().filename();
            EXPECT_TRUE(name == "registry.reg" || name == "registry.reg.lock") << name;
        }
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(registry.folder + "/" + link)) << link;
        }
    }
}

namespace {

// Whether a writer waits for the lock held on the lock file at `lockPath`, as the system lists
// the locks and those who wait for them.
bool SomeoneWaitsFor(const std::string& lockPath) {
    struct stat status;
    if (stat(lockPath.c_str(), &status) != 0) {
        return false;
    }
    const std::string inode = ":" + std::to_string(status.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        if (line.find("-> FLOCK") != std::string::npos && line.find(inode) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The link is pointed at another file while a writer waits for the lock of the file it named:
// the writer follows the link anew once it has the lock, and writes the file the link names now,
// under that file's own lock. The first file is left as it was.
TEST(RegistryConcurrency, AWriterFollowsALinkChangedWhileItWaited) {
    TempRegistry registry;
    const std::string first = registry.folder + "/dotfiles/first.reg";
    const std::string second = registry.folder + "/dotfiles/second.reg";
    const std::string empty = "Windows Registry Editor Version 5.00\n\n";
    WriteBytes(first, empty);
    WriteBytes(second, empty);
    std::filesystem::create_directories(std::filesystem::path(registry.userFile).parent_path());
    ASSERT_EQ(symlink("../../dotfiles/first.reg", registry.userFile.c_str()), 0);

    const FileDescriptor held(OpenRetrying((first + ".lock").c_str(), O_RDWR | O_CREAT, 0600));
    ASSERT_EQ(flock(held.Get(), LOCK_EX), 0);
    std::atomic<bool> done = false;
    std::atomic<bool> written = false;
    std::thread writer([&] {
        written = CProfileStore("rgs730").WriteInt("UserName1", 4);
        done = true;
    });
    while (!done && !SomeoneWaitsFor(first + ".lock")) {
        std::this_thread::yield();
    }
    const std::string relinked = registry.userFile + ".new";
    ASSERT_EQ(symlink("../../dotfiles/second.reg", relinked.c_str()), 0);
    ASSERT_EQ(rename(relinked.c_str(), registry.userFile.c_str()), 0);
    flock(held.Get(), LOCK_UN);
    writer.join();

    EXPECT_TRUE(written);
    EXPECT_EQ(ReadBytes(first), empty);
    EXPECT_NE(ReadBytes(second).find("\"UserName1\"=dword:00000004"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_symlink(registry.userFile));
}
