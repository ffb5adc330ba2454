/*
 * Makes textures from images, raw data, PVR files and text, and checks the format, size, filters
 * and GL name each ends up with. Results are read both from the texture's getters and from GL
 * itself, by querying parameters or reading back drawn pixels. Solid images make this simple, as
 * one pixel inside the drawn area speaks for the whole picture. The fixture loads identity
 * matrices, so rectangles and points passed to the drawing calls are clip coordinates. Textures
 * and images are created with new and released by the test that made them.
 */
#include "gx/textures/GXTexture2D.h"

#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/platform/GXImage.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "tests/gx/textures/TexturesTest.h"

#include <cstring>
#include <vector>

namespace {

using namespace gx;
using gxtest::RGBA;
using texturestest::fixture;

// An image of one repeated pixel: 32-bit R, G, B, A, or 24-bit R, G, B
// when it has no alpha.
class SolidImage : public GXImage {
public:
    // The length of the pixel decides both the stride and the alpha flag: three bytes give an
    // opaque image and four one with alpha. A 4 x 4 image of four-byte pixels fills 64 bytes.
    SolidImage(int width, int height, const std::vector<unsigned char>& pixel, int bitsPerComponent = 8)
    {
        const size_t count = static_cast<size_t>(width) * height;
        m_pData = new unsigned char[count * pixel.size()];
        for (size_t i = 0; i < count; ++i)
            std::memcpy(m_pData + i * pixel.size(), pixel.data(), pixel.size());
        // The sides are 16-bit, so anything above 65535 would wrap.
        m_nWidth = static_cast<unsigned short>(width);
        m_nHeight = static_cast<unsigned short>(height);
        // Only recorded: the pixels keep eight bits a channel, even when a test passes 5 to get a
        // 16-bit texture.
        m_nBitsPerComponent = bitsPerComponent;
        m_bHasAlpha = pixel.size() == 4;
    }
    void setPremultiplied(bool premultiplied) { m_bPreMulti = premultiplied; }
};

class Texture2DTest : public texturestest::TexturesTest {
protected:
    void SetUp() override
    {
        TexturesTest::SetUp();
        // Both matrices are reset, since either one would move the vertices, and model-view is
        // left as the current one.
        mxGLMatrixMode(KM_GL_PROJECTION);
        mxGLLoadIdentity();
        mxGLMatrixMode(KM_GL_MODELVIEW);
        mxGLLoadIdentity();
    }

    // The texture drawn over the whole target with its own program, without
    // blending.
    RGBA drawn(GXTexture2D* texture)
    {
        // Blue marks whatever the texture fails to cover. With GL_ONE and GL_ZERO the texel
        // replaces it, so the alpha read back is the texture's own.
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        gxGLBlendFunc(GL_ONE, GL_ZERO);
        // Clip space runs from -1 to 1, so a rectangle two units wide and high fills the target.
        texture->drawInRect(GXRect(-1, -1, 2, 2));
        return pixel(32, 32);
    }

    static GLint textureParameter(GXTexture2D* texture, GLenum parameter)
    {
        // Bound through the engine's state cache rather than by glBindTexture, so that the cache
        // keeps matching what GL has bound. The query then reads that texture.
        gxGLBindTexture2D(texture->getName());
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
        return value;
    }
};

// (0xFF, 0x80, 0x0F, 0x7F) in each target format, as GL expands it back to
// eight bits a channel: RGBA4444 0xF807, RGB5A1 0xFC02, RGB565 0xFC01.
TEST_F(Texture2DTest, ImagePixelsAreConvertedToTheDefaultAlphaFormat)
{
    struct Case {
        GXTexture2DPixelFormat format;
        // Extra bits are cut off, not rounded: in RGBA4444, 0x0F keeps its high nibble 0 and reads
        // back as 0x00, while 0x80 keeps 8 and gives 0x88. In RGB5A1, 0x80 becomes 16 of 31, or
        // 0x84, and alpha 0x7F loses its only bit. Formats without alpha read back as opaque, and
        // A8 has no colour.
        RGBA expected;
    };
    const Case cases[] = {
        {kGXTexture2DPixelFormat_RGBA8888, {0xFF, 0x80, 0x0F, 0x7F}},
        {kGXTexture2DPixelFormat_RGBA4444, {0xFF, 0x88, 0x00, 0x77}},
        {kGXTexture2DPixelFormat_RGB5A1, {0xFF, 0x84, 0x08, 0x00}},
        {kGXTexture2DPixelFormat_RGB565, {0xFF, 0x82, 0x08, 0xFF}},
        {kGXTexture2DPixelFormat_A8, {0x00, 0x00, 0x00, 0x7F}},
        {kGXTexture2DPixelFormat_RGB888, {0xFF, 0x80, 0x0F, 0xFF}},
    };
    for (const Case& c : cases) {
        // Has to be set before initWithImage, which picks the format for images with alpha from
        // it.
        GXTexture2D::setDefaultAlphaPixelFormat(c.format);
        SolidImage* image = new SolidImage(4, 4, {0xFF, 0x80, 0x0F, 0x7F});
        GXTexture2D* texture = new GXTexture2D();
        ASSERT_TRUE(texture->initWithImage(image));
        EXPECT_EQ(texture->getPixelFormat(), c.format);
        // One step of tolerance covers rounding when GL expands a channel to eight bits.
        EXPECT_TRUE(gxtest::near(drawn(texture), c.expected, 1)) << texture->stringForFormat() << " gave "
                                                                 << pixel(32, 32);
        texture->release();
        image->release();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Texture2DTest, OpaqueImagesBecomeRGB888OrRGB565WithAlignmentFromTheRow)
{
    struct Case {
        int width;
        int bitsPerComponent;
        GXTexture2DPixelFormat format;
        // In these cases, the largest of 1, 2, 4 and 8 that divides the bytes in a row: 9 gives 1,
        // 12 gives 4, 24 gives 8 and 6 gives 2. RGB565 rows count two bytes a pixel.
        GLint alignment;
    };
    const Case cases[] = {
        {3, 8, kGXTexture2DPixelFormat_RGB888, 1},  // 9 bytes a row
        {4, 8, kGXTexture2DPixelFormat_RGB888, 4},  // 12
        {8, 8, kGXTexture2DPixelFormat_RGB888, 8},  // 24
        {3, 5, kGXTexture2DPixelFormat_RGB565, 2},  // 6
        {1, 5, kGXTexture2DPixelFormat_RGB565, 2},  // 2
    };
    for (const Case& c : cases) {
        // Two rows, because the unpack alignment matters only for where the next row starts.
        SolidImage* image = new SolidImage(c.width, 2, {0x10, 0xC0, 0xF8}, c.bitsPerComponent);
        GXTexture2D* texture = new GXTexture2D();
        ASSERT_TRUE(texture->initWithImage(image));
        EXPECT_EQ(texture->getPixelFormat(), c.format) << c.width;
        GLint alignment = 0;
        // The alignment is GL state rather than a property of the texture, so it is read before
        // another upload can change it.
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, c.alignment) << c.width;
        // In RGB565, 0xC0 becomes 48 of 63 and reads back as 0xC2, and 0xF8 becomes 31 of 31, or
        // 0xFF.
        const RGBA expected = c.format == kGXTexture2DPixelFormat_RGB888 ? RGBA{0x10, 0xC0, 0xF8, 0xFF}
                                                                          : RGBA{0x10, 0xC2, 0xFF, 0xFF};
        EXPECT_TRUE(gxtest::near(drawn(texture), expected, 1)) << c.width << " gave " << pixel(32, 32);
        texture->release();
        image->release();
    }
}

TEST_F(Texture2DTest, ImagesUpToTheMaximumTextureSizeAreAccepted)
{
    const int max = GXConfiguration::sharedConfiguration()->getMaxTextureSize();
    ASSERT_GT(max, 0);
    // The test goes one past the maximum, and that side must still fit in 16 bits: with 65535 the
    // next width would wrap to 0.
    ASSERT_LT(max, 65535) << "image sides are 16-bit";
    struct Case {
        int width, height;
        bool accepted;
    };
    // Each side is taken past the limit on its own, with the other at 1, so checking only one of
    // them would fail.
    for (const Case& c : {Case{max, 1, true}, Case{max + 1, 1, false}, Case{1, max + 1, false}}) {
        SolidImage* image = new SolidImage(c.width, c.height, {1, 2, 3, 4});
        GXTexture2D* texture = new GXTexture2D();
        EXPECT_EQ(texture->initWithImage(image), c.accepted) << c.width << " x " << c.height;
        EXPECT_EQ(texture->getName() != 0, c.accepted) << "a refused image makes no GL texture";
        texture->release();
        image->release();
    }

    GXConfiguration::purgeConfiguration();  // a new one has not gathered the GL facts
    SolidImage* image = new SolidImage(1, 1, {1, 2, 3, 4});
    GXTexture2D* texture = new GXTexture2D();
    // Until the GL facts are gathered the maximum is not known, so even a 1 x 1 image is refused.
    EXPECT_FALSE(texture->initWithImage(image));
    EXPECT_FALSE(texture->initWithImage(nullptr));
    texture->release();
    image->release();
    // The configuration is shared, so it is filled again for the tests that follow.
    GXConfiguration::sharedConfiguration()->gatherGPUInfo();
}

TEST_F(Texture2DTest, FactsOfAnImageTexture)
{
    // Sides that are not powers of two are kept as they are: the texture is 5 x 3 with no padding,
    // so the content reaches 1.0 both ways.
    SolidImage* image = new SolidImage(5, 3, {9, 9, 9, 9});
    image->setPremultiplied(true);
    GXTexture2D* texture = new GXTexture2D();
    ASSERT_TRUE(texture->initWithImage(image));
    EXPECT_EQ(texture->getPixelsWide(), 5u);
    EXPECT_EQ(texture->getPixelsHigh(), 3u);
    EXPECT_EQ(texture->getMaxS(), 1.0f);
    EXPECT_EQ(texture->getMaxT(), 1.0f);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_FALSE(texture->hasMipmaps());
    EXPECT_EQ(texture->getContentSizeInPixels().width, 5.0f);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    texture->release();
    image->release();
}

TEST_F(Texture2DTest, DataTexturesRecordTheShareTheContentFills)
{
    GXTexture2D* texture = new GXTexture2D();
    // The content is smaller than the texture: 96 / 128 gives 0.75 across and 16 / 64 gives 0.25
    // down. Null data is accepted and leaves the pixels unspecified.
    ASSERT_TRUE(texture->initWithData(nullptr, kGXTexture2DPixelFormat_RGBA8888, 128, 64, GXSize(96, 16)));
    EXPECT_EQ(texture->getMaxS(), 0.75f);
    EXPECT_EQ(texture->getMaxT(), 0.25f);
    EXPECT_EQ(texture->getContentSize().width, 96.0f);

    // Content size is in points, worked out from the pixels when asked: at scale 2 the 96 x 16
    // pixels become 48 x 8 points, while the size in pixels stays.
    GXDirector::sharedDirector()->setContentScaleFactor(2);
    EXPECT_EQ(texture->getContentSize().width, 48.0f);
    EXPECT_EQ(texture->getContentSize().height, 8.0f);
    EXPECT_EQ(texture->getContentSizeInPixels().width, 96.0f);
    // The director is shared, so the scale is put back for later tests.
    GXDirector::sharedDirector()->setContentScaleFactor(1);
    texture->release();
}

TEST_F(Texture2DTest, FormatTable)
{
    const struct {
        GXTexture2DPixelFormat format;
        // RGB888 counts as 32 bits, not 24. A value outside the formats, here 10, gives all bits
        // set, which is -1 as unsigned, and has no name.
        unsigned int bits;
        const char* name;
    } cases[] = {
        {kGXTexture2DPixelFormat_RGBA8888, 32, "RGBA8888"}, {kGXTexture2DPixelFormat_RGB888, 32, "RGB888"},
        {kGXTexture2DPixelFormat_RGB565, 16, "RGB565"},     {kGXTexture2DPixelFormat_A8, 8, "A8"},
        {kGXTexture2DPixelFormat_I8, 8, "I8"},              {kGXTexture2DPixelFormat_AI88, 16, "AI88"},
        {kGXTexture2DPixelFormat_RGBA4444, 16, "RGBA4444"}, {kGXTexture2DPixelFormat_RGB5A1, 16, "RGB5A1"},
        {kGXTexture2DPixelFormat_PVRTC4, 4, "PVRTC4"},      {kGXTexture2DPixelFormat_PVRTC2, 2, "PVRTC2"},
        {static_cast<GXTexture2DPixelFormat>(10), 0xFFFFFFFFu, nullptr},
    };
    for (const auto& c : cases) {
        GXTexture2D* texture = new GXTexture2D();
        // The result is not checked, as only the format the texture records matters here.
        texture->initWithData(nullptr, c.format, 4, 4, GXSize(4, 4));
        // The static form takes a format, while the one below uses the texture's own; both must
        // agree.
        EXPECT_EQ(GXTexture2D::bitsPerPixelForFormat(c.format), c.bits);
        EXPECT_EQ(texture->bitsPerPixelForFormat(), c.bits);
        if (c.name)
            EXPECT_STREQ(texture->stringForFormat(), c.name);
        else
            EXPECT_EQ(texture->stringForFormat(), nullptr);
        texture->release();
    }
    EXPECT_EQ(GXTexture2D::defaultAlphaPixelFormat(), kGXTexture2DPixelFormat_RGBA8888);
}

TEST_F(Texture2DTest, FilteringFollowsTheMipmaps)
{
    GXTexture2D* texture = new GXTexture2D();
    // A power-of-two size, which OpenGL ES 2 requires for mipmaps and for the repeating wrap modes
    // set below.
    texture->initWithData(nullptr, kGXTexture2DPixelFormat_RGBA8888, 8, 8, GXSize(8, 8));
    texture->setAliasTexParameters();
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    texture->generateMipmap();
    EXPECT_TRUE(texture->hasMipmaps());
    // Set again, because the filter is chosen at the call from whether mipmaps exist: the same
    // call that gave GL_NEAREST now gives its mipmap variant.
    texture->setAliasTexParameters();
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_NEAREST);
    texture->setAntiAliasTexParameters();
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    // Magnification has no mipmap variants in GL, so this one stays plain.
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    gxTexParams params = {GL_NEAREST, GL_LINEAR, GL_REPEAT, GL_MIRRORED_REPEAT};
    // Explicit parameters are applied as given, in the order min, mag, S, T, even though the
    // texture has mipmaps.
    texture->setTexParameters(&params);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_T), GL_MIRRORED_REPEAT);
    texture->release();
}

TEST_F(Texture2DTest, PvrTexturesTakeTheReadersNameAndTheSetting)
{
    GXTexture2D* plain = new GXTexture2D();
    ASSERT_TRUE(plain->initWithPVRFile(fixture("plain.pvr").c_str()));
    EXPECT_NE(plain->getName(), 0u);
    EXPECT_TRUE(glIsTexture(plain->getName())) << "the reader must leave its GL texture to the texture";
    EXPECT_EQ(plain->getPixelsWide(), 16u);
    EXPECT_EQ(plain->getPixelFormat(), kGXTexture2DPixelFormat_RGBA8888);
    EXPECT_TRUE(plain->hasMipmaps());
    EXPECT_EQ(plain->getMaxS(), 1.0f);
    EXPECT_FALSE(plain->hasPremultipliedAlpha());
    // Kept aside, since the texture object must not be used after its release.
    const GLuint name = plain->getName();
    plain->release();
    EXPECT_FALSE(glIsTexture(name)) << "the texture deletes what it took over";

    // The file's own flag does not count; the setting does.
    GXTexture2D* flagged = new GXTexture2D();
    ASSERT_TRUE(flagged->initWithPVRFile(fixture("v3_premultiplied.pvr").c_str()));
    EXPECT_FALSE(flagged->hasPremultipliedAlpha());
    EXPECT_FALSE(flagged->hasMipmaps());
    flagged->release();
    // The setting is static and read when a file is loaded, so it has to come before
    // initWithPVRFile; the textures above were loaded without it.
    GXTexture2D::PVRImagesHavePremultipliedAlpha(true);
    GXTexture2D* set = new GXTexture2D();
    ASSERT_TRUE(set->initWithPVRFile(fixture("v2_rgb565.pvr").c_str()));
    EXPECT_TRUE(set->hasPremultipliedAlpha());
    EXPECT_EQ(set->getPixelFormat(), kGXTexture2DPixelFormat_RGB565);
    set->release();

    GXTexture2D* refused = new GXTexture2D();
    // A refused file must leave no GL texture behind, so the name stays 0.
    EXPECT_FALSE(refused->initWithPVRFile(fixture("v2_short_level.pvr").c_str()));
    EXPECT_EQ(refused->getName(), 0u);
    EXPECT_FALSE(refused->initWithETCFile(fixture("any.pkm").c_str()));
    refused->release();
}

TEST_F(Texture2DTest, DrawAtPointCoversTheContentFromItsLowerLeftCorner)
{
    SolidImage* image = new SolidImage(2, 2, {0xFF, 0, 0, 0xFF});
    GXTexture2D* texture = new GXTexture2D();
    ASSERT_TRUE(texture->initWithImage(image));
    // The pixels are already in GL, so drawing does not need the image any more.
    image->release();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    gxGLBlendFunc(GL_ONE, GL_ZERO);
    EXPECT_EQ(texture->getShaderProgram(), GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTexture));
    // Two pixels wide in clip units: from the centre to the top-right corner.
    const unsigned long draws = g_uNumberOfDraws;
    texture->drawAtPoint(GXPoint(0, 0));
    EXPECT_EQ(g_uNumberOfDraws, draws + 1);
    // This pixel lies in the upper right quarter, which the texture covers; the one below lies in
    // the lower left and must still show the clear colour.
    EXPECT_EQ(pixel(48, 48), (RGBA{0xFF, 0, 0, 0xFF}));
    EXPECT_EQ(pixel(16, 16), (RGBA{0, 0, 0xFF, 0xFF}));
    texture->release();
}

TEST_F(Texture2DTest, TextIsRenderedIntoATexture)
{
    gxFontDefinition definition;
    definition.m_fontName = "";
    definition.m_fontSize = 24;
    // A size of 0 x 0 sets no box, so the texture's size has to come from the text itself.
    definition.m_dimensions = GXSize(0, 0);
    GXTexture2D* texture = new GXTexture2D();
    ASSERT_TRUE(texture->initWithString("Velmora", &definition));
    EXPECT_GT(texture->getPixelsWide(), 0u);
    EXPECT_GT(texture->getPixelsHigh(), 0u);
    EXPECT_EQ(texture->getPixelFormat(), kGXTexture2DPixelFormat_RGBA8888);
    texture->release();

    // With everything else as in the call that worked, this alignment alone makes the text
    // refused, and no GL texture is made.
    definition.m_vertAlignment = static_cast<GXVerticalTextAlignment>(3);
    GXTexture2D* refused = new GXTexture2D();
    EXPECT_FALSE(refused->initWithString("Velmora", &definition));
    EXPECT_EQ(refused->getName(), 0u);
    refused->release();
}

}  // namespace
