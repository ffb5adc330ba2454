/*
 * Tests how animations are read from plist files, stored by name, built by hand and copied. The
 * file tests load through the animation cache and compare the result with what the sprite frame
 * cache holds. The two file formats differ in what they need: format 1 relies on sprite frames
 * loaded beforehand, while format 2 names its own sheets, which are loaded along with it. Other
 * tests look at which objects are shared and which are duplicated, because a change to a shared
 * frame reaches its other holders too.
 */
#include "gx/sprite_nodes/GXAnimationCache.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/sprite_nodes/GXAnimation.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/textures/GXTexture2D.h"
#include "tests/gx/sprite_nodes/SpriteNodesTest.h"

#include <string>
#include <vector>

namespace {

using namespace gx;

class AnimationCacheTest : public spritestest::SpriteNodesTest {
protected:
    GXAnimationCache* cache() { return GXAnimationCache::sharedAnimationCache(); }
    GXSpriteFrame* frame(const char* name)
    {
        return GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    }
    static GXAnimationFrame* frameAt(GXAnimation* animation, unsigned int index)
    {
        // The cast is unchecked and the index must be below the frame count, which several tests
        // assert before they index.
        return static_cast<GXAnimationFrame*>(animation->getFrames()->objectAtIndex(index));
    }
};

TEST_F(AnimationCacheTest, AFileWithoutPropertiesIsReadAsFormatOne)
{
    // The format 1 file brings no sheet of its own, so its frames must be in the cache already or
    // they would be skipped as unknown.
    GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("format2.plist");
    cache()->addAnimationsWithFile("anims_format1.plist");

    GXAnimation* walk = cache()->animationByName("walk");
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->getFrames()->count(), 2u) << "the unknown frame name is skipped";
    // Equal pointers show that the animation holds the cached sprite frame itself, not a copy.
    EXPECT_EQ(frameAt(walk, 0)->getSpriteFrame(), frame("plain.png"));
    EXPECT_EQ(frameAt(walk, 1)->getSpriteFrame(), frame("trimmed.png"));
    EXPECT_FLOAT_EQ(frameAt(walk, 1)->getDelayUnits(), 1);
    EXPECT_EQ(frameAt(walk, 1)->getUserInfo(), nullptr);
    // Two frames of 1 unit each at 0.25 seconds per unit last 2 * 0.25 = 0.5 seconds.
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.25f);
    EXPECT_FLOAT_EQ(walk->getTotalDelayUnits(), 2);
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.5f);
    EXPECT_EQ(walk->getLoops(), 1u);
    EXPECT_FALSE(walk->getRestoreOriginalFrame());

    EXPECT_EQ(cache()->animationByName("ghost"), nullptr) << "no frame found: not stored";
    EXPECT_EQ(cache()->animationByName("bare"), nullptr) << "no frames key: skipped";
}

TEST_F(AnimationCacheTest, FormatTwoLoadsItsSheetsAndKeepsUnitsLoopsAndRestore)
{
    cache()->addAnimationsWithFile("anims_format2.plist");
    ASSERT_NE(frame("turned.png"), nullptr) << "the sheet named in the properties was loaded";

    GXAnimation* dance = cache()->animationByName("dance");
    ASSERT_NE(dance, nullptr);
    ASSERT_EQ(dance->getFrames()->count(), 3u);
    // The total counts units, not frames: the middle one of the three takes 2, so it is 4 and the
    // duration 4 * 0.1 = 0.4.
    EXPECT_FLOAT_EQ(dance->getTotalDelayUnits(), 4);
    EXPECT_FLOAT_EQ(dance->getDelayPerUnit(), 0.1f);
    EXPECT_FLOAT_EQ(dance->getDuration(), 0.4f);
    EXPECT_EQ(dance->getLoops(), 1u) << "absent loops play once";
    EXPECT_TRUE(dance->getRestoreOriginalFrame());
    EXPECT_EQ(frameAt(dance, 1)->getSpriteFrame(), frame("turned.png"));
    EXPECT_FLOAT_EQ(frameAt(dance, 1)->getDelayUnits(), 2);
    GXDictionary* info = frameAt(dance, 1)->getUserInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->valueForKey("event")->getCString(), "hit");
    // A frame without extra data gives null here rather than an empty dictionary, so callers must
    // check before reading from it.
    EXPECT_EQ(frameAt(dance, 0)->getUserInfo(), nullptr);

    GXAnimation* still = cache()->animationByName("still");
    ASSERT_NE(still, nullptr);
    // A loop count of 0 is kept as it is and differs from an absent one, which becomes 1.
    EXPECT_EQ(still->getLoops(), 0u);
    EXPECT_FALSE(still->getRestoreOriginalFrame());

    GXAnimation* lost = cache()->animationByName("lost");
    ASSERT_NE(lost, nullptr) << "format 2 keeps an animation without frames";
    // Format 1 drops such an entry, so code used to that format may not expect the cache to return
    // an animation with an empty list.
    EXPECT_EQ(lost->getFrames()->count(), 0u);
    EXPECT_EQ(lost->getLoops(), 3u);
    EXPECT_EQ(cache()->animationByName("bare"), nullptr);
}

TEST_F(AnimationCacheTest, AnUnknownFormatLoadsTheSheetsButNoAnimation)
{
    cache()->addAnimationsWithFile("anims_format3.plist");
    // The sheets named in the properties are loaded whatever the format, so the frame is present
    // although no animation was read.
    EXPECT_NE(frame("plain.png"), nullptr);
    EXPECT_EQ(cache()->animationByName("never"), nullptr);

    // None of these has an animation to give: a missing file, a dictionary with properties but no
    // animations, and a null dictionary. They must add nothing and still leave the cache able to
    // answer a null name with null.
    cache()->addAnimationsWithFile("missing.plist");
    put("empty.plist", "<plist><dict><key>properties</key><dict><key>format</key><integer>2</integer></dict></dict>"
                       "</plist>");
    cache()->addAnimationsWithFile("empty.plist");
    cache()->addAnimationsWithDictionary(nullptr);
    EXPECT_EQ(cache()->animationByName(nullptr), nullptr);
}

TEST_F(AnimationCacheTest, AnimationsAreStoredReplacedAndRemovedByName)
{
    GXAnimation* first = GXAnimation::create();
    GXAnimation* second = GXAnimation::create();
    cache()->addAnimation(first, "run");
    EXPECT_EQ(cache()->animationByName("run"), first);
    // Adding under a name already taken replaces the entry, so the last animation added wins.
    cache()->addAnimation(second, "run");
    EXPECT_EQ(cache()->animationByName("run"), second);
    cache()->removeAnimationByName(nullptr);
    cache()->removeAnimationByName("run");
    EXPECT_EQ(cache()->animationByName("run"), nullptr);

    // A failed format-1 entry leaves an earlier animation of its name.
    cache()->addAnimation(first, "ghost");
    cache()->addAnimationsWithFile("anims_format1.plist");
    EXPECT_EQ(cache()->animationByName("ghost"), first);
}

TEST_F(AnimationCacheTest, AnimationsAreBuiltFromFramesImagesAndTextures)
{
    GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("format2.plist");
    GXAnimation* empty = GXAnimation::create();
    EXPECT_EQ(empty->getLoops(), 1u);
    EXPECT_FLOAT_EQ(empty->getDelayPerUnit(), 0);
    ASSERT_NE(empty->getFrames(), nullptr);
    EXPECT_EQ(empty->getFrames()->count(), 0u);

    GXArray* spriteFrames = GXArray::create(frame("plain.png"), frame("turned.png"), nullptr);
    GXAnimation* animation = GXAnimation::createWithSpriteFrames(spriteFrames, 0.5f);
    // Each sprite frame counts 1 unit, so two of them at 0.5 seconds per unit last 1 second.
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 2);
    EXPECT_FLOAT_EQ(animation->getDuration(), 1);
    animation->addSpriteFrame(frame("trimmed.png"));
    animation->addSpriteFrameWithFileName("sheet.png");
    // An image that cannot be loaded adds no frame: 2 + 1 + 1 + 0 + 1 gives the 5 expected below.
    animation->addSpriteFrameWithFileName("missing.png");
    animation->addSpriteFrameWithTexture(sheetTexture(), GXRect(1, 2, 3, 4));
    ASSERT_EQ(animation->getFrames()->count(), 5u);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 5);
    // A frame made from a file name covers the whole image, here 64 x 64. Its index is 3 because
    // two frames came from the array and one from the cache before it.
    EXPECT_TRUE(frameAt(animation, 3)->getSpriteFrame()->getRect().equals(GXRect(0, 0, 64, 64)));
    EXPECT_TRUE(frameAt(animation, 4)->getSpriteFrame()->getRect().equals(GXRect(1, 2, 3, 4)));
    EXPECT_EQ(GXAnimation::createWithSpriteFrames(nullptr, 1)->getFrames()->count(), 0u);

    GXArray* frames = GXArray::create(frameAt(animation, 0), frameAt(animation, 1), nullptr);
    // Set before the new animation is created, because the total is added up from the frames at
    // that moment: 1 + 3 = 4.
    frameAt(animation, 1)->setDelayUnits(3);
    GXAnimation* fromFrames = GXAnimation::create(frames, 0.2f, 4);
    EXPECT_EQ(frameAt(fromFrames, 1), frameAt(animation, 1)) << "the same animation frames";
    EXPECT_FLOAT_EQ(fromFrames->getTotalDelayUnits(), 4);
    EXPECT_EQ(fromFrames->getLoops(), 4u);

    // setFrames keeps the total.
    fromFrames->setFrames(GXArray::create());
    // The new list is empty, yet the total stays at 4, so a caller that swaps frames cannot rely
    // on the total to follow.
    EXPECT_FLOAT_EQ(fromFrames->getTotalDelayUnits(), 4);
}

TEST_F(AnimationCacheTest, CopiesShareAnimationFramesAndFrameCopiesCopyWhatTheyHold)
{
    cache()->addAnimationsWithFile("anims_format2.plist");
    GXAnimation* dance = cache()->animationByName("dance");
    ASSERT_NE(dance, nullptr);

    // The caller owns the copy and must release it. Its array is new but the elements are the same
    // animation frames, so changing the delay of one shows in both animations.
    GXAnimation* copy = static_cast<GXAnimation*>(dance->copy());
    EXPECT_NE(copy, dance);
    EXPECT_NE(copy->getFrames(), dance->getFrames());
    ASSERT_EQ(copy->getFrames()->count(), 3u);
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_EQ(frameAt(copy, i), frameAt(dance, i));
    EXPECT_FLOAT_EQ(copy->getTotalDelayUnits(), 4);
    EXPECT_FLOAT_EQ(copy->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(copy->getLoops(), 1u);
    EXPECT_TRUE(copy->getRestoreOriginalFrame());
    copy->release();

    // Copying a single frame goes deeper: the sprite frame and the user info are duplicated too,
    // so the pointers must differ while the contents agree.
    GXAnimationFrame* original = frameAt(dance, 1);
    GXAnimationFrame* frameCopy = static_cast<GXAnimationFrame*>(original->copy());
    EXPECT_NE(frameCopy->getSpriteFrame(), original->getSpriteFrame());
    EXPECT_TRUE(frameCopy->getSpriteFrame()->getRectInPixels().equals(original->getSpriteFrame()->getRectInPixels()));
    // The middle frame uses the sprite that is stored rotated, so a flag lost in copying would
    // show here.
    EXPECT_TRUE(frameCopy->getSpriteFrame()->isRotated());
    ASSERT_NE(frameCopy->getUserInfo(), nullptr);
    EXPECT_NE(frameCopy->getUserInfo(), original->getUserInfo());
    EXPECT_STREQ(frameCopy->getUserInfo()->valueForKey("event")->getCString(), "hit");
    EXPECT_FLOAT_EQ(frameCopy->getDelayUnits(), 2);
    frameCopy->release();

    // Copying must also get through a frame that has no user info, and the copy stays without it.
    GXAnimationFrame* plain = static_cast<GXAnimationFrame*>(frameAt(dance, 0)->copy());
    EXPECT_EQ(plain->getUserInfo(), nullptr);
    plain->release();
}

TEST_F(AnimationCacheTest, AnimationsOutliveTheSheetsTheyCameFrom)
{
    cache()->addAnimationsWithFile("anims_format2.plist");
    // Empties the sprite frame cache after the animation was built. The animation keeps its sprite
    // frames alive, and through them the texture, so both can still be read below.
    GXSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    GXAnimation* dance = cache()->animationByName("dance");
    ASSERT_NE(dance, nullptr);
    EXPECT_TRUE(frameAt(dance, 0)->getSpriteFrame()->getRectInPixels().equals(GXRect(0, 0, 16, 16)));
    EXPECT_EQ(frameAt(dance, 0)->getSpriteFrame()->getTexture(), sheetTexture());
}

}  // namespace
