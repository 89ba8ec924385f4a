/*
 * Writes documents and stream sets as compound files and reads them back through libgsf's OLE2
 * reader, comparing every stream's path and bytes. Collect flattens the storage tree into a map
 * keyed by path. A storage is keyed with a trailing "/" and empty bytes, so an empty storage still
 * shows up. Each test writes into its own temporary directory, which SetUp creates and TearDown
 * removes.
 */
#include "chromatogram/testsupport/compoundfilewriter.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "chromatogram/testsupport/stgfixtures.h"
#include "chromatogram/testsupport/streamencoders.h"

namespace stgwriter {
namespace {

// libgsf hands back owned GObject references; this deleter lets unique_ptr drop them when a child
// or input goes out of scope.
struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using InputPtr = std::unique_ptr<GsfInput, Unref>;

// Every stream of a compound file by its path, read back through libgsf's own reader.
void Collect(GsfInfile* storage, const std::string& prefix, std::map<std::string, Bytes>& out) {
    for (int i = 0; i < gsf_infile_num_children(storage); ++i) {
        InputPtr child(gsf_infile_child_by_index(storage, i));
        const std::string path = prefix + gsf_input_name(child.get());
        // Only a child that reports a child count of zero or more is walked as a storage; any
        // other child falls through and is read as a stream.
        if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
            out[path + "/"] = {};
            Collect(GSF_INFILE(child.get()), path + "/", out);
            continue;
        }
        // The whole stream is read into a buffer of its size; a zero-length stream is recorded as
        // empty bytes without any read.
        Bytes data(static_cast<std::size_t>(gsf_input_size(child.get())));
        if (!data.empty()) {
            gsf_input_read(child.get(), data.size(), data.data());
        }
        out[path] = std::move(data);
    }
}

// When the data is not a compound file, the map comes back empty and the error is freed. A test
// then fails on a missing stream or a size mismatch, not on a crash.
std::map<std::string, Bytes> ReadBack(GsfInput* source) {
    std::map<std::string, Bytes> streams;
    GError* error = nullptr;
    InputPtr ole(GSF_INPUT(gsf_infile_msole_new(source, &error)));
    g_clear_error(&error);
    if (ole) {
        Collect(GSF_INFILE(ole.get()), "", streams);
    }
    return streams;
}

// A file that cannot be opened also yields an empty map.
std::map<std::string, Bytes> ReadBackFile(const std::string& path) {
    InputPtr file(gsf_input_stdio_new(path.c_str(), nullptr));
    return file ? ReadBack(file.get()) : std::map<std::string, Bytes>{};
}

class CompoundFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The run's random seed and the test's name go into the directory name, so each test of
        // the fixture writes into a directory of its own.
        dir_ = std::filesystem::temp_directory_path() /
               ("stgwriter_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

TEST_F(CompoundFileWriterTest, DocumentFileHoldsTheFourStreams) {
    const StgDocument document = SmallDocument();
    const std::string path = PathOf("small.stg");
    ASSERT_TRUE(WriteCompoundFile(path, document));

    const auto streams = ReadBackFile(path);
    ASSERT_EQ(streams.size(), 4u);
    // 600 samples at 4 bytes each; the Time stream is three floats, 12 bytes.
    EXPECT_EQ(streams.at("Raw_data").size(), 600u * 4);
    EXPECT_EQ(streams.at("Time").size(), 12u);
    EXPECT_EQ(streams.at("Table"), EncodeTable(document.table));
    EXPECT_EQ(streams.at("Passport"), EncodePassport(document.passport));
    EXPECT_EQ(streams.at("Raw_data"), EncodeRawData(document.signal.samples));
}

TEST_F(CompoundFileWriterTest, MemoryImageEqualsTheFile) {
    const StgStreams streams = BuildStreams(SmallDocument());
    const Bytes image = CompoundFileBytes(streams);
    ASSERT_FALSE(image.empty());
    // FALSE keeps libgsf from freeing the buffer, which `image` owns and keeps alive to the end of
    // the test.
    InputPtr memory(
        gsf_input_memory_new(image.data(), static_cast<gsf_off_t>(image.size()), FALSE));
    const std::string path = PathOf("image.stg");
    ASSERT_TRUE(WriteCompoundFile(path, streams));
    EXPECT_EQ(ReadBack(memory.get()), ReadBackFile(path));
}

// "Results/Inner/Table" names a storage "Inner" that has no entry of its own. The expected map
// shows the writer creating it along the way.
TEST_F(CompoundFileWriterTest, StoragesAndEmptyStreams) {
    StgStreams streams;
    streams.entries = {{"Empty", {}},
                       {"Results", {}, true},
                       {"Results/Inner/Table", {1, 2, 3}},
                       {"Passport", Bytes(5000, 7)}};
    const std::string path = PathOf("nested.stg");
    ASSERT_TRUE(WriteCompoundFile(path, streams));
    const std::map<std::string, Bytes> expected = {{"Empty", {}},
                                                   {"Results/", {}},
                                                   {"Results/Inner/", {}},
                                                   {"Results/Inner/Table", {1, 2, 3}},
                                                   {"Passport", Bytes(5000, 7)}};
    EXPECT_EQ(ReadBackFile(path), expected);
}

// Broken fixtures are broken only in their contents, so they too must write and read back as
// compound files. Each entry is looked up by name, with "/" added for a storage.
TEST_F(CompoundFileWriterTest, EveryFixtureIsACompoundFile) {
    auto fixtures = ValidStgFixtures();
    auto broken = BrokenStgFixtures();
    fixtures.insert(fixtures.end(), broken.begin(), broken.end());
    for (const NamedFixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        const std::string path = PathOf(fixture.name + ".stg");
        ASSERT_TRUE(WriteCompoundFile(path, fixture.streams));
        const auto streams = ReadBackFile(path);
        for (const NamedStream& entry : fixture.streams.entries) {
            const auto found = streams.find(entry.isStorage ? entry.name + "/" : entry.name);
            ASSERT_NE(found, streams.end()) << entry.name;
            EXPECT_EQ(found->second, entry.data) << entry.name;
        }
    }
}

}  // namespace
}  // namespace stgwriter
