/*
 * Tests the objects that tie script handlers to engine objects, and the manager that holds the one
 * script engine. An entry gives its handler back through the installed engine when it is
 * destroyed, so most tests install a recording engine, create entries and look at what came back.
 * Entries from create() are autoreleased, and pop() lets them go unless a test has retained them.
 * The manager owns the engine it is given and deletes it on replacement or removal, so installed
 * engines come from new and tests do not delete them.
 */
#include "gx/script_support/GXScriptSupport.h"

#include "gx/GXScheduler.h"
#include "gx/script_support/GXSchedulerScriptHandlerEntry.h"

#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using gx::GXSchedulerScriptHandlerEntry;
using gx::GXScriptEngineManager;
using gx::GXScriptHandlerEntry;
using gx::GXTouchScriptHandlerEntry;

// Records the handlers given back and its own destruction.
class RecordingEngine : public gx::GXScriptEngineProtocol {
public:
    // The flag belongs to the test and must outlive the engine, since the destructor writes to it.
    // Without one, the destruction goes unrecorded.
    explicit RecordingEngine(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~RecordingEngine() override
    {
        if (m_destroyed) {
            *m_destroyed = true;
        }
    }

    gx::gxScriptType getScriptType() override { return gx::kScriptTypeLua; }
    void removeScriptObjectByGXObject(gx::GXObject*) override {}
    // Handlers are kept in the order they come back, so a test can check the order of destruction
    // and spot a handler returned twice.
    void removeScriptHandler(int handler) override { m_removed.push_back(handler); }

    std::vector<int> m_removed;

private:
    bool* m_destroyed;
};

class ScriptSupportTest : public gxtest::CocoaTest {
protected:
    // The manager outlives the test, so an engine left in it would receive the handlers of later
    // tests. Removing it also deletes it.
    void TearDown() override
    {
        manager()->removeScriptEngine();
        gxtest::CocoaTest::TearDown();
    }

    static GXScriptEngineManager* manager() { return GXScriptEngineManager::sharedManager(); }
};

// The three classes draw their ids from one counter. It runs on through the process, so the test
// compares with the first id instead of expecting fixed numbers: first, then +1, +2 and +3.
TEST_F(ScriptSupportTest, EntryIdsCountAcrossEveryEntryClass)
{
    GXScriptHandlerEntry* first = GXScriptHandlerEntry::create(11);
    GXTouchScriptHandlerEntry* second = GXTouchScriptHandlerEntry::create(12, true, -3, false);
    GXSchedulerScriptHandlerEntry* third = GXSchedulerScriptHandlerEntry::create(13, 0.5f, false);
    GXScriptHandlerEntry* fourth = GXScriptHandlerEntry::create(14);
    EXPECT_GE(first->getEntryId(), 1);
    EXPECT_EQ(second->getEntryId(), first->getEntryId() + 1);
    EXPECT_EQ(third->getEntryId(), first->getEntryId() + 2);
    EXPECT_EQ(fourth->getEntryId(), first->getEntryId() + 3);
    pop();
}

TEST_F(ScriptSupportTest, TouchEntryKeepsItsSettings)
{
    GXTouchScriptHandlerEntry* entry = GXTouchScriptHandlerEntry::create(12, true, -3, false);
    EXPECT_EQ(entry->getHandler(), 12);
    EXPECT_TRUE(entry->isMultiTouches());
    EXPECT_EQ(entry->getPriority(), -3);
    EXPECT_FALSE(entry->getSwallowsTouches());
    pop();
}

TEST_F(ScriptSupportTest, DestroyingAnEntryGivesItsHandlerBackOnce)
{
    auto* engine = new RecordingEngine();
    manager()->setScriptEngine(engine);
    GXScriptHandlerEntry* entry = GXScriptHandlerEntry::create(21);
    // This extra reference carries entry 21 past pop(), while 22 has none and goes there. Handler
    // 21 therefore comes back only at the release() below.
    entry->retain();
    GXTouchScriptHandlerEntry::create(22, false, 0, true);
    pop();
    EXPECT_EQ(engine->m_removed, (std::vector<int>{22}));
    entry->release();
    EXPECT_EQ(engine->m_removed, (std::vector<int>{22, 21}));
}

TEST_F(ScriptSupportTest, SchedulerEntryOwnsItsTimer)
{
    auto* engine = new RecordingEngine();
    manager()->setScriptEngine(engine);
    GXSchedulerScriptHandlerEntry* entry = GXSchedulerScriptHandlerEntry::create(41, 0.5f, true);
    gx::GXTimer* timer = entry->getTimer();
    EXPECT_EQ(entry->getHandler(), 41);
    EXPECT_TRUE(entry->isPaused());
    EXPECT_FALSE(entry->isMarkedForDeletion());
    EXPECT_EQ(timer->getScriptHandler(), 41);
    EXPECT_FLOAT_EQ(timer->getInterval(), 0.5f);

    // Holds the timer past the death of its entry so that its count can still be read. The 1 left
    // over is this reference, which means that the entry has dropped its own.
    timer->retain();
    pop();
    EXPECT_EQ(timer->retainCount(), 1u) << "the entry released its timer";
    EXPECT_EQ(engine->m_removed, (std::vector<int>{41}));
    timer->release();
}

TEST_F(ScriptSupportTest, DestroyingAnEntryWithoutEngineIsHarmless)
{
    // The entries below have no engine to hand their handlers to when they are destroyed, so their
    // destructors must check for one.
    ASSERT_EQ(manager()->getScriptEngine(), nullptr);
    GXScriptHandlerEntry::create(5);
    GXSchedulerScriptHandlerEntry::create(6, 1.0f, false);
    pop();
}

TEST_F(ScriptSupportTest, NewEngineReplacesAndDestroysThePrevious)
{
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    auto* first = new RecordingEngine(&firstDestroyed);
    auto* second = new RecordingEngine(&secondDestroyed);
    manager()->setScriptEngine(first);
    manager()->setScriptEngine(second);
    EXPECT_TRUE(firstDestroyed);
    EXPECT_EQ(manager()->getScriptEngine(), second);
    // Installing null removes the engine: the second one is deleted and nothing takes its place.
    manager()->setScriptEngine(nullptr);
    EXPECT_TRUE(secondDestroyed);
    EXPECT_EQ(manager()->getScriptEngine(), nullptr);
}

TEST_F(ScriptSupportTest, InstallingTheInstalledEngineAgainKeepsIt)
{
    bool destroyed = false;
    auto* engine = new RecordingEngine(&destroyed);
    manager()->setScriptEngine(engine);
    // Treating the installed engine as the previous one would delete it and leave the manager with
    // a dangling pointer. The entry below proves that the engine still works.
    manager()->setScriptEngine(engine);
    EXPECT_FALSE(destroyed);
    ASSERT_EQ(manager()->getScriptEngine(), engine);
    GXScriptHandlerEntry::create(31);
    pop();
    EXPECT_EQ(engine->m_removed, (std::vector<int>{31}));
}

TEST_F(ScriptSupportTest, FirstUsesOnSeveralThreadsShareOneManager)
{
    // Drops the manager made by earlier tests, so that the threads really compete to create it.
    GXScriptEngineManager::purgeSharedManager();
    std::atomic<bool> go{false};
    std::vector<GXScriptEngineManager*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (GXScriptEngineManager*& slot : seen) {
        // slot refers to an element of seen and not to the loop variable's own storage, so it
        // stays valid after the iteration ends. seen has its full size from the start and never
        // moves its elements. Each thread writes to its own slot, so the slots need no lock.
        threads.emplace_back([&go, &slot] {
            // Spins until every thread has been started, which brings the first calls as close
            // together as possible.
            while (!go) {
            }
            slot = GXScriptEngineManager::sharedManager();
        });
    }
    go = true;
    // All threads must have ended before the slots are read.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (GXScriptEngineManager* made : seen) {
        EXPECT_EQ(made, manager());
    }
}

TEST_F(ScriptSupportTest, EventsAnEngineDoesNotHandleRunNothing)
{
    // This engine stays on the stack and is never installed, because the manager would try to
    // delete it. It overrides none of the calls below, so the answers are the protocol's own
    // defaults: 0 for events and false for an assert, meaning not handled.
    RecordingEngine engine;
    gx::GXScriptEngineProtocol& protocol = engine;
    EXPECT_EQ(protocol.reallocateScriptHandler(4), 0);
    EXPECT_EQ(protocol.executeString("x = 1"), 0);
    EXPECT_EQ(protocol.executeScriptFile("main.lua"), 0);
    EXPECT_EQ(protocol.executeGlobalFunction("main"), 0);
    EXPECT_EQ(protocol.executeNodeEvent(nullptr, 0), 0);
    EXPECT_EQ(protocol.executeMenuItemEvent(nullptr), 0);
    EXPECT_EQ(protocol.executeNotificationEvent(nullptr, "ping"), 0);
    EXPECT_EQ(protocol.executeCallFuncActionEvent(nullptr, nullptr), 0);
    EXPECT_EQ(protocol.executeSchedule(4, 0.5f), 0);
    EXPECT_EQ(protocol.executeLayerTouchesEvent(nullptr, 0, nullptr), 0);
    EXPECT_EQ(protocol.executeLayerTouchEvent(nullptr, 0, nullptr), 0);
    EXPECT_EQ(protocol.executeLayerKeypadEvent(nullptr, 1), 0);
    EXPECT_EQ(protocol.executeAccelerometerEvent(nullptr, nullptr), 0);
    EXPECT_EQ(protocol.executeEvent(4, "tap", nullptr, nullptr), 0);
    EXPECT_FALSE(protocol.handleAssert("failed"));
}

}  // namespace
