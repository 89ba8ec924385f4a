#include "platform/compoundfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "chromatogram/chromatogram.h"
#include "chromatogram/testsupport/compoundfilewriter.h"
#include "chromatogram/testsupport/directoryshapes.h"
#include "chromatogram/testsupport/stgfixtures.h"
#include "chromatogram/testsupport/streamencoders.h"
#include "platform/compoundfilecheck.h"
#include "platform/filesnapshot.h"
#include "tempfolder.h"

namespace {

using platform::CompoundFile;
using platform::SeekOrigin;
using stgwriter::Bytes;

class CompoundFileTest : public ::testing::Test {
protected:
    std::string Write(const stgwriter::StgStreams& streams) {
        const std::string path = folder_.Path("file.stg");
        EXPECT_TRUE(stgwriter::WriteCompoundFile(path, streams));
        return path;
    }

    TempFolder folder_;
};

TEST_F(CompoundFileTest, OpensOnlyCompoundFiles) {
    EXPECT_EQ(CompoundFile::Open(folder_.Path("missing.stg")), nullptr);
    EXPECT_EQ(CompoundFile::Open(folder_.Path("")), nullptr);
    EXPECT_TRUE(stgwriter::WriteFileBytes(folder_.Path("text.stg"), Bytes(2000, 'x')));
    EXPECT_EQ(CompoundFile::Open(folder_.Path("text.stg")), nullptr);
    EXPECT_TRUE(stgwriter::WriteFileBytes(folder_.Path("empty.stg"), {}));
    EXPECT_EQ(CompoundFile::Open(folder_.Path("empty.stg")), nullptr);
    EXPECT_NE(CompoundFile::Open(Write({{{"Table", {1, 2, 3}}}})), nullptr);
}

TEST_F(CompoundFileTest, OpensStreamsOfTheRootStorageByName) {
    const auto file = CompoundFile::Open(
        Write({{{"Raw_data", {1, 2, 3}}, {"Results", {}, true}, {"Results/Inner", {4}}}}));
    ASSERT_NE(file, nullptr);
    EXPECT_NE(file->OpenStream("Raw_data"), nullptr);
    EXPECT_NE(file->OpenStream("RAW_DATA"), nullptr);
    EXPECT_EQ(file->OpenStream("Time"), nullptr);
    EXPECT_EQ(file->OpenStream("Results"), nullptr);
    EXPECT_EQ(file->OpenStream("Inner"), nullptr);
}

TEST_F(CompoundFileTest, StreamSeeksAndReads) {
    // Large enough to lie in big blocks, and a small one in the small-block stream.
    Bytes big(9000);
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<unsigned char>(i * 7);
    }
    const auto file = CompoundFile::Open(Write({{{"Big", big}, {"Small", {9, 8, 7, 6, 5}}}}));
    ASSERT_NE(file, nullptr);
    for (const Bytes& expected : {big, Bytes{9, 8, 7, 6, 5}}) {
        auto stream = file->OpenStream(expected.size() > 5 ? "Big" : "Small");
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->Seek(0, SeekOrigin::End), expected.size());
        EXPECT_EQ(stream->Seek(-2, SeekOrigin::Current), expected.size() - 2);
        Bytes tail(10);
        EXPECT_EQ(stream->Read(tail.data(), tail.size()), 2u);
        EXPECT_EQ(tail[1], expected.back());
        EXPECT_EQ(stream->Read(tail.data(), tail.size()), 0u);
        EXPECT_EQ(stream->Seek(0, SeekOrigin::Begin), 0u);
        Bytes all(expected.size());
        EXPECT_EQ(stream->Read(all.data(), all.size()), all.size());
        EXPECT_EQ(all, expected);
        EXPECT_THROW(stream->Seek(-1, SeekOrigin::Begin), platform::StreamError);
        EXPECT_THROW(stream->Seek(1, SeekOrigin::End), platform::StreamError);
    }
}

TEST_F(CompoundFileTest, StreamOutlivesItsFile) {
    auto file = CompoundFile::Open(Write({{{"Table", {1, 2, 3}}}}));
    ASSERT_NE(file, nullptr);
    auto stream = file->OpenStream("Table");
    file.reset();
    unsigned char bytes[3] = {};
    EXPECT_EQ(stream->Read(bytes, 3), 3u);
    EXPECT_EQ(bytes[2], 3);
}

// libgsf reads a directory by recursing per entry and sorting every child into a list: tens of
// thousands of entries overflow its stack or take minutes. Such directories are refused before
// libgsf sees them; the largest allowed one, in the deepest shapes, still opens.
TEST_F(CompoundFileTest, RefusesDirectoriesBeyondTheEntryLimit) {
    constexpr std::size_t kLimit = platform::kMaxCompoundDirectoryEntries;
    struct Case {
        const char* shape;
        Bytes bytes;
        const char* stream;  // a stream to open when the file is accepted; nullptr when refused
    };
    const Case cases[] = {
        {"chain at the limit", stgwriter::SiblingChainFile(kLimit - 1), "S1022"},
        {"nesting at the limit", stgwriter::NestedStoragesFile(kLimit - 2), nullptr},
        {"balanced at the limit", stgwriter::BalancedDirectoryFile(kLimit - 1), "S0"},
        {"chain one beyond", stgwriter::SiblingChainFile(kLimit), nullptr},
        {"chain of 40,000", stgwriter::SiblingChainFile(40000), nullptr},
        {"nesting 100,000 deep", stgwriter::NestedStoragesFile(100000), nullptr},
        {"balanced 100,000", stgwriter::BalancedDirectoryFile(100000), nullptr},
        // libgsf takes a stream beside the root for a root and reads the entries below it.
        {"chain of 40,000 below a stream beside the root",
         stgwriter::StreamBesideRootFile(40000, 0), nullptr},
        {"chain of 40,000 below an oversized stream beside the root",
         stgwriter::StreamBesideRootFile(40000, 0xFFFFFFF0), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const std::string path = folder_.Path("shape.stg");
        ASSERT_TRUE(stgwriter::WriteFileBytes(path, c.bytes));
        const bool allowed = std::string(c.shape).find("at the limit") != std::string::npos;
        const auto file = CompoundFile::Open(path);
        EXPECT_EQ(file != nullptr, allowed);
        if (file != nullptr && c.stream != nullptr) {
            EXPECT_NE(file->OpenStream(c.stream), nullptr);
        }
        CChromatogram document;
        EXPECT_FALSE(document.LoadStg(path));
        CPassport passport;
        EXPECT_FALSE(passport.ReadPassportFile(path, "Passport"));
    }
}

// A storage may not hold two entries whose names compare equal, as its directory compares them
// (case-insensitively). libgsf lists both, and a reader searching the directory's tree finds the
// other one than the first of that list: one file would show two chromatograms. Such a file is
// refused whatever the order of the two, in the root and in any storage below it.
TEST_F(CompoundFileTest, RefusesStoragesWithTwoEntriesOfOneName) {
    using stgwriter::NamedStream;
    const stgwriter::StgStreams base = stgwriter::BuildStreams(stgwriter::SmallDocument());
    const stgwriter::StgDocument other = stgwriter::SmallDocumentWithTexts("иная", {"A", "B"});
    const std::pair<std::string, Bytes> seconds[] = {
        {"Raw_data", stgwriter::EncodeRawData(std::vector<float>(600, 0.0f))},
        {"Time", stgwriter::EncodeTime(stgwriter::TimeAxis(0.0, 0.02, 600))},
        {"Table", stgwriter::EncodeTable(other.table)},
        {"Passport", stgwriter::EncodePassport(other.passport)},
    };
    struct Case {
        std::string what;
        stgwriter::StgStreams streams;
        bool loads;
    };
    std::vector<Case> cases = {{"one of each", base, true}};
    for (const auto& [name, bytes] : seconds) {
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        for (const std::string& secondName : {name, upper}) {
            for (const bool secondFirst : {false, true}) {
                stgwriter::StgStreams streams = base;
                const NamedStream second{secondName, bytes};
                streams.entries.insert(
                    secondFirst ? streams.entries.begin() : streams.entries.end(), second);
                cases.push_back(
                    {name + " and " + secondName + (secondFirst ? ", second first" : ""),
                     std::move(streams), false});
            }
        }
    }
    const auto withExtra = [&](std::string what, std::vector<NamedStream> extra, bool loads) {
        stgwriter::StgStreams streams = base;
        streams.entries.insert(streams.entries.end(), extra.begin(), extra.end());
        cases.push_back({std::move(what), std::move(streams), loads});
    };
    withExtra("a name again in a storage", {{"Results", {}, true}, {"Results/Raw_data", {1}}},
              true);
    withExtra("two of one name in a storage",
              {{"Results/Inner/Notes", {1}}, {"Results/Inner/NOTES", {2}}}, false);
    withExtra("a storage and a stream of one name", {{"Results", {}, true}, {"RESULTS", {1}}},
              false);
    withExtra("Cyrillic names differing in case", {{"Заметки", {1}}, {"ЗАМЕТКИ", {2}}}, false);
    withExtra("names that only fold alike", {{"Notes", {1}}, {"Noteſ", {2}}}, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write(c.streams);
        EXPECT_EQ(CompoundFile::Open(path) != nullptr, c.loads);
        CChromatogram document;
        EXPECT_EQ(document.LoadStg(path), c.loads);
        CPassport passport;
        EXPECT_EQ(passport.ReadPassportFile(path, "Passport"), c.loads);
    }
}

// libgsf reads a name whose bytes pass for UTF-8 as 8-bit text: beside a stream of the same name
// in UTF-16 it lists a pair that the directory check, comparing the UTF-16 names, cannot see.
// That name then opens neither stream.
TEST_F(CompoundFileTest, NameListedTwiceOpensNothing) {
    const std::string path = folder_.Path("twin.stg");
    ASSERT_TRUE(stgwriter::WriteFileBytes(path, stgwriter::EightBitNameTwinFile("Raw_data")));
    const auto file = CompoundFile::Open(path);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->OpenStream("Raw_data"), nullptr);
    EXPECT_EQ(file->OpenStream("RAW_DATA"), nullptr);
}

// Header values no writer uses, each patched into a well-formed file.
TEST_F(CompoundFileTest, RefusesHeadersNoWriterMakes) {
    const Bytes good = stgwriter::CompoundFileBytes({{{"Table", Bytes(5000, 7)}}});
    struct Patch {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
        int width;
    };
    const Patch patches[] = {
        {"sector size 1 KiB", 0x1E, 10, 2},
        {"mini-stream cutoff 0", 0x38, 0, 4},
        {"mini-stream cutoff 4 GiB", 0x38, 0xFFFFFFFF, 4},
        {"more table sectors than the file needs", 0x2C, 5, 4},
    };
    ASSERT_TRUE(stgwriter::WriteFileBytes(folder_.Path("good.stg"), good));
    EXPECT_NE(CompoundFile::Open(folder_.Path("good.stg")), nullptr);
    for (const Patch& patch : patches) {
        SCOPED_TRACE(patch.what);
        Bytes bytes = good;
        for (int i = 0; i < patch.width; ++i) {
            bytes[patch.offset + i] = static_cast<unsigned char>(patch.value >> (8 * i));
        }
        ASSERT_TRUE(stgwriter::WriteFileBytes(folder_.Path("patched.stg"), bytes));
        EXPECT_EQ(CompoundFile::Open(folder_.Path("patched.stg")), nullptr);
    }
}

// A snapshot hands out each byte as it first read it, never reads past the size the file had
// when it was opened, and refuses what is not a regular file or is larger than allowed.
TEST_F(CompoundFileTest, FileSnapshotKeepsTheBytesItFirstRead) {
    using platform::FileSnapshot;
    const std::string path = folder_.Path("pages.bin");
    ASSERT_TRUE(stgwriter::WriteFileBytes(path, Bytes(3 * 4096, 'a')));
    EXPECT_EQ(FileSnapshot::Open(path, 3 * 4096 - 1), nullptr);
    EXPECT_EQ(FileSnapshot::Open(folder_.Path(""), 1 << 20), nullptr);
    ASSERT_EQ(::mkfifo(folder_.Path("pipe").c_str(), 0600), 0);
    EXPECT_EQ(FileSnapshot::Open(folder_.Path("pipe"), 1 << 20), nullptr);

    const auto snapshot = FileSnapshot::Open(path, 3 * 4096);
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->size(), 3u * 4096);
    const auto at = [&](std::uint64_t offset, std::size_t count) {
        const unsigned char* bytes = snapshot->Bytes(offset, count);
        return bytes == nullptr ? std::string("none")
                                : std::string(reinterpret_cast<const char*>(bytes), count);
    };
    EXPECT_EQ(at(4094, 4), "aaaa");  // the first two pages
    ASSERT_TRUE(stgwriter::WriteFileBytes(path, Bytes(5 * 4096, 'b')));
    EXPECT_EQ(at(2 * 4096 - 2, 4), "aabb");  // the third page, read only now
    EXPECT_EQ(at(3 * 4096 - 1, 2), "none");
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    EXPECT_EQ(at(0, 3 * 4096).substr(2 * 4096 - 2, 4), "aabb");

    // A file that shrinks before a page is read fails the reads of that page.
    ASSERT_TRUE(stgwriter::WriteFileBytes(path, Bytes(3 * 4096, 'c')));
    const auto shrinking = FileSnapshot::Open(path, 3 * 4096);
    ASSERT_NE(shrinking, nullptr);
    ASSERT_EQ(::truncate(path.c_str(), 4096 + 10), 0);
    EXPECT_NE(shrinking->Bytes(0, 4096), nullptr);
    EXPECT_EQ(shrinking->Bytes(4096, 1), nullptr);
}

// A file whose header claims as large an allocation table as its apparent size allows takes a
// few KiB on disk, but libgsf's bitmap over that table overflowed its stack at 64 GiB, and at
// 4 TiB the check itself ran out of memory assembling the table, in an exception no reader caught.
// Whatever their header says, files beyond kMaxCompoundFileSize are refused before they are read;
// the one at the bound is read and refused for what it holds. A readable chromatogram stretched
// to the bound by a sparse tail still reads, and one byte more is too many.
TEST_F(CompoundFileTest, RefusesFilesBeyondTheSizeBound) {
    constexpr std::uint64_t kBound = platform::kMaxCompoundFileSize;
    for (const std::uint64_t size :
         {kBound, kBound + 1, std::uint64_t{64} << 30, std::uint64_t{4} << 40}) {
        SCOPED_TRACE(size);
        const std::string path = folder_.Path("huge.stg");
        ASSERT_TRUE(stgwriter::WriteHugeTableFile(path, size));
        EXPECT_EQ(CompoundFile::Open(path), nullptr);
        CChromatogram document;
        EXPECT_FALSE(document.LoadStg(path));
        CPassport passport;
        EXPECT_FALSE(passport.ReadPassportFile(path, "Passport"));
    }
    const std::string path = Write(stgwriter::BuildStreams(stgwriter::SmallDocument()));
    for (const std::uint64_t size : {kBound, kBound + 1}) {
        SCOPED_TRACE(size);
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
        CChromatogram document;
        EXPECT_EQ(document.LoadStg(path), size <= kBound);
        CPassport passport;
        EXPECT_EQ(passport.ReadPassportFile(path, "Passport"), size <= kBound);
    }
}

// libgsf parses the bytes the check passed, not what the file holds by then: here the file is
// rewritten in place between the two into shapes the check refuses.
TEST_F(CompoundFileTest, ParsesTheBytesTheCheckPassed) {
    const std::string path = folder_.Path("rewritten.stg");
    const auto rewriteAt = [&path](std::uint64_t offset, const Bytes& bytes) {
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)),
                  static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    };

    // A chain beyond the entry limit, checked while the root's child link says "no children".
    const Bytes chain = stgwriter::SiblingChainFile(2 * platform::kMaxCompoundDirectoryEntries);
    const std::uint32_t directorySector = chain[0x30] | chain[0x31] << 8;
    const std::size_t rootChild = (directorySector + 1) * 4096 + 0x4C;
    Bytes checked = chain;
    std::fill_n(checked.begin() + rootChild, 4, 0xFF);
    ASSERT_TRUE(stgwriter::WriteFileBytes(path, checked));
    auto file = CompoundFile::Open(path, [&] {
        rewriteAt(rootChild, Bytes(chain.begin() + rootChild, chain.begin() + rootChild + 4));
    });
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->OpenStream(stgwriter::ShapeStreamName(0)), nullptr);

    // A readable chromatogram, checked; then its header claims a 64 GiB allocation table and the
    // file is stretched to that size.
    ASSERT_TRUE(stgwriter::WriteCompoundFile(path, {{{"Table", Bytes(5000, 7)}}}));
    const std::string huge = folder_.Path("huge.stg");
    ASSERT_TRUE(stgwriter::WriteHugeTableFile(huge, std::uint64_t{64} << 30));
    Bytes hugeHeader(512);
    {
        const int fd = ::open(huge.c_str(), O_RDONLY);
        ASSERT_EQ(::pread(fd, hugeHeader.data(), hugeHeader.size(), 0), 512);
        ::close(fd);
    }
    file = CompoundFile::Open(path, [&] {
        rewriteAt(0, hugeHeader);
        ASSERT_EQ(::truncate(path.c_str(), off_t{64} << 30), 0);
    });
    ASSERT_NE(file, nullptr);
    const auto stream = file->OpenStream("Table");
    ASSERT_NE(stream, nullptr);
    Bytes bytes(6000);
    EXPECT_EQ(stream->Read(bytes.data(), bytes.size()), 5000u);
    EXPECT_EQ(bytes[4999], 7);
}

}  // namespace
