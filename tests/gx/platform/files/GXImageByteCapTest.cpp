/*
 * Checks that pictures are limited by the bytes they decode to as well as by their sides. The
 * fixture rebuilds the shared configuration once GLTest is set up, so that the side limit comes
 * from the GL implementation. One test asks the size checks directly; the other loads small files
 * and measures the memory added while they are refused.
 */
#include "gx/GXConfiguration.h"
#include "gx/platform/GXImage.h"
#include "gx/platform/GXImageSizeLimit.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/PeakMemory.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace gxtest {
namespace {

using gx::GXImage;

std::string oversized(const std::string& name)
{
    const char* folder = std::getenv("VELMORA_OVERSIZED_IMAGES");
    // An unset variable or a missing file leads to an empty string, which the caller's
    // ASSERT_FALSE reports.
    std::ifstream file(std::string(folder ? folder : "") + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// With the GL facts gathered the side limit is the implementation's texture
// limit (16,384 on llvmpipe), as in the game; only the byte cap stands
// between a tiny file and a gigabyte of pixels.
class ImageByteCapTest : public GLTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because gathering the GPU facts needs GL; TearDown goes the
        // other way round.
        GLTest::SetUp();
        gx::GXConfiguration::purgeConfiguration();
        gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    }
    void TearDown() override
    {
        gx::GXConfiguration::purgeConfiguration();
        GLTest::TearDown();
    }
};

TEST_F(ImageByteCapTest, DecodedSizesAreCappedByTheirRgbaBytes)
{
    ASSERT_GE(gx::gxMaxImageSize(), 16384) << "the cases below need the texture limit above the byte cap";
    struct Case {
        unsigned long width;
        unsigned long height;
        bool allowed;
    };
    // At 4 bytes a pixel, 4096 x 4096 and 16384 x 1024 both make exactly 64 MB and pass; one more
    // column or row goes over.
    const Case cases[] = {
        {4096, 4096, true}, {4097, 4096, false}, {16384, 1024, true}, {16384, 1025, false},
        {8192, 8192, false}, {16384, 16384, false}, {1, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gx::gxDecodedImageAllowed(c.width, c.height), c.allowed) << c.width << " x " << c.height;
        EXPECT_TRUE(gx::gxImageSizeAllowed(c.width, c.height)) << "within the texture limit";
    }
}

TEST_F(ImageByteCapTest, TinyFilesClaimingHugeImagesAreRefusedWithoutTheMemory)
{
    struct Case {
        const char* file;
        GXImage::EImageFormat format;
    };
    const Case cases[] = {
        {"bilevel-16384.png", GXImage::kFmtPng},
        {"samples-63999.tif", GXImage::kFmtTiff},
    };
    for (const Case& c : cases) {
        std::string bytes = oversized(c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        EXPECT_LT(bytes.size(), 64u * 1024) << c.file;
        bool decoded = true;
        const long long added = peakAddedMemory([&bytes, &c, &decoded] {
            GXImage* image = new GXImage();
            decoded = image->initWithImageData(&bytes[0], static_cast<int>(bytes.size()), c.format);
            image->release();
            // Ends the process that runs this callback, so a successful decode cannot pass as a
            // small memory figure; the check below takes a negative result as "decoded".
            if (decoded)
                _exit(3);
        });
        EXPECT_GE(added, 0) << c.file << ": decoded";
        EXPECT_LT(added, 400ll << 20) << c.file;
    }
}

}  // namespace
}  // namespace gxtest
