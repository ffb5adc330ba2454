// The effects on a continuous mesh, updated by hand at chosen times over
// small grids of the 64 × 64 window and checked against their formulas.
#include "gx/effects/GXFlipX3D.h"
#include "gx/effects/GXLens3D.h"
#include "gx/effects/GXPageTurn3D.h"
#include "gx/effects/GXShaky3D.h"
#include "gx/effects/GXTwirl.h"
#include "gx/effects/GXWaves3D.h"
#include "tests/gx/effects/EffectTest.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace gx;

constexpr float kPi = kGXEffectPi;

// Runs an effect through the base fixture and hands each vertex to a check. An effect must have
// installed a continuous mesh first, since mesh() is null without a grid or with a tiled one.
class Grid3DEffectsTest : public gxtest::EffectTest {
protected:
    // Every vertex of a w × h mesh, i outer.
    template <typename F>
    void eachVertex(int w, int h, F f)
    {
        // The bounds are inclusive because w × h cells have (w + 1) × (h + 1) corners: a 2 × 2
        // mesh has nine vertices, 32 apart in the 64 × 64 window.
        for (int i = 0; i <= w; ++i)
            for (int j = 0; j <= h; ++j) {
                // The checks live in a shared lambda, so the trace is what tells which vertex
                // failed.
                SCOPED_TRACE(testing::Message() << "vertex " << i << ", " << j);
                f(i, j, mesh()->originalVertex(GXPoint(i, j)), mesh()->vertex(GXPoint(i, j)));
            }
    }
};

TEST_F(Grid3DEffectsTest, Waves3DAtTheStartAlreadyDisplacesInDepth)
{
    GXWaves3D* waves = GXWaves3D::create(1, GXSize(2, 2), 3, 8);
    // The rate scales the amplitude: 8 · 0.5 gives the factor 4 in the formulas below.
    waves->setAmplitudeRate(0.5f);
    // At t = 0 the time term vanishes but the position term stays, so the corner (64, 64) already
    // has z = sin(1.28) · 4, about 3.83.
    runAt(waves, 0);
    eachVertex(2, 2, [](int, int, gxVertex3F o, gxVertex3F v) {
        EXPECT_EQ(v.x, o.x);
        EXPECT_EQ(v.y, o.y);
        EXPECT_FLOAT_EQ(v.z, std::sin((o.x + o.y) * 0.01f) * 4);
    });
    // The second step is measured from the original vertices again; displacements do not add up
    // from one update to the next.
    waves->update(0.3f);
    eachVertex(2, 2, [](int, int, gxVertex3F o, gxVertex3F v) {
        EXPECT_FLOAT_EQ(v.z, std::sin(0.3f * kPi * 3 * 2 + (o.x + o.y) * 0.01f) * 4);
    });
}

TEST_F(Grid3DEffectsTest, LiquidMovesOnlyTheInnerVertices)
{
    runAt(GXLiquid::create(1, GXSize(2, 2), 2, 5), 0.3f);
    const float phase = 0.3f * kPi * 2 * 2;
    eachVertex(2, 2, [&](int i, int j, gxVertex3F o, gxVertex3F v) {
        // In a 2 × 2 mesh (1, 1) is the only vertex off the border.
        if (i == 1 && j == 1) {
            EXPECT_FLOAT_EQ(v.x, o.x + std::sin(phase + o.x * 0.01f) * 5);
            EXPECT_FLOAT_EQ(v.y, o.y + std::sin(phase + o.y * 0.01f) * 5);
        } else {
            EXPECT_TRUE(sameVertex(v, o)) << "the border stays";
        }
    });
    m_node->setGrid(nullptr);
    // A single cell has nothing but border vertices, so nothing may move.
    runAt(GXLiquid::create(1, GXSize(1, 1), 2, 5), 0.3f);
    eachVertex(1, 1, [](int, int, gxVertex3F o, gxVertex3F v) { EXPECT_TRUE(sameVertex(v, o)); });
}

TEST_F(Grid3DEffectsTest, WavesMoveXThenYFromTheMovedX)
{
    struct Case {
        bool horizontal, vertical;
    };
    const Case cases[] = {{true, true}, {true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "horizontal " << c.horizontal << ", vertical " << c.vertical);
        m_node->setGrid(nullptr);
        runAt(GXWaves::create(1, GXSize(2, 2), 1, 6, c.horizontal, c.vertical), 0.2f);
        const float phase = 0.2f * kPi * 2;
        eachVertex(2, 2, [&](int, int, gxVertex3F o, gxVertex3F v) {
            // The vertical flag shifts x and the horizontal flag shifts y, and y reads the x
            // already moved. With both on, the vertex (0, 64) goes to x ≈ 5.68, then y ≈ 64 +
            // sin(1.257 + 0.057) · 6 ≈ 69.80; from the unmoved x it would be 69.71.
            const float x = c.vertical ? o.x + std::sin(phase + o.y * 0.01f) * 6 : o.x;
            const float y = c.horizontal ? o.y + std::sin(phase + x * 0.01f) * 6 : o.y;
            EXPECT_FLOAT_EQ(v.x, x);
            EXPECT_FLOAT_EQ(v.y, y);
        });
    }
}

TEST_F(Grid3DEffectsTest, TheLensBulgesOncePerPosition)
{
    GXLens3D* lens = GXLens3D::create(1, GXSize(2, 2), GXPoint(32, 32), 40);
    EXPECT_FLOAT_EQ(lens->getLensEffect(), 0.7f);
    runAt(lens, 0.5f);
    // Only (1, 0), (0, 1), (2, 1) and (1, 2) lie within 40 of the centre
    // without sitting on it; the centre itself has r = 0.
    const float bulge = 40 * 0.7f * std::pow((40.0f - 32) / 40, 0.7f);
    eachVertex(2, 2, [&](int i, int j, gxVertex3F, gxVertex3F v) {
        // An odd index sum picks the four edge middles, 32 from the centre, where the bulge is 28
        // · 0.2^0.7 ≈ 9.08. The corners are about 45 away, outside the radius of 40.
        const bool edgeMiddle = (i + j) % 2 == 1;
        EXPECT_NEAR(v.z, edgeMiddle ? bulge : 0.0f, 1e-4f);
    });

    // Moved by hand: the lens does not recompute for nothing.
    const gxVertex3F marked = {1, 2, 3};
    // The marker would be overwritten by a recomputation, so its survival shows that none took
    // place.
    mesh()->setVertex(GXPoint(1, 0), marked);
    lens->update(0.6f);
    // Setting the position it already has does not count as a move.
    lens->setPosition(GXPoint(32, 32));
    // A new lens effect does not trigger a recomputation by itself; it is kept and used once the
    // position changes.
    lens->setLensEffect(0.3f);
    lens->update(0.7f);
    EXPECT_TRUE(sameVertex(mesh()->vertex(GXPoint(1, 0)), marked));
    lens->setPosition(GXPoint(0, 0));
    lens->update(0.8f);
    EXPECT_FALSE(sameVertex(mesh()->vertex(GXPoint(1, 0)), marked));
    EXPECT_EQ(mesh()->vertex(GXPoint(0, 0)).z, 0.0f) << "the centre has r = 0";
    const float r = 32;
    // The vertex is again 32 from the centre, now with the effect 0.3: 12 · 0.2^0.3 ≈ 7.40.
    EXPECT_NEAR(mesh()->vertex(GXPoint(1, 0)).z, 40 * 0.3f * std::pow((40 - r) / 40, 0.3f), 1e-4f);
}

TEST_F(Grid3DEffectsTest, RippleRingsFadeTowardsTheRadiusAndStopThere)
{
    runAt(GXRipple3D::create(1, GXSize(2, 2), GXPoint(0, 0), 50, 2, 10), 0.25f);
    eachVertex(2, 2, [](int, int, gxVertex3F o, gxVertex3F v) {
        const float r = std::hypot(o.x, o.y);
        if (r < 50) {
            // d is the distance left to the radius, and its square fades the ring: the full
            // amplitude applies at the centre, but at r = 32 the factor is (18 / 50)² ≈ 0.13.
            const float d = 50 - r;
            EXPECT_FLOAT_EQ(v.z, std::sin(0.25f * kPi * 2 * 2 + d * 0.1f) * 10 * (d / 50) * (d / 50));
        } else {
            EXPECT_TRUE(sameVertex(v, o));
        }
    });
}

TEST_F(Grid3DEffectsTest, ShakingDrawsWholeOffsetsWithinTheRangeAndNoneBelowOne)
{
    std::srand(11);
    runAt(GXShaky3D::create(1, GXSize(2, 2), 2, true), 0.5f);
    bool moved = false;
    eachVertex(2, 2, [&](int, int, gxVertex3F o, gxVertex3F v) {
        // The original coordinates are whole numbers here, so the differences are exact and can be
        // tested for being whole. For a range of 2 the offsets run from -2 to 1; the upper end is
        // excluded.
        for (float d : {v.x - o.x, v.y - o.y, v.z - o.z}) {
            EXPECT_EQ(d, std::floor(d));
            EXPECT_GE(d, -2);
            EXPECT_LE(d, 1);
            moved = moved || d != 0;
        }
    });
    // Zero offsets would pass the checks above, so at least one vertex has to have moved.
    EXPECT_TRUE(moved);
    for (int range : {0, -3}) {
        m_node->setGrid(nullptr);
        runAt(GXShaky3D::create(1, GXSize(2, 2), range, true), 0.5f);
        eachVertex(2, 2, [](int, int, gxVertex3F o, gxVertex3F v) { EXPECT_TRUE(sameVertex(v, o)); });
    }
}

TEST_F(Grid3DEffectsTest, FlipX3DMirrorsThePictureAtTheEnd)
{
    GXFlipX3D* flip = GXFlipX3D::create(1);
    runAt(flip, 1);
    // The single cell has only its four corners, and at t = 1 the left and right ones have changed
    // places in x.
    EXPECT_NEAR(mesh()->vertex(GXPoint(0, 0)).x, 64, 1e-3f);
    EXPECT_NEAR(mesh()->vertex(GXPoint(0, 1)).x, 64, 1e-3f);
    EXPECT_NEAR(mesh()->vertex(GXPoint(1, 0)).x, 0, 1e-3f);
    EXPECT_NEAR(mesh()->vertex(GXPoint(1, 1)).x, 0, 1e-3f);
    // Stepping back from 1 to 0.5 works because the corners are computed from their original
    // places, not from the current ones.
    flip->update(0.5f);
    // Halfway: my = cos(π/4), the depth |floor(64 · sin(π/2) / 4)| = 16.
    const float diff = 64 - 64 * std::cos(kPi / 4);
    EXPECT_FLOAT_EQ(mesh()->vertex(GXPoint(0, 0)).x, diff);
    EXPECT_FLOAT_EQ(mesh()->vertex(GXPoint(0, 0)).z, 16);
    EXPECT_FLOAT_EQ(mesh()->vertex(GXPoint(1, 1)).x, 64 - diff);
    EXPECT_FLOAT_EQ(mesh()->vertex(GXPoint(1, 1)).z, -16);
}

TEST_F(Grid3DEffectsTest, FlipY3DTurnsAboutTheHorizontalAxis)
{
    runAt(GXFlipY3D::create(1), 1);
    EXPECT_NEAR(mesh()->vertex(GXPoint(0, 0)).y, 64, 1e-3f);
    EXPECT_NEAR(mesh()->vertex(GXPoint(1, 0)).y, 64, 1e-3f);
    EXPECT_NEAR(mesh()->vertex(GXPoint(0, 1)).y, 0, 1e-3f);
    EXPECT_NEAR(mesh()->vertex(GXPoint(1, 1)).y, 0, 1e-3f);
    EXPECT_EQ(mesh()->vertex(GXPoint(0, 0)).x, 0) << "x untouched";
}

TEST_F(Grid3DEffectsTest, TheTwirlMeasuresItsRadiusInCells)
{
    const GXPoint c(20, 30);
    const float t = 0.1f;
    for (int cells : {2, 4}) {
        SCOPED_TRACE(cells);
        m_node->setGrid(nullptr);
        runAt(GXTwirl::create(1, GXSize(cells, cells), c, 1, 3), t);
        eachVertex(cells, cells, [&](int i, int j, gxVertex3F o, gxVertex3F v) {
            // The radius is counted in cells from the middle of the grid, while the turn itself
            // goes about c. A corner is √2 cells out in a 2 × 2 grid and 2√2 in a 4 × 4 one, so
            // the finer grid turns the same corner through twice the angle.
            const float r = std::hypot(i - cells / 2.0f, j - cells / 2.0f);
            const float a = r * std::cos(kPi / 2 + t * kPi * 2) * 0.3f;
            const float dx = o.x - c.x, dy = o.y - c.y;
            EXPECT_NEAR(v.x, c.x + std::cos(a) * dx + std::sin(a) * dy, 1e-3f);
            EXPECT_NEAR(v.y, c.y + std::cos(a) * dy - std::sin(a) * dx, 1e-3f);
        });
    }
}

TEST_F(Grid3DEffectsTest, ThePageTurnIsFlatAtTheStartCurlsOnTheFormulaAndEndsFinite)
{
    GXPageTurn3D* turn = GXPageTurn3D::create(1, GXSize(4, 4));
    runAt(turn, 0);
    eachVertex(4, 4, [](int, int, gxVertex3F o, gxVertex3F v) {
        EXPECT_NEAR(v.x, o.x, 1e-3f);
        EXPECT_NEAR(v.y, o.y, 1e-3f);
        EXPECT_EQ(v.z, 0.5f);
    });

    // t = 0.5: the apex at -131.25.
    turn->update(0.5f);
    // The apex is at -100 - 500 · 0.25² = -131.25; the check at t = 1 uses the same form with
    // 0.75.
    const float ay = -131.25f;
    const float theta = 1.5707964f - 1.5707964f * std::sqrt(0.5f);
    eachVertex(4, 4, [&](int i, int, gxVertex3F o, gxVertex3F v) {
        // R is the distance from the apex (0, ay) to the vertex. It cannot be zero, as ay lies
        // below every y of the mesh, so the division by R holds.
        const float R = std::sqrt(o.x * o.x + (o.y - ay) * (o.y - ay));
        const float r = R * std::sin(theta);
        const float beta = std::asin(o.x / R) / std::sin(theta);
        EXPECT_NEAR(v.x, r * std::sin(beta), 1e-3f);
        EXPECT_NEAR(v.y, R + ay - r * (1 - std::cos(beta)) * std::sin(theta), 1e-3f);
        EXPECT_NEAR(v.z, std::max(0.5f, r * (1 - std::cos(beta)) * std::cos(theta) / 7), 1e-3f);
        // On the left edge o.x is 0, which makes beta exactly 0, so x can be compared without a
        // tolerance.
        if (i == 0) {
            EXPECT_EQ(v.x, 0);
        }
    });
    EXPECT_NE(mesh()->vertex(GXPoint(4, 4)).y, mesh()->originalVertex(GXPoint(4, 4)).y) << "the far corner moves";

    // At t = 1 theta reaches 0 and the division by sin(theta) in the formula above breaks down, so
    // the limits are checked instead: x = 0, y = R + ay and the smallest depth. The corner (64, 0)
    // ends at y ≈ 386.58 - 381.25 = 5.33.
    turn->update(1);
    eachVertex(4, 4, [](int, int, gxVertex3F o, gxVertex3F v) {
        const float ay1 = -100 - 500 * 0.75f * 0.75f;
        EXPECT_EQ(v.x, 0);
        EXPECT_FLOAT_EQ(v.y, std::sqrt(o.x * o.x + (o.y - ay1) * (o.y - ay1)) + ay1);
        EXPECT_EQ(v.z, 0.5f);
    });
}

}  // namespace
