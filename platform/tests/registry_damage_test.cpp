#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>

#include "platform/profilestore.h"
#include "platform/registry_file.h"
#include "platform/registry_format.h"
#include "platform/tests/temp_registry.h"

using namespace platform;

namespace {

const std::string kGoodFile =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\rgs730]\n"
    "\"UserName1\"=dword:00000003\n"
    "\"UName0\"=\"Метан\"\n"
    "\"Odd\"=hex(1):41,00,42\n";

}  // namespace

// A damaged file gives defaults (or its well-formed values), is kept aside byte for byte before
// the first write, and that write leaves a well-formed file.
TEST(RegistryDamage, DamagedFileGivesDefaultsAndIsKeptAside) {
    struct Case {
        const char* what;
        std::string bytes;
        int userName1;  // what a reader gets for UserName1 (default 0)
    };
    const Case cases[] = {
        {"garbage", std::string("\x00\xff\x13garbage\n[[[", 13), 0},
        {"no header", kGoodFile.substr(kGoodFile.find('[')), 0},
        {"older header", "REGEDIT4\n" + kGoodFile.substr(kGoodFile.find('\n')), 0},
        {"cut in a value", kGoodFile.substr(0, kGoodFile.size() - 8), 3},
        {"bad dword",
         "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\Zandrix\\"
         "qalt57\\rgs730]\n\"UserName1\"=dword:3\n",
         0},
        {"value before any key",
         "Windows Registry Editor Version 5.00\n\"UserName1\"=dword:00000003\n", 0},
        {"unknown hive",
         "Windows Registry Editor Version 5.00\n[HKEY_USERS\\Software\\Zandrix\\"
         "qalt57\\rgs730]\n\"UserName1\"=dword:00000003\n",
         0},
        {"unterminated quote", kGoodFile + "\"UserName2\"=\"abc\n", 3},
        {"unknown escape", kGoodFile + "\"UserName2\"=\"a\\nb\"\n", 3},
        {"odd hex", kGoodFile + "\"UserName2\"=hex(1):4\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempRegistry registry;
        WriteBytes(registry.userFile, c.bytes);
        CProfileStore store("rgs730");
        EXPECT_EQ(store.ReadInt("UserName1", 0), c.userName1);
        EXPECT_EQ(store.ReadInt("UserName2", 0), 0);

        ASSERT_TRUE(store.WriteInt("UserName5", 2));
        EXPECT_EQ(ReadBytes(registry.userFile + ".corrupt"), c.bytes);
        const LoadedRegistryFile rewritten = LoadRegistryFile(registry.userFile);
        EXPECT_FALSE(rewritten.document->damaged);
        EXPECT_EQ(store.ReadInt("UserName5", 0), 2);
        EXPECT_EQ(store.ReadInt("UserName1", 0), c.userName1);  // well-formed values survive

        // A later damage is kept under a new name; the first copy stays as it was.
        WriteBytes(registry.userFile, "junk");
        ASSERT_TRUE(store.WriteInt("UserName5", 4));
        EXPECT_EQ(ReadBytes(registry.userFile + ".corrupt"), c.bytes);
        EXPECT_EQ(ReadBytes(registry.userFile + ".corrupt.1"), "junk");
        // A well-formed file is not copied again.
        ASSERT_TRUE(store.WriteInt("UserName5", 5));
        EXPECT_FALSE(std::filesystem::exists(registry.userFile + ".corrupt.2"));
    }
}

TEST(RegistryDamage, OversizedFileIsNotReadAndIsKeptAside) {
    TempRegistry registry;
    WriteBytes(registry.userFile, kGoodFile);
    // Sparse: the size counts, not the blocks.
    ASSERT_EQ(truncate(registry.userFile.c_str(), kMaxRegistryFileSize + 1), 0);
    CProfileStore store("rgs730");
    EXPECT_EQ(store.ReadInt("UserName1", 0), 0);
    ASSERT_TRUE(store.WriteInt("UserName1", 1));
    EXPECT_EQ(std::filesystem::file_size(registry.userFile + ".corrupt"), kMaxRegistryFileSize + 1);
    EXPECT_EQ(store.ReadInt("UserName1", 0), 1);
}

TEST(RegistryDamage, SomethingOtherThanAFileNeverBlocks) {
    TempRegistry registry;
    std::filesystem::create_directories(std::filesystem::path(registry.userFile).parent_path());
    ASSERT_EQ(mkfifo(registry.userFile.c_str(), 0600), 0);
    CProfileStore store("rgs730");
    EXPECT_EQ(store.ReadString("UName0", "Метан"), "Метан");
    EXPECT_TRUE(store.WriteString("UName0", "CH4"));
    EXPECT_EQ(store.ReadString("UName0", "Метан"), "CH4");

    // A folder in the file's place reads as empty and cannot be written.
    std::filesystem::remove(registry.userFile);
    std::filesystem::create_directories(registry.userFile);
    EXPECT_EQ(store.ReadInt("UserName1", 6), 6);
    EXPECT_FALSE(store.WriteInt("UserName1", 1));
}

// Whatever the bytes, parsing ends and keeps only what it understood.
TEST(RegistryDamage, MutatedFilesNeverBreakTheParser) {
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = kGoodFile;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < edits; ++i) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 3) {
                case 0:
                    bytes[at] = static_cast<char>(random());
                    break;
                case 1:
                    bytes.erase(at, 1 + random() % 8);
                    break;
                default:
                    bytes.insert(at, 1, "\"\\[]=:,\n\0("[random() % 11]);
                    break;
            }
            if (bytes.empty()) {
                bytes.push_back('x');
            }
        }
        const RegistryDocument document = ParseRegistryText(bytes);
        // Whatever was kept can be written and read back unchanged.
        const std::string text = FormatRegistryText(document);
        const RegistryDocument again = ParseRegistryText(text);
        ASSERT_FALSE(again.damaged) << text;
        ASSERT_EQ(FormatRegistryText(again), text);
    }
}
