/*
 * Checks the three ways ZipUtils inflates data: from memory, from gzip files and from ".ccz"
 * files, plain or enciphered. Results are compared with the uncompressed source fixtures. The
 * conventions differ and callers must keep them apart: memory buffers are released with delete[]
 * and a failed length call returns 0, while file buffers are released with free and a failure
 * returns -1. The ".ccz" tests also depend on the key held by ZipUtils, which must be installed
 * before an enciphered file is read.
 */
#include "gx/support/zip_support/ZipUtils.h"
#include "tests/gx/support/zip_support/ZipFixtures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using gx::ZipUtils;
using ziptest::fixture;
using ziptest::fixtureBytes;

// Works for an empty string as well, where &text[0] refers to the terminating zero. The pointer
// holds only until the string is changed or destroyed.
unsigned char* bytesOf(std::string& text)
{
    return reinterpret_cast<unsigned char*>(&text[0]);
}

// Needs a non-null buffer and a length of zero or more; the -1 of a failed file read would turn
// into a huge size_t.
std::string inflated(const unsigned char* out, int length)
{
    return std::string(reinterpret_cast<const char*>(out), static_cast<size_t>(length));
}

// A zlib stream (header and checksum) of count zero bytes, made in pieces.
std::string zeroStream(size_t count)
{
    // Zeroed allocator fields make zlib use its own default allocation functions.
    z_stream stream{};
    deflateInit(&stream, 9);
    std::vector<unsigned char> zeros(1 << 20, 0);
    std::string out;
    unsigned char chunk[1 << 16];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const size_t piece = std::min(count, zeros.size());
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(piece);
        // Lowered before deflate runs, so that count is already 0 for the last piece and Z_FINISH
        // goes with it. With 2.5 MB the pieces are 1 MB, 1 MB and 0.5 MB, and only the third
        // finishes the stream.
        count -= piece;
        // A completely filled chunk may mean that more output is waiting, so deflate is called
        // again until it leaves room. Only then has it used up the whole piece and next_in may be
        // replaced.
        do {
            stream.next_out = chunk;
            stream.avail_out = sizeof chunk;
            status = deflate(&stream, count == 0 ? Z_FINISH : Z_NO_FLUSH);
            out.append(reinterpret_cast<char*>(chunk), sizeof chunk - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

TEST(ZipUtilsMemoryTest, InflatesGzipAndZlibStreams)
{
    const std::string text = fixtureBytes("text.bin");
    ASSERT_EQ(text.size(), 46u);
    std::string gzip = fixtureBytes("text.gz");
    // The body of a ".ccz" file is a zlib stream.
    std::string zlib = fixtureBytes("text.ccz").substr(16);
    // Both formats go through the same call with no argument to tell them apart, so the inflater
    // has to recognise the header itself.
    for (std::string* stream : {&gzip, &zlib}) {
        unsigned char* out = nullptr;
        const int length = ZipUtils::gxInflateMemory(bytesOf(*stream), static_cast<unsigned int>(stream->size()), &out);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(inflated(out, length), text);
        delete[] out;
    }
}

TEST(ZipUtilsMemoryTest, GrowsPastTheHint)
{
    // 600,000 bytes: more than the default 256 KB, and far more than a 1-byte hint.
    const std::string big = fixtureBytes("big.bin");
    std::string gzip = fixtureBytes("big.gz");
    // The hint may affect only the first allocation, never the result. The values cover no hint,
    // one far too small, one below the real size, the exact size, and one near 2 GB that must not
    // make the call fail.
    for (unsigned int hint : {0u, 1u, 0x40000u, 600000u, 0x7FFFFFFFu}) {
        unsigned char* out = nullptr;
        unsigned int length = 0;
        const int status = ZipUtils::gxInflateMemoryWithHint(bytesOf(gzip), static_cast<unsigned int>(gzip.size()),
                                                             &out, &length, hint);
        EXPECT_EQ(status, Z_OK) << hint;
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(inflated(out, static_cast<int>(length)) == big) << hint;
        delete[] out;
    }
    unsigned char* out = nullptr;
    const int length = ZipUtils::gxInflateMemory(bytesOf(gzip), static_cast<unsigned int>(gzip.size()), &out);
    EXPECT_EQ(length, 600000);
    EXPECT_TRUE(out != nullptr && inflated(out, length) == big);
    delete[] out;
}

TEST(ZipUtilsMemoryTest, RefusesTruncatedAndCorruptStreams)
{
    struct Case {
        const char* what;
        std::string stream;
        int status;
    };
    const std::string gzip = fixtureBytes("big.gz");
    // Input that merely stops early gives Z_BUF_ERROR, and input that is wrong gives Z_DATA_ERROR.
    // Cutting the last 8 bytes removes exactly the gzip trailer, so all the data is there but its
    // check is not. The dictionary case passes its length of 8 because its zero bytes would
    // otherwise end the string.
    std::vector<Case> cases = {
        {"empty input", "", Z_BUF_ERROR},
        {"gzip cut in the middle", gzip.substr(0, gzip.size() / 2), Z_BUF_ERROR},
        {"gzip without its trailer", gzip.substr(0, gzip.size() - 8), Z_BUF_ERROR},
        {"only a gzip header", gzip.substr(0, 10), Z_BUF_ERROR},
        {"garbage after a gzip header", fixtureBytes("garbage.gz"), Z_DATA_ERROR},
        {"no header at all", "plain text, not a stream", Z_DATA_ERROR},
        // A zlib header asking for a preset dictionary (FDICT), then its id.
        {"preset dictionary", std::string("\x78\xbb\x00\x00\x00\x01\x03\x00", 8), Z_DATA_ERROR},
    };
    std::string damaged = gzip;
    // The trailer is a 4-byte CRC followed by a 4-byte length, so the sixth byte from the end is
    // the third CRC byte. The data still inflates and only the final check can fail.
    damaged[damaged.size() - 6] ^= 0x40;  // CRC
    cases.push_back({"wrong check value", damaged, Z_DATA_ERROR});

    for (Case& c : cases) {
        // Small hints make the inflater grow on the way to the failure.
        for (unsigned int hint : {16u, 0x40000u}) {
            unsigned char* out = nullptr;
            // A nonzero start value shows that the call itself resets the length on failure.
            unsigned int length = 12345;
            const int status = ZipUtils::gxInflateMemoryWithHint(
                bytesOf(c.stream), static_cast<unsigned int>(c.stream.size()), &out, &length, hint);
            EXPECT_EQ(status, c.status) << c.what;
            EXPECT_EQ(length, 0u) << c.what;
            // The status call is not required to null the buffer on failure, so whatever it left
            // is released; delete[] accepts null.
            delete[] out;

            // A marker that is never dereferenced: the overload returning the length must replace
            // it with null, so callers can rely on out after a failure.
            out = reinterpret_cast<unsigned char*>(1);
            EXPECT_EQ(ZipUtils::gxInflateMemoryWithHint(bytesOf(c.stream), static_cast<unsigned int>(c.stream.size()),
                                                        &out, hint),
                      0)
                << c.what;
            EXPECT_EQ(out, nullptr) << c.what;
        }
    }
}

// The limit is inclusive: exactly kMaxInflatedLength bytes are accepted and one more gives
// Z_MEM_ERROR. It also has to fit an int, because gxInflateMemory returns the length as one.
TEST(ZipUtilsMemoryTest, RefusesOutputBeyondTheLimit)
{
    std::string atLimit = zeroStream(gx::kMaxInflatedLength);
    unsigned char* out = nullptr;
    EXPECT_EQ(ZipUtils::gxInflateMemory(bytesOf(atLimit), static_cast<unsigned int>(atLimit.size()), &out),
              static_cast<int>(gx::kMaxInflatedLength));
    delete[] out;

    // Widened to size_t before adding, so the sum cannot overflow a narrower type.
    std::string beyond = zeroStream(size_t(gx::kMaxInflatedLength) + 1);
    unsigned int length = 0;
    EXPECT_EQ(ZipUtils::gxInflateMemoryWithHint(bytesOf(beyond), static_cast<unsigned int>(beyond.size()), &out,
                                                &length, 0x40000),
              Z_MEM_ERROR);
    EXPECT_EQ(length, 0u);
    delete[] out;
}

TEST(ZipUtilsGZipFileTest, ReadsWholeFiles)
{
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"text.gz", "text.bin"},
        // Past the first 512 KB chunk.
        {"big.gz", "big.bin"},
    };
    for (const Case& c : cases) {
        unsigned char* out = nullptr;
        const int length = ZipUtils::gxInflateGZipFile(fixture(c.file).c_str(), &out);
        ASSERT_NE(out, nullptr) << c.file;
        EXPECT_TRUE(inflated(out, length) == fixtureBytes(c.expected)) << c.file;
        std::free(out);
    }
    unsigned char* out = nullptr;
    // An empty file is a success of length 0, which callers must not confuse with the -1 of a
    // failure.
    EXPECT_EQ(ZipUtils::gxInflateGZipFile(fixture("empty.gz").c_str(), &out), 0);
    std::free(out);
}

TEST(ZipUtilsGZipFileTest, RefusesMissingTruncatedAndCorruptFiles)
{
    // The list covers a file that cannot be opened, ones that stop early and one with bad data;
    // callers see the same -1 and null for them all.
    for (const char* file : {"absent.gz", "text-truncated.gz", "text-headeronly.gz", "big-truncated.gz", "garbage.gz"}) {
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(ZipUtils::gxInflateGZipFile(fixture(file).c_str(), &out), -1) << file;
        EXPECT_EQ(out, nullptr) << file;
    }
}

// The key is shared by the whole process and AnotherKeyDoesNotDecipher changes it, so it is
// installed again before each test to keep them independent of order.
class ZipUtilsGXZFileTest : public ::testing::Test {
protected:
    void SetUp() override { ziptest::installDevelopmentKey(); }
};

TEST_F(ZipUtilsGXZFileTest, PlainAndEncipheredFilesGiveTheSourceBytes)
{
    struct Case {
        const char* file;
        const char* source;
    };
    // Pairs of plain and enciphered files must give the same bytes. Past word 512 only every 64th
    // word is enciphered: 576 words end just before word 576, while 577 words include it and leave
    // one trailing byte that belongs to no word.
    const Case cases[] = {
        {"text.ccz", "text.bin"},
        {"text-enc.ccz", "text.bin"},
        {"text-v2.ccz", "text.bin"},
        {"big.ccz", "big.bin"},
        // Every key-stream word, its sparse part wrapping twice.
        {"big-enc.ccz", "big.bin"},
        {"area576-enc.ccz", "area576.bin"},
        {"area577-enc.ccz", "area577.bin"},
        {"containers2.pvr.ccz", "containers2.pvr"},
        {"containers2-enc.pvr.ccz", "containers2.pvr"},
        {"containers3.PVR.CCZ", "containers3.pvr"},
        {"containers3-enc.pvr.ccz", "containers3.pvr"},
    };
    for (const Case& c : cases) {
        unsigned char* out = nullptr;
        const int length = ZipUtils::gxInflateGXZFile(fixture(c.file).c_str(), &out);
        ASSERT_NE(out, nullptr) << c.file;
        EXPECT_TRUE(inflated(out, length) == fixtureBytes(c.source)) << c.file;
        std::free(out);
    }
    unsigned char* out = nullptr;
    EXPECT_EQ(ZipUtils::gxInflateGXZFile(fixture("empty.ccz").c_str(), &out), 0);
    // An empty body still gives a buffer to free, so null is left to mean failure.
    EXPECT_NE(out, nullptr);
    std::free(out);
}

TEST_F(ZipUtilsGXZFileTest, RefusesBadHeadersAndLengths)
{
    // The length in the header is only a claim and the stream must match it exactly, neither
    // shorter nor longer. Deflate yields at most about 1032 bytes per input byte, so 53 bytes can
    // make roughly 55 KB, far from the 100 MB claimed.
    const char* refused[] = {
        "absent.ccz",
        "text-header.ccz",             // 15 bytes, shorter than the header
        "text-headeronly.ccz",         // a header and no zlib stream
        "text-v3.ccz",                 // plain, version above 2
        "text-compression1.ccz",
        "text-enc-v1.ccz",             // enciphered files have version 0
        "text-enc-compression1.ccz",
        "text-signature.ccz",
        "text-longer.ccz",             // the stream ends before the header's length
        "text-enc-longer.ccz",
        "text-shorter.ccz",            // the stream holds more than the header's length
        "text-huge.ccz",               // 4 GB, beyond the hard limit
        "text-ratio.ccz",              // 100 MB from 53 bytes: beyond what deflate can give
        "text-truncated.ccz",
        "text-enc-truncated.ccz",
        "text.bin",
    };
    for (const char* file : refused) {
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(ZipUtils::gxInflateGXZFile(fixture(file).c_str(), &out), -1) << file;
        EXPECT_EQ(out, nullptr) << file;
    }
}

TEST_F(ZipUtilsGXZFileTest, AnotherKeyDoesNotDecipher)
{
    const gx::TextureKey& key = gx::kDevelopmentTextureKey;
    // Changing one bit of the key changes the key stream, so the length field and zlib stream come
    // out garbled. The call must report that as a failure and hand out no bytes.
    ZipUtils::gxSetPvrEncryptionKey(key.parts[0], key.parts[1], key.parts[2], key.parts[3] ^ 1);
    unsigned char* out = nullptr;
    EXPECT_EQ(ZipUtils::gxInflateGXZFile(fixture("text-enc.ccz").c_str(), &out), -1);
    EXPECT_EQ(out, nullptr);
}

}  // namespace
