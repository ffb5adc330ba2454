/*
 * Reads fixtures that use sprite sheets and checks which texture, frame, opacity and colour the
 * sprites end up with. Textures need a current GL context, so set-up makes one before the reader
 * fixture takes its baseline of live objects. Timeline tests enter the root, start a sequence by
 * name and then move time forward by hand with step().
 */
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "extensions/GXBReader/GXBReader.h"
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/extensions/GXBReader/ReaderTestSupport.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

namespace gxtest {
namespace {

using namespace gx;
using namespace gx::extension;

// Sheets and images need GL; the caches they fill go with each test.
class GXBSpriteSheetTest : public ReaderTest {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(makeGLCurrent(&error)) << error;
        gxGLInvalidateStateCache();
        // At factor 1 points and pixels are equal, so the expected widths of 8 and 16 hold for
        // both.
        GXDirector::sharedDirector()->setContentScaleFactor(1.0f);
        GXConfiguration::sharedConfiguration()->gatherGPUInfo();
        // Created before the baseline is taken, so the shader cache does not count as a leak.
        GXShaderCache::sharedShaderCache();
        ReaderTest::SetUp();
    }
    void TearDown() override
    {
        // Cached frames and textures are engine objects, so they must go before the base class
        // compares the live count.
        GXSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        GXTextureCache::sharedTextureCache()->removeAllTextures();
        ReaderTest::TearDown();
    }
};

TEST_F(GXBSpriteSheetTest, ANestedFilesSheetsStayOutOfTheParentsList)
{
    GXNode* root = read("sheets_parent.ccbi");
    ASSERT_NE(root, nullptr);
    GXSprite* parent = dynamic_cast<GXSprite*>(root);
    GXSprite* nested = dynamic_cast<GXSprite*>(owner->members["sprite_child"]);
    // A name the owner was never given yields null from the map, and the cast keeps it null, so
    // this line catches it.
    ASSERT_TRUE(parent && nested);
    ASSERT_NE(parent->displayFrame(), nullptr);
    EXPECT_EQ(parent->getTextureRect().size.width, 8);
    EXPECT_NE(parent->getTexture(), nullptr);
    EXPECT_NE(nested->getTexture(), nullptr);
    EXPECT_NE(nested->getTexture(), parent->getTexture()) << "each shows a frame of its own sheet";
    EXPECT_EQ(reader()->getLoadedSpriteSheet(), (std::set<std::string>{"sheets/parent.plist"}));
}

TEST_F(GXBSpriteSheetTest, FramesOpacityAndColourFollowTheTimeline)
{
    GXNode* root = read("sprite_frames.ccbi");
    ASSERT_NE(root, nullptr);
    enter(root);
    GXSprite* sprite = dynamic_cast<GXSprite*>(root);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(reader()->getLoadedSpriteSheet(), (std::set<std::string>{"sheets/parent.plist"}));
    GXTexture2D* sheet = sprite->getTexture();

    reader()->getAnimationManager()->runAnimationsForSequenceNamed("swap");
    EXPECT_EQ(sprite->getOpacity(), 0);
    // A zero step lets the actions start with no time passed; the five steps after it add up to
    // 0.25 s.
    step(0);
    for (int i = 0; i < 5; ++i) {
        step(0.05f);
    }
    EXPECT_EQ(sprite->getTexture(), sheet);
    EXPECT_EQ(sprite->getTextureRect().size.width, 8);
    // Six more steps bring the time to 0.55 s, past the change of frame.
    for (int i = 0; i < 6; ++i) {
        step(0.05f);
    }
    EXPECT_NE(sprite->getTexture(), sheet) << "the whole image of the later keyframe";
    EXPECT_EQ(sprite->getTextureRect().size.width, 16);
    // Opacity rose from 0 to about 110 in 0.55 s, which fits a steady 200 per second; the
    // tolerance of 1 covers rounding.
    EXPECT_NEAR(sprite->getOpacity(), 110, 1);
    EXPECT_NEAR(sprite->getColor().r, 110, 1);
    EXPECT_NEAR(sprite->getColor().g, 55, 1);
}

}  // namespace
}  // namespace gxtest
