/*
 * Checks the read-file classes behind IReadResFile, one over a memory buffer and one over a disk
 * file, together with the reference counting they share. Both keep a position that reads and seeks
 * move, and a clone starts at the position of its source and then moves on its own. The readAll
 * helper drops the file it is given, so a file must not be used after being passed to it.
 */
#include "libs/io/src/CMemoryReadResFile.h"
#include "libs/io/src/CReadResFile.h"
#include "tests/libs/io/PackFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Reports the onDelete call through a counter outside the object, because the object is gone when
// the test checks it.
class CountingFile : public CMemoryReadResFile {
public:
    CountingFile(int* deletions)
        : CMemoryReadResFile(nullptr, 0, "counting", false)
        , m_deletions(deletions)
    {
    }
    void onDelete() override { ++*m_deletions; }

private:
    int* m_deletions;
};

TEST(ResReferenceCountedTest, LastDropCallsOnDeleteOnce)
{
    int deletions = 0;
    CountingFile* file = new CountingFile(&deletions);
    EXPECT_EQ(file->getReferenceCount(), 1);
    file->grab();
    // drop returns true only when it released the last reference; here the count goes from 2 to 1.
    EXPECT_FALSE(file->drop());
    EXPECT_EQ(deletions, 0);
    EXPECT_TRUE(file->drop());
    EXPECT_EQ(deletions, 1);
}

TEST(MemoryReadResFileTest, ReadsAndSeeksInsideItsSize)
{
    char bytes[] = "0123456789";
    IReadResFile* file = createMemoryReadFile(bytes, 10, "digits", false);
    EXPECT_TRUE(file->isAllInMemory());
    EXPECT_STREQ(file->getFileName(), "digits");
    char out[16] = {};
    EXPECT_EQ(file->read(out, 4), 4);
    EXPECT_STREQ(out, "0123");
    EXPECT_EQ(file->getPos(), 4);

    // Seeking to the size itself is allowed and leaves nothing to read; 11 is the first position
    // refused.
    EXPECT_TRUE(file->seek(10));
    EXPECT_EQ(file->read(out, 4), 0);
    EXPECT_FALSE(file->seek(11));
    EXPECT_FALSE(file->seek(-1));
    EXPECT_EQ(file->getPos(), 10);

    EXPECT_TRUE(file->seek(-3, true));
    EXPECT_EQ(file->getPos(), 7);
    // From position 7, moving 4 gives 11 and moving -8 gives -1, both outside 0 to 10. A refused
    // seek leaves the position alone.
    EXPECT_FALSE(file->seek(4, true));
    EXPECT_FALSE(file->seek(-8, true));
    // 7 + LONG_MAX would overflow, so the range check has to reject such offsets without relying
    // on that sum.
    EXPECT_FALSE(file->seek(LONG_MAX, true));
    EXPECT_FALSE(file->seek(LONG_MIN, true));
    EXPECT_EQ(file->getPos(), 7);
    EXPECT_EQ(file->read(out, 16), 3);

    long position = -1;
    EXPECT_EQ(file->getBuffer(&position), bytes);
    EXPECT_EQ(position, 10);
    file->drop();
}

TEST(MemoryReadResFileTest, CloneSharesTheBufferAtTheSamePosition)
{
    char* bytes = new char[4]{'a', 'b', 'c', 'd'};
    IReadResFile* file = createMemoryReadFile(bytes, 4, "owned", true);
    file->seek(1);
    IReadResFile* copy = file->clone();
    EXPECT_EQ(copy->getPos(), 1);
    EXPECT_STREQ(copy->getFileName(), "owned");
    // This drops the clone, yet the original must still read the shared buffer afterwards.
    EXPECT_EQ(iotest::readAll(copy), "bcd");
    EXPECT_EQ(iotest::readAll(file), "bcd");  // frees the owned buffer once
}

TEST(ReadResFileTest, ReadsADiskFile)
{
    gxtest::TempDir dir;
    std::FILE* out = std::fopen(dir.file("data.bin").c_str(), "wb");
    std::fputs("hello disk", out);
    std::fclose(out);

    IReadResFile* file = createReadFile(dir.file("data.bin").c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getSize(), 10);
    EXPECT_FALSE(file->isAllInMemory());
    // A disk file has no memory block to offer, and the position pointer may be null.
    EXPECT_EQ(file->getBuffer(nullptr), nullptr);
    EXPECT_TRUE(file->seek(6));
    IReadResFile* copy = file->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPos(), 6);
    EXPECT_EQ(iotest::readAll(copy), "disk");
    // Reading the clone did not end the original's use: 4 and then 2 more brings it to "disk" at
    // 6.
    EXPECT_TRUE(file->seek(4));
    EXPECT_TRUE(file->seek(2, true));
    EXPECT_EQ(iotest::readAll(file), "disk");
}

TEST(ReadResFileTest, MissingOrEmptyPathsGiveNull)
{
    gxtest::TempDir dir;
    EXPECT_EQ(createReadFile(nullptr), nullptr);
    EXPECT_EQ(createReadFile(""), nullptr);
    EXPECT_EQ(createReadFile(dir.file("absent.bin").c_str()), nullptr);

    CReadResFile unopened("");
    EXPECT_FALSE(unopened.isOpen());
    char byte;
    EXPECT_EQ(unopened.read(&byte, 1), 0);
    EXPECT_FALSE(unopened.seek(0));
}

}  // namespace
