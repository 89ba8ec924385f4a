/*
 * Checks CProfileStore against a temporary store: the key path of a section, writes that create
 * the key and read back with their types kept, and a write that fails when the store's folder
 * cannot be made.
 */
#include "platform/profilestore.h"

#include <gtest/gtest.h>

#include "platform/tests/temp_registry.h"

using namespace platform;

TEST(ProfileStore, SectionKeyUnderTheProgramsProfile) {
    EXPECT_EQ(CProfileStore("rgs730-settings").KeyPath(),
              "Software\\Zandrix\\qalt57\\rgs730-settings");
}

TEST(ProfileStore, WritesCreateTheKeyAndReadBack) {
    TempRegistry registry;
    CProfileStore store("rgs730");
    EXPECT_TRUE(store.WriteInt("UserName3", 5));
    EXPECT_TRUE(store.WriteInt("HvolKkalFlag", -1));
    EXPECT_TRUE(store.WriteString("UserValue3", "1.500000"));
    EXPECT_TRUE(store.WriteString("UName1", ""));
    // Writing the same empty text a second time must succeed as well.
    EXPECT_TRUE(store.WriteString("UName1", ""));

    const CProfileStore reader("rgs730");
    EXPECT_EQ(reader.ReadInt("UserName3", 0), 5);
    EXPECT_EQ(reader.ReadInt("HvolKkalFlag", 0), -1);
    EXPECT_EQ(reader.ReadString("UserValue3", "0"), "1.500000");
    EXPECT_EQ(reader.ReadString("UName1", "Этан"), "");  // an existing empty text stays empty
    // Types are kept: a text is no integer and an integer no text.
    EXPECT_EQ(reader.ReadInt("UserValue3", 7), 7);
    EXPECT_EQ(reader.ReadString("UserName3", "d"), "d");
    // Another section knows none of them.
    EXPECT_EQ(CProfileStore("Settings").ReadInt("UserName3", 9), 9);
}

TEST(ProfileStore, WriteFailsWithoutAUsableFile) {
    TempRegistry registry;
    // A regular file in the folder's place keeps the store from making it, so the write fails and
    // the read gives its default.
    WriteBytes(registry.folder + "/config/Zandrix", "a file where the folder should be");
    CProfileStore store("rgs730");
    EXPECT_FALSE(store.WriteInt("UserName1", 1));
    EXPECT_EQ(store.ReadInt("UserName1", 0), 0);
}
