/*
 * Checks gx::base64Decode alone and then as the first step before inflating gzip data. The tests
 * go through decode, which copies the result into a string and releases the decoder's buffer, so
 * they have nothing to free. Success and failure are told apart by the buffer, not the length.
 */
#include "gx/support/base64.h"
#include "gx/support/zip_support/ZipUtils.h"
#include "tests/gx/support/zip_support/ZipFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A length of 0 is ambiguous: empty text decodes to 0 bytes with a buffer, while an error gives 0
// and null. Keeping buffer as its own flag preserves the difference after the memory is gone.
struct Decoded {
    int length;
    bool buffer;
    std::string bytes;
};

Decoded decode(const std::string& text)
{
    unsigned char* out = nullptr;
    const int length =
        gx::base64Decode(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()), &out);
    // The null check matters because a string cannot be built from a null pointer.
    Decoded result{length, out != nullptr, out ? std::string(reinterpret_cast<char*>(out), size_t(length)) : ""};
    delete[] out;
    return result;
}

TEST(Base64Test, DecodesGroupsPaddingAndSkipsOtherBytes)
{
    struct Case {
        const char* text;
        std::string bytes;
    };
    // Four characters carry 24 bits. "TWE=" holds 19, 22 and 4, or 010011 010110 000100, which
    // gives 0x4D and 0x61, "Ma", with two bits left over.
    const Case cases[] = {
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TQ=", "M"},
        {"TWFuTW", "Man"},                  // the partial group is dropped
        {"TW Fu\r\nTW\tE=", "ManMa"},       // blanks and line breaks are skipped
        {"TW-F_u!", "Man"},                 // so is anything outside the alphabet
        {"TWFu=TWFu", "Man"},               // the first "=" ends the data
        {"////", "\xff\xff\xff"},
        {"+++A", "\xfb\xef\x80"},
        {"AAAA", std::string(3, '\0')},
        {"", ""},
        {"=", ""},
    };
    for (const Case& c : cases) {
        const Decoded decoded = decode(c.text);
        EXPECT_TRUE(decoded.buffer) << c.text;
        EXPECT_EQ(decoded.length, static_cast<int>(c.bytes.size())) << c.text;
        EXPECT_EQ(decoded.bytes, c.bytes) << c.text;
    }
}

TEST(Base64Test, OneCharacterBeforePaddingIsAnError)
{
    // One character has only 6 bits, too few for a byte. The error discards complete groups as
    // well, so "TWFuT=" does not give "Man".
    for (const char* text : {"T=", "TWFuT=", "TWFuT==", "T\n="}) {
        const Decoded decoded = decode(text);
        EXPECT_EQ(decoded.length, 0) << text;
        EXPECT_FALSE(decoded.buffer) << text;
    }
}

TEST(Base64Test, DecodesWrappedFixtures)
{
    EXPECT_EQ(decode(ziptest::fixtureBytes("text.b64")).bytes, ziptest::fixtureBytes("text.bin"));

    // Particle files carry gzip-compressed data as Base64 text.
    for (const char* file : {"text-gz.b64", "big-gz.b64"}) {
        std::string gzip = decode(ziptest::fixtureBytes(file)).bytes;
        // decode returns an empty string on an error, so this stops a failed decode before it
        // reaches the inflater.
        ASSERT_FALSE(gzip.empty()) << file;
        unsigned char* out = nullptr;
        const int length = gx::ZipUtils::gxInflateMemory(reinterpret_cast<unsigned char*>(&gzip[0]),
                                                         static_cast<unsigned int>(gzip.size()), &out);
        ASSERT_NE(out, nullptr) << file;
        const std::string expected = ziptest::fixtureBytes(file[0] == 't' ? "text.bin" : "big.bin");
        EXPECT_TRUE(std::string(reinterpret_cast<char*>(out), size_t(length)) == expected) << file;
        delete[] out;
    }
}

}  // namespace
