#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/profilestore.h"
#include "platform/registry_file.h"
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
