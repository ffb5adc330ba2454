// Sprites drawn for real on the headless context: frames turned, trimmed and
// flipped show upright, and a batch draws the same pixels as the sprites
// drawing themselves.
#include "gx/GXDirector.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/shaders/GXQuadQueue.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteBatchNode.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/gx/sprite_nodes/SpriteNodesTest.h"

#include <vector>

namespace {

using namespace gx;
using gxtest::RGBA;
using spritestest::quadrant;

// Side of the square canvas in pixels. The fixture passes it as both width and height, and at()
// uses it as the row length, so the two must stay equal.
constexpr int kSize = 96;

// Fixture that loads the sheet's frames once and turns a node tree into a pixel array for
// comparing.
class SpriteRenderTest : public spritestest::SpriteNodesTest {
protected:
    SpriteRenderTest() : SpriteNodesTest(kSize, kSize) {}

    void SetUp() override
    {
        SpriteNodesTest::SetUp();
        // The base SetUp has to run first, because it writes format2.plist and the sheet image
        // into the bundle that this call reads.
        GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("format2.plist");
    }

    // Gives an unparented sprite centred on (x, y), since a sprite's anchor is its middle. The
    // name must be one of the frames that SetUp loaded.
    static GXSprite* framed(const char* name, float x, float y)
    {
        GXSprite* sprite = GXSprite::createWithSpriteFrameName(name);
        sprite->setPosition(GXPoint(x, y));
        return sprite;
    }

    std::vector<RGBA> render(GXNode* root)
    {
        // Clearing first keeps the pixels of an earlier render out of this one, so two images can
        // be compared within one test.
        clear();
        root->visit();
        return pixels();
    }

    // Rows count from the bottom, as node positions do, so a larger y is higher on the canvas. The
    // coordinates must lie in 0 to kSize - 1.
    static RGBA at(const std::vector<RGBA>& image, int x, int y) { return image[static_cast<size_t>(y * kSize + x)]; }
};

TEST_F(SpriteRenderTest, FramesShowUprightWhateverTheirStorage)
{
    // The landing box follows from the centre (48, 48). The turned frame is 16 × 8, so it starts
    // at (48 - 8, 48 - 4) = (40, 44). The trimmed one has its centre moved to (50, 46) and starts
    // at (46, 42); flipping X mirrors the offset too, which gives (42, 42).
    struct Case {
        const char* frame;
        bool flipX, flipY;
        int left, bottom, width, height;  // where the image lands, in pixels
    } const cases[] = {
        {"plain.png", false, false, 40, 40, 16, 16},
        {"turned.png", false, false, 40, 44, 16, 8},
        {"turned.png", true, false, 40, 44, 16, 8},
        {"turned.png", false, true, 40, 44, 16, 8},
        {"turned.png", true, true, 40, 44, 16, 8},
        // Trimmed: an 8 × 8 image offset (2, −2) from the centre of 16 × 16.
        {"trimmed.png", false, false, 46, 42, 8, 8},
        {"trimmed.png", true, false, 42, 42, 8, 8},
        {"trimmed.png", false, true, 46, 46, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " flipX " << c.flipX << " flipY " << c.flipY);
        GXSprite* sprite = framed(c.frame, 48, 48);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        const std::vector<RGBA> image = render(sprite);
        for (int v = 0; v < c.height; ++v) {
            for (int u = 0; u < c.width; ++u) {
                // u and v count from the image's top-left while x and y count from the canvas's
                // bottom-left, so v is turned over even without a flip. For the turned frame
                // flipped in X, image pixel (0, 0) lands at x = 40 + 15 = 55, y = 44 + 7 = 51.
                const int x = c.left + (c.flipX ? c.width - 1 - u : u);
                const int y = c.bottom + c.height - 1 - (c.flipY ? c.height - 1 - v : v);
                ASSERT_EQ(at(image, x, y), quadrant(u, v, c.width, c.height)) << "image pixel " << u << "," << v;
            }
        }
        // The pixels just beyond the left and right edges must still be clear, which catches an
        // image drawn too wide or shifted.
        EXPECT_EQ(at(image, c.left - 1, c.bottom), (RGBA{0, 0, 0, 0}));
        EXPECT_EQ(at(image, c.left + c.width, c.bottom + c.height - 1), (RGBA{0, 0, 0, 0}));
    }
}

// The same sprites, self-drawn under a plain node and batched.
class SameScene {
public:
    // Root may be a plain node or a batch node; both get the same calls in the same order, so a
    // difference in pixels comes from the way of drawing.
    explicit SameScene(GXNode* root)
    {
        add(root, "plain.png", 12, 12);
        add(root, "turned.png", 40, 12)->setFlipX(true);
        add(root, "trimmed.png", 70, 12)->setFlipY(true);
        GXSprite* turnedOver = add(root, "turned.png", 12, 44);
        turnedOver->setRotation(90);
        turnedOver->setFlipY(true);
        GXSprite* big = add(root, "plain.png", 48, 48);
        big->setScale(2);
        // Scaled by 2, the 16 × 16 image covers 32 × 32 pixels, and half opacity makes the
        // blending with its children visible in the comparison.
        big->setOpacity(128);
        GXSprite* child = add(big, "trimmed.png", 4, 4);
        // The order is changed after addChild, so the batch has to re-sort a child it already
        // holds.
        child->setZOrder(-1);
        child->setColor(gxc3(255, 128, 0));
        m_pChild = add(big, "turned.png", 12, 12);
        m_pChild->setRotation(-90);
        m_pMoving = add(root, "trimmed.png", 80, 80);
        m_pMoving->setFlipX(true);
    }

    // The same changes on both scenes between two frames.
    void change()
    {
        m_pMoving->setPosition(GXPoint(76, 70));
        m_pMoving->setFlipX(false);
        m_pMoving->setColor(gxc3(0, 255, 255));
        // A hidden sprite has to vanish from the batch's single draw as well.
        m_pChild->setVisible(false);
    }

private:
    static GXSprite* add(GXNode* parent, const char* frame, float x, float y)
    {
        GXSprite* sprite = GXSprite::createWithSpriteFrameName(frame);
        sprite->setPosition(GXPoint(x, y));
        parent->addChild(sprite, sprite->getZOrder());
        return sprite;
    }

    // Kept only so that change() can reach these two sprites again; nothing here releases them.
    GXSprite* m_pChild = nullptr;
    GXSprite* m_pMoving = nullptr;
};

TEST_F(SpriteRenderTest, ABatchDrawsWhatTheSpritesDrawThemselves)
{
    GXNode* plain = GXNode::create();
    SameScene selfDrawn(plain);
    GXSpriteBatchNode* batch = GXSpriteBatchNode::createWithTexture(sheetTexture(), 0);
    SameScene batched(batch);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first frame" : "after changes");
        const std::vector<RGBA> expected = render(plain);
        // Read after the plain scene is drawn, so the difference counts the batch's draw alone.
        const unsigned long before = g_uNumberOfDraws;
        const std::vector<RGBA> actual = render(batch);
        EXPECT_EQ(g_uNumberOfDraws - before, 1u);

        int covered = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            if (expected[i].a != 0)
                ++covered;
            // Each pixel may differ by 1, no more.
            ASSERT_TRUE(gxtest::near(actual[i], expected[i], 1))
                << "pixel " << i % kSize << "," << i / kSize << ": " << actual[i] << " vs " << expected[i];
        }
        // Guards against two equal but blank images. The sprites directly under the root cover 640
        // + 1024 = 1664 pixels even without big's children.
        EXPECT_GT(covered, 1500) << "the scene draws something";
        selfDrawn.change();
        batched.change();
    }
}

TEST_F(SpriteRenderTest, AHundredBatchedSpritesAreOneDrawCall)
{
    GXSpriteBatchNode* batch = GXSpriteBatchNode::createWithTexture(sheetTexture(), 0);
    GXNode* plain = GXNode::create();
    for (int i = 0; i < 100; ++i) {
        // A grid of ten columns, 8 pixels apart: i = 37 gives (64, 32). The 16-pixel-wide turned
        // frames overlap their neighbours, so drawing in another order would change the pixels.
        const float x = static_cast<float>(8 + (i % 10) * 8);
        const float y = static_cast<float>(8 + (i / 10) * 8);
        batch->addChild(framed(i % 2 ? "turned.png" : "trimmed.png", x, y));
        plain->addChild(framed(i % 2 ? "turned.png" : "trimmed.png", x, y));
    }
    unsigned long before = g_uNumberOfDraws;
    const std::vector<RGBA> batched = render(batch);
    EXPECT_EQ(g_uNumberOfDraws - before, 1u);
    before = g_uNumberOfDraws;
    const std::vector<RGBA> selfDrawn = render(plain);
    EXPECT_EQ(g_uNumberOfDraws - before, 1u) << "self-drawn sprites of one sheet share the quad queue's call";
    EXPECT_EQ(batched, selfDrawn);

    // The queue is shared, so it is switched off for this one render and back on before anything
    // else is drawn.
    GXQuadQueue::sharedQueue()->setEnabled(false);
    before = g_uNumberOfDraws;
    const std::vector<RGBA> oneByOne = render(plain);
    GXQuadQueue::sharedQueue()->setEnabled(true);
    EXPECT_EQ(g_uNumberOfDraws - before, 100u) << "without the queue, one call each";
    EXPECT_EQ(batched, oneByOne);
}

TEST_F(SpriteRenderTest, ASpriteWithoutTextureDrawsItsCornerColours)
{
    GXSprite* sprite = GXSprite::create();
    // With no texture the rect still sets the size: 10 × 10 around (20, 20) spans 15 to 25, so
    // (20, 20) is inside and (30, 30) is outside.
    sprite->setTextureRect(GXRect(0, 0, 10, 10));
    sprite->setPosition(GXPoint(20, 20));
    sprite->setColor(gxc3(0, 255, 0));
    const std::vector<RGBA> image = render(sprite);
    EXPECT_EQ(at(image, 20, 20), (RGBA{0, 255, 0, 255}));
    EXPECT_EQ(at(image, 30, 30), (RGBA{0, 0, 0, 0}));
}

}  // namespace
