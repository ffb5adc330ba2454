/*
 * Checks how a keypad dispatcher forwards back and menu keys to its registered delegates, and how
 * it treats changes to the list while a dispatch runs. Two recorders write into one shared log, so
 * the order of entries is the order of the calls. A hook on the back key lets a test add or remove
 * delegates from inside a dispatch; such requests are queued and applied when the dispatch ends.
 */
#include "gx/keypad_dispatcher/GXKeypadDelegate.h"
#include "gx/keypad_dispatcher/GXKeypadDispatcher.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using gx::GXKeypadDispatcher;
typedef std::vector<std::string> Log;

class KeyRecorder : public gx::GXObject, public gx::GXKeypadDelegate {
public:
    KeyRecorder(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}

    std::function<void()> onBack;

    void keyBackClicked() override
    {
        m_log->push_back(m_name + " back");
        if (onBack) {
            onBack();
        }
    }
    void keyMenuClicked() override { m_log->push_back(m_name + " menu"); }

private:
    std::string m_name;
    Log* m_log;
};

class GXKeypadDispatcherTest : public gxtest::CocoaTest {
protected:
    void SetUp() override
    {
        CocoaTest::SetUp();
        dispatcher = new GXKeypadDispatcher();
        a = new KeyRecorder("a", &log);
        b = new KeyRecorder("b", &log);
    }
    void TearDown() override
    {
        // The fixture owns the reference that new gave it to each object and gives it up here. The
        // log is a fixture member, so it outlives the recorders that point to it.
        dispatcher->release();
        a->release();
        b->release();
        CocoaTest::TearDown();
    }
    // Hands over the entries so far and leaves the log empty, so each check sees only what was
    // logged since the last one.
    Log take()
    {
        Log out;
        out.swap(log);
        return out;
    }

    GXKeypadDispatcher* dispatcher = nullptr;
    KeyRecorder* a = nullptr;
    KeyRecorder* b = nullptr;
    Log log;
};

TEST_F(GXKeypadDispatcherTest, DelegatesInOrderOfAdditionAndTwiceWhenAddedTwice)
{
    dispatcher->addDelegate(a);
    dispatcher->addDelegate(b);
    dispatcher->addDelegate(a);
    dispatcher->addDelegate(nullptr);
    EXPECT_TRUE(dispatcher->dispatchKeypadMSG(gx::kTypeMenuClicked));
    EXPECT_EQ(take(), (Log{"a menu", "b menu", "a menu"}));

    // One removal drops just the first registration of a, leaving b and then the second a. Null is
    // ignored, as it was when added.
    dispatcher->removeDelegate(a);
    dispatcher->removeDelegate(nullptr);
    EXPECT_TRUE(dispatcher->dispatchKeypadMSG(gx::kTypeBackClicked));
    EXPECT_EQ(take(), (Log{"b back", "a back"}));

    // For a message type the dispatcher does not handle, the result is false and no delegate is
    // called.
    EXPECT_FALSE(dispatcher->dispatchKeypadMSG(static_cast<gx::gxKeypadMSGType>(7)));
    EXPECT_TRUE(take().empty());
}

TEST_F(GXKeypadDispatcherTest, HandlerKeepsTheDelegateAlive)
{
    const unsigned int before = a->retainCount();
    dispatcher->addDelegate(a);
    // Emptying the pool first drops autoreleased references, so the count shows what the
    // dispatcher itself still holds: one more than before.
    gx::GXPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(a->retainCount(), before + 1);
    dispatcher->removeDelegate(a);
    EXPECT_EQ(a->retainCount(), before);
}

TEST_F(GXKeypadDispatcherTest, ChangesDuringADispatchWaitForItsEnd)
{
    dispatcher->addDelegate(a);
    // Both requests come from inside a's own callback: b gets nothing from this dispatch, and b
    // alone gets the next one.
    a->onBack = [&] {
        dispatcher->removeDelegate(a);
        dispatcher->addDelegate(b);
    };
    dispatcher->dispatchKeypadMSG(gx::kTypeBackClicked);
    EXPECT_EQ(take(), (Log{"a back"}));

    dispatcher->dispatchKeypadMSG(gx::kTypeMenuClicked);
    EXPECT_EQ(take(), (Log{"b menu"}));
}

// A removal asked for during a dispatch waits in the to-remove list, even for
// a delegate whose addition still waits; removals run before additions.
TEST_F(GXKeypadDispatcherTest, RemovalsWithinADispatchJoinTheToRemoveList)
{
    dispatcher->addDelegate(a);
    dispatcher->addDelegate(a);
    // a is called twice in the first dispatch. The flag lets only the first call make requests;
    // otherwise both registrations of a would go.
    bool first = true;
    a->onBack = [&] {
        if (first) {
            first = false;
            dispatcher->addDelegate(b);
            dispatcher->removeDelegate(b);
            dispatcher->removeDelegate(a);
        }
    };
    dispatcher->dispatchKeypadMSG(gx::kTypeBackClicked);
    EXPECT_EQ(take(), (Log{"a back", "a back"})) << "the dispatch itself sees no change";
    dispatcher->dispatchKeypadMSG(gx::kTypeMenuClicked);
    EXPECT_EQ(take(), (Log{"a menu", "b menu"})) << "one a removed; b removed before it was added";
}

TEST_F(GXKeypadDispatcherTest, RemoveThenAddWithinADispatchKeepsItRegistered)
{
    dispatcher->addDelegate(a);
    bool first = true;
    a->onBack = [&] {
        if (first) {
            first = false;
            dispatcher->removeDelegate(a);
            dispatcher->addDelegate(a);
        }
    };
    dispatcher->dispatchKeypadMSG(gx::kTypeBackClicked);
    // The queued removal takes a out and the queued addition puts it back, so this second dispatch
    // reaches a exactly once.
    dispatcher->dispatchKeypadMSG(gx::kTypeBackClicked);
    EXPECT_EQ(take(), (Log{"a back", "a back"}));
}

}  // namespace
