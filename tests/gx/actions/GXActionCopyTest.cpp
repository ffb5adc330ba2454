/*
 * Checks that copying an action yields an independent one of the same class: with its tag and
 * duration and its own children, but without a target. A table runs one set of checks over simple,
 * composite and instant actions; the other tests run copies of a sequence and a spawn to see that
 * they keep their own progress and timing. Recorders as children log each copy made of them.
 */
#include "tests/gx/actions/ActionTestSupport.h"

#include "gx/actions/GXCallFunc.h"
#include "gx/actions/GXCallFuncN.h"
#include "gx/actions/GXDelayTime.h"
#include "gx/actions/GXFlipX.h"
#include "gx/actions/GXFlipY.h"
#include "gx/actions/GXHide.h"
#include "gx/actions/GXPlace.h"
#include "gx/actions/GXRepeat.h"
#include "gx/actions/GXRepeatForever.h"
#include "gx/actions/GXReverseTime.h"
#include "gx/actions/GXSequence.h"
#include "gx/actions/GXShow.h"
#include "gx/actions/GXSpawn.h"
#include "gx/actions/GXSpeed.h"
#include "gx/actions/GXTargetedAction.h"
#include "gx/actions/GXToggleVisibility.h"

#include <algorithm>
#include <typeinfo>

namespace {

using namespace gx;
using gxtest::Log;
using gxtest::Recorder;

class ActionCopyTest : public gxtest::ActionTest {};

TEST_F(ActionCopyTest, ACopyIsOfItsOwnClassHasNoTargetAndCopiesItsChildren)
{
    struct Case {
        const char* name;
        std::function<GXAction*(Log*)> make;
        Log copies;  // the children copied
    };
    const Case cases[] = {
        {"interval", [](Log*) { return GXActionInterval::create(2); }, {}},
        {"delay", [](Log*) { return GXDelayTime::create(2); }, {}},
        {"sequence",
         [](Log* l) { return GXSequence::create(Recorder::create(1, l, "a"), Recorder::create(1, l, "b"), nullptr); },
         {"copy a", "copy b"}},
        {"spawn",
         [](Log* l) { return GXSpawn::create(Recorder::create(1, l, "a"), Recorder::create(1, l, "b"), nullptr); },
         {"copy a", "copy b"}},
        {"repeat", [](Log* l) { return GXRepeat::create(Recorder::create(1, l, "a"), 2); }, {"copy a"}},
        {"repeat forever", [](Log* l) { return GXRepeatForever::create(Recorder::create(1, l, "a")); }, {"copy a"}},
        {"reverse time", [](Log* l) { return GXReverseTime::create(Recorder::create(1, l, "a")); }, {"copy a"}},
        {"targeted", [](Log* l) { return GXTargetedAction::create(nullptr, Recorder::create(1, l, "a")); }, {"copy a"}},
        {"speed", [](Log* l) { return GXSpeed::create(Recorder::create(1, l, "a"), 2); }, {"copy a"}},
        {"show", [](Log*) { return GXShow::create(); }, {}},
        {"hide", [](Log*) { return GXHide::create(); }, {}},
        {"toggle", [](Log*) { return GXToggleVisibility::create(); }, {}},
        {"flip x", [](Log*) { return GXFlipX::create(true); }, {}},
        {"flip y", [](Log*) { return GXFlipY::create(true); }, {}},
        {"place", [](Log*) { return GXPlace::create(GXPoint(1, 2)); }, {}},
        {"call func", [](Log*) { return GXCallFunc::create(0); }, {}},
        {"call func n", [](Log*) { return GXCallFuncN::create(0); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXAction* action = c.make(&log);
        action->setTag(42);
        // The original is under way with a target when it is copied, so a target carried over
        // would show. The log is then emptied to leave only the copying itself.
        run(action, other);
        step(0.25f);
        take();
        GXAction* copy = static_cast<GXAction*>(action->copy());
        // A class that inherits copyWithZone without a version of its own would give an object of
        // its base class and fail here.
        EXPECT_EQ(typeid(*copy), typeid(*action));
        EXPECT_EQ(copy->getTag(), 42);
        EXPECT_EQ(copy->getTarget(), nullptr);
        EXPECT_EQ(copy->getOriginalTarget(), nullptr);
        EXPECT_EQ(copy->retainCount(), 1u) << "owned by the caller";
        EXPECT_EQ(take(), c.copies);
        // Only finite-time actions have a duration to compare; for others the cast gives null and
        // the check is skipped.
        if (GXFiniteTimeAction* timed = dynamic_cast<GXFiniteTimeAction*>(action)) {
            EXPECT_FLOAT_EQ(static_cast<GXFiniteTimeAction*>(copy)->getDuration(), timed->getDuration());
        }
        copy->release();
        manager->removeAllActions();
    }
}

TEST_F(ActionCopyTest, CopiedCompositesRunApartFromTheirOriginal)
{
    GXSequence* sequence = GXSequence::create(Recorder::create(0.5f, &log, "a"), Recorder::create(0.5f, &log, "b"), nullptr);
    GXSequence* copy = static_cast<GXSequence*>(sequence->copy());
    run(sequence);
    run(copy, other);
    // An action's first step counts as time 0, so three steps reach 0.5: a has ended and b stands
    // at its start. The fourth reaches 0.75, halfway through b.
    step(0.25f, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f) << "b of the original at its start";
    EXPECT_FLOAT_EQ(other->getPositionX(), 0.0f) << "b of the copy at its start";
    step(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.5f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 0.5f);
    copy->release();
}

TEST_F(ActionCopyTest, SpawnCopyAddsNoPadding)
{
    GXSpawn* spawn = GXSpawn::create(Recorder::create(0.1f, &log, "a"), Recorder::create(0.7f, &log, "b"), nullptr);
    GXSpawn* copy = static_cast<GXSpawn*>(spawn->copy());
    // Compared exactly, since a copy that padded its shorter child again could differ from 0.7f by
    // a rounding step.
    EXPECT_EQ(copy->getDuration(), spawn->getDuration());
    run(copy);
    // Steps at 0, 0.35 and 0.7: doubling 0.35f gives exactly 0.7f, so the copy ends on the third
    // step.
    step(0.35f, 3);
    Log ran = take();
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "stop b"), 1);
    EXPECT_EQ(running(), 0u);
    copy->release();
}

}  // namespace
