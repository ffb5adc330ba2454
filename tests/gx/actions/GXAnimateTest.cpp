// Frame animations on real sprites: which frame shows at which progress,
// loops, restoring the original frame, reverses and degenerate animations.
#include "gx/actions/GXAnimate.h"
#include "gx/cocoa/GXArray.h"
#include "gx/sprite_nodes/GXAnimation.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/textures/GXTexture2D.h"
#include "tests/gx/actions/GLActionTest.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

using namespace gx;

// Fixture with one sprite and four distinct frames on an 8 x 8 texture. Tests build an animation
// from pqr, wrap it in a GXAnimate and drive it in one of two ways: directly, with
// startWithTarget() and update() taking a progress from 0 to 1, or through the manager, whose
// update() takes seconds. Either way shown() reads the outcome back from the sprite.
class AnimateTest : public gxtest::GLActionTest {
protected:
    void SetUp() override
    {
        gxtest::GLActionTest::SetUp();
        texture = new GXTexture2D();
        // No pixels are supplied: the tests ask the sprite which frame it displays and do not read
        // an image.
        texture->initWithData(nullptr, kGXTexture2DPixelFormat_RGBA8888, 8, 8, GXSize(8, 8));
        sprite = GXSprite::createWithTexture(texture, GXRect(0, 4, 4, 4));
        sprite->retain();
        // Column 6 lies outside columns 0 to 2, which P, Q and R use, so shown() can tell the
        // original from them.
        original = frame(6);
        original->retain();
        sprite->setDisplayFrame(original);
        for (int i = 0; i < 3; ++i)
            pqr.push_back(frame(i));
    }
    void TearDown() override
    {
        // Actions still running may refer to the sprite, so they are ended while it is alive.
        manager->removeAllActions();
        sprite->release();
        original->release();
        texture->release();
        pqr.clear();
        gxtest::GLActionTest::TearDown();
    }

    // A 1 x 1 frame at column i of the texture's first row.
    GXSpriteFrame* frame(int i)
    {
        return GXSpriteFrame::createWithTexture(texture, GXRect(static_cast<float>(i), 0, 1, 1));
    }

    // An animation of the frames with these delay units.
    GXAnimation* animation(std::initializer_list<float> units, float delayPerUnit, unsigned int loops,
                           const std::vector<GXSpriteFrame*>& frames)
    {
        // Units and frames are paired by position, so frames needs at least as many entries as
        // units; surplus frames are left out. {1, 1} with pqr plays only P and Q.
        GXArray* array = GXArray::create();
        size_t i = 0;
        for (float unit : units) {
            GXAnimationFrame* animationFrame = new GXAnimationFrame();
            animationFrame->initWithSpriteFrame(frames[i++], unit, nullptr);
            array->addObject(animationFrame);
            // The array now holds the animation frame, so the reference from new is given up.
            animationFrame->release();
        }
        return GXAnimation::create(array, delayPerUnit, loops);
    }

    // Which of P, Q, R (0, 1, 2) the sprite shows; 6 for the original, -1 for none of them.
    int shown()
    {
        for (int i = 0; i < 3; ++i) {
            if (sprite->isFrameDisplayed(pqr[static_cast<size_t>(i)]))
                return i;
        }
        return sprite->isFrameDisplayed(original) ? 6 : -1;
    }

    GXTexture2D* texture = nullptr;
    GXSprite* sprite = nullptr;
    GXSpriteFrame* original = nullptr;
    std::vector<GXSpriteFrame*> pqr;
};

// The values shown() returns, so that the step tables can name frames.
constexpr int P = 0, Q = 1, R = 2, kOriginal = 6;

TEST_F(AnimateTest, FramesShowForTheirShareOfTheTime)
{
    // Four units of 0.1 s last 0.4 s. A frame's split time is the share of units before it: 0/4,
    // 1/4 and 3/4.
    GXAnimate* animate = GXAnimate::create(animation({1, 2, 1}, 0.1f, 1, pqr));
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    ASSERT_EQ(animate->getSplitTimes().size(), 3u);
    EXPECT_EQ(animate->getSplitTimes()[0], 0.0f);
    EXPECT_FLOAT_EQ(animate->getSplitTimes()[1], 0.25f);
    EXPECT_FLOAT_EQ(animate->getSplitTimes()[2], 0.75f);

    animate->startWithTarget(sprite);
    // A frame shows from its split time on, so 0.25 is already Q. The last split, 0.75, is
    // bracketed by 0.74 and 0.76 rather than hit.
    struct Step {
        float t;
        int frame;
    } const steps[] = {{0, P}, {0.2f, P}, {0.25f, Q}, {0.5f, Q}, {0.74f, Q}, {0.76f, R}, {1, R}};
    for (const Step& s : steps) {
        animate->update(s.t);
        EXPECT_EQ(shown(), s.frame) << "t " << s.t;
    }
}

TEST_F(AnimateTest, TheFirstFrameShowsOnTheFirstStepAndTheLastStays)
{
    // The manager's first update counts as time zero whatever its length, so P appears at progress
    // 0. The next one reaches 0.1 / 0.4 = 0.25, where Q begins, and the third reaches the end.
    run(GXAnimate::create(animation({1, 2, 1}, 0.1f, 1, pqr)), sprite);
    EXPECT_EQ(shown(), kOriginal);
    manager->update(0.1f);
    EXPECT_EQ(shown(), P);
    manager->update(0.1f);
    EXPECT_EQ(shown(), Q);
    manager->update(0.3f);
    EXPECT_EQ(shown(), R);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(sprite), 0u);
    EXPECT_EQ(shown(), R) << "no restore asked";
}

TEST_F(AnimateTest, LoopsRestartTheFramesAndALongFrameLandsInItsLoop)
{
    // With three loops the place within a loop is the fraction of t * 3: 0.34 gives 1.02, so 0.02
    // of the second loop and P again. Progress 1 must stay on R, the end of the last loop, and not
    // wrap round to P.
    GXAnimate* animate = GXAnimate::create(animation({1, 2, 1}, 0.1f, 3, pqr));
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.2f);
    animate->startWithTarget(sprite);
    struct Step {
        float t;
        int frame;
    } const steps[] = {
        {0, P}, {0.1f, Q}, {0.3f, R}, {0.34f, P}, {0.5f, Q}, {0.7f, P}, {0.95f, R}, {1, R},
    };
    for (const Step& s : steps) {
        animate->update(s.t);
        EXPECT_EQ(shown(), s.frame) << "t " << s.t;
    }

    // From the first loop straight into the third: its frames from the first on.
    animate->startWithTarget(sprite);
    // The new start also rewinds the loop count left at the end by the table above; 0.1 is local
    // 0.3 of the first loop again.
    animate->update(0.1f);
    EXPECT_EQ(shown(), Q);
    animate->update(0.9f);  // local 0.7 of the third loop
    EXPECT_EQ(shown(), Q);
}

TEST_F(AnimateTest, TheOriginalFrameComesBackWhenTheAnimationRestores)
{
    GXAnimation* restoring = animation({1, 1}, 0.1f, 1, pqr);
    restoring->setRestoreOriginalFrame(true);
    GXAnimate* animate = GXAnimate::create(restoring);
    // The action is run twice, so it needs a reference that outlasts the manager's removal of it
    // after the first run.
    animate->retain();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        manager->addAction(animate, sprite, false);
        manager->update(0.1f);
        EXPECT_EQ(shown(), P);
        manager->update(0.15f);
        EXPECT_EQ(shown(), Q);
        // Elapsed time is now 0.25 s of a 0.2 s animation. The manager ends the action, and the
        // original frame replaces Q.
        manager->update(0.1f);
        EXPECT_EQ(manager->numberOfRunningActionsInTarget(sprite), 0u);
        EXPECT_EQ(shown(), kOriginal);
    }
    animate->release();
}

TEST_F(AnimateTest, TheReverseShowsTheFramesBackwardsWithTheSameSettings)
{
    GXAnimation* forward = animation({1, 2, 1}, 0.1f, 2, pqr);
    forward->setRestoreOriginalFrame(true);
    auto* reversed = static_cast<GXAnimate*>(GXAnimate::create(forward)->reverse());
    ASSERT_NE(reversed, nullptr);
    GXAnimation* backward = reversed->getAnimation();
    // The reverse has an animation of its own, so the forward one keeps its frame order.
    EXPECT_NE(backward, forward);
    EXPECT_FLOAT_EQ(backward->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(backward->getLoops(), 2u);
    EXPECT_TRUE(backward->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(reversed->getDuration(), 0.8f);

    reversed->startWithTarget(sprite);
    std::vector<int> frames;
    // Over two loops these are local 0, 0.4 and 0.9, which fall in the first, second and third
    // frame of the reversed order.
    for (float t : {0.0f, 0.2f, 0.45f}) {
        reversed->update(t);
        frames.push_back(shown());
    }
    EXPECT_EQ(frames, (std::vector<int>{R, Q, P}));
    // Stopping restores the frame even though the action is only at progress 0.45.
    reversed->stop();
    EXPECT_EQ(shown(), kOriginal);
}

TEST_F(AnimateTest, ACopyPlaysACopyOfTheAnimation)
{
    GXAnimate* animate = GXAnimate::create(animation({1, 2, 1}, 0.1f, 1, pqr));
    auto* copy = static_cast<GXAnimate*>(animate->copy());
    EXPECT_NE(copy->getAnimation(), animate->getAnimation());
    EXPECT_EQ(copy->getAnimation()->getFrames()->count(), 3u);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.4f);
    EXPECT_EQ(copy->getSplitTimes(), animate->getSplitTimes());
    copy->startWithTarget(sprite);
    copy->update(0.5f);
    EXPECT_EQ(shown(), Q);
    copy->release();
}

TEST_F(AnimateTest, DegenerateAnimationsAndTargets)
{
    EXPECT_EQ(GXAnimate::create(nullptr), nullptr);

    // No frames: nothing shows, the sprite keeps its frame.
    GXAnimate* empty = GXAnimate::create(GXAnimation::create(GXArray::create(), 0.1f, 1));
    // With no frame to choose, neither end of the progress may touch the sprite.
    empty->startWithTarget(sprite);
    empty->update(0);
    empty->update(1);
    EXPECT_EQ(shown(), kOriginal);

    // No time at all: every split time is 0, every frame shows at once.
    struct Case {
        std::initializer_list<float> units;
        // Zero time comes about in two ways: no units at all, or units with no length. Dividing by
        // the total would give 0 / 0, yet the split times must be 0 and not NaN.
        float delayPerUnit;
    } const timeless[] = {{{0, 0, 0}, 0.1f}, {{1, 2, 1}, 0}};
    for (const Case& c : timeless) {
        GXAnimate* animate = GXAnimate::create(animation(c.units, c.delayPerUnit, 1, pqr));
        for (float split : animate->getSplitTimes())
            EXPECT_EQ(split, 0.0f);
        animate->startWithTarget(sprite);
        // Progress 0 has already reached all three split times, so the last frame, R, is what
        // remains.
        animate->update(0);
        EXPECT_EQ(shown(), R);
    }

    // A node that is not a sprite is left alone.
    GXNode* node = GXNode::create();
    // Restoring is switched on so that both the start and the end of the action have a reason to
    // look for a sprite's frame; on a plain node neither may do so.
    GXAnimation* restoring = animation({1, 1}, 0.1f, 1, pqr);
    restoring->setRestoreOriginalFrame(true);
    manager->addAction(GXAnimate::create(restoring), node, false);
    // The three updates bring the elapsed time to 0, 0.1 and 0.2 s, so only the third completes
    // the action.
    manager->update(0.1f);
    manager->update(0.1f);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 1u) << "it still lasts its duration";
    manager->update(0.1f);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 0u);
}

}  // namespace
