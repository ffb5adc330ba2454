/*
 * Checks how an atlas node cuts a texture into items, how its colour and blend follow the
 * texture's premultiplied alpha, and how many of its quads are drawn. The base node allots the
 * quads and TileRow fills them, so the drawing test can read back pixels. The sheet from the
 * shared fixture is premultiplied, and plain textures made here are the contrast. Pixels and draw
 * counts carry over between visits, so each check clears the target or reads the counter first.
 * Nodes made with new are released by their test, while those from a create function are not.
 */
#include "gx/base_nodes/GXAtlasNode.h"

#include "gx/GXDirector.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"
#include "tests/gx/sprite_nodes/SpriteNodesTest.h"

#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace {

using namespace gx;
using gxtest::RGBA;

bool sameColour(const gxColor3B& c, unsigned char r, unsigned char g, unsigned char b)
{
    return c.r == r && c.g == g && c.b == b;
}

// Items of the sheet in a row from the left edge, item i showing item i of
// the texture's first row.
class TileRow : public GXAtlasNode {
public:
    static TileRow* create(GXTexture2D* texture, unsigned int items)
    {
        TileRow* row = new TileRow();
        if (!row->initWithTexture(texture, 16, 16, items)) {
            // The row is not yet autoreleased at this point, so it is deleted directly and the
            // caller gets null.
            delete row;
            return nullptr;
        }
        row->autorelease();
        // Filling needs the texture and the atlas, which exist only once the init has succeeded.
        row->updateAtlasValues();
        return row;
    }

    void updateAtlasValues() override
    {
        const float wide = static_cast<float>(getTexture()->getPixelsWide());
        const float high = static_cast<float>(getTexture()->getPixelsHigh());
        // Every quad up to the capacity is filled, not just those drawn, so the number to draw can
        // change later without another fill.
        for (unsigned int i = 0; i < m_pTextureAtlas->getCapacity(); ++i) {
            const float x = 16.0f * static_cast<float>(i);
            // Texture rows count from the top while positions count upwards, so v is 0 at the top
            // edge and 16 / high at the bottom one. On a texture 64 pixels wide, item 1 spans x
            // from 16 to 32 and u from 0.25 to 0.5.
            const float left = x / wide, right = (x + 16) / wide, bottom = 16 / high;
            // An odd vertex colour on purpose: the drawn pixels would come out nearly black if the
            // draw used it instead of the node's colour.
            const gxColor4B ignored = {1, 2, 3, 4};
            gxV3F_C4B_T2F_Quad quad;
            quad.tl = {{x, 16, 0}, ignored, {left, 0}};
            quad.bl = {{x, 0, 0}, ignored, {left, bottom}};
            quad.tr = {{x + 16, 16, 0}, ignored, {right, 0}};
            quad.br = {{x + 16, 0, 0}, ignored, {right, bottom}};
            m_pTextureAtlas->updateQuad(&quad, i);
        }
    }
};

class AtlasNodeTest : public spritestest::SpriteNodesTest {
protected:
    // A texture of the size whose colours are not premultiplied.
    GXTexture2D* plainTexture(unsigned int width, unsigned int height)
    {
        std::vector<unsigned char> white(static_cast<size_t>(width) * height * 4, 255);
        GXTexture2D* texture = new GXTexture2D();
        texture->initWithData(white.data(), kGXTexture2DPixelFormat_RGBA8888, width, height,
                              GXSize(static_cast<float>(width), static_cast<float>(height)));
        texture->autorelease();
        return texture;
    }
};

TEST_F(AtlasNodeTest, TheTextureIsCutIntoWholeItems)
{
    // Only whole items count: 100 / 32 gives 3 and the last 4 pixels are left over. A side of 0
    // must give 0 and not a division by zero.
    struct Case {
        unsigned int width, height, itemWidth, itemHeight, perRow, perColumn;
    } const cases[] = {
        {256, 64, 32, 32, 8, 2},
        {100, 64, 32, 32, 3, 2},
        {64, 64, 0, 16, 0, 4},  // an empty side holds no item
        {64, 64, 16, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " by " << c.itemWidth << "x" << c.itemHeight);
        GXAtlasNode* node = new GXAtlasNode();
        ASSERT_TRUE(node->initWithTexture(plainTexture(c.width, c.height), c.itemWidth, c.itemHeight, 5));
        EXPECT_EQ(node->getItemsPerRow(), c.perRow);
        EXPECT_EQ(node->getItemsPerColumn(), c.perColumn);
        // The number of quads is the caller's choice and does not depend on the items found: it is
        // 5 even where an empty side leaves none.
        EXPECT_EQ(node->getQuadsToDraw(), 5u);
        EXPECT_EQ(node->getTextureAtlas()->getCapacity(), 5u);
        node->release();
    }
}

TEST_F(AtlasNodeTest, ItemsAreCountedInPointsUnlessTheScaleIsIgnored)
{
    GXDirector::sharedDirector()->setContentScaleFactor(2.0f);
    GXTexture2D* texture = plainTexture(256, 64);
    GXAtlasNode* points = new GXAtlasNode();
    ASSERT_TRUE(points->initWithTexture(texture, 32, 32, 1));
    // At a scale of 2 the 256 by 64 pixels are 128 by 32 points, which hold 4 by 1 items of 32.
    EXPECT_EQ(points->getItemsPerRow(), 4u);
    EXPECT_EQ(points->getItemsPerColumn(), 1u);
    points->release();

    GXAtlasNode* pixels = new GXAtlasNode();
    // Set before the init, because that is where the items are counted.
    pixels->setIgnoreContentScaleFactor(true);
    ASSERT_TRUE(pixels->initWithTexture(texture, 32, 32, 1));
    EXPECT_EQ(pixels->getItemsPerRow(), 8u);
    EXPECT_EQ(pixels->getItemsPerColumn(), 2u);
    pixels->release();
}

TEST_F(AtlasNodeTest, APremultipliedTextureStoresTheColourScaledByOpacity)
{
    GXAtlasNode* node = GXAtlasNode::create("sheet.png", 16, 16, 4);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isOpacityModifyRGB());
    EXPECT_EQ(node->getBlendFunc().src, static_cast<unsigned int>(GL_ONE));
    node->setOpacity(128);
    node->setColor(gxc3(255, 128, 0));
    // The displayed colour is scaled by 128 / 255, so 128 becomes 64.25, cut to 64. The colour
    // that was set is kept apart and read back whole, so turning the scaling off restores it
    // without loss.
    EXPECT_TRUE(sameColour(node->getDisplayedColor(), 128, 64, 0));
    EXPECT_TRUE(sameColour(node->getColor(), 255, 128, 0));

    node->setOpacityModifyRGB(false);
    EXPECT_TRUE(sameColour(node->getColor(), 255, 128, 0));
    EXPECT_TRUE(sameColour(node->getDisplayedColor(), 255, 128, 0));

    GXAtlasNode* straight = new GXAtlasNode();
    ASSERT_TRUE(straight->initWithTexture(plainTexture(16, 16), 16, 16, 1));
    EXPECT_FALSE(straight->isOpacityModifyRGB());
    EXPECT_EQ(straight->getBlendFunc().src, static_cast<unsigned int>(GL_SRC_ALPHA));
    straight->setOpacity(128);
    straight->setColor(gxc3(255, 128, 0));
    EXPECT_TRUE(sameColour(straight->getDisplayedColor(), 255, 128, 0));

    // A straight texture switches the blend; a premultiplied one keeps it.
    straight->setTexture(sheetTexture());
    EXPECT_TRUE(straight->isOpacityModifyRGB());
    EXPECT_EQ(straight->getBlendFunc().src, static_cast<unsigned int>(GL_SRC_ALPHA));
    node->setTexture(plainTexture(16, 16));
    EXPECT_FALSE(node->isOpacityModifyRGB());
    EXPECT_EQ(node->getBlendFunc().src, static_cast<unsigned int>(GL_SRC_ALPHA));
    straight->release();
}

TEST_F(AtlasNodeTest, TheItemsAreDrawnInOneCallTintedByTheUniform)
{
    TileRow* row = TileRow::create(sheetTexture(), 3);
    ASSERT_NE(row, nullptr);
    clear();
    unsigned long before = g_uNumberOfDraws;
    row->visit();
    EXPECT_EQ(g_uNumberOfDraws - before, 1u);
    EXPECT_EQ(pixel(4, 12), spritestest::kTopLeft);
    EXPECT_EQ(pixel(12, 4), spritestest::kBottomRight);
    // The second item holds the turned frame's texels, the third the
    // trimmed image beside the sheet's background.
    EXPECT_EQ(pixel(20, 8), spritestest::kTopLeft);
    EXPECT_EQ(pixel(36, 12), spritestest::kTopRight);
    EXPECT_EQ(pixel(44, 4), spritestest::kBackground);
    // Three items of 16 end at x = 48, so this pixel lies beside the row and stays as cleared.
    EXPECT_EQ(pixel(52, 8), (RGBA{0, 0, 0, 0}));

    row->setColor(gxc3(0, 255, 255));
    clear();
    row->visit();
    // The tint takes out red and keeps green and blue: the top left colour turns black with its
    // alpha intact, while the top right one, without red, is unchanged.
    EXPECT_EQ(pixel(4, 12), (RGBA{0, 0, 0, 255}));
    EXPECT_EQ(pixel(12, 12), spritestest::kTopRight);

    row->setQuadsToDraw(1);
    clear();
    row->visit();
    EXPECT_EQ(pixel(12, 12), spritestest::kTopRight);
    EXPECT_EQ(pixel(36, 12), (RGBA{0, 0, 0, 0}));

    row->setQuadsToDraw(0);
    before = g_uNumberOfDraws;
    row->visit();
    // With nothing to draw no call is made at all, not an empty one.
    EXPECT_EQ(g_uNumberOfDraws, before);
}

TEST_F(AtlasNodeTest, QuadsToDrawAreClampedToTheCapacity)
{
    TileRow* row = TileRow::create(sheetTexture(), 4);
    ASSERT_NE(row, nullptr);
    testing::internal::CaptureStdout();
    row->setQuadsToDraw(3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(row->getQuadsToDraw(), 3u);

    testing::internal::CaptureStdout();
    row->setQuadsToDraw(5);
    const std::string log = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix.
    EXPECT_EQ(log.rfind("GX: ", 0), 0u) << log;
    EXPECT_EQ(row->getQuadsToDraw(), 4u);
    const unsigned long before = g_uNumberOfDraws;
    row->visit();
    EXPECT_EQ(g_uNumberOfDraws, before + 1);

    GXAtlasNode* bare = new GXAtlasNode();
    testing::internal::CaptureStdout();
    bare->setQuadsToDraw(1);
    // Ends the capture without checking the text; a capture left open would make the next one
    // fail.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(bare->getQuadsToDraw(), 0u) << "no atlas holds nothing";
    bare->release();
}

TEST_F(AtlasNodeTest, ANodeWithoutTextureOrAtlasIsRefused)
{
    EXPECT_EQ(GXAtlasNode::create("missing.png", 16, 16, 1), nullptr);
    GXAtlasNode* node = new GXAtlasNode();
    EXPECT_FALSE(node->initWithTexture(nullptr, 16, 16, 1));
    // One quad over the largest capacity makes the init fail. No atlas is left behind, and the
    // node can still be released.
    EXPECT_FALSE(node->initWithTexture(sheetTexture(), 16, 16, kGXTextureAtlasMaxCapacity + 1));
    EXPECT_EQ(node->getTextureAtlas(), nullptr);
    node->release();
}

}  // namespace
