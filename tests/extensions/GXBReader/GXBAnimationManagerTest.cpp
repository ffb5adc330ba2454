/*
 * Checks how the timelines of a .ccbi file move the properties of nodes, and which callbacks,
 * sounds and delegate calls they cause. Most tests share a fixture that reads one file, enters its
 * root and takes two nodes from the owner's members. They start a sequence by name or id, take a
 * step of zero time to start its actions, advance in small steps and compare node values, logs and
 * the running sequence's name. What is expected before that first step has to be done by the run
 * call itself. The last tests drive single actions directly, without a file.
 */
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "extensions/GXBReader/GXBEaseInstant.h"
#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXBRotateTo.h"
#include "extensions/GXBReader/GXBSetSpriteFrame.h"
#include "gx/actions/GXActionManager.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gxaudio/GAAudioManager.h"
#include "gxaudio/GASoundEngine.h"
#include "gxaudio/SimpleAudioEngine.h"
#include "tests/extensions/GXBReader/ReaderTestSupport.h"
#include "tests/gx/actions/ActionTestSupport.h"
#include "tests/gxaudio/PlayingSources.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace gxtest {
namespace {

using namespace gx;
using namespace gx::extension;

// The timelines fixture, its root running, the action manager stepped by hand.
class GXBAnimationManagerTest : public ReaderTest {
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        root = read("timelines.ccbi", GXSize(100, 100));
        ASSERT_NE(root, nullptr);
        enter(root);
        a = owner->members["node_a"];
        b = owner->members["node_b"];
        ASSERT_TRUE(a && b);
        timelines = reader()->getAnimationManager();
        timelines->setDelegate(&delegate);
    }
    void TearDown() override
    {
        // The delegate is a member of this fixture, so it is taken away before the base class
        // tears down what might still report to it.
        timelines->setDelegate(nullptr);
        ReaderTest::TearDown();
    }
    // The first step starts what was run; the next ones advance it by dt.
    void advance(float seconds, float dt = 0.05f)
    {
        // The half step absorbs the rounding of the summed floats: for 0.5 s at 0.05 the loop ends
        // once t reaches 0.475, which gives ten steps, where a plain t < seconds could slip in an
        // eleventh.
        for (float t = 0; t < seconds - dt / 2; t += dt) {
            step(dt);
        }
    }

    GXNode* root = nullptr;
    GXNode* a = nullptr;
    GXNode* b = nullptr;
    GXBAnimationManager* timelines = nullptr;
    RecordingDelegate delegate;
};

TEST_F(GXBAnimationManagerTest, BaseValuesAreTheFilesOwn)
{
    EXPECT_EQ(a->getPosition().x, 10);
    EXPECT_EQ(b->getRotation(), 45);
    EXPECT_EQ(timelines->getRunningSequenceName(), nullptr);
}

TEST_F(GXBAnimationManagerTest, ASingleKeyframeOnlySetsItsValue)
{
    timelines->runAnimationsForSequenceNamed("single");
    EXPECT_EQ(a->getPosition().x, 50);
    EXPECT_EQ(a->getPosition().y, 60);
    // The value was set inside the run call, with no action on the node, yet the sequence still
    // counts as running.
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    EXPECT_STREQ(timelines->getRunningSequenceName(), "single");
    step(0);
    advance(0.5f);
    EXPECT_EQ(a->getPosition().x, 50);
}

TEST_F(GXBAnimationManagerTest, TheTweenDelaysEveryKeyframeAction)
{
    struct Case {
        float tween;
        float at;
        float x;
    };
    // Keyframes at 0.5 s (x 10) and 1.5 s (x 110).
    const Case cases[] = {{0, 0.45f, 10}, {0, 1.0f, 60}, {0.2f, 0.65f, 10}, {0.2f, 1.0f, 40}, {0.2f, 1.2f, 60}};
    // Without a tween x is halfway at 1.0 s, 10 + 100 × 0.5 = 60. A tween of 0.2 s shifts the move
    // to 0.7 to 1.7 s, so 1.0 s gives 10 + 100 × 0.3 = 40, and 60 is reached at 1.2 s.
    for (const Case& c : cases) {
        // Each pass restarts the sequence while the previous run is unfinished, so the values fit
        // only if the new run replaces the old actions.
        timelines->runAnimationsForSequenceIdTweenDuration(timelines->getSequenceId("delayed"), c.tween);
        step(0);
        advance(c.at);
        EXPECT_NEAR(a->getPosition().x, c.x, 0.01f) << "tween " << c.tween << " at " << c.at;
    }
}

TEST_F(GXBAnimationManagerTest, ASecondTimelineCancelsTheFirstsCompletion)
{
    timelines->runAnimationsForSequenceNamed("delayed");
    step(0);
    advance(1.0f);
    timelines->runAnimationsForSequenceNamed("single");
    step(0);
    // Long enough to pass the last keyframe of "delayed" at 1.5 s, so a completion left over from
    // it would show up in the log.
    advance(3.0f);
    EXPECT_EQ(delegate.heard, (Log{"single"}));
    EXPECT_EQ(timelines->getRunningSequenceName(), nullptr);
}

TEST_F(GXBAnimationManagerTest, AChainedTimelineFollowsWithoutTween)
{
    timelines->runAnimationsForSequenceNamed("chainA");
    step(0);
    advance(0.55f);
    EXPECT_EQ(delegate.heard, (Log{"chainA"}));
    EXPECT_STREQ(timelines->getRunningSequenceName(), "chainB");
    EXPECT_EQ(a->getPosition().x, 50) << "chainB starts from its first keyframe";
    // Only an upper bound, since how far y has come depends on the step in which chainB started.
    EXPECT_LT(a->getPosition().y, 10);
    step(0);
    advance(0.55f);
    EXPECT_EQ(delegate.heard, (Log{"chainA", "chainB"}));
    EXPECT_NEAR(a->getPosition().y, 50, 0.01f);
}

TEST_F(GXBAnimationManagerTest, UnanimatedPropertiesGoBackToTheirBaseValues)
{
    // "spin" turns b to 90 and "single" does not animate that rotation, so it has to return to its
    // base of 45. Over a tween of 0.3 s it is halfway after 0.15 s: 90 - 45 / 2 = 67.5. With no
    // tween it is there before any step.
    for (float tween : {0.3f, 0.0f}) {
        timelines->runAnimationsForSequenceNamed("spin");
        step(0);
        advance(0.5f);
        ASSERT_NEAR(b->getRotation(), 90, 0.01f);
        timelines->runAnimationsForSequenceIdTweenDuration(timelines->getSequenceId("single"), tween);
        if (tween == 0) {
            EXPECT_EQ(b->getRotation(), 45) << "at once";
            continue;
        }
        step(0);
        advance(0.15f);
        EXPECT_NEAR(b->getRotation(), 67.5f, 0.01f) << "linearly over the tween";
        advance(0.15f);
        EXPECT_NEAR(b->getRotation(), 45, 0.01f);
        EXPECT_NEAR(a->getPosition().x, 50, 0.01f) << "a single keyframe is reached over the tween too";
    }
}

TEST_F(GXBAnimationManagerTest, APositionWithoutBaseValueIsOfKindZero)
{
    timelines->runAnimationsForSequenceNamed("spin");
    // Read before any step: the run call sets the position, and 5 and 6 come out as plain
    // coordinates.
    EXPECT_EQ(b->getPosition().x, 5);
    EXPECT_EQ(b->getPosition().y, 6);
}

TEST_F(GXBAnimationManagerTest, InstantEasingJumpsAtTheStart)
{
    timelines->runAnimationsForSequenceNamed("instant");
    // The run call leaves the rotation alone; the jump to 90 comes with the starting step,
    // although that step takes no time.
    EXPECT_EQ(a->getRotation(), 0);
    step(0);
    EXPECT_EQ(a->getRotation(), 90);
}

TEST_F(GXBAnimationManagerTest, VisibilityTogglesAtTheLaterKeyframe)
{
    timelines->runAnimationsForSequenceNamed("visibility");
    step(0);
    advance(1.45f);
    EXPECT_TRUE(a->isVisible()) << "whatever the easing";
    // Two more steps lead from 1.45 to 1.55 s, so the two checks enclose the moment of hiding.
    advance(0.1f);
    EXPECT_FALSE(a->isVisible());
}

TEST_F(GXBAnimationManagerTest, CallbacksReachTheOwnersResolver)
{
    timelines->runAnimationsForSequenceNamed("callbacks");
    // The first two entries come from reading the file in SetUp. The two callfunc lookups are
    // there before any step, so callbacks are resolved when the sequence is run, not when their
    // keyframe is reached.
    EXPECT_EQ(owner->asked, (Log{"member node_a", "member node_b", "callfunc onCallback", "callfunc onUnresolved"}))
        << "the root is no resolver; the owner is asked for its two";
    step(0);
    advance(0.2f);
    EXPECT_EQ(owner->called, Log());
    advance(0.1f);
    EXPECT_EQ(owner->called, (Log{"onCallback with a node"}));
    // A further second shows that the callback fires once, and that the unresolved one adds no
    // call.
    advance(1.0f);
    EXPECT_EQ(owner->called, (Log{"onCallback with a node"}));
}

TEST_F(GXBAnimationManagerTest, SoundKeyframesPlayThroughTheAudioEngine)
{
    // OpenAL Soft's null device: mixed in real time, heard by nobody.
    setenv("ALSOFT_DRIVERS", "null", 1);
    // The engine is first asked for after the driver variable is set, because OpenAL Soft reads
    // that variable when it initialises.
    gxaudio::SimpleAudioEngine::sharedEngine();
    GASoundEngine* sounds = GAAudioManager::sharedManager()->soundEngine();
    ASSERT_NE(sounds, nullptr);
    timelines->runAnimationsForSequenceNamed("sounds");
    step(0);
    advance(0.2f);
    EXPECT_EQ(gxtest::playingSources(), 0);
    advance(0.1f);
    // The steps take hardly any real time, so a sound started at its keyframe is still playing
    // when the sources are counted.
    EXPECT_EQ(gxtest::playingSources(), 1);
    gxaudio::SimpleAudioEngine::end();
}

TEST_F(GXBAnimationManagerTest, AnUnknownTimelineDoesNothing)
{
    Log lines = logOf([&] {
        timelines->runAnimationsForSequenceIdTweenDuration(42, 0.5f);
        timelines->runAnimationsForSequenceNamed("nothing");
    });
    // A name that is not found arrives at the same check as the id -1.
    EXPECT_EQ(lines, (Log{"no timeline has the id 42", "no timeline has the id -1"}));
    EXPECT_EQ(root->numberOfRunningActions(), 0u);
    EXPECT_EQ(b->getRotation(), 45);
    EXPECT_EQ(timelines->getRunningSequenceName(), nullptr);
}

TEST_F(GXBAnimationManagerTest, ValuesThatDoNotFitTheirPropertyAreIgnored)
{
    Log lines = logOf([&] { timelines->runAnimationsForSequenceNamed("misfits"); });
    for (const char* line : {"unsupported property name is rotation",
                             "GXBReader: Failed to create animation for property: rotation",
                             "unsupported property name is opacity",
                             "GXBReader: Failed to create animation for property: opacity",
                             "unsupported property name is displayFrame",
                             "unsupported property name is wobble",
                             "GXBReader: Failed to create animation for property: wobble"}) {
        // Each line is looked up by itself, so their order and further lines in the log do not
        // matter.
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    EXPECT_EQ(a->getRotation(), 0);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    step(0);
    advance(1.1f);
    // The sequence still runs to its end and reports it, even though its misfitting values were
    // ignored.
    EXPECT_EQ(delegate.heard, (Log{"misfits"}));
}

class GXBKeyframeKindTest : public ReaderTest {};

TEST_F(GXBKeyframeKindTest, KeyframePositionsUseTheKindOfTheBaseValue)
{
    GXNode* root = read("every_type.ccbi");
    ASSERT_NE(root, nullptr);
    // The log is captured only to keep it out of the way; its lines are dropped. No step follows,
    // so the values below must be in place when the run call returns.
    logOf([&] { reader()->getAnimationManager()->runAnimationsForSequenceNamed("all"); });
    EXPECT_EQ(root->getPosition().x, 1);
    EXPECT_EQ(root->getPosition().y, 1022) << "top-left, like the file's own position";
    EXPECT_EQ(root->getScaleY(), 2);
    EXPECT_EQ(root->getSkewX(), 3);
    EXPECT_EQ(root->getRotation(), 12.5f);
}

class GXBRootRemovalTest : public ReaderTest {
protected:
    RecordingDelegate delegate;  // outlives the manager, which goes at the end
};

TEST_F(GXBRootRemovalTest, ADelegateMayRemoveTheRootItIsTold)
{
    GXNode* scene = GXNode::create();
    GXNode* root = read("timelines.ccbi", GXSize(100, 100));
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    enter(scene);
    GXBAnimationManager* timelines = reader()->getAnimationManager();
    // This removal drops the last reference to the root while the manager is still reporting the
    // completion, so the manager must get through the rest of that call without it.
    delegate.then = [&](const char*) { root->removeFromParentAndCleanup(true); };
    timelines->setDelegate(&delegate);
    dropReader();
    GXPoolManager::sharedPoolManager()->pop();  // the scene alone holds the root now
    // Puts a new pool in place of the drained one, so that pushes and pops stay balanced and later
    // autoreleased objects have somewhere to go.
    GXPoolManager::sharedPoolManager()->push();

    timelines->runAnimationsForSequenceNamed("chainA");
    step(0);
    // Twelve steps make 0.6 s, which covers the end of chainA; the chaining test sees it within
    // 0.55 s.
    for (int i = 0; i < 12; ++i) {
        step(0.05f);
    }
    EXPECT_EQ(delegate.heard, (Log{"chainA"})) << "the root left: nothing chains after it";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(GXBTimelineActionsTest, RotationsGoTheWayTheNumbersGo)
{
    // There is no fixture here, so the test brings its own pool, and the pop at its end releases
    // what was created in between.
    GXPoolManager::sharedPoolManager()->push();
    GXNode* node = GXNode::create();
    node->setRotation(350);
    GXBRotateTo* turn = GXBRotateTo::create(1, 10);
    turn->startWithTarget(node);
    // Halfway between the plain numbers: 350 + (10 - 350) × 0.5 = 180. The shorter turn through
    // 360 would stand at 360 there.
    turn->update(0.5f);
    EXPECT_EQ(node->getRotation(), 180) << "no wrapping to the shorter turn";

    node->setRotationX(0);
    // Works on a copy to show that copying keeps both the duration of 2 and the angle of 90. The
    // caller owns what copy() returns, hence the autorelease.
    GXBRotateXTo* turnX = static_cast<GXBRotateXTo*>(GXBRotateXTo::create(2, 90)->copy()->autorelease());
    EXPECT_EQ(turnX->getDuration(), 2);
    turnX->startWithTarget(node);
    turnX->update(0.5f);
    EXPECT_EQ(node->getRotationX(), 45);
    node->setRotationY(-10);
    GXBRotateYTo* turnY = GXBRotateYTo::create(1, 10);
    turnY->startWithTarget(node);
    turnY->update(1);
    EXPECT_EQ(node->getRotationY(), 10);
    EXPECT_EQ(node->getRotationX(), 45) << "each turns its own axis";
    GXPoolManager::sharedPoolManager()->pop();
}

TEST(GXBTimelineActionsTest, InstantEaseAndFrameStep)
{
    GXPoolManager::sharedPoolManager()->push();
    GXNode* node = GXNode::create();
    Log log;
    GXBEaseInstant* ease = GXBEaseInstant::create(Recorder::create(1, &log, "inner"));
    ASSERT_NE(ease, nullptr);
    EXPECT_EQ(GXBEaseInstant::create(nullptr), nullptr);
    ease->startWithTarget(node);
    // Drops what the start itself may have logged, so that only the three updates are compared.
    log.clear();
    ease->update(-0.5f);
    ease->update(0);
    ease->update(0.5f);
    // The inner action gets 0 for the negative time, then 1 for 0 and for 0.5: it is finished as
    // soon as time is no longer below zero.
    EXPECT_EQ(log, (Log{"inner 0", "inner 1", "inner 1"}));

    GXBSetSpriteFrame* frame = GXBSetSpriteFrame::create(nullptr);
    frame->startWithTarget(node);
    frame->update(1);  // a plain node is no sprite: nothing happens
    GXPoolManager::sharedPoolManager()->pop();
}

}  // namespace
}  // namespace gxtest
