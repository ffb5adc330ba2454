/*
 * Draws with the primitives into a 64 x 64 target and checks the result through pixels read back,
 * uniforms held by GL and the draw-call counter. SetUp makes one point one pixel, turns mixing
 * with the target off and sets the current colour to white. Coordinates ending in .5 are pixel
 * centres, so level and upright lines light a known row or column. Colour, point size and the
 * program in use outlast a single call, so a test that changes the point size or the content scale
 * has to set it back.
 */
#include "gx/draw_nodes/GXDrawingPrimitives.h"

#include "gx/GXDirector.h"
#include "gx/actions/GXPointArray.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "tests/support/GLTestContext.h"

#include <functional>
#include <vector>

namespace {

using namespace gx;
using gxtest::RGBA;

// What glClear leaves behind, so a pixel of this value was not drawn on.
const RGBA kClear = {0, 0, 0, 0};
const RGBA kRed = {255, 0, 0, 255};
const RGBA kWhite = {255, 255, 255, 255};

// Points are pixels: a 64 x 64 orthographic projection on a cleared target.
class DrawingPrimitivesTest : public gxtest::GLTest {
protected:
    void SetUp() override
    {
        gxtest::GLTest::SetUp();
        // Forgets the GL state remembered from earlier tests, which need not match the state this
        // test starts with.
        gxGLInvalidateStateCache();
        mxGLMatrixMode(KM_GL_PROJECTION);
        mxGLLoadIdentity();
        mxMat4 ortho;
        // Maps 0..64 on both axes to -1..1, so that x = 32 lands on 0, the middle of the target.
        mxMat4OrthographicProjection(&ortho, 0, 64, 0, 64, -1, 1);
        mxGLMultMatrix(&ortho);
        // Leaves the model view as the current matrix, with an identity that passes points through
        // unchanged.
        mxGLMatrixMode(KM_GL_MODELVIEW);
        mxGLLoadIdentity();
        // The source replaces the target, alpha included, so pixels can be compared with the
        // drawing colour exactly.
        gxGLBlendFunc(GL_ONE, GL_ZERO);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // The current colour is kept between calls, so one left by another test is replaced here.
        gxDrawColor4F(1, 1, 1, 1);
    }
    void TearDown() override
    {
        // The primitives hold a reference to their program. It is dropped before the cache is
        // purged, and both happen before the base fixture finishes.
        gxDrawFree();
        GXShaderCache::purgeSharedShaderCache();
        gxGLInvalidateStateCache();
        gxtest::GLTest::TearDown();
    }

    // True when a pixel within `radius` of (x, y) has the colour; the exact
    // pixels a slanted line lights are the rasteriser's choice.
    bool near(int x, int y, const RGBA& colour, int radius = 1)
    {
        // A radius of 1 searches 3 x 3 = 9 pixels. The whole square should lie within the target.
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (gxtest::near(pixel(x + dx, y + dy), colour))
                    return true;
        return false;
    }

    std::vector<unsigned char> readAll()
    {
        // Four bytes a pixel make rows of 256 bytes, a multiple of GL's default packing alignment
        // of 4, so there is no padding between rows.
        std::vector<unsigned char> pixels(64 * 64 * 4);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // The value GL holds for a uniform of the primitives' program.
    std::vector<GLfloat> uniform(const char* name, int size)
    {
        GXGLProgram* program = GXShaderCache::sharedShaderCache()->programForKey(kGXShader_Position_uColor);
        // The size must be at least the uniform's number of components, 1 for a float and 4 for a
        // vec4, because GL writes them all into this buffer.
        std::vector<GLfloat> values(static_cast<size_t>(size));
        glGetUniformfv(program->getProgram(), program->getUniformLocationForName(name), values.data());
        return values;
    }
};

TEST_F(DrawingPrimitivesTest, LineLightsTheRowItRunsAlong)
{
    gxDrawColor4B(255, 0, 0, 255);
    // y = 10.5 is the centre of row 10. The probes stay a little inside the ends, since whether
    // the very last pixel is lit is up to the line rules.
    gxDrawLine(GXPoint(4.5f, 10.5f), GXPoint(60.5f, 10.5f));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(pixel(5, 10), kRed);
    EXPECT_EQ(pixel(30, 10), kRed);
    EXPECT_EQ(pixel(59, 10), kRed);
    EXPECT_EQ(pixel(30, 11), kClear);
    EXPECT_EQ(pixel(30, 9), kClear);
    EXPECT_EQ(pixel(62, 10), kClear);
}

TEST_F(DrawingPrimitivesTest, SolidShapesFillInTheirOwnColourAndKeepTheCurrentOne)
{
    gxDrawColor4F(0, 0, 1, 1);
    // Pixels 8 to 23 have their centres inside the square; the centre of pixel 24, at 24.5, lies
    // outside.
    gxDrawSolidRect(GXPoint(8, 8), GXPoint(24, 24), gxc4f(1, 0, 0, 1));
    EXPECT_EQ(pixel(8, 8), kRed);
    EXPECT_EQ(pixel(16, 16), kRed);
    EXPECT_EQ(pixel(23, 23), kRed);
    EXPECT_EQ(pixel(24, 16), kClear);
    EXPECT_EQ(pixel(16, 7), kClear);

    const GXPoint triangle[] = {{32, 32}, {62, 32}, {32, 62}};
    gxDrawSolidPoly(triangle, 3, gxc4f(0, 1, 0, 1));
    // The slanted edge is x + y = 94. The centre of (36, 36) sums to 73 and is inside, that of
    // (58, 58) sums to 117 and is outside.
    EXPECT_EQ(pixel(36, 36), (RGBA{0, 255, 0, 255}));
    EXPECT_EQ(pixel(58, 58), kClear);

    // The current colour is still blue.
    gxDrawLine(GXPoint(0, 40.5f), GXPoint(30, 40.5f));
    EXPECT_EQ(pixel(10, 40), (RGBA{0, 0, 255, 255}));
}

TEST_F(DrawingPrimitivesTest, PointsTakeThePointSizeAtTheirNextDrawing)
{
    gxDrawColor4B(255, 0, 0, 255);
    gxDrawPoint(GXPoint(32.5f, 32.5f));
    EXPECT_EQ(pixel(32, 32), kRed);
    EXPECT_EQ(pixel(33, 32), kClear);

    // A point of size 5 at 32.5 reaches from 30 to 35, so it lights pixels 30 to 34.
    gxPointSize(5);
    // A line does not send the point size; the next point does.
    gxDrawLine(GXPoint(0, 0.5f), GXPoint(4, 0.5f));
    EXPECT_EQ(uniform(kGXUniformPointSize_s, 1)[0], 1.0f);
    gxDrawPoint(GXPoint(32.5f, 32.5f));
    EXPECT_EQ(uniform(kGXUniformPointSize_s, 1)[0], 5.0f);
    EXPECT_EQ(pixel(30, 30), kRed);
    EXPECT_EQ(pixel(34, 34), kRed);
    EXPECT_EQ(pixel(35, 32), kClear);
    EXPECT_EQ(pixel(29, 32), kClear);

    // In points: the content scale factor turns them into pixels.
    GXDirector::sharedDirector()->setContentScaleFactor(2);
    gxPointSize(2);
    const GXPoint points[] = {{10.5f, 50.5f}, {20.5f, 50.5f}, {30.5f, 50.5f}};
    gxDrawPoints(points, 3);
    // 2 points times a scale of 2 are 4 pixels. Each point then reaches 2 pixels from its centre,
    // which leaves pixel 15 dark between those at 10.5 and 20.5.
    EXPECT_EQ(uniform(kGXUniformPointSize_s, 1)[0], 4.0f);
    EXPECT_EQ(pixel(10, 50), kRed);
    EXPECT_EQ(pixel(20, 50), kRed);
    EXPECT_EQ(pixel(30, 50), kRed);
    EXPECT_EQ(pixel(15, 50), kClear);
    // The director and the point size outlast this test, so both values are put back.
    GXDirector::sharedDirector()->setContentScaleFactor(1);
    gxPointSize(1);
}

TEST_F(DrawingPrimitivesTest, ColourBytesBecomeFractions)
{
    // 51 / 255 = 0.2 and 102 / 255 = 0.4. The line below is needed because the colour reaches the
    // uniform only with a drawing.
    gxDrawColor4B(51, 102, 255, 0);
    gxDrawLine(GXPoint(0, 0), GXPoint(1, 1));
    const std::vector<GLfloat> colour = uniform(kGXUniformColor_s, 4);
    EXPECT_FLOAT_EQ(colour[0], 0.2f);
    EXPECT_FLOAT_EQ(colour[1], 0.4f);
    EXPECT_FLOAT_EQ(colour[2], 1.0f);
    EXPECT_FLOAT_EQ(colour[3], 0.0f);
}

TEST_F(DrawingPrimitivesTest, PolyClosesOnlyWhenAsked)
{
    const GXPoint triangle[] = {{10.5f, 10.5f}, {50.5f, 10.5f}, {10.5f, 50.5f}};
    // Left open, it has the bottom and the slanted edge but not the left one, from the third point
    // back to the first. The slanted edge is x + y = 61, which passes through the centre of (30,
    // 30).
    gxDrawPoly(triangle, 3, false);
    EXPECT_EQ(pixel(30, 10), kWhite);
    EXPECT_TRUE(near(30, 30, kWhite));
    EXPECT_EQ(pixel(10, 30), kClear);

    gxDrawPoly(triangle, 3, true);
    EXPECT_EQ(pixel(10, 30), kWhite);
}

TEST_F(DrawingPrimitivesTest, RectIsFourEdgesAroundAnEmptyInside)
{
    gxDrawRect(GXPoint(10.5f, 10.5f), GXPoint(50.5f, 50.5f));
    EXPECT_EQ(pixel(30, 10), kWhite);
    EXPECT_EQ(pixel(50, 30), kWhite);
    EXPECT_EQ(pixel(30, 50), kWhite);
    EXPECT_EQ(pixel(10, 30), kWhite);
    EXPECT_EQ(pixel(30, 30), kClear);
}

TEST_F(DrawingPrimitivesTest, CircleOfFourSegmentsIsADiamond)
{
    const GXPoint centre(32.5f, 32.5f);
    // Four segments put corners at every 90 degrees. The edge's middle is (42.5, 42.5), while the
    // true circle would pass near 32.5 + 20 * 0.707 = 46.6, which is why (46, 46) must stay dark.
    gxDrawCircle(centre, 20, 0, 4, false, 1, 1);
    // Halfway along the edge from (52.5, 32.5) to (32.5, 52.5), not on the circle.
    EXPECT_TRUE(near(42, 42, kWhite));
    EXPECT_FALSE(near(46, 46, kWhite));
    EXPECT_TRUE(near(22, 22, kWhite));
    EXPECT_EQ(pixel(42, 32), kClear);

    // The line to the centre runs back from the end of the arc, (52.5, 32.5).
    gxDrawCircle(centre, 20, 0, 4, true, 1, 1);
    EXPECT_EQ(pixel(42, 32), kWhite);
    EXPECT_EQ(pixel(22, 32), kClear);
}

TEST_F(DrawingPrimitivesTest, BezierSegmentsFollowTheCurve)
{
    const GXPoint origin(4.5f, 10.5f), control(32.5f, 58.5f), destination(60.5f, 10.5f);
    // One segment is the chord.
    gxDrawQuadBezier(origin, control, destination, 1);
    EXPECT_EQ(pixel(32, 10), kWhite);

    glClear(GL_COLOR_BUFFER_BIT);
    // At t = 0.5 the height is 0.25 * 10.5 + 0.5 * 58.5 + 0.25 * 10.5 = 34.5. An even number of
    // segments puts a vertex exactly there.
    gxDrawQuadBezier(origin, control, destination, 16);
    EXPECT_EQ(pixel(32, 10), kClear);
    EXPECT_TRUE(near(32, 34, kWhite));  // a quarter of each end and half the control

    glClear(GL_COLOR_BUFFER_BIT);
    // With both controls the same, the middle is at 0.125 * 10.5 + 0.75 * 58.5 + 0.125 * 10.5 =
    // 46.5.
    gxDrawCubicBezier(origin, control, control, destination, 16);
    EXPECT_TRUE(near(32, 46, kWhite));  // an eighth of each end and three quarters of the control
}

TEST_F(DrawingPrimitivesTest, CatmullRomIsTheCardinalSplineOfTensionOneHalf)
{
    GXPointArray* points = GXPointArray::create(4);
    points->addControlPoint(GXPoint(4, 4));
    points->addControlPoint(GXPoint(20, 56));
    points->addControlPoint(GXPoint(40, 8));
    points->addControlPoint(GXPoint(60, 60));

    gxDrawCatmullRom(points, 40);
    const std::vector<unsigned char> catmullRom = readAll();
    glClear(GL_COLOR_BUFFER_BIT);
    gxDrawCardinalSpline(points, 0.5f, 40);
    const std::vector<unsigned char> cardinal = readAll();
    // The images must agree byte for byte, not merely look alike.
    EXPECT_TRUE(catmullRom == cardinal);
    // Two blank images would be equal too. The spline passes through its control point (20, 56),
    // so something must be lit near it.
    EXPECT_TRUE(near(20, 55, kWhite));

    glClear(GL_COLOR_BUFFER_BIT);
    gxDrawCardinalSpline(points, 0.0f, 40);
    // Another tension bends the curve differently, which shows that the argument is used.
    EXPECT_FALSE(readAll() == cardinal);
}

// One drawing and the number it should add to g_uNumberOfDraws; the name labels a failure in the
// trace.
struct CountCase {
    const char* name;
    std::function<void()> draw;
    unsigned long draws;
};

TEST_F(DrawingPrimitivesTest, EachDrawingCountsItsDrawCalls)
{
    // The drawings below capture this array and the point arrays by reference, so they must live
    // as long as the cases do.
    const GXPoint three[] = {{1, 1}, {9, 1}, {1, 9}};
    GXPointArray* points = GXPointArray::create(2);
    points->addControlPoint(GXPoint(1, 1));
    points->addControlPoint(GXPoint(9, 9));
    // The 1 is only a capacity. No point is added, so the spline has nothing to draw.
    GXPointArray* empty = GXPointArray::create(1);

    // The rectangle counts four, one for each edge. The other shapes take one call however many
    // vertices they have.
    const CountCase cases[] = {
        {"point", [] { gxDrawPoint(GXPoint(1, 1)); }, 1},
        {"points", [&] { gxDrawPoints(three, 3); }, 1},
        {"line", [] { gxDrawLine(GXPoint(1, 1), GXPoint(9, 9)); }, 1},
        {"rect", [] { gxDrawRect(GXPoint(1, 1), GXPoint(9, 9)); }, 4},
        {"solid rect", [] { gxDrawSolidRect(GXPoint(1, 1), GXPoint(9, 9), gxc4f(1, 0, 0, 1)); }, 1},
        {"poly", [&] { gxDrawPoly(three, 3, true); }, 1},
        {"solid poly", [&] { gxDrawSolidPoly(three, 3, gxc4f(1, 0, 0, 1)); }, 1},
        {"circle", [] { gxDrawCircle(GXPoint(5, 5), 3, 0, 10, true, 1, 1); }, 1},
        {"quad bezier", [] { gxDrawQuadBezier(GXPoint(1, 1), GXPoint(5, 9), GXPoint(9, 1), 8); }, 1},
        {"cubic bezier", [] { gxDrawCubicBezier(GXPoint(1, 1), GXPoint(2, 9), GXPoint(8, 9), GXPoint(9, 1), 8); }, 1},
        {"cardinal spline", [&] { gxDrawCardinalSpline(points, 0.2f, 8); }, 1},
        {"catmull-rom", [&] { gxDrawCatmullRom(points, 8); }, 1},
        // Nothing to draw.
        {"circle without segments", [] { gxDrawCircle(GXPoint(5, 5), 3, 0, 0, true, 1, 1); }, 0},
        {"bezier without segments", [] { gxDrawQuadBezier(GXPoint(1, 1), GXPoint(5, 9), GXPoint(9, 1), 0); }, 0},
        {"spline without points", [&] { gxDrawCardinalSpline(empty, 0.5f, 8); }, 0},
        {"spline without an array", [] { gxDrawCatmullRom(nullptr, 8); }, 0},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter runs on from case to case, so only the difference is compared.
        const unsigned long before = g_uNumberOfDraws;
        c.draw();
        EXPECT_EQ(g_uNumberOfDraws - before, c.draws);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(DrawingPrimitivesTest, FreedPrimitivesFetchTheirProgramAgain)
{
    gxDrawLine(GXPoint(0, 0), GXPoint(1, 1));
    GXShaderCache* cache = GXShaderCache::sharedShaderCache();
    GXGLProgram* builtin = cache->programForKey(kGXShader_Position_uColor);
    // One reference belongs to the cache and one to the primitives, which took theirs when the
    // line was drawn.
    EXPECT_EQ(builtin->retainCount(), 2u);
    gxDrawFree();
    EXPECT_EQ(builtin->retainCount(), 1u);

    // A program of its own under the key: only a fresh fetch draws with it.
    auto* magenta = new GXGLProgram();
    // Multiplying u_color by 0.0 leaves the output magenta but still names the uniform, so that
    // the program declares and uses the one the primitives set.
    magenta->initWithVertexShaderByteArray("attribute vec4 a_position;\n"
                                           "void main() { gl_Position = GX_MVPMatrix * a_position; }\n",
                                           "uniform vec4 u_color;\n"
                                           "void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0) + u_color * 0.0; }\n");
    // An attribute's location takes effect at linking, so it is bound first. Uniform locations
    // exist only after linking, so they are fetched last.
    magenta->addAttribute(kGXAttributeNamePosition, kGXVertexAttrib_Position);
    magenta->link();
    magenta->updateUniforms();
    // Takes the built-in program's place under the key, so builtin is not used from here on.
    cache->addProgram(magenta, kGXShader_Position_uColor);
    magenta->release();

    // The primitives gave up their program above, so this line has to fetch one by key. Magenta,
    // not the current white, proves that it found the new one.
    gxDrawLine(GXPoint(4.5f, 20.5f), GXPoint(60.5f, 20.5f));
    EXPECT_EQ(pixel(30, 20), (RGBA{255, 0, 255, 255}));
}

}  // namespace
