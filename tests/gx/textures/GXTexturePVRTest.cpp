/*
 * Loads PVR fixture files through the reader and checks the reported format, size, level count and
 * alpha, then reads pixels back from GL. The fixture first sets the key for enciphered files;
 * load() then returns a reader or null. A reader owns its GL texture and deletes it on release,
 * unless it was told to retain the name. Loading also depends on the shared configuration, whose
 * GL facts must be gathered first. The ETC reader is covered at the end by its refusal of a file.
 */
#include "gx/textures/GXTexturePVR.h"

#include "gx/GXConfiguration.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/support/zip_support/TextureKey.h"
#include "gx/support/zip_support/ZipUtils.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureETC.h"
#include "tests/gx/textures/TexturesTest.h"

#include <string>

namespace {

using namespace gx;
using texturestest::fixture;

class TexturePVRTest : public texturestest::TexturesTest {
protected:
    void SetUp() override
    {
        TexturesTest::SetUp();
        // Set before each test, since ZipUtils holds the key as shared state and the enciphered
        // container cannot be read without it.
        const TextureKey& key = kDevelopmentTextureKey;
        ZipUtils::gxSetPvrEncryptionKey(key.parts[0], key.parts[1], key.parts[2], key.parts[3]);
    }

    // A loaded reader whose GL texture the caller deletes, or null.
    GXTexturePVR* load(const std::string& name)
    {
        GXTexturePVR* pvr = new GXTexturePVR();
        return pvr->initWithContentsOfFile(fixture(name).c_str()) ? pvr : nullptr;
    }
};

// What a file should report once loaded. The level count includes the base level, so a file
// without smaller levels has 1.
struct Loaded {
    const char* file;
    GXTexture2DPixelFormat format;
    unsigned int width, height, levels;
    bool alpha;
};

TEST_F(TexturePVRTest, EveryUncompressedLayoutLoadsWithItsFacts)
{
    // The 16 x 16 file has the full chain of 16, 8, 4, 2, 1, hence 5 levels; the 8 x 4 files stop
    // after three. A8 is expected to report no alpha although alpha is all it stores, so
    // hasAlpha() follows the format table, not the channel's meaning.
    const Loaded cases[] = {
        {"v2_rgba8888.pvr", kGXTexture2DPixelFormat_RGBA8888, 8, 4, 3, true},
        {"v2_rgba4444.pvr", kGXTexture2DPixelFormat_RGBA4444, 8, 4, 3, true},
        {"v2_rgba5551.pvr", kGXTexture2DPixelFormat_RGB5A1, 8, 4, 3, true},
        {"v2_rgb565.pvr", kGXTexture2DPixelFormat_RGB565, 8, 4, 3, false},
        {"v2_rgb888.pvr", kGXTexture2DPixelFormat_RGB888, 8, 4, 3, false},
        {"v2_a8.pvr", kGXTexture2DPixelFormat_A8, 8, 4, 3, false},
        {"v2_l8.pvr", kGXTexture2DPixelFormat_I8, 8, 4, 3, false},
        {"v2_la88.pvr", kGXTexture2DPixelFormat_AI88, 8, 4, 3, true},
        {"v2_tiny.pvr", kGXTexture2DPixelFormat_RGBA8888, 1, 1, 1, true},
        {"v3_rgba8888.pvr", kGXTexture2DPixelFormat_RGBA8888, 16, 8, 2, true},
        {"v3_rgba4444.pvr", kGXTexture2DPixelFormat_RGBA4444, 16, 8, 2, true},
        {"v3_rgba5551.pvr", kGXTexture2DPixelFormat_RGB5A1, 16, 8, 2, true},
        {"v3_rgb565.pvr", kGXTexture2DPixelFormat_RGB565, 16, 8, 2, false},
        {"v3_rgb888.pvr", kGXTexture2DPixelFormat_RGB888, 16, 8, 2, false},
        {"v3_a8.pvr", kGXTexture2DPixelFormat_A8, 16, 8, 2, false},
        {"v3_l8.pvr", kGXTexture2DPixelFormat_I8, 16, 8, 2, false},
        {"v3_la88.pvr", kGXTexture2DPixelFormat_AI88, 16, 8, 2, true},
        {"v3_premultiplied.pvr", kGXTexture2DPixelFormat_RGBA8888, 4, 4, 1, true},
        {"plain.pvr", kGXTexture2DPixelFormat_RGBA8888, 16, 16, 5, true},
        {"v2_npot.pvr", kGXTexture2DPixelFormat_RGBA8888, 6, 4, 1, true},
    };
    for (const Loaded& c : cases) {
        GXTexturePVR* pvr = load(c.file);
        ASSERT_NE(pvr, nullptr) << c.file;
        EXPECT_EQ(pvr->getFormat(), c.format) << c.file;
        EXPECT_EQ(pvr->getWidth(), c.width) << c.file;
        EXPECT_EQ(pvr->getHeight(), c.height) << c.file;
        EXPECT_EQ(pvr->getNumberOfMipmaps(), c.levels) << c.file;
        EXPECT_EQ(pvr->hasAlpha(), c.alpha) << c.file;
        EXPECT_NE(pvr->getName(), 0u) << c.file;
        // A name counts as a texture in GL only after it has been bound once, so this asks more
        // than a nonzero name.
        EXPECT_TRUE(glIsTexture(pvr->getName())) << c.file;
        pvr->release();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TexturePVRTest, VersionThreeReportsItsPremultipliedFlagAndForcesIt)
{
    GXTexturePVR* flagged = load("v3_premultiplied.pvr");
    ASSERT_NE(flagged, nullptr);
    EXPECT_TRUE(flagged->hasPremultipliedAlpha());
    EXPECT_TRUE(flagged->isForcePremultipliedAlpha());
    flagged->release();

    GXTexturePVR* plain = load("v3_rgba8888.pvr");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->hasPremultipliedAlpha());
    // Version 3 files force the setting even when their own flag is off; callers must read
    // hasPremultipliedAlpha() to learn what the file says. Version 2 files do not force it.
    EXPECT_TRUE(plain->isForcePremultipliedAlpha());
    plain->release();

    GXTexturePVR* v2 = load("v2_rgba8888.pvr");
    ASSERT_NE(v2, nullptr);
    EXPECT_FALSE(v2->isForcePremultipliedAlpha());
    v2->release();
}

TEST_F(TexturePVRTest, UploadedPixelsReadBack)
{
    GXTexturePVR* pvr = load("v2_tiny.pvr");
    ASSERT_NE(pvr, nullptr);
    const std::vector<unsigned char> pixels = readTexture(pvr->getName(), 1, 1);
    ASSERT_EQ(pixels.size(), 4u);
    // The four bytes come back in file order, which shows that no channels were swapped on upload.
    EXPECT_EQ(pixels, (std::vector<unsigned char>{0x11, 0x22, 0x33, 0x44}));
    pvr->release();

    // Pixels counting up: level 0 of the 8 x 4 RGBA8888 file holds bytes 0..127.
    GXTexturePVR* counted = load("v2_rgba8888.pvr");
    ASSERT_NE(counted, nullptr);
    const std::vector<unsigned char> level0 = readTexture(counted->getName(), 8, 4);
    // 8 * 4 pixels of 4 bytes are 128. The highest value is 127, so each byte can be compared with
    // its index without wrapping.
    ASSERT_EQ(level0.size(), 128u);
    for (size_t i = 0; i < level0.size(); ++i)
        ASSERT_EQ(level0[i], i) << "byte " << i;
    counted->release();
}

TEST_F(TexturePVRTest, EveryContainerYieldsTheSamePixels)
{
    // GoogleTest's ASSERT macros cannot be used in a lambda that returns a value, so a failed load
    // gives an empty vector, which the size check below reports.
    const std::vector<unsigned char> expected = [&] {
        GXTexturePVR* pvr = load("plain.pvr");
        std::vector<unsigned char> pixels = pvr ? readTexture(pvr->getName(), 16, 16) : std::vector<unsigned char>();
        if (pvr)
            pvr->release();
        return pixels;
    }();
    ASSERT_EQ(expected.size(), 16u * 16 * 4);
    // The names also vary the case of the extension. Each container must unpack to the same level
    // 0 and the same five levels as the plain file.
    for (const char* name : {"gzipped.pvr.gz", "packed.PVR.CCZ", "both.gz.pvr.ccz", "enciphered.pvr.ccz"}) {
        GXTexturePVR* pvr = load(name);
        ASSERT_NE(pvr, nullptr) << name;
        EXPECT_EQ(pvr->getNumberOfMipmaps(), 5u) << name;
        EXPECT_EQ(readTexture(pvr->getName(), 16, 16), expected) << name;
        pvr->release();
    }
}

TEST_F(TexturePVRTest, RetainedNameOutlivesTheReader)
{
    GXTexturePVR* pvr = load("v2_rgb565.pvr");
    ASSERT_NE(pvr, nullptr);
    const GLuint name = pvr->getName();
    // Must be set before the release, which would otherwise delete the texture. From then on the
    // name belongs to the caller, who deletes it below.
    pvr->setRetainName(true);
    pvr->release();
    EXPECT_TRUE(glIsTexture(name));
    gxGLDeleteTexture(name);

    GXTexturePVR* dropped = load("v2_rgb565.pvr");
    ASSERT_NE(dropped, nullptr);
    const GLuint droppedName = dropped->getName();
    dropped->release();
    // The default case: without the retain flag, the GL texture goes with the reader.
    EXPECT_FALSE(glIsTexture(droppedName));
}

TEST_F(TexturePVRTest, TheStateCacheKnowsTheReadersBinding)
{
    GXTexturePVR* pvr = load("v2_a8.pvr");
    ASSERT_NE(pvr, nullptr);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // First asks GL itself, so that the check of the cache below starts from a binding known to be
    // the reader's.
    EXPECT_EQ(GLuint(bound), pvr->getName());
    // Binding 0 behind the cache's back, then asking the cache for the
    // reader's name, must reach GL only if the cache had learnt that name.
    glBindTexture(GL_TEXTURE_2D, 0);
    gxGLBindTexture2D(pvr->getName());
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // Zero is the wanted result: the cache took the name as already bound and skipped the GL call.
    // The reader's name here would mean the cache had not known of it.
    EXPECT_EQ(bound, 0) << "the reader's bind bypassed the state cache";
    pvr->release();
}

TEST_F(TexturePVRTest, ErrorsLeftByEarlierCallsDoNotFailTheLoad)
{
    // 0x1234 is not a texture target. GL keeps the error until someone reads it, so a reader that
    // checks glGetError after its upload must first drain old errors or it would refuse a good
    // file.
    glBindTexture(0x1234, 0);  // leaves GL_INVALID_ENUM queued
    GXTexturePVR* pvr = load("v2_rgba8888.pvr");
    ASSERT_NE(pvr, nullptr);
    pvr->release();
}

TEST_F(TexturePVRTest, LevelsStopAtTheFileAndAtNoData)
{
    GXTexturePVR* empty = load("v3_no_levels.pvr");
    ASSERT_NE(empty, nullptr) << "a file with no level loads";
    // With no level there is nothing to upload, so no GL name is made, yet the load counts as a
    // success. Callers must be ready for name 0.
    EXPECT_EQ(empty->getNumberOfMipmaps(), 0u);
    EXPECT_EQ(empty->getName(), 0u);
    empty->release();
}

TEST_F(TexturePVRTest, BadFilesAreRefusedCleanly)
{
    const char* refused[] = {
        "v2_beyond.pvr",            // data length past the end of the file
        "v2_header.pvr",            // cut inside the header
        "v2_short_level.pvr",       // level 0 holds half of its pixels
        "v3_short_level.pvr",       // cut inside level 0
        "v3_cut_second_level.pvr",  // cut inside level 1
        "v2_seventeen_levels.pvr",  // more than 16 levels
        "v3_levels17.pvr",
        "v3_metadata_beyond.pvr",
        "v2_oversized.pvr",         // sides beyond the maximum texture size
        "v3_oversized.pvr",
        "v2_unknown.pvr",
        "not_pvr.pvr",
        "v2_bgra8888.pvr",          // no BGRA8888 uploads on this GL
        "v3_bgra8888.pvr",
        "v2_pvrtc4.pvr",            // no PVRTC on this GL
        "v2_pvrtc2.pvr",
        "v3_pvrtc4.pvr",
        "missing.pvr",
    };
    // Some refusals depend on the driver: the BGRA and PVRTC files might load where those formats
    // are supported, and the oversized ones need a limit below 65536. Stopping here tells a
    // different GL from a faulty reader.
    ASSERT_FALSE(GXConfiguration::sharedConfiguration()->supportsBGRA8888());
    ASSERT_FALSE(GXConfiguration::sharedConfiguration()->supportsPVRTC());
    ASSERT_LT(GXConfiguration::sharedConfiguration()->getMaxTextureSize(), 65536);
    for (const char* name : refused) {
        GXTexturePVR* pvr = new GXTexturePVR();
        EXPECT_FALSE(pvr->initWithContentsOfFile(fixture(name).c_str())) << name;
    }
    // Refusing a file must not leave a GL error behind for later code to trip over.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TexturePVRTest, UntilTheGLFactsAreGatheredEveryFileIsRefused)
{
    GXConfiguration::purgeConfiguration();
    // A limit of 0 makes any side too large, so even the good files of both versions are refused.
    EXPECT_EQ(GXConfiguration::sharedConfiguration()->getMaxTextureSize(), 0);
    EXPECT_EQ(load("v2_rgba8888.pvr"), nullptr);
    EXPECT_EQ(load("v3_rgba8888.pvr"), nullptr);

    // The same file loads once the limits are known, and the tests that follow find a usable
    // configuration again.
    GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    GXTexturePVR* pvr = load("v2_rgba8888.pvr");
    ASSERT_NE(pvr, nullptr);
    pvr->release();
}

// Needs no fixture, because no GL work takes place before the refusal.
TEST(TextureETCTest, EveryFileIsRefused)
{
    GXTextureETC* etc = new GXTextureETC();
    // The object outlives the failed init: its getters return 0 and the test still releases it
    // itself.
    EXPECT_FALSE(etc->initWithFile("anything.pkm"));
    EXPECT_EQ(etc->getName(), 0u);
    EXPECT_EQ(etc->getWidth(), 0u);
    EXPECT_EQ(etc->getHeight(), 0u);
    etc->release();
}

}  // namespace
