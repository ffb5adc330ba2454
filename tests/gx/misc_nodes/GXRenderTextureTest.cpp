// Render textures drawn into and read back for real, under a director on a
// 64 x 64 headless view with the 2D projection: one point is one pixel.
#include "gx/misc_nodes/GXRenderTexture.h"

#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXObject.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/gxmath/mxMat4.h"
#include "gx/platform/GXImage.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "tests/gx/director/DirectorFixture.h"
#include "tests/gx/misc_nodes/PatternSprite.h"
#include "tests/support/TempDir.h"

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace gx;
using gxtest::RGBA;

// Expects four bytes a pixel and no padding between rows; row counts from the start of the data,
// which is the top only for an upright image. With width 32, x 2 in row 8 starts at byte (8 * 32 +
// 2) * 4 = 1032. Neither coordinate is checked against the size.
RGBA imagePixel(GXImage* image, int x, int row)
{
    const unsigned char* p = image->getData() + (static_cast<size_t>(row) * image->getWidth() + x) * 4;
    return RGBA{p[0], p[1], p[2], p[3]};
}

// In the order GL reports it: x, y, width, height.
std::array<GLint, 4> viewport()
{
    std::array<GLint, 4> box{};
    glGetIntegerv(GL_VIEWPORT, box.data());
    return box;
}

// Fits only names that answer with a single integer, since there is room for one value.
GLint binding(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Returns a copy of the current matrix, so it can be kept and compared after later calls have
// changed the stack.
mxMat4 matrix(unsigned int mode)
{
    mxMat4 m;
    mxGLGetMatrix(mode, &m);
    return m;
}

// Compares with the float tolerance of EXPECT_FLOAT_EQ and carries on after a mismatch, so that
// one run lists all the elements that differ.
void expectSameMatrix(const mxMat4& actual, const mxMat4& expected, const char* what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(actual.mat[i], expected.mat[i]) << what << " element " << i;
}

// A file that cannot be opened gives an empty vector, which isPng and isJpeg then refuse by its
// size.
std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RenderTextureTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        gxtest::DirectorTest::SetUp();
        m_director->setProjection(kGXDirectorProjection2D);
        GXShaderCache::sharedShaderCache();
    }

    // A 16 x 8 sprite, red over green, at the texture's lower-left corner.
    GXSprite* spriteInCorner()
    {
        // The pattern sprite is anchored at its lower left, so position (0, 0) makes it cover x
        // 0..15 and y 0..7, with green in y 0..3 and red in y 4..7.
        GXSprite* sprite = gxtest::twoToneSprite(16, 8, gxtest::kRed, gxtest::kGreen);
        sprite->setPosition(GXPoint(0, 0));
        return sprite;
    }

    // Creation and a begin-end pair with another framebuffer bound.
    void checkBindings(const gxtest::GLTarget& other);
};

TEST_F(RenderTextureTest, ASpriteDrawnBetweenBeginAndEndReadsBackUprightOrAsGLStoresIt)
{
    // The texture needs a projection of its own while it is drawn into, so the director's choice
    // must make no difference to the pixels.
    for (gxDirectorProjection projection : {kGXDirectorProjection2D, kGXDirectorProjection3D}) {
        SCOPED_TRACE(projection == kGXDirectorProjection2D ? "flat projection" : "perspective projection");
        m_director->setProjection(projection);
        GXRenderTexture* rt = GXRenderTexture::create(32, 16);
        ASSERT_NE(rt, nullptr);
        GXSprite* sprite = spriteInCorner();
        rt->beginWithClear(0, 0, 1, 1);
        sprite->visit();
        rt->end();

        // Each image belongs to the caller, hence the two releases at the end of the loop. The
        // argument chooses between the top row first and GL's order, bottom row first.
        GXImage* upright = rt->newGXImage(true);
        GXImage* asStored = rt->newGXImage(false);
        ASSERT_NE(upright, nullptr);
        ASSERT_NE(asStored, nullptr);
        EXPECT_EQ(upright->getWidth(), 32);
        EXPECT_EQ(upright->getHeight(), 16);
        struct Probe {
            int x, rowFromTop;
            RGBA colour;
        };
        // The sprite covers x 0..15, y 0..7 of the texture; the rest is the clear colour.
        const Probe probes[] = {{2, 0, gxtest::kBlue}, {2, 7, gxtest::kBlue},  {2, 8, gxtest::kRed},
                                {15, 11, gxtest::kRed}, {2, 12, gxtest::kGreen}, {15, 15, gxtest::kGreen},
                                {16, 15, gxtest::kBlue}, {31, 0, gxtest::kBlue}};
        // The same pixel is sought in both images, with the row mirrored in the second. Row 8 from
        // the top is y 7 in GL, the sprite's highest row and therefore red, and sits in row 15 - 8
        // = 7 as stored.
        for (const Probe& p : probes) {
            EXPECT_EQ(imagePixel(upright, p.x, p.rowFromTop), p.colour) << "upright " << p.x << "," << p.rowFromTop;
            EXPECT_EQ(imagePixel(asStored, p.x, 15 - p.rowFromTop), p.colour)
                << "as stored " << p.x << "," << 15 - p.rowFromTop;
        }
        upright->release();
        asStored->release();
    }
}

TEST_F(RenderTextureTest, TheNodeShowsItsTextureUprightThroughItsSprite)
{
    GXRenderTexture* rt = GXRenderTexture::create(32, 16);
    ASSERT_NE(rt, nullptr);
    // GL keeps the bottom row first while a sprite shows the first row at the top, so without this
    // flip the texture would appear upside down.
    EXPECT_EQ(rt->getSprite()->getScaleY(), -1);
    EXPECT_EQ(rt->getChildrenCount(), 1u);
    rt->beginWithClear(0, 0, 1, 1);
    spriteInCorner()->visit();
    rt->end();

    // Bound explicitly so that the clear and the visit land in the framebuffer that readPixels is
    // asked about.
    gx::GXNativeView::sharedNativeView()->bindFramebuffer();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    rt->setPosition(GXPoint(32, 32));
    rt->visit();
    const std::vector<unsigned char> screen = GXNativeView::sharedNativeView()->readPixels();
    auto at = [&](int x, int y) {
        // Rows of the screen count from the bottom, as in GL.
        const unsigned char* p = &screen[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
        return RGBA{p[0], p[1], p[2], p[3]};
    };
    // The texture spans (16, 24)..(48, 40); its sprite sits in the lower left.
    EXPECT_EQ(at(18, 26), gxtest::kGreen);
    // Screen (18, 30) is texture (2, 6), in the red half of the sprite; (18, 36) is (2, 12), above
    // the sprite and so the clear colour. The last probe, at x 10, lies left of the node
    // altogether.
    EXPECT_EQ(at(18, 30), gxtest::kRed);
    EXPECT_EQ(at(18, 36), gxtest::kBlue);
    EXPECT_EQ(at(40, 26), gxtest::kBlue);
    EXPECT_EQ(at(10, 26), gxtest::kClear);
}

TEST_F(RenderTextureTest, EndPutsBackTheFramebufferViewportMatricesAndClearValues)
{
    // A target other than the view's shows that the binding found at the start is put back, and
    // not some default. It is declared here so that it outlives the rebinding below.
    gxtest::GLTarget other(64, 64);
    checkBindings(other);
    // The checks sit in a helper because a failed ASSERT returns only from the function it is in;
    // this line therefore runs even then, and the view's framebuffer is bound before the other
    // target is destroyed.
    gx::GXNativeView::sharedNativeView()->bindFramebuffer();
}

void RenderTextureTest::checkBindings(const gxtest::GLTarget& other)
{
    ASSERT_TRUE(other.complete());
    // A renderbuffer of the test's own gives a nonzero name to look for. Creation with a depth
    // format needs a renderbuffer too, and must not leave that one bound.
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    other.bind();

    GXRenderTexture* rt = GXRenderTexture::create(16, 16, kGXTexture2DPixelFormat_RGBA8888, GL_DEPTH_COMPONENT16);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(binding(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(other.framebuffer())) << "after creation";
    EXPECT_EQ(binding(GL_RENDERBUFFER_BINDING), static_cast<GLint>(renderbuffer)) << "after creation";

    // The director's viewport is what has to be in force after end(), so it is set and noted
    // before begin changes it.
    m_director->setViewport();
    const std::array<GLint, 4> directorViewport = viewport();
    mxGLMatrixMode(KM_GL_PROJECTION);
    // Small shifts make both matrices differ from what the director would set up afresh, so a mere
    // reset in end() would not pass as a restoration.
    mxGLTranslatef(0.25f, 0.5f, 0);
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLTranslatef(3, 4, 0);
    const mxMat4 projection = matrix(KM_GL_PROJECTION);
    const mxMat4 modelView = matrix(KM_GL_MODELVIEW);
    // Values unlike GL's initial ones and unlike those passed to the render texture below, so that
    // each checked value can only come from a true restoration.
    glClearColor(0.25f, 0.5f, 0.75f, 1);
    glClearDepthf(0.5f);
    glClearStencil(3);

    rt->beginWithClear(1, 0, 0, 1, 0.25f, 1);
    EXPECT_NE(binding(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(other.framebuffer()));
    // While drawing goes to the texture, the viewport covers its 16 x 16 pixels.
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 16, 16}));
    rt->clearStencil(2);
    rt->end();

    EXPECT_EQ(binding(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(other.framebuffer()));
    EXPECT_EQ(viewport(), directorViewport);
    expectSameMatrix(matrix(KM_GL_PROJECTION), projection, "projection");
    expectSameMatrix(matrix(KM_GL_MODELVIEW), modelView, "model-view");
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.25f);
    EXPECT_FLOAT_EQ(colour[2], 0.75f);
    GLfloat depth = 0;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    EXPECT_FLOAT_EQ(depth, 0.5f);
    // The stencil value of 3 has to survive both beginWithClear and the clearStencil(2) made
    // between begin and end.
    EXPECT_EQ(binding(GL_STENCIL_CLEAR_VALUE), 3);

    // Called without begin, clear and clearDepth must bind the texture and restore the previous
    // framebuffer by themselves.
    rt->clear(0, 1, 0, 1);
    rt->clearDepth(1);
    EXPECT_EQ(binding(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(other.framebuffer()));
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.5f) << "clear restores the clear colour";
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    EXPECT_FLOAT_EQ(depth, 0.5f) << "clearDepth restores the depth clear value";
    GXImage* image = rt->newGXImage(true);
    ASSERT_NE(image, nullptr);
    // Proves that the clear reached the texture, and not the target that is bound again by now.
    EXPECT_EQ(imagePixel(image, 8, 8), gxtest::kGreen);
    image->release();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    glDeleteRenderbuffers(1, &renderbuffer);
}

// Each format is created, cleared inside a begin-end pair and cleared again outside it. A refused
// framebuffer or a bad clear would show as a null texture, a wrong colour or a GL error.
TEST_F(RenderTextureTest, DepthAndStencilFormatsMakeAFramebufferThatTakesTheirClears)
{
    struct Case {
        const char* name;
        GLuint depthStencilFormat;
    };
    const Case cases[] = {
        {"no depth buffer", 0},
        {"16-bit depth", GL_DEPTH_COMPONENT16},
        {"packed depth and stencil", 0x88F0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXRenderTexture* rt = GXRenderTexture::create(8, 8, kGXTexture2DPixelFormat_RGBA8888, c.depthStencilFormat);
        ASSERT_NE(rt, nullptr);
        // All three buffers are asked for in every case, even without a depth or stencil
        // attachment; GL ignores the clear of a buffer that is not there.
        rt->beginWithClear(0, 0, 1, 1, 1, 0, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        rt->clearStencil(1);
        rt->end();
        // A depth clear outside the pair must leave the colour alone, which the blue probe below
        // confirms.
        rt->clearDepth(0.5f);
        GXImage* image = rt->newGXImage(false);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(imagePixel(image, 4, 4), gxtest::kBlue);
        image->release();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(RenderTextureTest, TextureSizeFollowsTheContentScaleAndNonPowerOfTwoSupport)
{
    m_director->setContentScaleFactor(2);
    GXRenderTexture* npot = GXRenderTexture::create(100, 50);
    ASSERT_NE(npot, nullptr);
    GXTexture2D* texture = npot->getSprite()->getTexture();
    // At scale 2, 100 x 50 points become 200 x 100 pixels, and with support for such sizes the
    // texture is exactly that large.
    EXPECT_EQ(texture->getPixelsWide(), 200u);
    EXPECT_EQ(texture->getPixelsHigh(), 100u);

    // A configuration that knows nothing of the GL yet answers no support
    // for non-power-of-two textures.
    GXConfiguration::purgeConfiguration();
    ASSERT_FALSE(GXConfiguration::sharedConfiguration()->supportsNPOT());
    GXRenderTexture* pot = GXRenderTexture::create(100, 50);
    ASSERT_NE(pot, nullptr);
    texture = pot->getSprite()->getTexture();
    // Without support each side goes up to the next power of two, 200 to 256 and 100 to 128, while
    // the content size stays at the pixels asked for.
    EXPECT_EQ(texture->getPixelsWide(), 256u);
    EXPECT_EQ(texture->getPixelsHigh(), 128u);
    EXPECT_EQ(texture->getContentSizeInPixels().width, 200);
    EXPECT_EQ(texture->getContentSizeInPixels().height, 100);
    pot->clear(1, 0, 0, 1);
    GXImage* image = pot->newGXImage(true);
    ASSERT_NE(image, nullptr);
    // The image takes the content size and leaves out the padding, so (199, 99) is its last pixel.
    EXPECT_EQ(image->getWidth(), 200);
    EXPECT_EQ(image->getHeight(), 100);
    EXPECT_EQ(imagePixel(image, 199, 99), gxtest::kRed);
    image->release();

    // The configuration is shared, so it has to learn about the GL again before other tests rely
    // on its answers.
    GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    m_director->setContentScaleFactor(1);
}

TEST_F(RenderTextureTest, RGBA4444KeepsFourBitsAChannel)
{
    GXRenderTexture* rt = GXRenderTexture::create(4, 4, kGXTexture2DPixelFormat_RGBA4444);
    ASSERT_NE(rt, nullptr);
    const float wanted[4] = {0.5f, 0.25f, 0.8f, 1.0f};
    rt->clear(wanted[0], wanted[1], wanted[2], wanted[3]);
    GXImage* image = rt->newGXImage(true);
    ASSERT_NE(image, nullptr);
    const unsigned char* p = image->getData();
    for (int c = 0; c < 4; ++c) {
        // Four bits v widen to eight as v * 17, so 15 becomes 255 and a stored channel is always a
        // multiple of 17.
        EXPECT_EQ(p[c] % 17, 0) << "channel " << c << " = " << int(p[c]) << " is a 4-bit value";
        // Half a step is 8.5, so 9 allows rounding either way: 0.5 is 127.5, which may come back
        // as 119 or 136.
        EXPECT_LE(std::abs(p[c] - wanted[c] * 255), 9) << "channel " << c;
    }
    image->release();
}

TEST_F(RenderTextureTest, ImpossibleSizesAndFormatsGiveNullAndLeakNothing)
{
    struct Case {
        const char* name;
        int w, h;
        GXTexture2DPixelFormat format;
        GLuint depth;
    };
    // One more than the largest size GL takes, so the limit itself is not what gets refused.
    const int tooLarge = GXConfiguration::sharedConfiguration()->getMaxTextureSize() + 1;
    const Case cases[] = {
        {"zero width", 0, 10, kGXTexture2DPixelFormat_RGBA8888, 0},
        {"zero height", 10, 0, kGXTexture2DPixelFormat_RGBA8888, 0},
        {"negative width", -4, 10, kGXTexture2DPixelFormat_RGBA8888, 0},
        {"wider than GL allows", tooLarge, 1, kGXTexture2DPixelFormat_RGBA8888, 0},
        {"higher than GL allows", 1, tooLarge, kGXTexture2DPixelFormat_RGBA8888, 0},
        {"alpha only: no colour target", 8, 8, kGXTexture2DPixelFormat_A8, 0},
        {"an unknown depth format", 8, 8, kGXTexture2DPixelFormat_RGBA8888, 0x1234},
    };
    GLint framebuffer = binding(GL_FRAMEBUFFER_BINDING);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted around each attempt: a failed create must free its half-built objects at once
        // and not leave them to the pool.
        const long before = GXObject::liveObjectCount();
        EXPECT_EQ(GXRenderTexture::create(c.w, c.h, c.format, c.depth), nullptr);
        EXPECT_EQ(GXObject::liveObjectCount(), before);
        EXPECT_EQ(binding(GL_FRAMEBUFFER_BINDING), framebuffer);
        // A refused attempt may leave GL errors behind, and glGetError hands out one at a time, so
        // they are drained before the next case.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    m_director->setContentScaleFactor(2);
    // With a maximum of 4096, tooLarge is 4097 and the width is 2049 points: within the limit as
    // points, but 4098 pixels at scale 2.
    EXPECT_EQ(GXRenderTexture::create(tooLarge / 2 + 1, 1), nullptr) << "the size in pixels counts";
    m_director->setContentScaleFactor(1);
}

TEST_F(RenderTextureTest, WithoutAutoDrawOtherChildrenNeverDraw)
{
    GXRenderTexture* rt = GXRenderTexture::create(16, 8);
    ASSERT_NE(rt, nullptr);
    GXSprite* child = spriteInCorner();
    rt->addChild(child);
    EXPECT_FALSE(rt->isAutoDraw());
    // Auto-draw is off by default, so this visit must leave the added child out of the texture,
    // and the image read back stays clear.
    rt->visit();
    GXImage* image = rt->newGXImage(true);
    EXPECT_EQ(imagePixel(image, 4, 2), gxtest::kClear);
    EXPECT_EQ(imagePixel(image, 4, 6), gxtest::kClear);
    image->release();

    rt->setAutoDraw(true);
    // Auto-draw uses these stored settings at each visit; the colour flag is what makes it wipe
    // the texture before the children are drawn.
    rt->setClearFlags(GL_COLOR_BUFFER_BIT);
    rt->setClearColor(gxc4f(0, 0, 1, 1));
    rt->visit();
    image = rt->newGXImage(true);
    // Row 2 from the top is y 5, in the red half of the 8 pixel high sprite; row 6 is y 1, in the
    // green half.
    EXPECT_EQ(imagePixel(image, 4, 2), gxtest::kRed);
    EXPECT_EQ(imagePixel(image, 4, 6), gxtest::kGreen);
    image->release();

    // With the child hidden, only a fresh clear can turn its old red pixels blue.
    child->setVisible(false);
    rt->visit();
    image = rt->newGXImage(true);
    EXPECT_EQ(imagePixel(image, 4, 2), gxtest::kBlue) << "each frame starts from the clear colour";
    image->release();
}

// Points the engine's writable folder at a temporary directory, so that the form of saveToFile
// that takes a bare name writes where the test can find the file.
class RenderTextureSaveTest : public RenderTextureTest {
protected:
    void SetUp() override
    {
        RenderTextureTest::SetUp();
        GXFileUtilsIOS::setWritableRoot(m_dir.path());
    }
    void TearDown() override
    {
        // The root is static state that outlasts the test, so it must not go on naming this
        // fixture's folder.
        GXFileUtilsIOS::setWritableRoot("");
        RenderTextureTest::TearDown();
    }
    gxtest::TempDir m_dir;
};

// The length check also covers byte 25, which the caller reads for the colour type.
bool isPng(const std::vector<unsigned char>& bytes)
{
    return bytes.size() > 26 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
}

// The start marker FF D8 followed by the first byte of the next marker.
bool isJpeg(const std::vector<unsigned char>& bytes)
{
    return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

TEST_F(RenderTextureSaveTest, TheNameChoosesTheEncodingAndTheFormForTheAlpha)
{
    // Rows 0 to 15 from the top: the half-transparent blue clear; 16 to 23
    // red, 24 to 31 green.
    GXRenderTexture* rt = GXRenderTexture::create(32, 32);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 0, 1, 0.5f);
    // Fills the lower half of the texture, y 0..15, and leaves the clear colour above it.
    GXSprite* sprite = gxtest::twoToneSprite(32, 16, gxtest::kRed, gxtest::kGreen);
    sprite->setPosition(GXPoint(0, 0));
    sprite->visit();
    rt->end();

    enum Kind { kJpeg, kPngRGB, kPngRGBA };
    struct Case {
        const char* name;
        bool writableForm;
        eImageFormat format;
        Kind kind;
    };
    // The extension outweighs the format argument: also.png becomes a PNG although JPEG is passed,
    // and a name without an extension becomes a JPEG. For PNG files the form counts as well: a
    // name in the writable folder is saved without alpha, a full path with it.
    const Case cases[] = {
        {"shot.jpg", true, kGXImageFormatJPEG, kJpeg},
        {"shot-png.jpg", true, kGXImageFormatPNG, kJpeg},
        {"noextension", true, kGXImageFormatPNG, kJpeg},
        {"shot.png", true, kGXImageFormatPNG, kPngRGB},
        {"also.png", true, kGXImageFormatJPEG, kPngRGB},
        {"full.png", false, kGXImageFormatPNG, kPngRGBA},
        {"full.jpg", false, kGXImageFormatPNG, kJpeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir.file(c.name);
        // The first form is given the bare name and the format, the second the whole path; both
        // must end up at the same path, which is read back below.
        const bool saved = c.writableForm ? rt->saveToFile(c.name, c.format) : rt->saveToFile(path.c_str());
        ASSERT_TRUE(saved);
        const std::vector<unsigned char> bytes = fileBytes(path);
        if (c.kind == kJpeg) {
            EXPECT_TRUE(isJpeg(bytes));
        } else {
            ASSERT_TRUE(isPng(bytes));
            // Colour type in the header chunk: 2 RGB, 6 RGBA.
            EXPECT_EQ(bytes[25], c.kind == kPngRGBA ? 6 : 2);
        }
        GXImage decoded;
        ASSERT_TRUE(decoded.initWithImageFileThreadSafe(path.c_str()));
        ASSERT_EQ(decoded.getWidth(), 32);
        ASSERT_EQ(decoded.getHeight(), 32);
        // Sets alpha aside, since most probes are about colour alone; the RGBA case checks alpha
        // separately.
        auto opaque = [&](int x, int row) {
            const RGBA p = imagePixel(&decoded, x, row);
            return RGBA{p.r, p.g, p.b, 255};
        };
        if (c.kind == kJpeg) {
            // Whole 16-row blocks of one colour survive the lossy encoding.
            EXPECT_TRUE(gxtest::near(opaque(8, 4), gxtest::kBlue, 24)) << opaque(8, 4);
            // A loose bound is enough to show that the picture is neither upside down nor one
            // colour, whatever JPEG does to the exact values.
            EXPECT_LT(opaque(8, 28).b, 64) << "the lower half is no longer blue";
            continue;
        }
        EXPECT_EQ(opaque(8, 20), gxtest::kRed);
        EXPECT_EQ(opaque(8, 28), gxtest::kGreen);
        if (c.kind == kPngRGBA) {
            // Decoded pixels come premultiplied.
            const RGBA halfBlue = decoded.isPremultipliedAlpha() ? RGBA{0, 0, 128, 128} : RGBA{0, 0, 255, 128};
            EXPECT_EQ(imagePixel(&decoded, 8, 4), halfBlue) << "the half-transparent clear keeps its alpha";
        } else {
            EXPECT_EQ(opaque(8, 4), gxtest::kBlue) << "upright: the clear colour on top";
        }
    }
}

TEST_F(RenderTextureSaveTest, AFailedWriteIsReported)
{
    GXRenderTexture* rt = GXRenderTexture::create(4, 4);
    ASSERT_NE(rt, nullptr);
    // A missing folder is not created on the way, so the write fails, and either form must say so
    // by returning false. A null path is refused in the same manner.
    EXPECT_FALSE(rt->saveToFile("no-such-folder/shot.png", kGXImageFormatPNG));
    EXPECT_FALSE(rt->saveToFile(m_dir.file("no-such-folder/shot.jpg").c_str()));
    EXPECT_FALSE(rt->saveToFile(nullptr));
}

}  // namespace
