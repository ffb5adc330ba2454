/*
 * Checks who receives a notification, in what order and with which object, for native observers
 * and for script handlers. Native listeners write a tag and the object to one shared list, and a
 * recording script engine notes the handler it finds for each delivery, so a test compares whole
 * sequences. Callbacks on both let a test add, remove or post in the middle of a delivery. The
 * centre and the engine are shared state, which the fixture drops after each test.
 */
#include "gx/support/GXNotificationCenter.h"

#include "gx/script_support/GXScriptSupport.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using gx::GXNotificationCenter;
using gx::GXObject;
using gx::ObjectSelector;

// What reached whom: the listener's tag and the object it was given.
using Heard = std::vector<std::pair<int, GXObject*>>;

class Listener : public GXObject {
public:
    // The list is borrowed, not owned. It may be null for a listener that serves only as a posted
    // object, but such a listener must not be registered, since hear() writes through the pointer.
    Listener(Heard* heard, int tag) : m_heard(heard), m_tag(tag) {}

    void hear(GXObject* object)
    {
        // The delivery is recorded before the callback runs, so the list keeps the order even when
        // the callback posts or changes observers.
        m_heard->push_back({m_tag, object});
        if (m_onHear) {
            m_onHear();
        }
    }
    // The negated tag shows in the list which of the two selectors was called.
    void hearOther(GXObject* object) { m_heard->push_back({-m_tag, object}); }

    std::function<void()> m_onHear;

private:
    Heard* m_heard;
    int m_tag;
};

// The casts turn Listener methods into selectors on the base class, so they may be registered only
// with targets that really are Listeners.
const ObjectSelector kHear = static_cast<ObjectSelector>(&Listener::hear);
const ObjectSelector kHearOther = static_cast<ObjectSelector>(&Listener::hearOther);

// Records which handler the centre resolves for each script delivery.
class RecordingEngine : public gx::GXScriptEngineProtocol {
public:
    gx::gxScriptType getScriptType() override { return gx::kScriptTypeLua; }
    void removeScriptObjectByGXObject(GXObject*) override {}
    int executeNotificationEvent(GXNotificationCenter* center, const char* name) override
    {
        // The handler is looked up while the delivery is running, when the centre must answer with
        // the observer being served. The callback comes after, so it can test how many handlers
        // are recorded.
        m_handlers.push_back(center->getObserverHandlerByName(name));
        if (m_onEvent) {
            m_onEvent();
        }
        return 0;
    }

    std::vector<int> m_handlers;
    std::function<void()> m_onEvent;
};

class NotificationCenterTest : public gxtest::CocoaTest {
protected:
    void TearDown() override
    {
        // The listeners are members of the fixture and are destroyed after TearDown, so purging
        // here means the centre does not outlive the targets it points to.
        GXNotificationCenter::purgeNotificationCenter();
        gx::GXScriptEngineManager::sharedManager()->removeScriptEngine();
        gxtest::CocoaTest::TearDown();
    }

    // Fetched anew on each call, so a test that purges the centre goes on with the new one.
    static GXNotificationCenter* center() { return GXNotificationCenter::sharedNotificationCenter(); }

    // Tests that skip this run without an engine. The returned pointer is for use until TearDown
    // removes the engine.
    RecordingEngine* installEngine()
    {
        auto* engine = new RecordingEngine();
        gx::GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
        return engine;
    }

    // The three listeners write to this one list, so it shows the order between them as well as
    // who was called.
    Heard m_heard;
    Listener m_a{&m_heard, 1};
    Listener m_b{&m_heard, 2};
    Listener m_c{&m_heard, 3};
};

// Target and name alone decide what counts as a duplicate. Had the second call replaced the first,
// the list would hold -1, and had the script observer won, the handler would be 5 and not 0.
TEST_F(NotificationCenterTest, SecondRegistrationOfTargetAndNameIsIgnored)
{
    center()->addObserver(&m_a, kHear, "ping", nullptr);
    center()->addObserver(&m_a, kHearOther, "ping", nullptr);
    center()->registerScriptObserver(&m_a, 5, "ping");
    center()->postNotification("ping");
    EXPECT_EQ(m_heard, (Heard{{1, nullptr}}));
    EXPECT_EQ(center()->getObserverHandlerByName("ping"), 0);
}

// With an object, the post reaches observers of that object and those registered with null, and
// both are given the posted object. Without one, it reaches every observer of the name, and each
// is given the object it registered with.
TEST_F(NotificationCenterTest, PostAboutAnObjectReachesItsObserversAndThoseOfNone)
{
    Listener objectA(nullptr, 0);
    Listener objectB(nullptr, 0);
    center()->addObserver(&m_a, kHear, "ping", &objectA);
    center()->addObserver(&m_b, kHear, "ping", nullptr);
    center()->addObserver(&m_c, kHear, "ping", &objectB);
    center()->addObserver(&m_c, kHear, "pong", nullptr);

    center()->postNotification("ping", &objectA);
    EXPECT_EQ(m_heard, (Heard{{1, &objectA}, {2, &objectA}}));

    m_heard.clear();
    center()->postNotification("ping");
    EXPECT_EQ(m_heard, (Heard{{1, &objectA}, {2, nullptr}, {3, &objectB}}));

    m_heard.clear();
    center()->postNotification("Ping");
    EXPECT_TRUE(m_heard.empty()) << "names are case-sensitive";
}

// The first listener removes itself and the second while the post is under way, yet both the
// second and the third are still called. Only the next post sees the shorter list.
TEST_F(NotificationCenterTest, RemovalDuringPostTakesEffectFromTheNextPost)
{
    center()->addObserver(&m_a, kHear, "ping", nullptr);
    center()->addObserver(&m_b, kHear, "ping", nullptr);
    center()->addObserver(&m_c, kHear, "ping", nullptr);
    m_a.m_onHear = [&] {
        center()->removeObserver(&m_a, "ping");
        center()->removeAllObservers(&m_b);
    };
    center()->postNotification("ping");
    EXPECT_EQ(m_heard, (Heard{{1, nullptr}, {2, nullptr}, {3, nullptr}}));

    m_heard.clear();
    center()->postNotification("ping");
    EXPECT_EQ(m_heard, (Heard{{3, nullptr}}));
}

// The second post runs the callback again, but m_b is by then registered for the name, so the
// repeat is ignored and m_b is heard once.
TEST_F(NotificationCenterTest, ObserverAddedDuringPostIsFirstCalledByTheNextPost)
{
    center()->addObserver(&m_a, kHear, "ping", nullptr);
    m_a.m_onHear = [&] { center()->addObserver(&m_b, kHear, "ping", nullptr); };
    center()->postNotification("ping");
    EXPECT_EQ(m_heard, (Heard{{1, nullptr}}));

    m_heard.clear();
    center()->postNotification("ping");
    EXPECT_EQ(m_heard, (Heard{{1, nullptr}, {2, nullptr}}));
}

TEST_F(NotificationCenterTest, RemovingObservers)
{
    EXPECT_EQ(center()->removeAllObservers(&m_a), 0);
    center()->removeObserver(&m_a, "ping");  // nothing registered: nothing happens

    center()->addObserver(&m_a, kHear, "ping", nullptr);
    center()->addObserver(&m_a, kHear, "pong", nullptr);
    // Script observers count in the total as well: ping, pong and pang make the 3 returned below.
    center()->registerScriptObserver(&m_a, 4, "pang");
    center()->addObserver(&m_b, kHear, "ping", nullptr);
    // The name must match too, so m_b keeps its registration for ping and is still heard.
    center()->removeObserver(&m_b, "pong");
    EXPECT_EQ(center()->removeAllObservers(&m_a), 3);

    center()->postNotification("ping");
    center()->postNotification("pong");
    EXPECT_EQ(m_heard, (Heard{{2, nullptr}}));

    // Unregistering a script observer's name removes a native one too.
    center()->unregisterScriptObserver(&m_b, "ping");
    EXPECT_EQ(center()->getObserverHandlerByName("ping"), -1);
}

// The answer is -1 when no observer has the name, 0 when the first one is native, and otherwise
// that observer's script handler. Here 8 stays hidden behind the native observer of ping.
TEST_F(NotificationCenterTest, HandlerByName)
{
    EXPECT_EQ(center()->getObserverHandlerByName("ping"), -1) << "no observers";
    center()->addObserver(&m_a, kHear, "ping", nullptr);
    center()->registerScriptObserver(&m_b, 8, "ping");
    center()->registerScriptObserver(&m_b, 9, "pong");
    EXPECT_EQ(center()->getObserverHandlerByName(""), -1);
    EXPECT_EQ(center()->getObserverHandlerByName(nullptr), -1);
    EXPECT_EQ(center()->getObserverHandlerByName("pang"), -1);
    EXPECT_EQ(center()->getObserverHandlerByName("ping"), 0) << "first observer of the name is native";
    EXPECT_EQ(center()->getObserverHandlerByName("pong"), 9);
}

// Outside a post, looking up ping would give 0, because its first observer is native. During
// delivery the lookup must follow the observer being served, hence 7 and then 9.
TEST_F(NotificationCenterTest, EachScriptObserverRunsItsOwnHandler)
{
    RecordingEngine* engine = installEngine();
    center()->addObserver(&m_a, kHear, "ping", nullptr);
    center()->registerScriptObserver(&m_b, 7, "ping");
    center()->registerScriptObserver(&m_c, 9, "ping");
    center()->postNotification("ping");
    EXPECT_EQ(engine->m_handlers, (std::vector<int>{7, 9}));
    EXPECT_EQ(m_heard, (Heard{{1, nullptr}}));
}

// The first outer delivery records 3 and posts inner, which records 4. Back in the first handler,
// looking up outer must give 3 again, and the second outer observer then records 5.
TEST_F(NotificationCenterTest, ScriptObserverPostingInsideItsHandlerKeepsItsOwnHandler)
{
    RecordingEngine* engine = installEngine();
    center()->registerScriptObserver(&m_a, 3, "outer");
    center()->registerScriptObserver(&m_a, 4, "inner");
    center()->registerScriptObserver(&m_b, 5, "outer");
    engine->m_onEvent = [&] {
        // True only for the first delivery, so the nested post does not post again.
        if (engine->m_handlers.size() == 1) {
            center()->postNotification("inner");
            engine->m_handlers.push_back(center()->getObserverHandlerByName("outer"));
        }
    };
    center()->postNotification("outer");
    EXPECT_EQ(engine->m_handlers, (std::vector<int>{3, 4, 3, 5}));
}

// Since such handlers are refused, 0 and -1 from getObserverHandlerByName can only mean a native
// observer or none.
TEST_F(NotificationCenterTest, HandlerOfZeroOrBelowIsNeverRegistered)
{
    RecordingEngine* engine = installEngine();
    center()->registerScriptObserver(&m_a, 0, "ping");
    center()->registerScriptObserver(&m_b, -1, "ping");
    center()->postNotification("ping");
    EXPECT_TRUE(engine->m_handlers.empty());
    EXPECT_EQ(center()->getObserverHandlerByName("ping"), -1);
    EXPECT_EQ(center()->removeAllObservers(&m_a) + center()->removeAllObservers(&m_b), 0);
}

// No engine is installed here. The script observer is registered first, so the test also shows
// that skipping it does not stop the delivery to the next one.
TEST_F(NotificationCenterTest, ScriptObserverWithoutEngineIsSkipped)
{
    center()->registerScriptObserver(&m_a, 3, "ping");
    center()->addObserver(&m_b, kHear, "ping", nullptr);
    center()->postNotification("ping");
    EXPECT_EQ(m_heard, (Heard{{2, nullptr}}));
}

// The purge drops the registrations with the old centre, and the next center() call works on a
// fresh one.
TEST_F(NotificationCenterTest, PurgeGivesANewEmptyCentre)
{
    center()->addObserver(&m_a, kHear, "ping", nullptr);
    GXNotificationCenter::purgeNotificationCenter();
    EXPECT_EQ(center()->getObserverHandlerByName("ping"), -1);
    center()->postNotification("ping");
    EXPECT_TRUE(m_heard.empty());
}

}  // namespace
