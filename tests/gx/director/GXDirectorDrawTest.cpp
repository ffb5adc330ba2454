/*
 * Tests how the director's projections place points and pixels. A scene with one red quad on a
 * blue background is drawn by a single main loop, and chosen pixels are then read back from the
 * view. Other tests compare the matrices on the GL stacks and convert points from UI to GL
 * coordinates and back. The last one changes the design resolution and the content scale, then
 * sets them to kSize and 1 again.
 */
#include "tests/gx/director/DirectorFixture.h"

#include "gx/gxmath/mxGLMatrix.h"
#include "gx/platform/GXEGLView.h"
#include "tests/gx/director/ColourQuadNode.h"

#include <cmath>

namespace {

using namespace gx;

struct Pixel {
    int r, g, b;
};

class DirectorDrawTest : public gxtest::DirectorTest {
protected:
    // Reads the whole view back on each call and picks four bytes per pixel, row after row. With a
    // kSize of 64, pixel (32, 15) starts at byte (15 * 64 + 32) * 4 = 3968. Both coordinates must
    // lie in 0..kSize - 1.
    Pixel pixelAt(int x, int y)
    {
        const std::vector<unsigned char> pixels = GXNativeView::sharedNativeView()->readPixels();
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }

    // A scene with a red quad over the points (16, 16)..(48, 48), drawn once.
    void drawQuadScene(gxDirectorProjection projection)
    {
        m_director->setProjection(projection);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        GXScene* scene = GXScene::create();
        velmora::ColourQuadNode* quad = velmora::ColourQuadNode::create(1.0f, 0.0f, 0.0f);
        // A fatal assertion returns from the function it stands in, so this helper has to return
        // void.
        ASSERT_NE(quad, nullptr);
        quad->setContentSize(GXSize(32, 32));
        quad->setPosition(GXPoint(16, 16));
        scene->addChild(quad);
        m_director->runWithScene(scene);
        // runWithScene only queues the scene; this pass makes it the running one and draws it.
        m_director->mainLoop();
    }
};

void expectColour(const Pixel& actual, const Pixel& expected, int x, int y)
{
    EXPECT_NEAR(actual.r, expected.r, 1) << "at " << x << "," << y;
    EXPECT_NEAR(actual.g, expected.g, 1) << "at " << x << "," << y;
    EXPECT_NEAR(actual.b, expected.b, 1) << "at " << x << "," << y;
}

TEST_F(DirectorDrawTest, QuadNodeReadsBackUnderThe2DProjection)
{
    drawQuadScene(kGXDirectorProjection2D);
    const Pixel red{255, 0, 0}, blue{0, 0, 255};
    struct Probe {
        int x, y;
        Pixel colour;
    };
    // The quad covers pixels 16 to 47 on both axes, so the probes sit on either side of its edges:
    // 47 is the last red pixel and 48 the first blue one.
    const Probe probes[] = {{32, 32, red}, {16, 16, red}, {47, 47, red}, {15, 32, blue},
                            {48, 32, blue}, {32, 15, blue}, {32, 48, blue}, {0, 0, blue}};
    for (const Probe& p : probes)
        expectColour(pixelAt(p.x, p.y), p.colour, p.x, p.y);
}

TEST_F(DirectorDrawTest, QuadNodeReadsBackUnderThe3DProjectionAwayFromItsEdges)
{
    drawQuadScene(kGXDirectorProjection3D);
    const Pixel red{255, 0, 0}, blue{0, 0, 255};
    // The perspective may shift an edge slightly, so the probes keep 4 points inside the quad (20,
    // 44) or 8 outside it (8, 56).
    expectColour(pixelAt(32, 32), red, 32, 32);
    expectColour(pixelAt(20, 20), red, 20, 20);
    expectColour(pixelAt(44, 44), red, 44, 44);
    expectColour(pixelAt(8, 8), blue, 8, 8);
    expectColour(pixelAt(56, 56), blue, 56, 56);
}

TEST_F(DirectorDrawTest, ConvertToGlAndBackRoundTripsInBothProjections)
{
    const GXPoint points[] = {{0, 0}, {64, 64}, {32, 32}, {10, 50}, {63, 1}};
    // The perspective's depth of the z = 0 plane lies close to 1, where
    // single precision keeps about a tenth of a point.
    const struct {
        gxDirectorProjection projection;
        float tolerance;
    } cases[] = {{kGXDirectorProjection2D, 1e-3f}, {kGXDirectorProjection3D, 0.1f}};
    for (const auto& c : cases) {
        m_director->setProjection(c.projection);
        for (const GXPoint& p : points) {
            const GXPoint gl = m_director->convertToGL(p);
            // UI y grows downwards, GL y upwards.
            EXPECT_NEAR(gl.x, p.x, c.tolerance) << c.projection;
            EXPECT_NEAR(gl.y, kSize - p.y, c.tolerance) << c.projection;
            const GXPoint back = m_director->convertToUI(gl);
            EXPECT_NEAR(back.x, p.x, c.tolerance) << c.projection;
            EXPECT_NEAR(back.y, p.y, c.tolerance) << c.projection;
        }
    }
}

TEST_F(DirectorDrawTest, ProjectionsLoadTheirMatrices)
{
    m_director->setProjection(kGXDirectorProjection2D);
    EXPECT_EQ(m_director->getProjection(), kGXDirectorProjection2D);
    mxMat4 projection, modelView;
    mxGLGetMatrix(KM_GL_PROJECTION, &projection);
    mxGLGetMatrix(KM_GL_MODELVIEW, &modelView);
    // Mapping 0..kSize to -1..1 needs a scale of 2 / kSize and an offset of -1. Matrices are
    // column-major, so elements 12 to 14 hold the translation.
    EXPECT_FLOAT_EQ(projection.mat[0], 2.0f / kSize);
    EXPECT_FLOAT_EQ(projection.mat[12], -1.0f);
    EXPECT_FLOAT_EQ(modelView.mat[12], 0.0f);

    m_director->setProjection(kGXDirectorProjection3D);
    EXPECT_FLOAT_EQ(m_director->getZEye(), kSize / 1.1566f);
    mxGLGetMatrix(KM_GL_MODELVIEW, &modelView);
    // The eye stands over the middle of the window at distance zEye, so the world moves by half
    // the size and back by zEye.
    EXPECT_FLOAT_EQ(modelView.mat[12], -kSize / 2.0f);
    EXPECT_FLOAT_EQ(modelView.mat[14], -m_director->getZEye());

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kSize);
    EXPECT_EQ(viewport[3], kSize);
}

TEST_F(DirectorDrawTest, WindowSizeFollowsTheDesignResolution)
{
    EXPECT_EQ(m_director->getWinSize().width, kSize);
    GXEGLView::sharedOpenGLView()->setDesignResolutionSize(32, 16, kResolutionExactFit);
    EXPECT_EQ(m_director->getWinSize().width, 32);
    EXPECT_EQ(m_director->getWinSize().height, 16);
    // UI (0, 0) is the top left corner, whose GL y equals the window height. It is 16 only if the
    // projection was set again for the new size.
    EXPECT_NEAR(m_director->convertToGL(GXPoint(0, 0)).y, 16, 0.1f) << "the projection follows the new size";
    GXEGLView::sharedOpenGLView()->setDesignResolutionSize(kSize, kSize, kResolutionExactFit);
    EXPECT_EQ(m_director->getWinSizeInPixels().height, kSize);
    m_director->setContentScaleFactor(2.0f);
    // Pixels are points times the content scale, so a factor of 2 doubles the height.
    EXPECT_EQ(m_director->getWinSizeInPixels().height, 2 * kSize);
    m_director->setContentScaleFactor(1.0f);
}

}  // namespace
