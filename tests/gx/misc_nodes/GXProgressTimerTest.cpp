// Progress timers drawn for real: a 64 x 64 sprite of four coloured
// quadrants filling the target, shown in part as a sector or a bar.
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/gxmath/mxMat4.h"
#include "gx/misc_nodes/GXProgressTimer.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/textures/GXTexture2D.h"
#include "tests/support/GLTestContext.h"

#include <cstdint>
#include <vector>

namespace {

using namespace gx;
using gxtest::RGBA;

// The target, the sprite's texture and the projection all share this edge length, so sprite texels
// and target pixels coincide one to one.
constexpr int kSize = 64;
constexpr RGBA kTopLeft = {255, 0, 0, 255};
constexpr RGBA kTopRight = {0, 255, 0, 255};
constexpr RGBA kBottomLeft = {0, 0, 255, 255};
constexpr RGBA kBottomRight = {255, 255, 0, 255};
// Equal to the clear colour in draw(), so a probe that reads it was not drawn on; alpha 0 sets it
// apart from the opaque quadrants.
constexpr RGBA kNothing = {0, 0, 0, 0};

// Which quadrants show, probed at their centres.
struct Quadrants {
    bool topLeft, topRight, bottomLeft, bottomRight;
};

// Each test gets a fresh timer over a sprite exactly as large as the target, so the colour at a
// probe tells which quadrant was drawn there. The timer starts without vertices, so a test must
// change its percentage before it can expect a drawing.
class ProgressTimerTest : public gxtest::GLTest {
protected:
    void SetUp() override
    {
        gxtest::GLTest::SetUp();
        gxGLInvalidateStateCache();
        GXDirector::sharedDirector()->setContentScaleFactor(1.0f);
        // Asked for before the live objects are counted, so that the shared shader cache belongs
        // to the baseline and is not taken for a leak.
        GXShaderCache::sharedShaderCache();
        // Leftover autoreleased objects must go before the count; released later, they would lower
        // the final number and could hide a leak. The pool pushed afterwards collects what the
        // test itself creates.
        GXPoolManager::purgePoolManager();
        m_baseline = GXObject::liveObjectCount();
        GXPoolManager::sharedPoolManager()->push();

        mxMat4 projection;
        // One unit is one pixel with the origin at the lower left, so vertex positions can be
        // compared with probe coordinates directly.
        mxMat4OrthographicProjection(&projection, 0, kSize, 0, kSize, -1024, 1024);
        mxGLMatrixMode(KM_GL_PROJECTION);
        mxGLLoadMatrix(&projection);
        mxGLMatrixMode(KM_GL_MODELVIEW);
        mxGLLoadIdentity();

        // Rows from the top of the image, as the texture stores them.
        std::vector<uint8_t> texels(kSize * kSize * 4);
        for (int row = 0; row < kSize; ++row) {
            for (int column = 0; column < kSize; ++column) {
                const bool top = row < kSize / 2;
                const bool left = column < kSize / 2;
                const RGBA& colour = top ? (left ? kTopLeft : kTopRight) : (left ? kBottomLeft : kBottomRight);
                // Four bytes a texel: row 1, column 2 starts at (64 + 2) * 4 = 264.
                uint8_t* texel = &texels[static_cast<size_t>((row * kSize + column) * 4)];
                texel[0] = colour.r;
                texel[1] = colour.g;
                texel[2] = colour.b;
                texel[3] = colour.a;
            }
        }
        GXTexture2D* texture = new GXTexture2D();
        texture->initWithData(texels.data(), kGXTexture2DPixelFormat_RGBA8888, kSize, kSize, GXSize(kSize, kSize));
        sprite = GXSprite::createWithTexture(texture);
        // The sprite keeps the texture alive from here on; this gives up the reference that came
        // from new.
        texture->release();
        timer = GXProgressTimer::create(sprite);
        timer->retain();
        timer->setPosition(GXPoint(kSize / 2, kSize / 2));
    }
    void TearDown() override
    {
        // This pairs with the retain in SetUp. The timer and then the pool must let go before the
        // count is compared, or objects that are merely waiting for release would be reported as
        // leaks.
        timer->release();
        GXPoolManager::purgePoolManager();
        EXPECT_EQ(GXObject::liveObjectCount(), m_baseline) << "engine objects leaked";
        gxGLInvalidateStateCache();
        gxtest::GLTest::TearDown();
    }

    // Draws the timer on a cleared target; the draw calls it counted.
    unsigned long draw()
    {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        const unsigned long before = g_uNumberOfDraws;
        timer->visit();
        return g_uNumberOfDraws - before;
    }

    // Probes count y from the bottom, so y 48 lies in the upper half although the texels were
    // filled from the top row down. A quadrant that is not expected must read as cleared, which
    // also catches drawing too much.
    void expectQuadrants(const Quadrants& expected)
    {
        EXPECT_EQ(pixel(16, 48), expected.topLeft ? kTopLeft : kNothing) << "top left";
        EXPECT_EQ(pixel(48, 48), expected.topRight ? kTopRight : kNothing) << "top right";
        EXPECT_EQ(pixel(16, 16), expected.bottomLeft ? kBottomLeft : kNothing) << "bottom left";
        EXPECT_EQ(pixel(48, 16), expected.bottomRight ? kBottomRight : kNothing) << "bottom right";
    }

    size_t vertices() const { return timer->getVertexData().size(); }

    GXSprite* sprite = nullptr;
    GXProgressTimer* timer = nullptr;

private:
    long m_baseline = 0;
};

TEST_F(ProgressTimerTest, ANewTimerDrawsNothingUntilItsPercentageChanges)
{
    EXPECT_EQ(timer->getType(), kGXProgressTimerTypeRadial);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    // The percentage is 0 already, so this builds nothing. Coming back to 0 from another value is
    // different: it leaves a degenerate fan of 3 vertices, as the radial cases show.
    timer->setPercentage(0);
    EXPECT_EQ(vertices(), 0u);
    EXPECT_EQ(draw(), 0u);
    expectQuadrants({false, false, false, false});
    EXPECT_EQ(timer->getContentSize().width, kSize);
}

// A sector is a fan of the midpoint, the 12 o'clock point, the sprite corners it has passed and
// the point where its edge meets the border: 3 vertices plus the corners. At 25% one corner is
// passed, giving 4; at 75% three, giving 6; at 100% all four, giving 7. Values outside 0 to 100
// are clamped and give the counts of the nearest end.
TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock)
{
    struct Case {
        float percentage;
        bool reverse;
        size_t vertices;
        Quadrants shown;
    } const cases[] = {
        {25, false, 4, {false, true, false, false}},
        {50, false, 5, {false, true, false, true}},
        {75, false, 6, {false, true, true, true}},
        {25, true, 4, {true, false, false, false}},
        {50, true, 5, {true, false, true, false}},
        {100, false, 7, {true, true, true, true}},
        {150, false, 7, {true, true, true, true}},
        {0, false, 3, {false, false, false, false}},
        {-20, false, 3, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percentage << "% reverse " << c.reverse);
        timer->setReverseDirection(c.reverse);
        EXPECT_TRUE(timer->isReverseDirection() == c.reverse);
        timer->setPercentage(c.percentage == 0 ? 50 : 0);  // a change, whatever the last case left
        timer->setPercentage(c.percentage);
        EXPECT_EQ(timer->getPercentage(), c.percentage < 0 ? 0 : c.percentage > 100 ? 100 : c.percentage);
        EXPECT_EQ(vertices(), c.vertices);
        EXPECT_EQ(draw(), 1u) << "a degenerate fan is drawn too";
        expectQuadrants(c.shown);
    }
}

// The timer keeps its first vertices while their count stays the same; a
// moved midpoint must move them too.
TEST_F(ProgressTimerTest, ANewMidpointMovesTheWholeSectorAtTheNextChange)
{
    timer->setPercentage(25);
    ASSERT_EQ(vertices(), 4u);
    timer->setMidpoint(GXPoint(0.25f, 0.5f));
    // Both 25% and 26% pass just the top right corner, so the count stays at 4 and only the moved
    // midpoint can force the first two vertices to be rebuilt. The midpoint is a fraction of the
    // size: 0.25 * 64 = 16 and 0.5 * 64 = 32.
    timer->setPercentage(26);
    ASSERT_EQ(vertices(), 4u);
    EXPECT_FLOAT_EQ(timer->getVertexData()[0].vertices.x, 16);
    EXPECT_FLOAT_EQ(timer->getVertexData()[0].vertices.y, 32);
    EXPECT_FLOAT_EQ(timer->getVertexData()[1].vertices.x, 16);
    EXPECT_FLOAT_EQ(timer->getVertexData()[1].vertices.y, 64);
    draw();
    EXPECT_EQ(pixel(24, 56), kTopLeft) << "right of the new 12 o'clock line";
    EXPECT_EQ(pixel(8, 56), kNothing) << "left of it";
}

// The midpoint is the fixed end of the bar, and the change rate says how far each axis follows the
// percentage. At 50%, midpoint x 0 with rate (1, 0) covers x 0..32 at full height; an axis with
// rate 0 is always full, so rate (0, 0) shows the whole sprite. With rate (1, 1) from the top
// right, both axes halve and one quadrant is left.
TEST_F(ProgressTimerTest, BarsGrowFromTheirMidpointAtTheirChangeRate)
{
    timer->setType(kGXProgressTimerTypeBar);
    struct Case {
        const char* name;
        GXPoint midpoint, rate;
        Quadrants shown;
    } const cases[] = {
        {"from the left", GXPoint(0, 0.5f), GXPoint(1, 0), {true, false, true, false}},
        {"from the right", GXPoint(1, 0.5f), GXPoint(1, 0), {false, true, false, true}},
        {"from the top", GXPoint(0.5f, 1), GXPoint(0, 1), {true, true, false, false}},
        {"no change rate", GXPoint(0, 0.5f), GXPoint(0, 0), {true, true, true, true}},
        {"from the top right corner", GXPoint(1, 1), GXPoint(1, 1), {false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        // The case before left 50%, and setting an equal percentage rebuilds nothing, so the value
        // has to move away first.
        timer->setPercentage(0);
        timer->setPercentage(50);
        EXPECT_EQ(vertices(), 4u);
        EXPECT_EQ(draw(), 1u);
        expectQuadrants(c.shown);
    }
}

TEST_F(ProgressTimerTest, TheReverseBarShowsTheOutsideInTwoDrawCalls)
{
    timer->setType(kGXProgressTimerTypeBar);
    timer->setBarChangeRate(GXPoint(1, 0));
    timer->setReverseProgress(true);
    timer->setPercentage(50);
    // The parts to the left and right of the bar are separate strips of 4 vertices, each with its
    // own draw call.
    EXPECT_EQ(vertices(), 8u);
    EXPECT_EQ(draw(), 2u);
    // The bar spans x 16..48: the outer quarters show.
    EXPECT_EQ(pixel(8, 48), kTopLeft);
    EXPECT_EQ(pixel(8, 16), kBottomLeft);
    EXPECT_EQ(pixel(56, 48), kTopRight);
    EXPECT_EQ(pixel(56, 16), kBottomRight);
    // These two lie inside the 32 pixel wide bar, which the reversed timer leaves out.
    EXPECT_EQ(pixel(24, 48), kNothing);
    EXPECT_EQ(pixel(40, 16), kNothing);
}

TEST_F(ProgressTimerTest, NewSettingsShowFromTheNextChangeOfPercentage)
{
    // Builds a radial fan first, so that the change of type has vertices to discard.
    timer->setPercentage(50);
    timer->setType(kGXProgressTimerTypeBar);
    EXPECT_EQ(vertices(), 0u);
    EXPECT_EQ(draw(), 0u) << "hidden until the percentage changes";
    timer->setType(kGXProgressTimerTypeBar);
    timer->setPercentage(50);
    EXPECT_EQ(draw(), 0u) << "the same percentage changes nothing";
    timer->setPercentage(100);
    EXPECT_EQ(draw(), 1u);
    expectQuadrants({true, true, true, true});

    // A change of direction discards the vertices just as a change of type does, even while the
    // timer is a bar.
    timer->setReverseDirection(true);
    EXPECT_EQ(vertices(), 0u);
    timer->setReverseDirection(false);
    timer->setPercentage(40);
    EXPECT_EQ(vertices(), 4u);

    // Each midpoint coordinate is clamped to 0..1 on its own: 2 becomes 1 and -1 becomes 0.
    timer->setMidpoint(GXPoint(2, -1));
    EXPECT_EQ(timer->getMidpoint().x, 1.0f);
    EXPECT_EQ(timer->getMidpoint().y, 0.0f);
    timer->setBarChangeRate(GXPoint(3, -2));
    EXPECT_EQ(timer->getBarChangeRate().x, 3.0f) << "the change rate is not clamped";
    EXPECT_EQ(timer->getBarChangeRate().y, -2.0f);
}

TEST_F(ProgressTimerTest, EveryVertexTakesTheColourOfTheSpritesQuad)
{
    sprite->setColor(gxc3(10, 20, 30));
    // A colour unlike the sprite's, to prove that the timer's own setting does not reach the
    // vertices.
    timer->setColor(gxc3(200, 200, 200));
    timer->setPercentage(75);
    for (const gxV2F_C4B_T2F& vertex : timer->getVertexData()) {
        EXPECT_EQ(vertex.colors.r, 10);
        EXPECT_EQ(vertex.colors.g, 20);
        EXPECT_EQ(vertex.colors.b, 30);
        EXPECT_EQ(vertex.colors.a, 255);
    }
    EXPECT_FALSE(timer->isOpacityModifyRGB());
}

TEST_F(ProgressTimerTest, WithoutASpriteItHasNoSizeAndDrawsNothing)
{
    timer->setPercentage(50);
    timer->setSprite(nullptr);
    EXPECT_EQ(timer->getSprite(), nullptr);
    EXPECT_EQ(timer->getContentSize().width, 0.0f);
    EXPECT_EQ(vertices(), 0u);
    // A change of percentage without a sprite must be harmless and must not bring vertices back.
    timer->setPercentage(60);
    EXPECT_EQ(draw(), 0u);
    expectQuadrants({false, false, false, false});

    // The sprite is still alive after the timer let go of it because the pool pushed in SetUp has
    // not been emptied yet.
    timer->setSprite(sprite);
    timer->setPercentage(100);
    EXPECT_EQ(draw(), 1u);
    expectQuadrants({true, true, true, true});
}

}  // namespace
