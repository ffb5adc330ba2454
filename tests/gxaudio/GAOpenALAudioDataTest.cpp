/*
 * Checks the sound-file decoder on real files: a test writes a tone into a temporary folder,
 * decodes it into a Decoded, and examines the returned block together with the size, format and
 * rate reported beside it. Acceptance depends on the name as well as the contents, since float
 * samples pass in an AIFF file but are refused in a .wav. A refusal shows as a null pointer.
 */
#include "gxaudio/GAOpenALAudioData.h"
#include "tests/gxaudio/AudioFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace gxtest {
namespace {

// Owns the decoded block, which the caller must release with free. Since free accepts null, a
// refused file needs no special case. Use a new object for each decode, because a second result
// would overwrite the pointer to the first.
struct Decoded {
    void* data = nullptr;
    int size = 0;
    int format = 0;
    int rate = 0;
    ~Decoded() { std::free(data); }
};

void decode(const std::string& path, Decoded* out)
{
    out->data = gx::GAGetOpenALAudioData(path, &out->size, &out->format, &out->rate);
}

constexpr int kMp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;

TEST(GAOpenALAudioDataTest, DecodesAcceptedFiles)
{
    TempDir dir;
    struct Case {
        const char* name;
        int fileFormat;
        int channels;
        int rate;
        int expectedFormat;
        int bytesPerFrame;
        bool exactSize;
    };
    const Case cases[] = {
        {"mono8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 22050, gx::kGAFormatMono8, 1, true},
        {"stereo16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, gx::kGAFormatStereo16, 4, true},
        {"CAPITALS.WAV", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, gx::kGAFormatMono16, 2, true},
        {"noextension", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 11025, gx::kGAFormatStereo8, 2, true},
        {"mono.mp3", kMp3, 1, 44100, gx::kGAFormatMono16, 2, false},
        {"stereo.mp3", kMp3, 2, 44100, gx::kGAFormatStereo16, 4, false},
        {"float.aiff", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 1, 44100, gx::kGAFormatMono16, 2, true},
    };
    const double seconds = 0.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeTone(dir.file(c.name), c.fileFormat, c.channels, 440, seconds, c.rate));
        Decoded decoded;
        decode(dir.file(c.name), &decoded);
        ASSERT_NE(decoded.data, nullptr);
        EXPECT_EQ(decoded.format, c.expectedFormat);
        EXPECT_EQ(decoded.rate, c.rate);
        // Frames are cut to a whole number before they become bytes: for noextension, 0.5 * 11025
        // gives 5512 frames and so 11024 bytes. Casting the full product instead would give 11025,
        // half a frame too many.
        int expected = static_cast<int>(seconds * c.rate) * c.bytesPerFrame;
        // MP3 encoding pads the sound, so its size may be off by a fifth: 8820 bytes of 44100 for
        // mono.mp3.
        if (c.exactSize)
            EXPECT_EQ(decoded.size, expected);
        else
            EXPECT_NEAR(decoded.size, expected, expected / 5);
        EXPECT_EQ(decoded.size % c.bytesPerFrame, 0);
    }
}

TEST(GAOpenALAudioDataTest, EightBitSamplesStayUnsigned)
{
    TempDir dir;
    ASSERT_TRUE(writeTone(dir.file("u8.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 100, 0.1));
    Decoded decoded;
    decode(dir.file("u8.wav"), &decoded);
    ASSERT_NE(decoded.data, nullptr);
    // Unsigned 8-bit silence is 128, not 0. The tone starts there and swings by 64 to either side,
    // so a signed reading would fail on the first byte.
    const unsigned char* bytes = static_cast<const unsigned char*>(decoded.data);
    EXPECT_NEAR(bytes[0], 128, 1);
    int low = 255;
    int high = 0;
    for (int i = 0; i < decoded.size; ++i) {
        low = std::min<int>(low, bytes[i]);
        high = std::max<int>(high, bytes[i]);
    }
    EXPECT_NEAR(low, 64, 2);
    EXPECT_NEAR(high, 192, 2);
}

TEST(GAOpenALAudioDataTest, RefusesOtherFiles)
{
    TempDir dir;
    struct Case {
        const char* name;
        int fileFormat;
        int channels;
    };
    const Case cases[] = {
        {"deep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1},
        {"three.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3},
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1},
        {"mp3inside.wav", kMp3, 1},
        {"three.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 3},
        {"lossless.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeTone(dir.file(c.name), c.fileFormat, c.channels, 440, 0.2));
        Decoded decoded;
        decode(dir.file(c.name), &decoded);
        EXPECT_EQ(decoded.data, nullptr);
    }
    // The missing names are never created; for empty.wav, opening the stream is enough to create
    // the file.
    for (const char* name : {"missing.wav", "missing.mp3", "empty.wav", "text.mp3", ""}) {
        SCOPED_TRACE(name);
        if (std::string(name) == "text.mp3")
            std::ofstream(dir.file(name)) << "not a sound at all";
        if (std::string(name) == "empty.wav")
            std::ofstream(dir.file(name)).flush();
        Decoded decoded;
        decode(dir.file(name), &decoded);
        EXPECT_EQ(decoded.data, nullptr);
    }
}

TEST(GAOpenALAudioDataTest, TruncatedWaveNeverReadsPastTheFile)
{
    TempDir dir;
    std::string path = dir.file("cut.wav");
    ASSERT_TRUE(writeTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 440, 1.0));
    const long keep = 10000;
    // The header still declares the full second, so the size has to be limited by the bytes
    // present and rounded down to 4-byte stereo frames.
    ASSERT_EQ(truncate(path.c_str(), keep), 0);
    Decoded decoded;
    decode(path, &decoded);
    ASSERT_NE(decoded.data, nullptr);
    EXPECT_LE(decoded.size, keep);
    EXPECT_EQ(decoded.size % 4, 0);
}

}  // namespace
}  // namespace gxtest
