/*
 * Checks MD5 through two entrances: Md5Helper, which digests a string in one call, and the
 * sequence MD5cInit, MD5cUpdate, MD5cFinal on a context. Expected digests are upper-case
 * hexadecimal, the form Md5Helper returns, and hexOf() brings the 16 raw bytes of MD5cFinal into
 * that form. MD5cFinal clears the context, so each digest starts with a new MD5cInit.
 */
#include "gx/support/md5/Md5Helper.h"
#include "gx/support/md5/md5c.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct DigestCase {
    std::string text;
    const char* digest;
};

// RFC 1321's test suite, digests in upper case.
const DigestCase kSuite[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
};

// Writes the high half of each byte first, so 0xD4 becomes "D4".
std::string hexOf(const uint8_t digest[16])
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (int i = 0; i < 16; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0F];
    }
    return hex;
}

TEST(Md5Test, HelperGivesTheReferenceDigests)
{
    for (const DigestCase& c : kSuite) {
        EXPECT_EQ(Md5Helper(c.text), c.digest) << "text \"" << c.text << "\"";
    }
}

TEST(Md5Test, EveryByteCountsIncludingZeros)
{
    // The explicit length 3 is needed: built from the pointer alone, the string would end at the
    // zero byte and hold just "a".
    EXPECT_EQ(Md5Helper(std::string("a\0b", 3)), "70350F6027BCE3713F6B76473084309B");
    EXPECT_NE(Md5Helper(std::string("a\0b", 3)), Md5Helper("a"));
}

// Input split at every position, across the 64-byte block edge, gives the
// digest of one update.
TEST(Md5Test, PiecewiseUpdatesMatchOneUpdate)
{
    // Index 6 is the 80-digit text, the one row longer than a 64-byte block; the splits need it to
    // fall before, on and after the edge.
    const DigestCase& longest = kSuite[6];
    const auto* bytes = reinterpret_cast<const uint8_t*>(longest.text.data());
    // Runs from 0 up to and including the size, so an update of length 0 is tried both first and
    // last.
    for (size_t split = 0; split <= longest.text.size(); ++split) {
        MD5_CTX context;
        MD5cInit(&context);
        MD5cUpdate(&context, bytes, split);
        MD5cUpdate(&context, bytes + split, longest.text.size() - split);
        uint8_t digest[16];
        MD5cFinal(digest, &context);
        EXPECT_EQ(hexOf(digest), longest.digest) << "split at " << split;
    }
}

TEST(Md5Test, FinalClearsTheContext)
{
    MD5_CTX context;
    MD5cInit(&context);
    MD5cUpdate(&context, reinterpret_cast<const uint8_t*>("abc"), 3);
    uint8_t digest[16];
    MD5cFinal(digest, &context);
    const MD5_CTX zero{};
    // Compares the full size of the struct, so a leftover byte anywhere in it fails.
    EXPECT_EQ(std::memcmp(&context, &zero, sizeof(context)), 0);
}

// Lengths around the padding edges (55, 56, 63, 64, 65 bytes) against
// digests computed independently.
TEST(Md5Test, LengthsAroundThePaddingEdges)
{
    // MD5 padding adds one marker byte and eight bytes of length. 55 + 1 + 8 = 64 still fits one
    // block, while 56 bytes need a second.
    const struct {
        size_t length;
        const char* digest;
    } cases[] = {
        {55, "EF1772B6DFF9A122358552954AD0DF65"},
        {56, "3B0C8AC703F828B04C6C197006D17218"},
        {63, "B06521F39153D618550606BE297466D5"},
        {64, "014842D480B571495A4A0363793F7367"},
        {65, "C743A45E0D2E6A95CB859ADAE0248435"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Md5Helper(std::string(c.length, 'a')), c.digest) << c.length << " bytes";
    }
}

}  // namespace
