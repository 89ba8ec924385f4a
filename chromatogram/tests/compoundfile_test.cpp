#include "platform/compoundfile.h"

#include <gtest/gtest.h>

#include "chromatogram/testsupport/compoundfilewriter.h"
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

}  // namespace
