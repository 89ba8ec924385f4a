/*
 * Checks the registry functions and CProfileStore against files in the registry export format,
 * written into a TempRegistry. It covers how each reader falls back for every stored shape, round
 * trips of awkward texts, the exact file text a series of writes leaves, the Latin-case-blind
 * matching of paths and names, and the machine hive being read-only and apart from the user's.
 */
#include "platform/regfunctions.h"

#include <gtest/gtest.h>

#include "platform/profilestore.h"
#include "platform/registry_file.h"
#include "platform/tests/temp_registry.h"

using namespace platform;

namespace {

constexpr const char* kSection = "HKEY_CURRENT_USER\\Software\\Zandrix\\qalt57\\rgs730";

// Builds a file holding the one value "V" under kSection; dataText is the part written after the
// equals sign.
std::string FileWithValue(const std::string& dataText) {
    return std::string("Windows Registry Editor Version 5.00\n\n[") + kSection +
           "]\n\"V\"=" + dataText + "\n";
}

}  // namespace

// How each reader falls back, for every shape a stored value can take.
TEST(RegistryReads, FallBackByTypeAndSize) {
    // Each expected field is what one reader gives with its default of 77 or "dflt": ReadRegDword,
    // ReadRegString, CProfileStore::ReadInt and CProfileStore::ReadString.
    struct Case {
        const char* data;  // as written in the file; nullptr: the value is missing
        std::uint32_t dword;
        const char* regString;
        int profileInt;
        const char* profileString;
    };
    // The readers differ on some shapes. For "dword:ffffffff", ReadRegDword gives 0xFFFFFFFF and
    // ReadInt gives -1. For a REG_SZ of size zero, ReadRegString keeps its default and ReadString
    // gives "".
    const Case cases[] = {
        {nullptr, 77, "dflt", 77, "dflt"},
        {"dword:0000000a", 10, "dflt", 10, "dflt"},
        {"dword:ffffffff", 0xFFFFFFFF, "dflt", -1, "dflt"},
        {"\"12\"", 77, "12", 77, "12"},                 // a DWORD read of a text
        {"\"\"", 77, "", 77, ""},                       // one byte: the terminator only
        {"hex(1):", 77, "dflt", 77, ""},                // size zero
        {"hex(1):41,42,00,43,00", 77, "AB", 77, "AB"},  // up to the first zero byte
        {"hex(1):41,42", 77, "AB", 77, "AB"},           // no terminator: the stored size
        {"hex(4):0a,00", 77, "dflt", 77, "dflt"},       // a DWORD of the wrong size
        {"hex:0a,00,00,00", 77, "dflt", 77, "dflt"},    // binary
        {"hex(2):41,00", 77, "dflt", 77, "dflt"},       // another text type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data != nullptr ? c.data : "(missing)");
        TempRegistry registry;
        // For the missing case the file still holds "V", so the key opens and only the name
        // "Missing" is absent.
        WriteBytes(registry.userFile, FileWithValue(c.data != nullptr ? c.data : "dword:00000001"));
        const std::string name = c.data != nullptr ? "V" : "Missing";
        const std::optional<RegistryKey> key =
            RegistryKey::Open(HKEY_CURRENT_USER, "Software\\Zandrix\\qalt57\\rgs730");
        ASSERT_TRUE(key);
        EXPECT_EQ(ReadRegDword(*key, name, 77), c.dword);
        // Starts as "old" so that the default is seen to be written into text when the value
        // cannot be read.
        std::string text = "old";
        ReadRegString(text, *key, name, "dflt");
        EXPECT_EQ(text, c.regString);
        const CProfileStore store("rgs730");
        EXPECT_EQ(store.ReadInt(name, 77), c.profileInt);
        EXPECT_EQ(store.ReadString(name, "dflt"), c.profileString);
    }
}

TEST(RegistryReads, MissingKeyOrFileGivesDefaults) {
    TempRegistry registry;
    EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, "Software\\Zandrix\\Velmora"));
    const CProfileStore store("rgs730-settings");
    EXPECT_EQ(store.ReadInt("comp_zn", 5), 5);
    EXPECT_EQ(store.ReadString("UName0", "Метан"), "Метан");
}

TEST(RegistryWrites, RoundTripOfTextsAndNumbers) {
    TempRegistry registry;
    const std::optional<RegistryKey> key =
        RegistryKey::Create(HKEY_CURRENT_USER, "Software\\Zandrix\\Velmora");
    ASSERT_TRUE(key);
    // Texts with quotes, backslashes, line breaks, Cyrillic, invalid UTF-8 and one shaped like a
    // new key header must each read back unchanged. They must not damage the file or create the
    // key Evil.
    const std::string texts[] = {
        "",
        "plain",
        "say \"hi\"",
        "C:\\data\\\\share\\",
        "\\\"",
        "Метан, Ёё №5",
        "two\nlines\r\nand\ttab",
        "\"]\n[HKEY_CURRENT_USER\\Evil]\n\"x\"=dword:00000001",
        std::string("\xff\xfe bad UTF-8 \xc3"),
        "ends in backslash\\",
    };
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(WriteRegString(*key, "Text" + std::to_string(i), texts[i]), kRegSuccess);
    }
    EXPECT_EQ(WriteRegDword(*key, "Number", 0x89ABCDEF), kRegSuccess);
    // A text with an inner zero is stored as it is but reads back only up to that zero, giving
    // "ab".
    EXPECT_EQ(WriteRegString(*key, "Cut", std::string("ab\0cd", 5)), kRegSuccess);

    EXPECT_FALSE(LoadRegistryFile(registry.userFile).document->damaged);
    EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, "Evil"));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        std::string text;
        ReadRegString(text, *key, "Text" + std::to_string(i), "dflt");
        EXPECT_EQ(text, texts[i]) << i;
    }
    EXPECT_EQ(ReadRegDword(*key, "Number", 0), 0x89ABCDEFu);
    std::string cut;
    ReadRegString(cut, *key, "Cut", "dflt");
    EXPECT_EQ(cut, "ab");
}

TEST(RegistryWrites, FileIsTheRegistryExportFormat) {
    TempRegistry registry;
    const std::optional<RegistryKey> key =
        RegistryKey::Create(HKEY_CURRENT_USER, "Software\\Zandrix\\Velmora");
    ASSERT_TRUE(key);
    WriteRegDword(*key, "OpenDirType", 10);
    WriteRegString(*key, "LastOpenPath1", "/data/\"газ\"\\1");
    WriteRegString(*key, "Empty", "");
    // The expected text shows that the lowercase name replaces the first value in place, under its
    // first spelling. It also shows the quote and the backslash escaped by a backslash, and the
    // empty text written as two quotes.
    WriteRegDword(*key, "opendirtype", 1);  // the same value: names ignore Latin letter case
    EXPECT_EQ(ReadBytes(registry.userFile),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Zandrix\\Velmora]\n"
              "\"OpenDirType\"=dword:00000001\n"
              "\"LastOpenPath1\"=\"/data/\\\"газ\\\"\\\\1\"\n"
              "\"Empty\"=\"\"\n");
}

// A key opened under another letter case is the same key, and writing through it keeps the first
// spelling in the file. A path with an empty segment or a line break cannot be created.
TEST(RegistryKeys, PathsIgnoreLatinLetterCaseAndCreateOnlyUnderCurrentUser) {
    TempRegistry registry;
    ASSERT_TRUE(RegistryKey::Create(HKEY_CURRENT_USER, "Software\\Zandrix\\Velmora"));
    const std::optional<RegistryKey> other =
        RegistryKey::Open(HKEY_CURRENT_USER, "SOFTWARE\\zandrix\\VELMORA");
    ASSERT_TRUE(other);
    EXPECT_EQ(WriteRegDword(*other, "MultiSelectMode", 1), kRegSuccess);
    EXPECT_TRUE(RegistryKey::Open(HKEY_CURRENT_USER, "software"));  // a parent exists too
    EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, "Soft"));
    EXPECT_FALSE(RegistryKey::Create(HKEY_CURRENT_USER, "Software\\\\Empty name"));
    EXPECT_FALSE(RegistryKey::Create(HKEY_CURRENT_USER, "Bad\nname"));
    EXPECT_EQ(ReadBytes(registry.userFile).find("SOFTWARE"), std::string::npos);
}

TEST(RegistryKeys, MachineHiveIsReadOnly) {
    TempRegistry registry;
    const std::string machineText =
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Zandrix\\Velmora]\n"
        "\"OpenPath\"=\"/srv/chrom\"\n";
    WriteBytes(registry.machineFile, machineText);

    // Keys under the machine hive can be opened and read but not created or written. Writes return
    // kRegAccessDenied and leave its file byte for byte as it was.
    EXPECT_FALSE(RegistryKey::Create(HKEY_LOCAL_MACHINE, "Software\\Zandrix\\Other"));
    const std::optional<RegistryKey> key =
        RegistryKey::Open(HKEY_LOCAL_MACHINE, "Software\\Zandrix\\Velmora");
    ASSERT_TRUE(key);
    std::string path;
    ReadRegString(path, *key, "OpenPath", "/");
    EXPECT_EQ(path, "/srv/chrom");
    EXPECT_EQ(WriteRegString(*key, "OpenPath", "/tmp"), kRegAccessDenied);
    EXPECT_EQ(WriteRegDword(*key, "New", 1), kRegAccessDenied);
    EXPECT_EQ(ReadBytes(registry.machineFile), machineText);
    // The two hives are separate: the same path under the current user is another key.
    EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, "Software\\Zandrix\\Velmora"));
    // Reading the machine hive and the refused writes must not create the user's file.
    EXPECT_FALSE(std::filesystem::exists(registry.userFile));
}
