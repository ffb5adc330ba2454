/*
 * Gives each test a frame cache filled from sheet.plist, purges it afterwards, and finds a
 * sprite's pieces by their tags.
 */
#include "tests/extensions/GUI/GXControlExtension/Scale9SpriteTest.h"

#include "gx/sprite_nodes/GXSpriteBatchNode.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

namespace scale9test {

Scale9SpriteTest::Scale9SpriteTest() : gxtest::NodeTest(gxtest::folderFromEnvironment("VELMORA_CONTROL_FIXTURES"), 128, 64)
{
}

void Scale9SpriteTest::SetUp()
{
    gxtest::NodeTest::SetUp();
    gx::GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("sheet.plist");
    ASSERT_TRUE(gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("nine.png"));
}

void Scale9SpriteTest::TearDown()
{
    // Autoreleased sprites go first, while the frame cache and the base fixture are still there.
    drainPool();
    gx::GXSpriteFrameCache::purgeSharedSpriteFrameCache();
    gxtest::NodeTest::TearDown();
}

// Null for a sprite without an image, so tests on empty sprites can call it too.
gx::GXSprite* Scale9SpriteTest::piece(gx::extension::GXScale9Sprite* sprite, Piece tag)
{
    gx::GXSpriteBatchNode* image = sprite->getImage();
    return image ? static_cast<gx::GXSprite*>(image->getChildByTag(tag)) : nullptr;
}

}  // namespace scale9test
