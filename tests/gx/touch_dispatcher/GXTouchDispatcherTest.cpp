/*
 * Checks which delegates the touch dispatcher offers a touch to, in what order, and how changes
 * made while touches are being handed out take effect. The tests register recorders, send touches
 * through a view or directly, and compare the lines logged: targeted delegates write phases in
 * lower case, standard ones with a capital. Targeted handlers go first and can swallow a touch;
 * standard ones get what is left. Changes asked for inside a callback wait until the dispatch
 * ends. Taking the log empties it, so a later comparison sees only newer lines.
 */
#include "gx/cocoa/GXSet.h"
#include "gx/touch_dispatcher/GXTouchHandler.h"
#include "tests/gx/touch_dispatcher/TouchDispatchTest.h"

#include <gmock/gmock.h>

#include <cctype>

namespace {

using gx::GXTargetedTouchHandler;
using gxtest::Log;
using gxtest::TouchRecorder;

class GXTouchDispatcherTest : public gxtest::TouchDispatchTest {};

TEST_F(GXTouchDispatcherTest, LowerPriorityFirstAndLatestAmongEquals)
{
    // The second argument makes a recorder refuse the touch. A claim by the first swallowing
    // handler would end the walk and hide the order of the rest.
    TouchRecorder* menu = recorder("menu", false);
    TouchRecorder* first = recorder("first", false);
    TouchRecorder* second = recorder("second", false);
    TouchRecorder* modal = recorder("modal", false);
    TouchRecorder* late = recorder("late", false);
    dispatcher->addTargetedDelegate(first, 0, true);
    dispatcher->addTargetedDelegate(menu, -128, true);
    dispatcher->addTargetedDelegate(second, 0, true);
    dispatcher->addTargetedDelegate(modal, -129, true);
    dispatcher->addTargetedDelegate(late, -128, true);

    view->press(1, 10, 10);
    EXPECT_EQ(take(), (Log{"modal began 0", "late began 0", "menu began 0", "second began 0",
                           "first began 0"}));
}

TEST_F(GXTouchDispatcherTest, SwallowedTouchReachesNobodyAfter)
{
    TouchRecorder* swallower = recorder("swallower");
    TouchRecorder* later = recorder("later");
    TouchRecorder* standard = recorder("standard");
    dispatcher->addTargetedDelegate(swallower, 0, true);
    dispatcher->addTargetedDelegate(later, 1, true);
    // -5 is lower than the swallower's 0, yet targeted handlers run before standard ones whatever
    // their priorities, so this delegate sees nothing.
    dispatcher->addStandardDelegate(standard, -5);

    view->press(1, 10, 10);
    view->drag(1, 20, 20);
    view->lift(1, 20, 20);
    EXPECT_EQ(take(), (Log{"swallower began 0", "swallower moved 0", "swallower ended 0"}));
}

TEST_F(GXTouchDispatcherTest, RefusedTouchHidesNothing)
{
    TouchRecorder* refuser = recorder("refuser", false);
    TouchRecorder* later = recorder("later", false);
    TouchRecorder* standard = recorder("standard");
    // Swallowing applies only to a touch that the handler claims, so the flag has no effect on a
    // refusal.
    dispatcher->addTargetedDelegate(refuser, 0, true);
    dispatcher->addTargetedDelegate(later, 1, true);
    dispatcher->addStandardDelegate(standard, 0);

    view->press(1, 10, 10);
    view->lift(1, 10, 10);
    EXPECT_EQ(take(), (Log{"refuser began 0", "later began 0", "standard Began 0",
                           "standard Ended 0"}));
}

TEST_F(GXTouchDispatcherTest, NonSwallowingClaimersShareTheGesture)
{
    TouchRecorder* a = recorder("a");
    TouchRecorder* b = recorder("b");
    dispatcher->addTargetedDelegate(a, 0, false);
    dispatcher->addTargetedDelegate(b, 1, false);

    view->press(1, 10, 10);
    view->drag(1, 11, 11);
    view->cancel(1, 11, 11);
    EXPECT_EQ(take(), (Log{"a began 0", "b began 0", "a moved 0", "b moved 0", "a cancelled 0",
                           "b cancelled 0"}));
}

TEST_F(GXTouchDispatcherTest, LaterPhasesOnlyForHandlersThatClaimed)
{
    TouchRecorder* refuser = recorder("refuser", false);
    TouchRecorder* newcomer = recorder("newcomer");
    dispatcher->addTargetedDelegate(refuser, 0, false);

    view->press(1, 10, 10);
    // The newcomer would claim touches, but it joins after the began phase. With no claim on touch
    // 1 it gets neither the move nor the lift.
    dispatcher->addTargetedDelegate(newcomer, -1, false);
    view->drag(1, 12, 12);
    view->lift(1, 12, 12);
    EXPECT_EQ(take(), (Log{"refuser began 0"}));
}

TEST_F(GXTouchDispatcherTest, StandardDelegatesGetTheIncomingSetUnlessACopyIsNeeded)
{
    TouchRecorder* standard = recorder("standard");
    dispatcher->addStandardDelegate(standard, 0);
    gx::GXTouch* touch = new gx::GXTouch();
    gx::GXSet* touches = new gx::GXSet();
    touches->addObject(touch);

    // With standard delegates alone nothing can be taken out of the set, so it is passed on as it
    // is.
    dispatcher->touchesBegan(touches, nullptr);
    EXPECT_EQ(standard->lastSet, touches);

    TouchRecorder* targeted = recorder("targeted", false);
    dispatcher->addTargetedDelegate(targeted, 0, true);
    dispatcher->touchesBegan(touches, nullptr);
    // A targeted handler may swallow touches, so the standard delegates get a copy and the
    // caller's set keeps its one touch.
    EXPECT_NE(standard->lastSet, touches);
    EXPECT_EQ(touches->count(), 1);

    touches->release();
    touch->release();
}

TEST_F(GXTouchDispatcherTest, SecondRegistrationOfADelegateIsIgnored)
{
    TouchRecorder* a = recorder("a", false);
    dispatcher->addTargetedDelegate(a, 0, false);
    // Targeted and standard registrations are separate, so one delegate can have one of each. A
    // repeated add does not update the first: the priority stays 0, not -10.
    dispatcher->addTargetedDelegate(a, -10, true);
    dispatcher->addStandardDelegate(a, 3);
    dispatcher->addStandardDelegate(a, 4);

    view->press(1, 10, 10);
    EXPECT_EQ(take(), (Log{"a began 0", "a Began 0"}));
    EXPECT_EQ(dispatcher->findHandler(a)->getPriority(), 0);
}

TEST_F(GXTouchDispatcherTest, HandlerKeepsTheDelegateAliveUntilRemoved)
{
    TouchRecorder* a = recorder("a");
    const unsigned int before = a->retainCount();
    dispatcher->addTargetedDelegate(a, 0, true);
    // Popping the pool settles pending autoreleases, so that the one extra reference left is the
    // handler's.
    gx::GXPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(a->retainCount(), before + 1);
    dispatcher->removeDelegate(a);
    EXPECT_EQ(a->retainCount(), before);
    dispatcher->removeDelegate(nullptr);
}

TEST_F(GXTouchDispatcherTest, RemovalInsideBeganTakesEffectAfterTheDispatch)
{
    TouchRecorder* a = recorder("a", false);
    dispatcher->addTargetedDelegate(a, 0, false);
    a->onBegan = [&] { dispatcher->removeDelegate(a); };

    // Two touches in one call show that a remains registered for the second after asking to be
    // removed during the first.
    int ids[2] = {1, 2};
    float xs[2] = {10, 20};
    float ys[2] = {10, 20};
    view->handleTouchesBegin(2, ids, xs, ys);
    EXPECT_THAT(take(), ::testing::UnorderedElementsAre("a began 0", "a began 1"));
    EXPECT_EQ(dispatcher->findHandler(a), nullptr);

    view->press(3, 30, 30);
    EXPECT_TRUE(take().empty());
}

TEST_F(GXTouchDispatcherTest, AdditionDuringADispatchServesFromTheNextOne)
{
    TouchRecorder* a = recorder("a", false);
    TouchRecorder* newcomer = recorder("newcomer", false);
    dispatcher->addTargetedDelegate(a, 0, false);
    // At -100 the newcomer sorts ahead of a, so it leads from the second press on. That press asks
    // for it again, which is ignored as a duplicate.
    a->onBegan = [&] { dispatcher->addTargetedDelegate(newcomer, -100, false); };

    view->press(1, 10, 10);
    EXPECT_EQ(take(), (Log{"a began 0"}));
    view->press(2, 10, 10);
    EXPECT_EQ(take(), (Log{"newcomer began 1", "a began 1"}));
}

// Each row: calls made inside a dispatch on a delegate that is or is not
// registered before it, and whether it is registered afterwards.
struct DeferredCase {
    const char* name;
    bool registeredBefore;
    const char* calls;  // a: add at priority 7, r: remove
    bool registeredAfter;
    // Read only when registeredAfter is true; the other rows hold 0.
    int priorityAfter;
};

class DeferredChangeTest : public gxtest::TouchDispatchTest,
                           public ::testing::WithParamInterface<DeferredCase> {};

TEST_P(DeferredChangeTest, LastCallWins)
{
    const DeferredCase& c = GetParam();
    TouchRecorder* host = recorder("host", false);
    TouchRecorder* guest = recorder("guest", false);
    dispatcher->addTargetedDelegate(host, 0, false);
    if (c.registeredBefore) {
        dispatcher->addTargetedDelegate(guest, 3, false);
    }
    // The host's 0 comes before the guest's 3, and the script runs inside the dispatch. Adding at
    // 7 rather than 3 shows whether the old handler was kept or a new one made.
    host->onBegan = [&] {
        for (const char* call = c.calls; *call; ++call) {
            if (*call == 'a') {
                dispatcher->addTargetedDelegate(guest, 7, false);
            } else {
                dispatcher->removeDelegate(guest);
            }
        }
    };
    view->press(1, 10, 10);

    gx::GXTouchHandler* handler = dispatcher->findHandler(guest);
    ASSERT_EQ(handler != nullptr, c.registeredAfter) << c.name;
    if (handler) {
        EXPECT_EQ(handler->getPriority(), c.priorityAfter) << c.name;
    }
}

// For a registered guest, ra cancels the pending removal and the old priority 3 stays. For a
// stranger the removal has nothing to undo, and the add then registers it at 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeferredChangeTest,
    ::testing::Values(DeferredCase{"add then remove", false, "ar", false, 0},
                      DeferredCase{"remove then re-add keeps the old priority", true, "ra", true, 3},
                      DeferredCase{"remove of a stranger then add is kept", false, "ra", true, 7},
                      DeferredCase{"duplicate add then remove removes", true, "ar", false, 0},
                      DeferredCase{"add twice then remove", false, "aar", false, 0},
                      DeferredCase{"remove, add, remove", true, "rar", false, 0},
                      DeferredCase{"plain add", false, "a", true, 7},
                      DeferredCase{"plain remove", true, "r", false, 0}),
    [](const ::testing::TestParamInfo<DeferredCase>& info) {
        // Test names may hold letters, digits and underscores, so plain add becomes plain_add.
        std::string name;
        for (const char* p = info.param.name; *p; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST_F(GXTouchDispatcherTest, PriorityChangeDuringADispatchResortsAfterIt)
{
    TouchRecorder* a = recorder("a", false);
    TouchRecorder* b = recorder("b", false);
    TouchRecorder* c = recorder("c", false);
    dispatcher->addTargetedDelegate(a, 0, false);
    dispatcher->addTargetedDelegate(b, 10, false);
    dispatcher->addTargetedDelegate(c, 20, false);
    a->onBegan = [&] { dispatcher->setPriority(-5, c); };

    // Re-sorting under the walk would offer the touch to a twice and never to b.
    view->press(1, 10, 10);
    EXPECT_EQ(take(), (Log{"a began 0", "b began 0", "c began 0"}));
    view->press(2, 10, 10);
    EXPECT_EQ(take(), (Log{"c began 1", "a began 1", "b began 1"}));
}

TEST_F(GXTouchDispatcherTest, ResortKeepsLatestRegisteredFirstAmongEquals)
{
    TouchRecorder* a = recorder("a", false);
    TouchRecorder* b = recorder("b", false);
    TouchRecorder* c = recorder("c", false);
    TouchRecorder* d = recorder("d", false);
    TouchRecorder* e = recorder("e", false);
    // Registered as a, d, b, e, c: at equal priority the latest comes first, so those at 5 run c,
    // b, a.
    dispatcher->addTargetedDelegate(a, 5, false);
    dispatcher->addTargetedDelegate(d, 0, false);
    dispatcher->addTargetedDelegate(b, 5, false);
    dispatcher->addTargetedDelegate(e, 1, false);
    dispatcher->addTargetedDelegate(c, 5, false);

    dispatcher->setPriority(9, e);
    view->press(1, 10, 10);
    EXPECT_EQ(take(), (Log{"d began 0", "c began 0", "b began 0", "a began 0", "e began 0"}));

    dispatcher->setPriority(5, d);
    // d joins the others at 5 by its time of registration, between a and b, giving c, b, d, a.
    // Repeating the call must not move it.
    dispatcher->setPriority(5, d);
    view->press(2, 10, 10);
    EXPECT_EQ(take(), (Log{"c began 1", "b began 1", "d began 1", "a began 1", "e began 1"}));

    TouchRecorder* stranger = recorder("stranger");
    dispatcher->setPriority(-1, stranger);
    EXPECT_EQ(dispatcher->findHandler(stranger), nullptr);
}

TEST_F(GXTouchDispatcherTest, DispatchSwitchedOffDropsEveryPhase)
{
    TouchRecorder* a = recorder("a");
    dispatcher->addTargetedDelegate(a, 0, true);
    view->press(1, 10, 10);
    take();

    dispatcher->setDispatchEvents(false);
    EXPECT_FALSE(dispatcher->isDispatchEvents());
    view->drag(1, 11, 11);
    view->lift(1, 11, 11);
    EXPECT_TRUE(take().empty());
    auto* handler = static_cast<GXTargetedTouchHandler*>(dispatcher->findHandler(a));
    // The lift never reached the handler, so touch 1 is still in its claimed set.
    EXPECT_EQ(handler->getClaimedTouches()->count(), 1);

    dispatcher->setDispatchEvents(true);
    // The view freed number 0 on the lift, though dispatch was off, so the new touch is numbered 0
    // again.
    view->press(2, 10, 10);
    EXPECT_EQ(take(), (Log{"a began 0"}));
}

TEST_F(GXTouchDispatcherTest, RemoveAllDuringADispatchEmptiesBothListsAfterIt)
{
    TouchRecorder* a = recorder("a", false);
    TouchRecorder* b = recorder("b", false);
    TouchRecorder* newcomer = recorder("newcomer", false);
    dispatcher->addTargetedDelegate(a, 0, false);
    dispatcher->addStandardDelegate(b, 0);
    a->onBegan = [&] {
        // The add is still pending when everything is removed, and the removal must discard it
        // too.
        dispatcher->addStandardDelegate(newcomer, 0);
        dispatcher->removeAllDelegates();
    };

    view->press(1, 10, 10);
    // b still gets this touch because the lists are emptied after the dispatch.
    EXPECT_EQ(take(), (Log{"a began 0", "b Began 0"}));
    view->press(2, 10, 10);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(dispatcher->findHandler(newcomer), nullptr);
}

}  // namespace
