// Grids under a director on the 64 x 64 headless view: their meshes, their
// limits, and nodes captured and drawn through them for real.
#include "gx/effects/GXGrid3D.h"
#include "gx/effects/GXTiledGrid3D.h"

#include "gx/GXDirector.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/gxmath/mxMat4.h"
#include "gx/platform/GXEGLView.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/textures/GXTexture2D.h"
#include "tests/gx/director/DirectorFixture.h"
#include "tests/gx/misc_nodes/PatternSprite.h"

#include <array>
#include <vector>

namespace {

using namespace gx;
using gxtest::RGBA;

// The colour drawFrame clears to; no sprite in this file uses it, so a magenta pixel means that
// nothing was drawn there.
constexpr RGBA kMagenta = {255, 0, 255, 255};

// GL writes four integers for GL_VIEWPORT (x, y, width, height), so the array must hold four.
std::array<GLint, 4> viewport()
{
    std::array<GLint, 4> box{};
    glGetIntegerv(GL_VIEWPORT, box.data());
    return box;
}

// The mode must name one of the matrix stacks: for an unknown one mxGLGetMatrix writes nothing and
// m would stay uninitialised.
mxMat4 matrix(unsigned int mode)
{
    mxMat4 m;
    mxGLGetMatrix(mode, &m);
    return m;
}

// Compares without tolerance, so it suits matrices put back or rebuilt by the same arithmetic, not
// ones reached by another route.
bool sameMatrix(const mxMat4& a, const mxMat4& b)
{
    for (int i = 0; i < 16; ++i)
        if (a.mat[i] != b.mat[i])
            return false;
    return true;
}

// Exact as well: the coordinates expected in these tests, such as 24 or 48, are held by a float
// without rounding.
bool sameVertex(const gxVertex3F& a, const gxVertex3F& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Tests choose the window's size with windowOf, build grids for it, and either inspect the mesh
// directly or draw a node with drawFrame and read pixels back with screen.
class GridTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the lines after it already work on the director.
        gxtest::DirectorTest::SetUp();
        GXShaderCache::sharedShaderCache();
        m_director->setProjection(kGXDirectorProjection2D);
    }
    void TearDown() override
    {
        // The design resolution sits on the shared view, so a size set by windowOf must not be
        // left there for a later test.
        GXEGLView::sharedOpenGLView()->setDesignResolutionSize(kSize, kSize, kResolutionExactFit);
        gxtest::DirectorTest::TearDown();
    }

    // The window's size in points, which the view's design resolution sets.
    void windowOf(float w, float h)
    {
        // Call this before creating a grid, which takes its vertex positions from the window's
        // size at that time. A failing ASSERT leaves only this helper; the calling test runs on.
        GXEGLView::sharedOpenGLView()->setDesignResolutionSize(w, h, kResolutionExactFit);
        ASSERT_EQ(m_director->getWinSize().width, w);
    }

    // Reads back the whole view for a single pixel. Rows are counted up from the bottom and each
    // pixel takes four bytes: (20, 40) starts at byte (40 · 64 + 20) · 4 = 10320. Both coordinates
    // must lie in 0..63, as nothing checks them.
    RGBA screen(int x, int y)
    {
        const std::vector<unsigned char> pixels = GXNativeView::sharedNativeView()->readPixels();
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
        return RGBA{p[0], p[1], p[2], p[3]};
    }

    // Clears the view to magenta and visits the node once; the draw calls made.
    unsigned long drawFrame(GXNode* node)
    {
        // The view's framebuffer is bound first so that the clear, and then the node, go to the
        // surface that screen reads.
        GXNativeView::sharedNativeView()->bindFramebuffer();
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The counter is global and keeps running, so only the difference across the visit tells
        // how many draws this node made.
        const unsigned long before = g_uNumberOfDraws;
        node->visit();
        return g_uNumberOfDraws - before;
    }

    // A node holding a 64 x 64 sprite of four quadrants over the window:
    // red top left, green top right, blue bottom left, yellow bottom right.
    GXNode* quadrantNode()
    {
        GXNode* node = GXNode::create();
        // The pattern counts y down from the top of the image while screen counts up, so red, at y
        // < 32 here, is read back at screen y 48.
        node->addChild(gxtest::patternSprite(64, 64, [](int x, int y) {
            return y < 32 ? (x < 32 ? gxtest::kRed : gxtest::kGreen) : (x < 32 ? gxtest::kBlue : gxtest::kYellow);
        }));
        return node;
    }
};

// A 48 x 40 window fills only part of its 64 x 64 texture, so the texture coordinates must end at
// 48/64 = 0.75 and 40/64 = 0.625; ending at 1 would squeeze the unused border into the picture.
TEST_F(GridTest, AOneByOneGridHasFourVerticesTwoTrianglesAndTheWindowsShareOfTheTexture)
{
    windowOf(48, 40);
    GXGrid3D* grid = GXGrid3D::create(GXSize(1, 1));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getTexture()->getPixelsWide(), 64u);
    EXPECT_EQ(grid->getTexture()->getPixelsHigh(), 64u);
    EXPECT_EQ(grid->vertexCount(), 4u);
    ASSERT_EQ(grid->indexCount(), 6u);
    // Elements 0, 2, 1 are the corners (0, 0), (1, 0), (0, 1), and 2, 3, 1 are (1, 0), (1, 1), (0,
    // 1): together they cover the cell, and both wind the same way.
    const std::vector<GLushort> indices(grid->getIndices(), grid->getIndices() + 6);
    EXPECT_EQ(indices, (std::vector<GLushort>{0, 2, 1, 2, 3, 1}));

    struct Corner {
        GXPoint pos;
        // The position in the mesh arrays, which run column by column: x · (rows + 1) + y, so (1,
        // 0) is element 1 · 2 + 0 = 2.
        unsigned int element;
        gxVertex3F vertex;
        gxVertex2F texCoord;
    };
    const Corner corners[] = {
        {GXPoint(0, 0), 0, {0, 0, 0}, {0, 0}},
        {GXPoint(0, 1), 1, {0, 40, 0}, {0, 40.0f / 64}},
        {GXPoint(1, 0), 2, {48, 0, 0}, {48.0f / 64, 0}},
        {GXPoint(1, 1), 3, {48, 40, 0}, {48.0f / 64, 40.0f / 64}},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.element);
        EXPECT_TRUE(sameVertex(grid->vertex(c.pos), c.vertex));
        // Before any deformation the current and the original mesh hold the same positions.
        EXPECT_TRUE(sameVertex(grid->originalVertex(c.pos), c.vertex));
        EXPECT_FLOAT_EQ(grid->getTexCoordinates()[c.element].x, c.texCoord.x);
        EXPECT_FLOAT_EQ(grid->getTexCoordinates()[c.element].y, c.texCoord.y);
    }
}

// Neighbouring tiles share no vertices, which is what lets one move without dragging the next: 2
// tiles give 2 · 4 = 8 vertices and 2 · 6 = 12 indices, where a plain 2 x 1 grid would have 6
// vertices.
TEST_F(GridTest, ATiledGridGivesEachTileFourVerticesOfItsOwn)
{
    windowOf(48, 40);
    GXTiledGrid3D* grid = GXTiledGrid3D::create(GXSize(2, 1));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->vertexCount(), 8u);
    ASSERT_EQ(grid->indexCount(), 12u);
    // The second tile repeats the first one's pattern 0, 1, 2, 1, 2, 3 with 4 added, as its
    // vertices begin at element 4.
    const std::vector<GLushort> second(grid->getIndices() + 6, grid->getIndices() + 12);
    EXPECT_EQ(second, (std::vector<GLushort>{4, 5, 6, 5, 6, 7}));
    const gxQuad3 tile = grid->tile(GXPoint(1, 0));
    EXPECT_TRUE(sameVertex(tile.bl, gxVertex3F{24, 0, 0}));
    EXPECT_TRUE(sameVertex(tile.br, gxVertex3F{48, 0, 0}));
    EXPECT_TRUE(sameVertex(tile.tl, gxVertex3F{24, 40, 0}));
    EXPECT_TRUE(sameVertex(tile.tr, gxVertex3F{48, 40, 0}));
    // Within a tile the order is bottom left, bottom right, top left, top right, so elements 4 and
    // 7 are opposite corners of the second tile.
    EXPECT_FLOAT_EQ(grid->getTexCoordinates()[4].x, 24.0f / 64);
    EXPECT_FLOAT_EQ(grid->getTexCoordinates()[7].x, 48.0f / 64);
    EXPECT_FLOAT_EQ(grid->getTexCoordinates()[7].y, 40.0f / 64);
}

TEST_F(GridTest, TheCaptureTextureIsTheWindowRoundedUpToPowersOfTwo)
{
    // The width 768 goes up to 1024, while the height is already a power of two and must stay 1024
    // rather than double.
    windowOf(768, 1024);
    GXGrid3D* grid = GXGrid3D::create(GXSize(15, 10));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getTexture()->getPixelsWide(), 1024u);
    EXPECT_EQ(grid->getTexture()->getPixelsHigh(), 1024u);
    // The step divides the window, not the texture: 768 / 15 = 51.2 and 1024 / 10 = 102.4.
    EXPECT_FLOAT_EQ(grid->getStep().x, 51.2f);
    EXPECT_FLOAT_EQ(grid->getStep().y, 102.4f);
    // A new grid does nothing until asked: it is off and has no reuse count.
    EXPECT_FALSE(grid->isActive());
    EXPECT_EQ(grid->getReuseGrid(), 0);
    EXPECT_FALSE(grid->isTextureFlipped());
}

TEST_F(GridTest, AFlippedGridCountsTextureRowsDownFromTheImageHeight)
{
    windowOf(48, 40);
    // This grid only supplies a 64 x 64 capture texture for the two flipped grids below.
    GXGrid3D* plain = GXGrid3D::create(GXSize(1, 1));
    ASSERT_NE(plain, nullptr);
    GXGrid3D* grid = new GXGrid3D();
    ASSERT_TRUE(grid->initWithSize(GXSize(1, 2), plain->getTexture(), true));
    EXPECT_TRUE(grid->isTextureFlipped());
    // Element x · 3 + y: (0, 0) at the bottom reads the top row of the image.
    EXPECT_FLOAT_EQ(grid->getTexCoordinates()[0].y, 40.0f / 64);
    // The window is 40 high and has two rows, so the three vertices read from 40, 40 - 20 = 20 and
    // 0, each divided by the texture's 64.
    EXPECT_FLOAT_EQ(grid->getTexCoordinates()[1].y, 20.0f / 64);
    EXPECT_FLOAT_EQ(grid->getTexCoordinates()[2].y, 0);
    // Made with new, so the test holds the reference and gives it up itself; grids from create are
    // not released here.
    grid->release();

    GXTiledGrid3D* tiled = new GXTiledGrid3D();
    ASSERT_TRUE(tiled->initWithSize(GXSize(1, 1), plain->getTexture(), true));
    EXPECT_FLOAT_EQ(tiled->getTexCoordinates()[0].y, 40.0f / 64);
    // Element 3 is the tile's top right corner, which reads row 0 when flipped.
    EXPECT_FLOAT_EQ(tiled->getTexCoordinates()[3].y, 0);
    tiled->release();
}

TEST_F(GridTest, SizesOutsideTheMeshLimitsGiveNull)
{
    windowOf(48, 40);
    // The two flags say whether create should give a grid of each kind; the same size can suit one
    // kind and not the other.
    struct Case {
        float w, h;
        bool grid3D, tiled;
    };
    // Indices are GLushort, so a mesh can address 65536 vertices. A plain grid needs (w + 1) · (h
    // + 1): 255 x 255 gives exactly 65536, 256 x 255 gives 65792. A tiled one needs 4 · w · h: 128
    // x 128 gives 65536, 129 x 128 gives 66048. Sizes below one whole cell, such as 0.5, give null
    // too.
    const Case cases[] = {
        {0, 1, false, false},        {1, 0, false, false},         {0.5f, 3, false, false},
        {-2, 4, false, false},       {1, 1, true, true},           {255, 255, true, false},
        {256, 255, false, false},    {65535, 0.5f, false, false},  {128, 128, true, true},
        {129, 128, true, false},     {16384, 1, true, true},       {16385, 1, true, false},
        {32767, 1, true, false},     {32768, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(GXGrid3D::create(GXSize(c.w, c.h)) != nullptr, c.grid3D);
        EXPECT_EQ(GXTiledGrid3D::create(GXSize(c.w, c.h)) != nullptr, c.tiled);
    }
    // A failed initWithSize leaves the object with the caller, who still has to release it.
    GXGrid3D* unfilled = new GXGrid3D();
    EXPECT_FALSE(unfilled->initWithSize(GXSize(1, 1), nullptr, false)) << "no texture";
    unfilled->release();
}

TEST_F(GridTest, AccessorsOutsideTheGridReadZerosAndWriteNothing)
{
    windowOf(48, 40);
    GXGrid3D* grid = GXGrid3D::create(GXSize(2, 2));
    GXTiledGrid3D* tiled = GXTiledGrid3D::create(GXSize(2, 2));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(tiled, nullptr);
    const gxVertex3F zero = {0, 0, 0};
    const gxVertex3F mark = {7, 7, 7};
    const gxQuad3 markTile = {mark, mark, mark, mark};

    // A 2 x 2 grid has vertices 0..2 each way. Each coordinate needs its own check: (0, 3) would
    // work out as element 0 · 3 + 3 = 3, which really belongs to (1, 0). For 2.5 the fraction
    // counts, although cut down it would be the valid 2.
    const GXPoint outsideGrid[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {2.5f, 2}};
    for (const GXPoint& pos : outsideGrid) {
        SCOPED_TRACE(testing::Message() << "vertex " << pos.x << "," << pos.y);
        EXPECT_TRUE(sameVertex(grid->vertex(pos), zero));
        EXPECT_TRUE(sameVertex(grid->originalVertex(pos), zero));
        grid->setVertex(pos, mark);
    }
    // Tiles run only to 1 each way, one less than the vertices, so 2 is already outside here.
    const GXPoint outsideTiles[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {1.5f, 2}};
    for (const GXPoint& pos : outsideTiles) {
        SCOPED_TRACE(testing::Message() << "tile " << pos.x << "," << pos.y);
        // The top right corner of a real tile is never at the origin, so zeros here cannot come
        // from a neighbouring tile.
        EXPECT_TRUE(sameVertex(tiled->tile(pos).tr, zero));
        EXPECT_TRUE(sameVertex(tiled->originalTile(pos).bl, zero));
        tiled->setTile(pos, markTile);
    }
    // Checked after all the writes, over the whole mesh, since a stray write could land on any
    // element. No vertex starts at (7, 7, 7), as the undeformed mesh has depth 0.
    for (int x = 0; x <= 2; ++x)
        for (int y = 0; y <= 2; ++y)
            EXPECT_FALSE(sameVertex(grid->vertex(GXPoint(x, y)), mark)) << x << "," << y;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_FALSE(sameVertex(tiled->tile(GXPoint(x, y)).bl, mark)) << x << "," << y;

    // The corners themselves are inside.
    grid->setVertex(GXPoint(2, 2), mark);
    EXPECT_TRUE(sameVertex(grid->vertex(GXPoint(2, 2)), mark));
    // setVertex changes the current mesh only; the original keeps the undeformed corner.
    EXPECT_TRUE(sameVertex(grid->originalVertex(GXPoint(2, 2)), gxVertex3F{48, 40, 0}));
    tiled->setTile(GXPoint(1, 1), markTile);
    EXPECT_TRUE(sameVertex(tiled->tile(GXPoint(1, 1)).tr, mark));
}

TEST_F(GridTest, ReuseCopiesTheDeformationOncePerCount)
{
    windowOf(48, 40);
    GXGrid3D* grid = GXGrid3D::create(GXSize(1, 1));
    GXTiledGrid3D* tiled = GXTiledGrid3D::create(GXSize(1, 1));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(tiled, nullptr);
    const GXPoint corner(1, 1);

    // Only the current vertex changes here; reuse is what may carry it over to the original mesh.
    grid->setVertex(corner, gxVertex3F{1, 2, 3});
    grid->reuse();
    EXPECT_TRUE(sameVertex(grid->originalVertex(corner), gxVertex3F{48, 40, 0})) << "no count: untouched";

    // Each reuse call uses up one count and takes the mesh as it stands at that moment: first (1,
    // 2, 3), then (4, 5, 6).
    grid->setReuseGrid(2);
    grid->reuse();
    EXPECT_TRUE(sameVertex(grid->originalVertex(corner), gxVertex3F{1, 2, 3}));
    EXPECT_EQ(grid->getReuseGrid(), 1);
    grid->setVertex(corner, gxVertex3F{4, 5, 6});
    grid->reuse();
    EXPECT_TRUE(sameVertex(grid->originalVertex(corner), gxVertex3F{4, 5, 6}));
    EXPECT_EQ(grid->getReuseGrid(), 0);
    grid->setVertex(corner, gxVertex3F{7, 8, 9});
    grid->reuse();
    EXPECT_TRUE(sameVertex(grid->originalVertex(corner), gxVertex3F{4, 5, 6})) << "the counts are used up";

    // The quad is a local copy, so the change reaches the grid only through setTile.
    gxQuad3 quad = tiled->tile(GXPoint(0, 0));
    quad.tr.z = 5;
    tiled->setTile(GXPoint(0, 0), quad);
    tiled->reuse();
    EXPECT_EQ(tiled->originalTile(GXPoint(0, 0)).tr.z, 0);
    tiled->setReuseGrid(1);
    tiled->reuse();
    EXPECT_EQ(tiled->originalTile(GXPoint(0, 0)).tr.z, 5);
    EXPECT_EQ(tiled->getReuseGrid(), 0);
}

TEST_F(GridTest, SwitchingOffPutsTheDirectorsProjectionBackEvenWhenAlreadyOff)
{
    GXGrid3D* grid = GXGrid3D::create(GXSize(2, 2));
    ASSERT_NE(grid, nullptr);
    // The 3D projection differs from the one the grid sets, so a projection left behind by the
    // grid shows up in the comparison.
    m_director->setProjection(kGXDirectorProjection3D);
    const mxMat4 projection = matrix(KM_GL_PROJECTION);
    const mxMat4 modelView = matrix(KM_GL_MODELVIEW);
    const std::array<GLint, 4> directorViewport = viewport();
    // The off case comes first: setActive(false) has to restore everything even if the flag
    // doesn't change.
    for (bool wasActive : {false, true}) {
        SCOPED_TRACE(wasActive ? "was active" : "was already off");
        grid->setActive(wasActive);
        // Three separate pieces of state are disturbed (projection, model-view and viewport), and
        // the single call to setActive(false) has to put all of them back.
        grid->set2DProjection();
        mxGLTranslatef(5, 5, 5);
        glViewport(1, 2, 3, 4);
        grid->setActive(false);
        EXPECT_FALSE(grid->isActive());
        EXPECT_TRUE(sameMatrix(matrix(KM_GL_PROJECTION), projection));
        EXPECT_TRUE(sameMatrix(matrix(KM_GL_MODELVIEW), modelView));
        EXPECT_EQ(viewport(), directorViewport);
    }
}

TEST_F(GridTest, AnUndeformedActiveGridDrawsTheNodesPixelsWithOneCaptureAndOneDraw)
{
    GXNode* node = GXNode::create();
    GXSprite* sprite = gxtest::twoToneSprite(32, 32, gxtest::kRed, gxtest::kGreen);
    sprite->setPosition(GXPoint(16, 16));
    node->addChild(sprite);
    EXPECT_EQ(drawFrame(node), 1u) << "without a grid: the sprite alone";
    // Two probes lie inside the sprite, one in each colour, and two outside it; they are taken
    // before the grid is attached, for comparison.
    const RGBA plain[4] = {screen(20, 40), screen(20, 20), screen(8, 8), screen(56, 56)};

    GXGrid3D* grid = GXGrid3D::create(GXSize(4, 4));
    ASSERT_NE(grid, nullptr);
    node->setGrid(grid);
    grid->setActive(true);
    // The second frame shows that the first left the grid and the GL state fit for another
    // capture.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(drawFrame(node), 2u) << "the sprite into the capture, then the mesh";
        EXPECT_EQ(screen(20, 40), gxtest::kRed);
        EXPECT_EQ(screen(20, 20), gxtest::kGreen);
        EXPECT_EQ(screen(8, 8), kMagenta) << "the capture is transparent where the node draws nothing";
        EXPECT_EQ(screen(56, 56), kMagenta);
        EXPECT_EQ(screen(20, 40), plain[0]);
        EXPECT_EQ(screen(20, 20), plain[1]);
        EXPECT_EQ(screen(8, 8), plain[2]);
    }
    GLint framebuffer = 0;
    // Read before the explicit bind below, as that bind would hide a capture framebuffer still in
    // place.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    GXNativeView::sharedNativeView()->bindFramebuffer();
    GLint viewFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &viewFramebuffer);
    EXPECT_EQ(framebuffer, viewFramebuffer) << "the capture hands the view's framebuffer back";

    grid->setActive(false);
    EXPECT_EQ(drawFrame(node), 1u) << "an inactive grid is passed by";
}

TEST_F(GridTest, AMovedTileShowsMoved)
{
    GXNode* node = quadrantNode();
    GXTiledGrid3D* grid = GXTiledGrid3D::create(GXSize(2, 2));
    ASSERT_NE(grid, nullptr);
    node->setGrid(grid);
    grid->setActive(true);
    // The undeformed frame sets the baseline: each quadrant shows in its own corner.
    drawFrame(node);
    EXPECT_EQ(screen(48, 48), gxtest::kGreen);
    EXPECT_EQ(screen(48, 16), gxtest::kYellow);

    // The top-right tile, drawn last, moves down over the bottom-right one.
    gxQuad3 quad = grid->originalTile(GXPoint(1, 1));
    // All four corners go down by 32, the height of a tile. The texture coordinates stay as they
    // were, so the tile takes its green picture along.
    quad.bl.y -= 32;
    quad.br.y -= 32;
    quad.tl.y -= 32;
    quad.tr.y -= 32;
    grid->setTile(GXPoint(1, 1), quad);
    drawFrame(node);
    EXPECT_EQ(screen(48, 16), gxtest::kGreen);
    EXPECT_EQ(screen(48, 48), kMagenta) << "its place is empty";
    EXPECT_EQ(screen(16, 48), gxtest::kRed);
    EXPECT_EQ(screen(16, 16), gxtest::kBlue);
}

TEST_F(GridTest, ADeformedVertexPullsThePictureWithIt)
{
    GXNode* node = quadrantNode();
    GXGrid3D* grid = GXGrid3D::create(GXSize(2, 2));
    ASSERT_NE(grid, nullptr);
    node->setGrid(grid);
    grid->setActive(true);
    // The middle vertex and the bottom edge's middle move right by 16: the
    // blue quadrant stretches over x 0..48 at the bottom.
    grid->setVertex(GXPoint(1, 1), gxVertex3F{48, 32, 0});
    // The top middle vertex stays at x 32, so the seam is upright at 48 below y 32 and slants back
    // to 32 above it.
    grid->setVertex(GXPoint(1, 0), gxVertex3F{48, 0, 0});
    drawFrame(node);
    // Undeformed, x 40 would lie in the yellow quadrant, which is now squeezed into 48..64.
    EXPECT_EQ(screen(40, 16), gxtest::kBlue);
    EXPECT_EQ(screen(56, 16), gxtest::kYellow);
    EXPECT_EQ(screen(8, 48), gxtest::kRed);
}

}  // namespace
