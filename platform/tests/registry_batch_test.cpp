// A batch of registry changes reaches the file in one write.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/profilestore.h"
#include "platform/registry.h"
#include "platform/tests/rename_counter.h"
#include "platform/tests/temp_registry.h"

namespace {

using platform::CProfileStore;
using platform::RegistryBatch;

TEST(RegistryBatch, GathersEveryChangeIntoOneWrite) {
    TempRegistry registry;
    CProfileStore("rgs730").WriteInt("Before", 1);
    const std::string folder = registry.folder + "/config/Zandrix";
    const std::string before = ReadBytes(registry.userFile);
    RenameCounter renames(folder);
    {
        RegistryBatch batch;
        CProfileStore names("rgs730");
        for (int d = 0; d < 94; ++d) {
            names.WriteString("UName" + std::to_string(d), "Имя " + std::to_string(d));
            names.WriteString("UxGr" + std::to_string(d), "0.000000");
        }
        EXPECT_TRUE(CProfileStore("Settings").WriteString("Columns0", "150,70,"));
        {
            RegistryBatch inner;  // joins the outer batch
            CProfileStore("rgs730").WriteInt("InRazmernMol", 1);
        }
        EXPECT_EQ(ReadBytes(registry.userFile), before);
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(renames.Count("registry.reg"), 1);
    const CProfileStore names("rgs730");
    EXPECT_EQ(names.ReadInt("Before", 0), 1);
    EXPECT_EQ(names.ReadString("UName93", ""), "Имя 93");
    EXPECT_EQ(names.ReadInt("InRazmernMol", 0), 1);
    EXPECT_EQ(CProfileStore("Settings").ReadString("Columns0", ""), "150,70,");
}

TEST(RegistryBatch, WritesWhatIsLeftWhenItEnds) {
    TempRegistry registry;
    {
        RegistryBatch batch;
        CProfileStore("rgs730").WriteString("UserValue1", "1.500000");
    }
    EXPECT_EQ(CProfileStore("rgs730").ReadString("UserValue1", ""), "1.500000");
    // Outside a batch every write goes to the file at once again.
    CProfileStore("rgs730").WriteInt("UserName1", 4);
    EXPECT_NE(ReadBytes(registry.userFile).find("\"UserName1\"=dword:00000004"), std::string::npos);
}

// A failed write says why: here the folder cannot be made, a regular file stands in its path.
TEST(RegistryBatch, AFailedWriteTellsItsReason) {
    TempRegistry registry;
    WriteBytes(registry.folder + "/config", "a file, not a folder");
    RegistryBatch batch;
    CProfileStore("rgs730").WriteString("UserValue1", "1.500000");
    int error = -1;
    EXPECT_FALSE(batch.Commit(&error));
    EXPECT_EQ(error, ENOTDIR);
    EXPECT_TRUE(batch.Commit(&error));  // nothing is left to write
    EXPECT_EQ(error, 0);
}

}  // namespace
