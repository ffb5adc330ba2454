// The nine-slice sprite's pieces, insets, sizes, colours and layout.
#include "tests/extensions/GUI/GXControlExtension/Scale9SpriteTest.h"

#include "gx/cocoa/GXArray.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSpriteBatchNode.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

#include <cmath>

namespace scale9test {
namespace {

using gx::GXPoint;
using gx::GXRect;
using gx::GXSize;
using gx::extension::GXScale9Sprite;

// The tolerance of 0.01 lets callers write thirds as short decimals, such as 113.33 for 113.3333.
void expectRect(const GXRect& actual, const GXRect& expected, const char* what)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 0.01) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 0.01) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 0.01) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 0.01) << what;
}

void expectSize(const GXSize& actual, float width, float height, const char* what)
{
    EXPECT_FLOAT_EQ(actual.width, width) << what;
    EXPECT_FLOAT_EQ(actual.height, height) << what;
}

// No insets are passed, so the 30 x 30 frame is split at 30 / 3 = 10 on both axes. The rectangle
// the caller gave and the one used for cutting are held apart: the first stays zero while the
// second reads (10, 10, 10, 10).
TEST_F(Scale9SpriteTest, AFrameWithoutInsetsIsCutInThirds)
{
    GXScale9Sprite* sprite = GXScale9Sprite::createWithSpriteFrameName("nine.png");
    ASSERT_TRUE(sprite);
    expectRect(sprite->getInternalCapInsets(), GXRect(10, 10, 10, 10), "internal insets");
    EXPECT_TRUE(sprite->getCapInsets().equals(gx::GXRectZero)) << "the insets given stay zero";
    expectSize(sprite->getOriginalSize(), 30, 30, "original size");
    expectSize(sprite->getPreferredSize(), 30, 30, "preferred size");
    expectSize(sprite->getContentSize(), 30, 30, "content size");
    EXPECT_TRUE(sprite->getAnchorPoint().equals(GXPoint(0.5f, 0.5f)));

    ASSERT_EQ(sprite->getChildrenCount(), 1u) << "the batch node is the only child";
    EXPECT_EQ(sprite->getChildren()->objectAtIndex(0), sprite->getImage());
    ASSERT_EQ(sprite->getImage()->getChildrenCount(), 9u);

    // Tag, z order and texture rectangle of each piece.
    struct Expected {
        Piece tag;
        int z;
        GXRect rect;
    };
    // Texture rectangles count y downwards, so the top row has y 0 and the bottom row y 20.
    // Positions inside the sprite count y upwards, as the next test shows. The centre lies lowest
    // in z order, the edges above it and the corners on top.
    const Expected pieces[] = {
        {kCentre, 0, GXRect(10, 10, 10, 10)},  {kTop, 1, GXRect(10, 0, 10, 10)},
        {kLeft, 1, GXRect(0, 10, 10, 10)},     {kRight, 1, GXRect(20, 10, 10, 10)},
        {kBottom, 1, GXRect(10, 20, 10, 10)},  {kTopRight, 2, GXRect(20, 0, 10, 10)},
        {kTopLeft, 2, GXRect(0, 0, 10, 10)},   {kBottomRight, 2, GXRect(20, 20, 10, 10)},
        {kBottomLeft, 2, GXRect(0, 20, 10, 10)},
    };
    for (const Expected& expected : pieces) {
        gx::GXSprite* p = piece(sprite, expected.tag);
        // Asserted, not expected, because the lines below dereference the piece.
        ASSERT_TRUE(p) << "tag " << expected.tag;
        EXPECT_EQ(p->getZOrder(), expected.z) << "tag " << expected.tag;
        expectRect(p->getTextureRect(), expected.rect, "piece rectangle");
        expectSize(p->getContentSize(), 10, 10, "piece size");
        EXPECT_FALSE(p->isTextureRectRotated());
    }
}

TEST_F(Scale9SpriteTest, APreferredSizeStretchesTheEdgesAndTheCentre)
{
    GXScale9Sprite* sprite = GXScale9Sprite::createWithSpriteFrameName("nine.png");
    sprite->setPreferredSize(GXSize(100, 40));
    expectSize(sprite->getPreferredSize(), 100, 40, "preferred size");
    expectSize(sprite->getContentSize(), 100, 40, "content size");
    sprite->visit();

    struct Expected {
        Piece tag;
        GXPoint position;
        float scaleX, scaleY;
    };
    // Corners keep 10 x 10, which leaves 100 - 20 = 80 by 40 - 20 = 20 for the centre. Its scales
    // are 80 / 10 = 8 and 20 / 10 = 2; an edge takes only the scale along its own length. The
    // right column starts at 100 - 10 = 90 and the top row at 40 - 10 = 30.
    const Expected pieces[] = {
        {kBottomLeft, GXPoint(0, 0), 1, 1},    {kBottomRight, GXPoint(90, 0), 1, 1},
        {kTopLeft, GXPoint(0, 30), 1, 1},      {kTopRight, GXPoint(90, 30), 1, 1},
        {kLeft, GXPoint(0, 10), 1, 2},         {kRight, GXPoint(90, 10), 1, 2},
        {kBottom, GXPoint(10, 0), 8, 1},       {kTop, GXPoint(10, 30), 8, 1},
        {kCentre, GXPoint(10, 10), 8, 2},
    };
    for (const Expected& expected : pieces) {
        gx::GXSprite* p = piece(sprite, expected.tag);
        EXPECT_TRUE(p->getPosition().equals(expected.position))
            << "tag " << expected.tag << " at " << p->getPosition().x << ", " << p->getPosition().y;
        EXPECT_FLOAT_EQ(p->getScaleX(), expected.scaleX) << "tag " << expected.tag;
        EXPECT_FLOAT_EQ(p->getScaleY(), expected.scaleY) << "tag " << expected.tag;
        // With the anchor at zero a position is the piece's lower-left corner, which the positions
        // in the table rely on.
        EXPECT_TRUE(p->getAnchorPoint().equals(gx::GXPointZero)) << "tag " << expected.tag;
    }
}

// Setting a size only marks the layout as due; the next visit() carries it out and later visits
// skip it. Code that reads a piece's position or scale must therefore visit the sprite first.
TEST_F(Scale9SpriteTest, PiecesMoveOnlyAtTheVisitAfterASizeChange)
{
    GXScale9Sprite* sprite = GXScale9Sprite::createWithSpriteFrameName("nine.png");
    sprite->setPreferredSize(GXSize(100, 40));
    EXPECT_TRUE(piece(sprite, kBottomRight)->getPosition().equals(gx::GXPointZero)) << "not laid out before the visit";
    sprite->visit();
    EXPECT_TRUE(piece(sprite, kBottomRight)->getPosition().equals(GXPoint(90, 0)));

    // The odd position is a marker: a layout would put the piece back at (90, 0), so finding (1,
    // 1) after a visit proves that none ran.
    piece(sprite, kBottomRight)->setPosition(GXPoint(1, 1));
    sprite->visit();
    EXPECT_TRUE(piece(sprite, kBottomRight)->getPosition().equals(GXPoint(1, 1))) << "no size change, no layout";

    sprite->setPreferredSize(GXSize(100, 40));
    sprite->visit();
    EXPECT_TRUE(piece(sprite, kBottomRight)->getPosition().equals(GXPoint(1, 1))) << "the size it has, no layout";

    // The content size drives the layout just as the preferred size does: the right column moves
    // to 50 - 10 = 40 and the centre's scale becomes (50 - 20) / 10 = 3.
    sprite->setContentSize(GXSize(50, 40));
    sprite->visit();
    EXPECT_TRUE(piece(sprite, kBottomRight)->getPosition().equals(GXPoint(40, 0)));
    EXPECT_FLOAT_EQ(piece(sprite, kCentre)->getScaleX(), 3);

    // A rebuild to a picture of the size the sprite has lays the new pieces out.
    GXScale9Sprite* same = GXScale9Sprite::createWithSpriteFrameName("nine.png");
    same->visit();
    // The size stays 30 x 30 here, so a layout triggered by size changes alone would leave the new
    // pieces at zero. With corners of 5 the right column belongs at 30 - 5 = 25, and so does the
    // top row.
    same->setCapInsets(GXRect(5, 5, 20, 20));
    EXPECT_TRUE(piece(same, kBottomRight)->getPosition().equals(gx::GXPointZero)) << "not laid out before the visit";
    same->visit();
    EXPECT_TRUE(piece(same, kBottomRight)->getPosition().equals(GXPoint(25, 0)));
    EXPECT_TRUE(piece(same, kTopLeft)->getPosition().equals(GXPoint(0, 25)));
}

// Sizes are not held to the sum of the corners. At 10 x 10 the centre is left with 10 - 20 = -10,
// a scale of -1 on both axes, and the right column starts at 10 - 10 = 0, on top of the left one.
TEST_F(Scale9SpriteTest, ASizeBelowTheCornersGivesNegativeScales)
{
    GXScale9Sprite* sprite = GXScale9Sprite::createWithSpriteFrameName("nine.png");
    sprite->setPreferredSize(GXSize(10, 10));
    sprite->visit();
    EXPECT_FLOAT_EQ(piece(sprite, kCentre)->getScaleX(), -1);
    EXPECT_FLOAT_EQ(piece(sprite, kCentre)->getScaleY(), -1);
    EXPECT_TRUE(piece(sprite, kTopRight)->getPosition().equals(GXPoint(0, 0))) << "the pieces overlap";
}

// Each inset is a distance from its own side, while the cap insets are the centre rectangle. For
// the 40 x 20 picture they become x 4, y 6, width 40 - 4 - 8 = 28 and height 20 - 6 - 2 = 12.
TEST_F(Scale9SpriteTest, InsetValuesBecomeCapInsetsAndZeroMeansThirds)
{
    GXScale9Sprite* sprite = GXScale9Sprite::create("wide.png");
    ASSERT_TRUE(sprite);
    expectSize(sprite->getOriginalSize(), 40, 20, "the whole picture");
    sprite->setInsetLeft(4);
    sprite->setInsetTop(6);
    sprite->setInsetRight(8);
    sprite->setInsetBottom(2);
    expectRect(sprite->getCapInsets(), GXRect(4, 6, 28, 12), "insets");
    EXPECT_FLOAT_EQ(sprite->getInsetLeft(), 4);
    EXPECT_FLOAT_EQ(sprite->getInsetTop(), 6);
    EXPECT_FLOAT_EQ(sprite->getInsetRight(), 8);
    EXPECT_FLOAT_EQ(sprite->getInsetBottom(), 2);
    expectRect(piece(sprite, kTopLeft)->getTextureRect(), GXRect(0, 0, 4, 6), "top-left");
    // The last column starts at 4 + 28 = 32 and the last row at 6 + 12 = 18, leaving the 8 and 2
    // given as right and bottom.
    expectRect(piece(sprite, kBottomRight)->getTextureRect(), GXRect(32, 18, 8, 2), "bottom-right");

    // Four zero distances would by subtraction give a centre of (0, 0, 40, 20), the whole picture.
    // The zero rectangle is expected instead, and with it the cut in thirds.
    for (auto setter : {&GXScale9Sprite::setInsetLeft, &GXScale9Sprite::setInsetTop, &GXScale9Sprite::setInsetRight,
                        &GXScale9Sprite::setInsetBottom}) {
        (sprite->*setter)(0);
    }
    EXPECT_TRUE(sprite->getCapInsets().equals(gx::GXRectZero));
    expectRect(sprite->getInternalCapInsets(), GXRect(40.0f / 3, 20.0f / 3, 40.0f / 3, 20.0f / 3), "thirds again");
}

// A rebuild puts the preferred size back to the original 30 x 30 but restores the content size,
// and the layout follows the content size. The new corners are 5 wide, so the centre's scale is
// (200 - 10) / 20 = 9.5.
TEST_F(Scale9SpriteTest, NewCapInsetsKeepTheContentSizeButNotThePreferredSize)
{
    GXScale9Sprite* sprite = GXScale9Sprite::createWithSpriteFrameName("nine.png");
    sprite->setContentSize(GXSize(200, 100));
    sprite->setCapInsets(GXRect(5, 5, 20, 20));
    expectSize(sprite->getContentSize(), 200, 100, "content size kept");
    expectSize(sprite->getPreferredSize(), 30, 30, "preferred size is the original one");
    expectRect(sprite->getCapInsets(), GXRect(5, 5, 20, 20), "insets as given");
    sprite->visit();
    EXPECT_FLOAT_EQ(piece(sprite, kCentre)->getScaleX(), (200.0f - 10) / 20);
}

TEST_F(Scale9SpriteTest, InsetsOutsideThePictureAreClampedIntoIt)
{
    struct Case {
        GXRect given;
        GXRect used;
        float scaleX, scaleY;  // at 60 x 60
    };
    // The first case moves x from -5 to 0 and keeps the width, so the fixed columns still take 20
    // and the scale is (60 - 20) / 10 = 4. The second would end at 10 + 50 = 60, so its width is
    // cut to 30 - 10 = 20 and the scale is (60 - 10) / 20 = 2.5. The last starts below the
    // picture: y 40 becomes 30, with no height left.
    const Case cases[] = {
        {GXRect(-5, 10, 10, 10), GXRect(0, 10, 10, 10), 4, 4},
        {GXRect(10, 10, 50, 10), GXRect(10, 10, 20, 10), 50.0f / 20, 4},
        // A centre without width or height does not grow along that axis.
        {GXRect(15, 10, 0, 10), GXRect(15, 10, 0, 10), 0, 4},
        {GXRect(10, 40, 10, 5), GXRect(10, 30, 10, 0), 4, 0},
    };
    for (const Case& c : cases) {
        GXScale9Sprite* sprite = GXScale9Sprite::createWithSpriteFrameName("nine.png", c.given);
        expectRect(sprite->getInternalCapInsets(), c.used, "clamped");
        sprite->setPreferredSize(GXSize(60, 60));
        sprite->visit();
        EXPECT_FLOAT_EQ(piece(sprite, kCentre)->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(piece(sprite, kCentre)->getScaleY(), c.scaleY);
        // The loop casts every number from kCentre to kBottomLeft to a Piece, so the tags must
        // stay consecutive with these two at the ends.
        for (int tag = kCentre; tag <= kBottomLeft; ++tag) {
            const GXPoint at = piece(sprite, static_cast<Piece>(tag))->getPosition();
            // Dividing by a centre of zero width or height would give infinity or NaN, which could
            // spread from the scale into the positions.
            EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << "tag " << tag;
        }
    }
}

// Colour and opacity are stored in the sprite and handed to the pieces when an existing image is
// rebuilt. An empty sprite has no image yet, so its first frame yields pieces that are still white
// and opaque.
TEST_F(Scale9SpriteTest, ColourAndOpacityReachTheNextRebuildNotTheFirstBuild)
{
    GXScale9Sprite* sprite = GXScale9Sprite::create();
    sprite->setColor(gx::gxc3(255, 0, 0));
    sprite->setOpacity(128);
    sprite->setSpriteFrame(gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("nine.png"));
    gx::GXSprite* first = piece(sprite, kCentre);
    EXPECT_EQ(first->getOpacity(), 255) << "the first build applies neither";
    EXPECT_EQ(first->getColor().g, 255);

    // New insets force the rebuild that applies the stored values. It replaces the pieces, so the
    // pointer taken above is not used again and each piece is looked up afresh.
    sprite->setCapInsets(GXRect(5, 5, 20, 20));
    for (int tag = kCentre; tag <= kBottomLeft; ++tag) {
        gx::GXSprite* p = piece(sprite, static_cast<Piece>(tag));
        EXPECT_EQ(p->getOpacity(), 128) << "tag " << tag;
        EXPECT_EQ(p->getColor().r, 255) << "tag " << tag;
        EXPECT_EQ(p->getColor().g, 0) << "tag " << tag;
    }
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(sprite->getColor().g, 0);

    // Unlike colour and opacity set before the first build, this flag reaches the existing pieces
    // at once, without a rebuild.
    sprite->setOpacityModifyRGB(true);
    EXPECT_TRUE(sprite->isOpacityModifyRGB());
    EXPECT_TRUE(piece(sprite, kTop)->isOpacityModifyRGB());
}

TEST_F(Scale9SpriteTest, ARotatedFrameIsCutInTheTurnedRectangle)
{
    GXScale9Sprite* sprite = GXScale9Sprite::createWithSpriteFrameName("wide_rotated.png");
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->isSpriteFrameRotated());
    expectSize(sprite->getOriginalSize(), 30, 20, "the frame's own size");
    gx::GXSprite* topLeft = piece(sprite, kTopLeft);
    // The 30 x 20 frame lies turned at (100, 50) and covers 20 across and 30 down in the texture.
    // Its top-left piece sits at the right end of that area: x is 100 + 20 - 20 / 3 = 113.33. The
    // rectangle's width and height stay those of the upright piece, 10 x 6.67.
    expectRect(topLeft->getTextureRect(), GXRect(113.33f, 50, 10, 20.0f / 3), "top-left piece");
    EXPECT_TRUE(topLeft->isTextureRectRotated());
    // The opposite piece sits at the left end, x 100, and two thirds of the way down, y 50 + 20 =
    // 70.
    expectRect(piece(sprite, kBottomRight)->getTextureRect(), GXRect(100, 70, 10, 20.0f / 3), "bottom-right piece");

    sprite->setCapInsets(GXRect(6, 4, 18, 12));
    EXPECT_TRUE(piece(sprite, kTopLeft)->isTextureRectRotated()) << "rebuilt rotated again";
    // A top inset of 4 moves the piece to x 100 + 20 - 4 = 116, and its upright size is 6 x 4.
    expectRect(piece(sprite, kTopLeft)->getTextureRect(), GXRect(116, 50, 6, 4), "top-left piece after new insets");

    // The insets of a turned frame are read turned as well.
    sprite->setInsetLeft(3);
    expectRect(sprite->getCapInsets(), GXRect(0, 3, 27, 20), "left 3 on a turned frame");
}

// The frame factories return null when there is no frame, but create() with a file name returns a
// sprite without an image. Callers of the latter have to check getImage(), not the pointer.
TEST_F(Scale9SpriteTest, MissingImagesAndFramesGiveEmptySpritesOrNull)
{
    EXPECT_EQ(GXScale9Sprite::createWithSpriteFrameName("absent.png"), nullptr);
    EXPECT_EQ(GXScale9Sprite::createWithSpriteFrame(nullptr), nullptr);

    GXScale9Sprite* missing = GXScale9Sprite::create("absent.png");
    ASSERT_TRUE(missing) << "an image that does not load gives an empty sprite";
    EXPECT_EQ(missing->getImage(), nullptr);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    EXPECT_EQ(missing->resizableSpriteWithCapInsets(GXRect(1, 1, 1, 1)), nullptr);

    // Setters called without an image must keep their values and touch no pieces, and visit() must
    // cope with having nothing to lay out.
    GXScale9Sprite* empty = GXScale9Sprite::create();
    empty->setCapInsets(GXRect(1, 1, 1, 1));
    empty->setInsetLeft(2);
    empty->setColor(gx::gxc3(1, 2, 3));
    empty->setShaderProgram(gx::GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTextureColor));
    EXPECT_EQ(empty->getImage(), nullptr) << "nothing needing an image builds one";
    EXPECT_FLOAT_EQ(empty->getInsetLeft(), 2);
    EXPECT_EQ(empty->getColor().b, 3);
    EXPECT_TRUE(empty->getAnchorPoint().equals(gx::GXPointZero)) << "the node's default";
    empty->visit();
}

TEST_F(Scale9SpriteTest, ANullFrameChangesNothing)
{
    GXScale9Sprite* sprite = GXScale9Sprite::createWithSpriteFrameName("nine.png");
    gx::GXSpriteBatchNode* image = sprite->getImage();
    sprite->setSpriteFrame(nullptr);
    EXPECT_EQ(sprite->getImage(), image);
    EXPECT_EQ(image->getChildrenCount(), 9u);
}

// Setting a frame starts the sprite over: all its children go, including those a caller added, and
// the insets return to zero. Anything added by hand has to be added again afterwards.
TEST_F(Scale9SpriteTest, ANewFrameReplacesPiecesChildrenAndInsets)
{
    GXScale9Sprite* sprite = GXScale9Sprite::createWithSpriteFrameName("nine.png");
    sprite->setInsetLeft(2);
    sprite->addChild(gx::GXNode::create());
    EXPECT_EQ(sprite->getChildrenCount(), 2u);
    sprite->setSpriteFrame(gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("wide_rotated.png"));
    EXPECT_EQ(sprite->getChildrenCount(), 1u) << "the caller's child is gone";
    EXPECT_FLOAT_EQ(sprite->getInsetLeft(), 0);
    EXPECT_TRUE(sprite->isSpriteFrameRotated());
    expectSize(sprite->getOriginalSize(), 30, 20, "new original size");
}

// Both frames come from one texture, so the batch node is kept and only its pieces are replaced.
// Shader and blend function are changed beforehand because a kept node would otherwise carry them
// over; both must be back at their defaults after the new frame.
TEST_F(Scale9SpriteTest, AFrameOnTheSameTextureKeepsTheBatchNodeDrawnAsANewOne)
{
    GXScale9Sprite* sprite = GXScale9Sprite::createWithSpriteFrameName("nine.png");
    gx::GXSpriteBatchNode* image = sprite->getImage();
    // Copied before the change below, as the default to compare with at the end.
    const gx::gxBlendFunc blend = image->getBlendFunc();
    gx::GXShaderCache* shaders = gx::GXShaderCache::sharedShaderCache();
    sprite->setShaderProgram(shaders->programForKey(kGXShader_PositionColor));
    image->setBlendFunc({GL_ZERO, GL_ONE});
    sprite->setSpriteFrame(gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("wide_rotated.png"));
    ASSERT_EQ(sprite->getImage(), image) << "one texture, one batch node";
    EXPECT_EQ(sprite->getChildrenCount(), 1u);
    EXPECT_EQ(image->getChildrenCount(), 9u);
    EXPECT_TRUE(sprite->isSpriteFrameRotated());
    expectSize(sprite->getOriginalSize(), 30, 20, "new original size");
    EXPECT_EQ(image->getShaderProgram(), shaders->programForKey(kGXShader_PositionTextureColor));
    EXPECT_EQ(image->getBlendFunc().src, blend.src);
    EXPECT_EQ(image->getBlendFunc().dst, blend.dst);
}

// The copy needs a batch node of its own, since a node has one parent and sharing it would take
// the pieces from the source. Only the texture is shared, and the turned state carries over.
TEST_F(Scale9SpriteTest, AResizableCopyLeavesTheSourceAsItWas)
{
    GXScale9Sprite* source = GXScale9Sprite::createWithSpriteFrameName("nine_rotated.png");
    gx::GXSpriteBatchNode* image = source->getImage();
    GXScale9Sprite* copy = source->resizableSpriteWithCapInsets(GXRect(5, 5, 20, 20));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->getImage(), image);
    EXPECT_EQ(copy->getImage()->getTexture(), image->getTexture());
    EXPECT_TRUE(copy->isSpriteFrameRotated());
    expectRect(copy->getInternalCapInsets(), GXRect(5, 5, 20, 20), "the copy's insets");
    EXPECT_EQ(source->getImage(), image);
    EXPECT_EQ(image->getChildrenCount(), 9u) << "the source still draws its pieces";
    expectRect(source->getInternalCapInsets(), GXRect(10, 10, 10, 10), "the source's insets");
}

// The batch node draws the pieces, so a program kept only on the sprite would have no effect on
// them.
TEST_F(Scale9SpriteTest, TheShaderGoesToTheBatchNode)
{
    GXScale9Sprite* sprite = GXScale9Sprite::createWithSpriteFrameName("nine.png");
    gx::GXGLProgram* program = gx::GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionColor);
    sprite->setShaderProgram(program);
    EXPECT_EQ(sprite->getImage()->getShaderProgram(), program);
}

}  // namespace
}  // namespace scale9test
