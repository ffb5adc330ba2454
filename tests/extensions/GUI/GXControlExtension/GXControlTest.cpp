// The control base: state, listeners, script handlers and geometry.
#include "extensions/GUI/GXControlExtension/GXControlUtils.h"
#include "extensions/GUI/GXControlExtension/GXInvocation.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "tests/extensions/GUI/GXControlExtension/ControlTest.h"

#include <memory>

namespace controltest {
namespace {

using gx::GXPoint;
using gx::GXRect;
using gx::GXSize;
using gx::extension::GXControl;
using gx::extension::GXControlUtils;
using gx::extension::GXInvocation;
using namespace gx::extension;

// Checks what every control inherits: its state flags, the lists of targets and actions kept for
// each event, the script handlers, and the tests for visibility and touches. Most of the tests
// register listeners on a bare control, send a mask of events and compare the log with the calls
// expected, in order. Taking the log empties it, so each expectation covers the sends since the
// last one. Script handlers are looked up by the whole value sent, while listeners are looked up
// bit by bit. The last test covers the rectangle union helper, which needs no control.
TEST_F(ControlTest, InitLeavesANormalEnabledControlAtPriorityZero)
{
    GXControl* control = makeControl();
    EXPECT_EQ(control->getState(), GXControlStateNormal);
    EXPECT_TRUE(control->isEnabled());
    EXPECT_FALSE(control->isSelected());
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_EQ(control->getTouchPriority(), 0);
    EXPECT_FALSE(control->isTouchEnabled()) << "each control's own initialiser turns touch on";
    EXPECT_FALSE(control->isOpacityModifyRGB());

    control->setEnabled(false);
    EXPECT_EQ(control->getState(), GXControlStateDisabled);
    // The highlight is set while the control is disabled. Enabling it again goes back to normal,
    // not to the highlighted state.
    control->setHighlighted(true);
    control->setEnabled(true);
    EXPECT_EQ(control->getState(), GXControlStateNormal) << "even after a highlight";
    // The selection is a flag of its own here: isSelected changes while getState stays as it was.
    control->setSelected(true);
    EXPECT_TRUE(control->isSelected());
    EXPECT_EQ(control->getState(), GXControlStateNormal) << "the base never stores the selected state";
}

// What one send runs, after a set of registrations and removals.
TEST_F(ControlTest, SendsRunTheInvocationsOfEachBitInOrder)
{
    // The prepare step gets a fresh control and the listeners a and b, then the send mask goes out
    // once and the log must equal heard.
    struct Case {
        const char* what;
        std::function<void(GXControl*, Listener*, Listener*)> prepare;
        unsigned int send;
        Log heard;
    };
    // The two ways to register differ. The plural call splits its mask, so 32 | 64 makes one entry
    // under 32 and one under 64. The singular call takes its value as a single key, so 96 is filed
    // under 96, and a send of 96 looks under 32 and 64 and finds nothing. The plural call looks at
    // nine bits, 1 to 256, so 512 is dropped.
    const Case cases[] = {
        {"a mask makes one invocation per bit",
         [](GXControl* c, Listener* a, Listener*) { c->addTargetWithActionForControlEvents(a, kHeard, 32 | 64); },
         32, {"a upInside"}},
        {"the other bit", [](GXControl* c, Listener* a, Listener*) { c->addTargetWithActionForControlEvents(a, kHeard, 32 | 64); },
         64, {"a upOutside"}},
        {"a mask send, lowest bit first",
         [](GXControl* c, Listener* a, Listener* b) {
             // The higher bit is registered first on purpose: the send still runs 32 before 64, so
             // bit order outranks the order of registration.
             c->addTargetWithActionForControlEvent(b, kHeard, 64);
             c->addTargetWithActionForControlEvent(a, kHeard, 32);
         },
         32 | 64, {"a upInside", "b upOutside"}},
        {"registration order within a bit",
         [](GXControl* c, Listener* a, Listener* b) {
             // With one bit, the order of registration decides, so b runs before a.
             c->addTargetWithActionForControlEvent(b, kHeard, 1);
             c->addTargetWithActionForControlEvent(a, kOther, 1);
         },
         1, {"b down", "a other down"}},
        {"a pair added twice runs twice",
         [](GXControl* c, Listener* a, Listener*) {
             c->addTargetWithActionForControlEvent(a, kHeard, 32);
             c->addTargetWithActionForControlEvent(a, kHeard, 32);
         },
         32, {"a upInside", "a upInside"}},
        {"one removal takes both copies",
         [](GXControl* c, Listener* a, Listener*) {
             c->addTargetWithActionForControlEvent(a, kHeard, 32);
             c->addTargetWithActionForControlEvent(a, kHeard, 32);
             // A removal takes out every entry that matches, so one call undoes both
             // registrations.
             c->removeTargetWithActionForControlEvent(a, kHeard, 32);
         },
         32, {}},
        {"null target and action empty one event's list only",
         [](GXControl* c, Listener* a, Listener* b) {
             c->addTargetWithActionForControlEvent(a, kHeard, 32);
             c->addTargetWithActionForControlEvent(b, kHeard, 64);
             // Two nulls match everything, but under 32 alone; b under 64 is untouched.
             c->removeTargetWithActionForControlEvent(nullptr, nullptr, 32);
         },
         32 | 64, {"b upOutside"}},
        {"a null action matches every action of the target",
         [](GXControl* c, Listener* a, Listener* b) {
             c->addTargetWithActionForControlEvent(a, kHeard, 1);
             c->addTargetWithActionForControlEvent(a, kOther, 1);
             c->addTargetWithActionForControlEvent(b, kHeard, 1);
             // Both of a's actions go, and b stays although it shares kHeard with a.
             c->removeTargetWithActionForControlEvent(a, nullptr, 1);
         },
         1, {"b down"}},
        {"a null target matches every target of the action",
         [](GXControl* c, Listener* a, Listener* b) {
             c->addTargetWithActionForControlEvent(a, kHeard, 1);
             c->addTargetWithActionForControlEvent(b, kHeard, 1);
             c->addTargetWithActionForControlEvent(b, kOther, 1);
             // Here the action decides: kHeard goes for a and for b, and b's kOther is left.
             c->removeTargetWithActionForControlEvent(nullptr, kHeard, 1);
         },
         1, {"b other down"}},
        {"a mask removal",
         [](GXControl* c, Listener* a, Listener* b) {
             c->addTargetWithActionForControlEvents(a, kHeard, 1 | 32 | 64);
             c->addTargetWithActionForControlEvents(b, kHeard, 32);
             // Like adding, a mask removal works bit by bit. It leaves a under 1, and leaves b
             // under 32 because the target differs.
             c->removeTargetWithActionForControlEvents(a, kHeard, 32 | 64);
         },
         1 | 32 | 64, {"a down", "b upInside"}},
        {"removing what is not there changes nothing",
         [](GXControl* c, Listener* a, Listener* b) {
             c->addTargetWithActionForControlEvent(a, kHeard, 2);
             // Each removal misses by one part: b was never registered under 2, and a was never
             // registered under 4.
             c->removeTargetWithActionForControlEvent(b, kHeard, 2);
             c->removeTargetWithActionForControlEvent(a, kHeard, 4);
         },
         2, {"a dragInside"}},
        {"a value of several bits is one key that no send reaches",
         [](GXControl* c, Listener* a, Listener*) { c->addTargetWithActionForControlEvent(a, kHeard, 96); }, 96, {}},
        {"bits past the ninth are ignored",
         [](GXControl* c, Listener* a, Listener*) { c->addTargetWithActionForControlEvents(a, kHeard, 512 | 256); },
         512 | 256, {"a valueChanged"}},
    };
    // Listeners and control are new for each case, so no registration carries over into the next.
    for (const Case& c : cases) {
        Listener a(&log, "a");
        Listener b(&log, "b");
        GXControl* control = makeControl();
        c.prepare(control, &a, &b);
        control->sendActionsForControlEvents(c.send);
        EXPECT_EQ(take(), c.heard) << c.what;
        // When nothing was heard no listener ran, so there is no sender to check. Otherwise either
        // listener will do, as some cases reach only b.
        if (!c.heard.empty()) {
            EXPECT_TRUE(a.lastSender == control || b.lastSender == control) << c.what << ": the control is the sender";
        }
    }
}

TEST_F(ControlTest, AnInvocationWithoutTargetOrActionDoesNothing)
{
    Listener a(&log, "a");
    // Neither of these may call anything or log a line; the single entry expected at the end comes
    // from the complete invocation.
    GXInvocation::create(nullptr, kHeard, 1)->invoke(nullptr);
    GXInvocation::create(&a, nullptr, 1)->invoke(nullptr);
    GXInvocation* invocation = GXInvocation::create(&a, kHeard, 16);
    EXPECT_EQ(invocation->getTarget(), &a);
    EXPECT_EQ(invocation->getAction(), kHeard);
    EXPECT_EQ(invocation->getControlEvent(), 16u);
    // The listener is told the event stored in the invocation, 16, which logs as exit. The sender
    // may be null and is passed on as it is.
    invocation->invoke(nullptr);
    EXPECT_EQ(take(), Log{"a exit"});
}

// Listeners that change the lists or close the control's dialog mid-send.
TEST_F(ControlTest, ListenersMayChangeTheListsOrRemoveTheControlDuringASend)
{
    Listener a(&log, "a");
    Listener b(&log, "b");
    Listener c(&log, "c");

    // a removes b before b's turn, and adds c: b is skipped, c waits for the next send.
    GXControl* control = makeControl();
    control->addTargetWithActionForControlEvent(&a, kHeard, 32);
    control->addTargetWithActionForControlEvent(&b, kHeard, 32);
    // Runs inside the send, between a's turn and b's. The send therefore cannot walk the live list
    // blindly: it must notice that b is gone and must not reach the newly added c.
    a.hook = [&](gx::GXObject*, unsigned int) {
        control->removeTargetWithActionForControlEvent(&b, nullptr, 32);
        control->addTargetWithActionForControlEvent(&c, kHeard, 32);
    };
    control->sendActionsForControlEvents(32);
    EXPECT_EQ(take(), (Log{"a upInside"}));
    // Without this the second send would register c once more.
    a.hook = nullptr;
    control->sendActionsForControlEvents(32);
    EXPECT_EQ(take(), (Log{"a upInside", "c upInside"}));

    // A listener empties every list and drops the last reference to the control.
    gx::GXNode* dialog = gx::GXNode::create();
    // Made with new and released after addChild, so that no autorelease pool holds a reference and
    // the dialog is the sole owner.
    GXControl* closing = new GXControl();
    closing->init();
    dialog->addChild(closing);
    closing->release();
    // After a's first turn two calls are still due, b under 32 and a under 64. Both must be
    // dropped.
    closing->addTargetWithActionForControlEvents(&a, kHeard, 32 | 64);
    closing->addTargetWithActionForControlEvent(&b, kHeard, 32);
    a.hook = [&](gx::GXObject* sender, unsigned int) {
        GXControl* self = static_cast<GXControl*>(sender);
        // Two nulls over all nine bits empty every list. The next line then gives up the last
        // reference while the control is still sending.
        self->removeTargetWithActionForControlEvents(nullptr, nullptr, 0x1FF);
        self->removeFromParentAndCleanup(true);
    };
    // Read before the send, because the control may not be touched afterwards: the hook has let go
    // of it.
    const unsigned int before = closing->retainCount();
    EXPECT_EQ(before, 1u) << "the dialog holds the only reference";
    closing->sendActionsForControlEvents(32 | 64);
    EXPECT_EQ(take(), Log{"a upInside"}) << "the rest of the send found empty lists";
}

TEST_F(ControlTest, ScriptHandlersRunForExactlyTheValueTheyWereRegisteredUnder)
{
    // The engine has to be installed before the control is made. The next test shows that a
    // control made earlier never runs its handlers.
    installEngine();
    GXControl* control = makeControl();
    control->addHandleOfControlEvent(7, 32);
    // Filed under the whole value 96, unlike a listener's mask, so a send of 32 or 64 does not
    // reach it.
    control->addHandleOfControlEvent(9, 96);
    control->addHandleOfControlEvent(-1, 1);

    control->sendActionsForControlEvents(32);
    EXPECT_EQ(take(), Log{"7 '' object null"}) << "empty name, the control as source, no class name";
    EXPECT_EQ(static_cast<RecordingEngine*>(gx::GXScriptEngineManager::sharedManager()->getScriptEngine())->lastObject,
              control);
    control->sendActionsForControlEvents(64);
    EXPECT_EQ(take(), Log{}) << "96 is not 64";
    // 96 has two bits set, 32 and 64. The handler is looked up by the full value but run once for
    // each bit, hence two entries.
    control->sendActionsForControlEvents(96);
    EXPECT_EQ(take(), (Log{"9 '' object null", "9 '' object null"})) << "once for each set bit";
    control->sendActionsForControlEvents(1);
    EXPECT_EQ(take(), Log{}) << "-1 never runs";

    // One value holds one handler, so 8 takes the place of 7 where a second listener would have
    // been added.
    control->addHandleOfControlEvent(8, 32);
    control->sendActionsForControlEvents(32);
    EXPECT_EQ(take(), Log{"8 '' object null"}) << "a later handler replaces the first";
    control->removeHandleOfControlEvent(32);
    // Nothing was registered under 2; removing it must do no harm.
    control->removeHandleOfControlEvent(2);
    control->sendActionsForControlEvents(32);
    EXPECT_EQ(take(), Log{});
}

TEST_F(ControlTest, AControlMadeWithoutAnEngineNeverRunsScriptHandlers)
{
    // The order is the point of this test: control first, engine second. Adding the handler once
    // the engine is there does not help.
    GXControl* control = makeControl();
    installEngine();
    control->addHandleOfControlEvent(7, 32);
    control->sendActionsForControlEvents(32);
    EXPECT_EQ(take(), Log{});
}

TEST_F(ControlTest, HiddenAncestorsAreFound)
{
    gx::GXNode* grandparent = gx::GXNode::create();
    gx::GXNode* parent = gx::GXNode::create();
    GXControl* control = makeControl();
    EXPECT_TRUE(control->hasVisibleParents()) << "no parent at all";
    grandparent->addChild(parent);
    parent->addChild(control);
    EXPECT_TRUE(control->hasVisibleParents());
    control->setVisible(false);
    EXPECT_TRUE(control->hasVisibleParents()) << "only ancestors count";
    // The direct parent stays visible, so the answer is right only if the search climbs past it.
    grandparent->setVisible(false);
    EXPECT_FALSE(control->hasVisibleParents()) << "a hidden grandparent under a visible parent";
    // Shown again, so that the next check fails because of the parent alone.
    grandparent->setVisible(true);
    parent->setVisible(false);
    EXPECT_FALSE(control->hasVisibleParents());
}

TEST_F(ControlTest, TouchesAreTestedAgainstTheBoundingBoxEdgesIncluded)
{
    gx::GXNode* parent = gx::GXNode::create();
    // The parent is moved away from the origin so that a test made in the wrong coordinates gives
    // wrong answers.
    parent->setPosition(GXPoint(10, 10));
    GXControl* control = makeControl();
    control->setContentSize(GXSize(20, 10));
    // With the anchor in use and set to zero, the position is the lower left corner: 10 + 5 = 15
    // on both axes, and the 20 x 10 size ends at (35, 25).
    control->ignoreAnchorPointForPosition(false);
    control->setAnchorPoint(gx::GXPointZero);
    control->setPosition(GXPoint(5, 5));
    parent->addChild(control);
    // The box is (15, 15) to (35, 25) in window points.
    struct Case {
        float x, y;
        bool inside;
    };
    // Two opposite corners count as inside. The misses lie half a point left, half a point above
    // and one point right of the box.
    const Case cases[] = {{15, 15, true}, {35, 25, true}, {25, 20, true}, {14.5f, 20, false},
                          {25, 25.5f, false}, {36, 15, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(control->isTouchInside(touchAt(c.x, c.y)), c.inside) << c.x << ", " << c.y;
    }
    // Measured from the control's own corner, not from its parent's: 20 - 15 = 5 and 18 - 15 = 3.
    const GXPoint local = control->getTouchLocation(touchAt(20, 18));
    EXPECT_FLOAT_EQ(local.x, 5);
    EXPECT_FLOAT_EQ(local.y, 3);
}

TEST_F(ControlTest, OpacityModifiesRGBReachesColouredChildrenOnly)
{
    GXControl* control = makeControl();
    gx::GXSprite* sprite = gx::GXSprite::create();
    control->addChild(sprite);
    // A plain node has no colour setting to pass the flag to, so the control must step over it.
    control->addChild(gx::GXNode::create());
    control->setOpacityModifyRGB(true);
    EXPECT_TRUE(control->isOpacityModifyRGB());
    EXPECT_TRUE(sprite->isOpacityModifyRGB());
    control->setOpacityModifyRGB(false);
    EXPECT_FALSE(sprite->isOpacityModifyRGB());
}

TEST_F(ControlTest, TheUnionHoldsBothRectangles)
{
    struct Case {
        GXRect a, b, expected;
    };
    // The union runs from the smaller origin to the larger far edge on each axis. In the second
    // case x goes from -4 to 10 + 1 = 11, which is 15 wide, and y from -6 to 2 + 2 = 4, which is
    // 10 high.
    const Case cases[] = {
        {GXRect(0, 0, 10, 10), GXRect(5, 5, 10, 10), GXRect(0, 0, 15, 15)},
        {GXRect(-4, 2, 2, 2), GXRect(10, -6, 1, 1), GXRect(-4, -6, 15, 10)},
        {GXRect(1, 1, 8, 8), GXRect(2, 2, 2, 2), GXRect(1, 1, 8, 8)},
        // The zero rect takes part as a rectangle at the origin.
        {gx::GXRectZero, GXRect(10, 10, 5, 5), GXRect(0, 0, 15, 15)},
        {GXRect(-5, -5, 2, 2), gx::GXRectZero, GXRect(-5, -5, 5, 5)},
        {gx::GXRectZero, gx::GXRectZero, gx::GXRectZero},
    };
    for (const Case& c : cases) {
        const GXRect u = GXControlUtils::GXRectUnion(c.a, c.b);
        EXPECT_TRUE(u.equals(c.expected)) << u.origin.x << ", " << u.origin.y << ", " << u.size.width << " x "
                                          << u.size.height;
    }
}

}  // namespace
}  // namespace controltest
