/*
 * Draws solid and gradient colour layers headless and checks them twice over: in the corner
 * colours and vertices a layer computes, and in the pixels that reach the view. A pixel test hands
 * its layer to draw(), which clears, visits the layer and stores the read-back image;
 * expectPixel() then probes that stored image, so a draw has to come first and each new draw
 * replaces the last picture. The corner tests read the layer's arrays directly and need no
 * drawing.
 */
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"

#include "gx/gxmath/mxGLMatrix.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerGradient.h"
#include "gx/platform/linux/GXNativeView.h"
#include "tests/gx/director/DirectorFixture.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

namespace {

using namespace gx;

struct Pixel {
    int r, g, b, a;
};

// Draws layers headless into the 64 × 64 view under the 2D projection.
class LayerColorTest : public gxtest::DirectorTest {
protected:
    // The base fixture goes first because the projection is set on the director it provides.
    void SetUp() override
    {
        gxtest::DirectorTest::SetUp();
        m_director->setProjection(kGXDirectorProjection2D);
    }

    // Clears to the colour, draws the layer once and reads the pixels back.
    void draw(GXLayerColor* layer, float r, float g, float b)
    {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The draw counter runs on from test to test, so only the difference is checked. The count
        // is unsigned and the subtraction stays right even if it wraps.
        const unsigned long before = g_uNumberOfDraws;
        // Whatever the visit does to the current matrix is dropped by the pop, so a test can draw
        // several times from the same starting matrix.
        mxGLPushMatrix();
        layer->visit();
        mxGLPopMatrix();
        EXPECT_EQ(g_uNumberOfDraws - before, 1u) << "one draw call";
        m_pixels = GXNativeView::sharedNativeView()->readPixels();
    }
    // Counted from the bottom-left.
    Pixel at(int x, int y) const
    {
        // Rows of kSize pixels, four bytes each: in the 64-wide view (63, 0) starts at byte 252
        // and (0, 63) at 63 * 64 * 4 = 16128.
        const unsigned char* p = &m_pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Compares red, green and blue only; the alpha given in expected has no influence on the
    // result.
    void expectPixel(int x, int y, const Pixel& expected, int tolerance)
    {
        const Pixel actual = at(x, y);
        EXPECT_NEAR(actual.r, expected.r, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(actual.g, expected.g, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(actual.b, expected.b, tolerance) << "at " << x << "," << y;
    }

private:
    std::vector<unsigned char> m_pixels;
};

// Holds all four corners to one colour, so it suits solid layers; the gradient tests look at
// single corners instead.
void expectCorners(GXLayerColor* layer, const gxColor4F& expected)
{
    for (int i = 0; i < 4; ++i) {
        const gxColor4F& c = layer->getSquareColors()[i];
        EXPECT_FLOAT_EQ(c.r, expected.r) << "corner " << i;
        EXPECT_FLOAT_EQ(c.g, expected.g) << "corner " << i;
        EXPECT_FLOAT_EQ(c.b, expected.b) << "corner " << i;
        EXPECT_FLOAT_EQ(c.a, expected.a) << "corner " << i;
    }
}

TEST_F(LayerColorTest, CreatedLayersAndTheirCorners)
{
    GXLayerColor* clear = GXLayerColor::create();
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->getContentSize().equals(GXSize(kSize, kSize)));
    expectCorners(clear, gxColor4F{0, 0, 0, 0});
    EXPECT_EQ(clear->getBlendFunc().src, static_cast<unsigned int>(GL_SRC_ALPHA));
    EXPECT_EQ(clear->getBlendFunc().dst, static_cast<unsigned int>(GL_ONE_MINUS_SRC_ALPHA));
    // Blending by source alpha is set by the initialisation, not by the constructor, which leaves
    // the source factor at GL_ONE.
    EXPECT_EQ(GXLayerColor().getBlendFunc().src, static_cast<unsigned int>(GL_ONE)) << "before initWithColor";

    expectCorners(GXLayerColor::create(gxColor4B{0, 0, 0, 125}), gxColor4F{0, 0, 0, 125 / 255.0f});
    // Bytes become floats by division by 255: 125 / 255 = 0.490196.
    EXPECT_NEAR(GXLayerColor::create(gxColor4B{0, 0, 0, 125})->getSquareColors()[0].a, 0.490196f, 1e-6f);

    GXLayerColor* sized = GXLayerColor::create(gxColor4B{1, 2, 3, 4}, 768, 1024);
    sized->changeWidth(100);
    const gxVertex2F* v = sized->getSquareVertices();
    // Vertices run bottom-left, bottom-right, top-left, top-right. The corner colours follow the
    // same order, which the gradient tests below rely on when they index them.
    const float expected[4][2] = {{0, 0}, {100, 0}, {0, 1024}, {100, 1024}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, expected[i][0]) << "vertex " << i;
        EXPECT_EQ(v[i].y, expected[i][1]) << "vertex " << i;
    }
    // v still points at the layer's own array, so the checks after this see the change in place.
    // Changing the height keeps the width: vertex 3 goes from (100, 1024) to (100, 50).
    sized->changeHeight(50);
    EXPECT_EQ(v[3].y, 50);
    EXPECT_EQ(v[3].x, 100);
    sized->changeWidthAndHeight(10, 20);
    EXPECT_TRUE(sized->getContentSize().equals(GXSize(10, 20)));
}

TEST_F(LayerColorTest, SolidRedFillsTheView)
{
    // Cleared to blue, so a pixel the red layer misses would show up in a probe of the four
    // corners or the middle.
    draw(GXLayerColor::create(gxColor4B{255, 0, 0, 255}), 0, 0, 1);
    const int probes[][2] = {{0, 0}, {63, 0}, {0, 63}, {63, 63}, {32, 32}};
    for (const auto& p : probes) {
        expectPixel(p[0], p[1], Pixel{255, 0, 0, 255}, 0);
    }
}

TEST_F(LayerColorTest, TranslucentBlackOverWhiteBlendsBySourceAlpha)
{
    // Black adds nothing and white is kept by 1 - 125 / 255, which leaves 255 - 125 = 130 in each
    // channel; the tolerance of 1 is for rounding.
    draw(GXLayerColor::create(gxColor4B{0, 0, 0, 125}), 1, 1, 1);
    expectPixel(32, 32, Pixel{130, 130, 130, 255}, 1);
    expectPixel(0, 63, Pixel{130, 130, 130, 255}, 1);
}

TEST_F(LayerColorTest, GradientWithTheDefaultVectorRunsFromTopToBottom)
{
    GXLayerGradient* gradient = GXLayerGradient::create(gxColor4B{255, 0, 0, 255}, gxColor4B{0, 0, 255, 255});
    ASSERT_NE(gradient, nullptr);
    // The vector points from the start colour to the end colour. With y counted upwards, (0, -1)
    // puts the start at the top row, 63.
    EXPECT_TRUE(gradient->getVector().equals(GXPoint(0, -1)));
    EXPECT_TRUE(gradient->isCompressedInterpolation());
    draw(gradient, 0, 0, 0);
    // Pixels are sampled at their centres, so row 63 lies at 63.5 / 64 of the height and its red
    // is about 253, not 255; the tolerance of 4 covers this.
    expectPixel(32, 63, Pixel{255, 0, 0, 255}, 4);
    expectPixel(32, 0, Pixel{0, 0, 255, 255}, 4);
    expectPixel(32, 32, Pixel{127, 0, 127, 255}, 4);
}

TEST_F(LayerColorTest, GradientAlongTheDiagonalPutsTheMeanInTheOtherCorners)
{
    // Along the exact diagonal both interpolation modes must give the same corners, so the two
    // passes share their expectations.
    for (bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "compressed" : "not compressed");
        GXLayerGradient* gradient =
            GXLayerGradient::create(gxColor4B{255, 0, 0, 255}, gxColor4B{0, 0, 255, 255}, GXPoint(1, 1));
        gradient->setCompressedInterpolation(compressed);
        const gxColor4F* corners = gradient->getSquareColors();
        EXPECT_NEAR(corners[0].r, 1, 1e-6) << "start at (0, 0)";
        EXPECT_NEAR(corners[3].b, 1, 1e-6) << "end at (w, h)";
        EXPECT_NEAR(corners[1].r, 0.5, 1e-6);
        EXPECT_NEAR(corners[2].b, 0.5, 1e-6);
        draw(gradient, 0, 0, 0);
        expectPixel(0, 0, Pixel{255, 0, 0, 255}, 8);
        expectPixel(63, 63, Pixel{0, 0, 255, 255}, 8);
        expectPixel(63, 0, Pixel{127, 0, 127, 255}, 4);
        expectPixel(0, 63, Pixel{127, 0, 127, 255}, 4);
    }
}

TEST_F(LayerColorTest, GradientWithoutDirectionIsUniformInItsStartColour)
{
    // A vector of length zero gives no direction to interpolate along. Neither the start alpha of
    // 40 nor the end opacity of 200 may reach the picture: at alpha 40 the red over black would
    // come out as 40 instead of 255.
    GXLayerGradient* gradient =
        GXLayerGradient::create(gxColor4B{255, 0, 0, 40}, gxColor4B{0, 255, 0, 10}, GXPoint(0, 0));
    gradient->setOpacity(255);
    gradient->setEndOpacity(200);
    draw(gradient, 0, 0, 0);
    for (const auto& p : {std::pair<int, int>{0, 0}, {63, 63}, {32, 32}, {0, 63}}) {
        expectPixel(p.first, p.second, Pixel{255, 0, 0, 255}, 0);
    }
}

TEST_F(LayerColorTest, GradientSettersAndDefaults)
{
    GXLayerGradient* gradient = GXLayerGradient::create();
    EXPECT_EQ(gradient->getStartColor().r, 0);
    EXPECT_EQ(gradient->getEndColor().r, 0);
    EXPECT_EQ(gradient->getStartOpacity(), 255);
    EXPECT_EQ(gradient->getEndOpacity(), 255);
    gradient->setStartColor(gxc3(255, 0, 0));
    gradient->setEndColor(gxc3(0, 0, 255));
    gradient->setStartOpacity(255);
    gradient->setEndOpacity(0);
    const gxColor4F* corners = gradient->getSquareColors();
    EXPECT_FLOAT_EQ(corners[2].r, 1) << "the top corners take the start";
    EXPECT_FLOAT_EQ(corners[2].a, 1);
    EXPECT_FLOAT_EQ(corners[0].b, 1) << "the bottom corners take the end";
    EXPECT_FLOAT_EQ(corners[0].a, 0);
    // 51 / 255 = 0.2, multiplied by the start opacity of 255 / 255. Corner 3 is a top corner and
    // so takes the start; the end opacity of 0 would have hidden the scaling.
    gradient->setOpacity(51);
    EXPECT_FLOAT_EQ(corners[3].a, 0.2f) << "both opacities are scaled by the layer's";
    gradient->setVector(GXPoint(0, 1));
    EXPECT_FLOAT_EQ(corners[0].r, 1) << "the start at the bottom now";
}

TEST_F(LayerColorTest, CascadedOpacityChangesNoPixelUntilTheNextSetColor)
{
    GXLayerRGBA* parent = GXLayerRGBA::create();
    parent->setCascadeOpacityEnabled(true);
    GXLayerColor* layer = GXLayerColor::create(gxColor4B{255, 0, 0, 255});
    layer->setCascadeOpacityEnabled(true);
    parent->addChild(layer);
    // The parent's change reaches the child's displayed opacity at once, but not the corner
    // colours the layer draws with, so the first picture is still solid red.
    parent->setOpacity(0);
    EXPECT_EQ(layer->getDisplayedOpacity(), 0);
    draw(layer, 0, 0, 1);
    expectPixel(32, 32, Pixel{255, 0, 0, 255}, 0);
    // Setting even the same colour recomputes the corners, now from a displayed opacity of 0, and
    // the blue behind shows through untouched.
    layer->setColor(gxc3(255, 0, 0));
    draw(layer, 0, 0, 1);
    expectPixel(32, 32, Pixel{0, 0, 255, 255}, 0);
}

}  // namespace
