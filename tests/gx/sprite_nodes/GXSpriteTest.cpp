/*
 * Checks the state a sprite holds after it is created and after each change: shader program, blend
 * function, size, quad vertices, texture coordinates and corner colours. Nothing is drawn; the
 * tests read the quad and the getters directly. The fixture supplies a premultiplied sheet from
 * the texture cache and a straight-alpha texture of its own, and tests that need named frames load
 * format2.plist first. Expected numbers follow from the 64 × 64 size of both textures.
 */
#include "gx/sprite_nodes/GXSprite.h"

#include "gx/cocoa/GXArray.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXAnimation.h"
#include "gx/sprite_nodes/GXAnimationCache.h"
#include "gx/sprite_nodes/GXSpriteBatchNode.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/textures/GXTexture2D.h"
#include "tests/gx/sprite_nodes/SpriteNodesTest.h"

#include <GLES2/gl2.h>

#include <vector>

namespace {

using namespace gx;

bool sameColour(const gxColor4B& c, unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    return c.r == r && c.g == g && c.b == b && c.a == a;
}

// Compares the four corners exactly, so a recolour that misses one corner fails.
bool allCorners(const gxV3F_C4B_T2F_Quad& q, unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    return sameColour(q.tl.colors, r, g, b, a) && sameColour(q.bl.colors, r, g, b, a) &&
           sameColour(q.tr.colors, r, g, b, a) && sameColour(q.br.colors, r, g, b, a);
}

class SpriteTest : public spritestest::SpriteNodesTest {
protected:
    // Programs come from the shared cache, so comparing pointers is enough to tell which one a
    // sprite uses.
    GXGLProgram* program(const char* key) { return GXShaderCache::sharedShaderCache()->programForKey(key); }

    // A 64 × 64 texture whose colours are not premultiplied.
    GXTexture2D* straightTexture()
    {
        // Made on first use and then reused, so repeated calls in one test give the same pointer.
        // The fixture owns the reference from new.
        if (!m_pStraight) {
            std::vector<unsigned char> white(64 * 64 * 4, 255);
            m_pStraight = new GXTexture2D();
            m_pStraight->initWithData(white.data(), kGXTexture2DPixelFormat_RGBA8888, 64, 64, GXSize(64, 64));
        }
        return m_pStraight;
    }
    void TearDown() override
    {
        // Still null in tests that never asked for the straight texture. The reference is given up
        // before the base fixture is taken down.
        if (m_pStraight)
            m_pStraight->release();
        SpriteNodesTest::TearDown();
    }

    GXTexture2D* m_pStraight = nullptr;
};

// Without a texture the sprite takes the colour-only program but keeps the premultiplied blend,
// GL_ONE with GL_ONE_MINUS_SRC_ALPHA, and so scales its colours by opacity.
TEST_F(SpriteTest, AnEmptySpriteIsWhiteWithoutTextureOrSize)
{
    GXSprite* sprite = GXSprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getShaderProgram(), program(kGXShader_PositionColor));
    EXPECT_EQ(sprite->getBlendFunc().src, static_cast<unsigned int>(GL_ONE));
    EXPECT_EQ(sprite->getBlendFunc().dst, static_cast<unsigned int>(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_TRUE(sprite->isOpacityModifyRGB());
    EXPECT_TRUE(allCorners(sprite->getQuad(), 255, 255, 255, 255));
    EXPECT_TRUE(sprite->getContentSize().equals(GXSizeZero));
    EXPECT_TRUE(sprite->getAnchorPoint().equals(GXPoint(0.5f, 0.5f)));
    EXPECT_EQ(sprite->getBatchNode(), nullptr);
    EXPECT_EQ(sprite->getAtlasIndex(), kGXSpriteIndexNotInitialized);
    EXPECT_EQ(sprite->getTextureAtlas(), nullptr);
}

// The sheet is premultiplied, so its source factor is GL_ONE and red is scaled by opacity: 255 ×
// 128 / 255 = 128. The straight texture blends with GL_SRC_ALPHA and keeps red at 255, since the
// blend itself applies the alpha.
TEST_F(SpriteTest, TheTexturesAlphaModeChoosesBlendAndColours)
{
    struct Case {
        GXTexture2D* texture;
        unsigned int src;
        unsigned char red;
    } const cases[] = {
        {sheetTexture(), GL_ONE, 128},
        {straightTexture(), GL_SRC_ALPHA, 255},
    };
    for (const Case& c : cases) {
        GXSprite* sprite = GXSprite::createWithTexture(c.texture);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getShaderProgram(), program(kGXShader_PositionTextureColor));
        EXPECT_EQ(sprite->getBlendFunc().src, c.src);
        EXPECT_EQ(sprite->getBlendFunc().dst, static_cast<unsigned int>(GL_ONE_MINUS_SRC_ALPHA));
        EXPECT_TRUE(sprite->getContentSize().equals(GXSize(64, 64)));
        // Opacity is set before the colour, so setColor must take the current opacity into account
        // to pass.
        sprite->setOpacity(128);
        sprite->setColor(gxc3(255, 0, 0));
        EXPECT_TRUE(allCorners(sprite->getQuad(), c.red, 0, 0, 128)) << "red " << int(sprite->getQuad().bl.colors.r);
    }
}

// A 10 × 10 rect in a 20 × 20 original has a margin of 5 on each side. The offset (3, -2) moves it
// to (5 + 3, 5 - 2) = (8, 3), and the top edge is at 3 + 10 = 13. Flipping negates the offset on
// that axis: X gives 5 - 3 = 2 and Y gives 5 + 2 = 7.
TEST_F(SpriteTest, TheFrameOffsetPlacesTheQuadAndFlippingMirrorsIt)
{
    GXSpriteFrame* frame =
        GXSpriteFrame::createWithTexture(sheetTexture(), GXRect(0, 0, 10, 10), false, GXPoint(3, -2), GXSize(20, 20));
    GXSprite* sprite = GXSprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getContentSize().equals(GXSize(20, 20)));
    EXPECT_TRUE(sprite->getOffsetPosition().equals(GXPoint(8, 3)));
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.x, 8);
    EXPECT_FLOAT_EQ(sprite->getQuad().tr.vertices.y, 13);
    sprite->setFlipX(true);
    EXPECT_TRUE(sprite->getOffsetPosition().equals(GXPoint(2, 3)));
    sprite->setFlipY(true);
    EXPECT_TRUE(sprite->getOffsetPosition().equals(GXPoint(2, 7)));
}

// The rect's size is that of the upright image, 30 × 10, while its texels fill 10 across and 30
// down. The bottom-right corner therefore reads (0, 30 / 64) and the top-left (10 / 64, 0), and
// the vertices stay 30 wide and 10 high.
TEST_F(SpriteTest, ARotatedRectMapsItsCornersAcrossTheTexture)
{
    GXSprite* sprite = GXSprite::createWithTexture(sheetTexture(), GXRect(0, 0, 30, 10));
    // Creation from a plain rect is unrotated; this overload turns the rotation on.
    sprite->setTextureRect(GXRect(0, 0, 30, 10), true, GXSize(30, 10));
    const gxV3F_C4B_T2F_Quad& q = sprite->getQuad();
    EXPECT_FLOAT_EQ(q.bl.texCoords.u, 0);
    EXPECT_FLOAT_EQ(q.bl.texCoords.v, 0);
    EXPECT_FLOAT_EQ(q.tr.texCoords.u, 10.0f / 64);
    EXPECT_FLOAT_EQ(q.tr.texCoords.v, 30.0f / 64);
    EXPECT_FLOAT_EQ(q.br.texCoords.u, 0);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, 30.0f / 64);
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, 10.0f / 64);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, 0);
    EXPECT_FLOAT_EQ(q.tr.vertices.x, 30);
    EXPECT_FLOAT_EQ(q.tr.vertices.y, 10);
}

TEST_F(SpriteTest, FlippingRebuildsTheQuadOnlyWhenTheFlagChanges)
{
    GXSprite* sprite = GXSprite::createWithTexture(sheetTexture(), GXRect(0, 0, 16, 16));
    // The flag is already false, so this call and the one after setVertexRect must both leave the
    // 16 × 16 quad alone.
    sprite->setFlipX(false);
    sprite->setVertexRect(GXRect(0, 0, 32, 32));  // stored only
    sprite->setFlipX(false);
    EXPECT_FLOAT_EQ(sprite->getQuad().tr.vertices.x, 16) << "an unchanged flag rebuilds nothing";
    // The content is still 16 wide and the stored rect is 32, so the left edge is (16 - 32) / 2 =
    // -8 and the right edge is -8 + 32 = 24. The texture coordinates use the stored rect too:
    // mirrored, the left corners read 32 / 64 = 0.5 and the right ones 0.
    sprite->setFlipX(true);
    EXPECT_FLOAT_EQ(sprite->getQuad().tr.vertices.x, 24) << "a change rebuilds from the current rect, centred";
    EXPECT_FLOAT_EQ(sprite->getQuad().tr.texCoords.u, 0);
    EXPECT_FLOAT_EQ(sprite->getQuad().tl.texCoords.u, 0.5f);
    EXPECT_TRUE(sprite->isFlipX());
}

// The create functions report failure by returning null, while a failed init returns false and
// leaves an object that can still be used.
TEST_F(SpriteTest, CreationFailsForWhatCannotBeShown)
{
    EXPECT_EQ(GXSprite::create("missing.png"), nullptr);
    EXPECT_EQ(GXSprite::create("missing.png", GXRect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(GXSprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(GXSprite::createWithSpriteFrameName("unknown.png"), nullptr);

    GXSprite* sprite = new GXSprite();
    EXPECT_FALSE(sprite->initWithSpriteFrameName("unknown.png"));
    EXPECT_EQ(sprite->getShaderProgram(), program(kGXShader_PositionColor)) << "left as an empty sprite";
    // Made with new rather than a create function, so the test gives back the reference itself.
    sprite->release();

    // Without a rect the whole image is shown; with one, the content size is the size of the rect.
    GXSprite* whole = GXSprite::create("sheet.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(whole->getTextureRect().equals(GXRect(0, 0, 64, 64)));
    GXSprite* part = GXSprite::create("sheet.png", GXRect(16, 0, 8, 16));
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->getContentSize().equals(GXSize(8, 16)));
}

TEST_F(SpriteTest, TheDisplayedFrameCanBeReadBackAndCompared)
{
    GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("format2.plist");
    GXSpriteFrameCache* cache = GXSpriteFrameCache::sharedSpriteFrameCache();
    GXSprite* sprite = GXSprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(cache->spriteFrameByName("trimmed.png")));
    EXPECT_FALSE(sprite->isFrameDisplayed(cache->spriteFrameByName("plain.png")));

    // displayFrame() describes what the sprite shows now, so it must give back the trimmed rect,
    // the offset and the untrimmed size, not just the texture.
    GXSpriteFrame* shown = sprite->displayFrame();
    EXPECT_EQ(shown->getTexture(), sheetTexture());
    EXPECT_TRUE(shown->getRectInPixels().equals(GXRect(32, 0, 8, 8)));
    EXPECT_TRUE(shown->getOffsetInPixels().equals(GXPoint(2, -2)));
    EXPECT_TRUE(shown->getOriginalSizeInPixels().equals(GXSize(16, 16)));
    EXPECT_FALSE(shown->isRotated());

    // Changing frame also replaces the rotation flag and the content size; the size is that of the
    // upright image, 16 × 8, not of the 8 × 16 stored texels.
    sprite->setDisplayFrame(cache->spriteFrameByName("turned.png"));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_TRUE(sprite->getContentSize().equals(GXSize(16, 8)));
    EXPECT_TRUE(sprite->displayFrame()->isRotated());
}

TEST_F(SpriteTest, AnAnimationFrameIsShownByNameAndIndex)
{
    GXSpriteFrameCache* cache = GXSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile("format2.plist");
    GXArray* frames = GXArray::create(cache->spriteFrameByName("plain.png"), cache->spriteFrameByName("turned.png"),
                                      nullptr);
    // The animation goes into a shared cache, which the base TearDown purges, so the name does not
    // reach the next test.
    GXAnimationCache::sharedAnimationCache()->addAnimation(GXAnimation::createWithSpriteFrames(frames, 0.1f), "pair");

    GXSprite* sprite = GXSprite::createWithSpriteFrameName("trimmed.png");
    sprite->setDisplayFrameWithAnimationName("pair", 1);
    EXPECT_TRUE(sprite->isFrameDisplayed(cache->spriteFrameByName("turned.png")));

    // The pair has indices 0 and 1, so 2 is one past the end and -1 is before the start. Unknown
    // and null names must be ignored as well.
    sprite->setDisplayFrameWithAnimationName("pair", 2);
    sprite->setDisplayFrameWithAnimationName("pair", -1);
    sprite->setDisplayFrameWithAnimationName("unknown", 0);
    sprite->setDisplayFrameWithAnimationName(nullptr, 0);
    EXPECT_TRUE(sprite->isFrameDisplayed(cache->spriteFrameByName("turned.png"))) << "bad requests change nothing";
}

// A batch draws its sprites from one texture, so a batched sprite keeps the sheet and its blend
// function whatever it is given. The program still follows the argument: null selects the
// colour-only one while getTexture() goes on returning the sheet.
TEST_F(SpriteTest, ABatchedSpritesSetTextureChangesOnlyItsProgram)
{
    GXSpriteBatchNode* batch = GXSpriteBatchNode::createWithTexture(sheetTexture(), 0);
    GXSprite* sprite = GXSprite::createWithTexture(sheetTexture(), GXRect(0, 0, 16, 16));
    batch->addChild(sprite);
    sprite->setTexture(straightTexture());
    EXPECT_EQ(sprite->getTexture(), sheetTexture());
    EXPECT_EQ(sprite->getBlendFunc().src, static_cast<unsigned int>(GL_ONE));
    sprite->setTexture(nullptr);
    EXPECT_EQ(sprite->getTexture(), sheetTexture());
    EXPECT_EQ(sprite->getShaderProgram(), program(kGXShader_PositionColor));
}

// Opacity 51 is a fifth of 255, so premultiplied (200, 100, 50) becomes (40, 20, 10). Turning the
// mode off must restore the full colours at once, without another setColor.
TEST_F(SpriteTest, OpacityModeChangesRecolourTheCorners)
{
    GXSprite* sprite = GXSprite::createWithTexture(sheetTexture());
    sprite->setColor(gxc3(200, 100, 50));
    sprite->setOpacity(51);
    EXPECT_TRUE(allCorners(sprite->getQuad(), 40, 20, 10, 51));
    sprite->setOpacityModifyRGB(false);
    EXPECT_TRUE(allCorners(sprite->getQuad(), 200, 100, 50, 51));
    sprite->setCascadeOpacityEnabled(true);
    // The displayed values combine the sprite's own with those passed in: opacity is 51 × 0 / 255
    // = 0, and the later colour gives 200 × 0 / 255 = 0 for red while 100 and 50 are kept.
    sprite->updateDisplayedOpacity(0);
    EXPECT_TRUE(allCorners(sprite->getQuad(), 200, 100, 50, 0));
    sprite->updateDisplayedColor(gxc3(0, 255, 255));
    EXPECT_TRUE(allCorners(sprite->getQuad(), 0, 100, 50, 0));
}

}  // namespace
