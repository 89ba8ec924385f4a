/*
 * Tests how the open dialog's remembered values are read and written. Each test creates a
 * TempRegistry, fills its user and machine files with registry export text, and checks what
 * ReadRememberedFolders and ReadDataFolder return. The last two tests write values instead: one
 * reads the user file back, the other checks the failure reason.
 */
#include "app/opendialog/opendialogvalues.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/tests/rename_counter.h"
#include "platform/tests/temp_registry.h"

namespace {

// Puts the value lines under the export's version line and the current user key, so they land in
// the user file's part of the store.
std::string UserFile(const std::string& values) {
    return "Windows Registry Editor Version 5.00\n\n"
           "[HKEY_CURRENT_USER\\Software\\Zandrix\\Velmora]\n" +
           values;
}

// Same as UserFile under the local machine key; ReadDataFolder takes OpenPath from here, as the
// second test shows with "/srv".
std::string MachineFile(const std::string& values) {
    return "Windows Registry Editor Version 5.00\n\n"
           "[HKEY_LOCAL_MACHINE\\Software\\Zandrix\\Velmora]\n" +
           values;
}

// With neither file written, all four reads fall back: type 0, both paths empty and the data
// folder "/".
TEST(OpenDialogValuesTest, NothingStoredGivesTheDefaults) {
    TempRegistry registry;
    const RememberedFolders folders = ReadRememberedFolders(0);
    EXPECT_EQ(folders.openDirType, 0u);
    EXPECT_EQ(folders.lastOpenPath1, "");
    EXPECT_EQ(folders.lastOpenPath2, "");
    EXPECT_EQ(ReadDataFolder(), "/");
}

TEST(OpenDialogValuesTest, StoredValuesAreRead) {
    TempRegistry registry;
    WriteBytes(registry.userFile, UserFile("\"OpenDirType\"=dword:00000001\n"
                                           "\"LastOpenPath1\"=\"/data/Хроматограммы\"\n"
                                           "\"LastOpenPath2\"=\"/srv/chrom\"\n"));
    // OpenPath comes only from the machine file, while the three folder values come from the user
    // file.
    WriteBytes(registry.machineFile, MachineFile("\"OpenPath\"=\"/srv\"\n"));
    const RememberedFolders folders = ReadRememberedFolders(0);
    EXPECT_EQ(folders.openDirType, 1u);
    EXPECT_EQ(folders.lastOpenPath1, "/data/Хроматограммы");
    EXPECT_EQ(folders.lastOpenPath2, "/srv/chrom");
    EXPECT_EQ(ReadDataFolder(), "/srv");
}

// Values of another type, folders that are no absolute paths and damaged files read as the
// defaults.
TEST(OpenDialogValuesTest, ValuesOfAnyTypeOrTextGiveTheDefaults) {
    const struct {
        const char* user;
        const char* machine;
    } cases[] = {
        {"\"OpenDirType\"=\"1\"\n\"LastOpenPath1\"=dword:00000001\n\"LastOpenPath2\"=hex:2f,00\n",
         "\"OpenPath\"=dword:00000002\n"},
        {"\"OpenDirType\"=hex:01,00,00,00\n\"LastOpenPath1\"=\"samples\"\n"
         "\"LastOpenPath2\"=\"..\"\n",
         "\"OpenPath\"=\"C:\\\\\"\n"},
        {"\"OpenDirType\"=dword:zz\n\"LastOpenPath1\"=hex(1):\n", "\"OpenPath\"=hex(1):\n"},
        {"garbage \x01\xff\n", "[unterminated\n"},
    };
    // A fresh TempRegistry for each case keeps one case's files from leaking into the next.
    for (const auto& c : cases) {
        TempRegistry registry;
        WriteBytes(registry.userFile, UserFile(c.user));
        WriteBytes(registry.machineFile, MachineFile(c.machine));
        const RememberedFolders folders = ReadRememberedFolders(0);
        // Streaming the case's text names the failing case in the test output.
        EXPECT_EQ(folders.openDirType, 0u) << c.user;
        EXPECT_EQ(folders.lastOpenPath1, "") << c.user;
        EXPECT_EQ(folders.lastOpenPath2, "") << c.user;
        EXPECT_EQ(ReadDataFolder(), "/") << c.machine;
    }
}

TEST(OpenDialogValuesTest, WrittenValuesReadBack) {
    TempRegistry registry;
    // The folder of the user file is created first, so the rename counter has a folder to watch
    // before the write.
    const std::string folder = std::filesystem::path(registry.userFile).parent_path().string();
    std::filesystem::create_directories(folder);
    const RenameCounter renames(folder);
    EXPECT_TRUE(WriteOpenDialogValues({1, "/a", "/b"}, 1));
    EXPECT_EQ(renames.Count("registry.reg"), 1);  // the four values in one write
    const std::string file = ReadBytes(registry.userFile);
    EXPECT_NE(file.find("\"LastOpenPath1\"=\"/a\""), std::string::npos) << file;
    // MultiSelectMode is written alongside the three folder values, as a dword holding 1.
    EXPECT_NE(file.find("\"MultiSelectMode\"=dword:00000001"), std::string::npos) << file;
    const RememberedFolders folders = ReadRememberedFolders(0);
    EXPECT_EQ(folders.openDirType, 1u);
    EXPECT_EQ(folders.lastOpenPath1, "/a");
    EXPECT_EQ(folders.lastOpenPath2, "/b");
}

// A file standing where the folder of the registry file should be: the write fails and says why.
TEST(OpenDialogValuesTest, AFailedWriteTellsItsReason) {
    TempRegistry registry;
    // A plain file named config takes the place of the folder the registry file needs.
    WriteBytes(registry.folder + "/config", "a file, not a folder");
    // The error starts at 0, so the check sees that the failed write filled it in.
    int error = 0;
    EXPECT_FALSE(WriteOpenDialogValues({1, "/a", "/b"}, 1, &error));
    EXPECT_EQ(error, ENOTDIR);
}

}  // namespace
