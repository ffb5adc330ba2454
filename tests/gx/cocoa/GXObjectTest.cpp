/*
 * Checks the life of a GXObject: its reference count, its unique id, and the notice a script
 * engine gets when an object is destroyed. The first tests need only the common fixture. The later
 * ones install a RecordingEngine in the shared GXScriptEngineManager, release objects and compare
 * the ids the engine noted. As the manager is shared by the whole process, ScriptHookTest purges
 * it after each test.
 */
#include "gx/cocoa/GXObject.h"
#include "gx/script_support/GXScriptSupport.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

using gx::GXObject;
using gx::GXScriptEngineManager;
using gxtest::CocoaTest;
using gxtest::Tracked;

TEST_F(CocoaTest, NewObjectHasOneReferenceAndNothingPending)
{
    Tracked* object = new Tracked();
    EXPECT_EQ(object->retainCount(), 1u);
    EXPECT_EQ(object->pending(), 0u);
    EXPECT_TRUE(object->isSingleReference());
    // A script id of 0 means that the object has none; the Lua test below depends on this start
    // value.
    EXPECT_EQ(object->m_nScriptID, 0);
    object->retain();
    EXPECT_FALSE(object->isSingleReference());
    // Two releases: one undoes the retain() above, the other gives up the reference from new and
    // destroys the object.
    object->release();
    object->release();
}

TEST_F(CocoaTest, ReleaseAtZeroDestroys)
{
    std::vector<int> destroyed;
    Tracked* object = new Tracked(&destroyed, 7);
    object->retain();
    object->release();
    EXPECT_TRUE(destroyed.empty());
    object->release();
    EXPECT_EQ(destroyed, std::vector<int>{7});
}

TEST_F(CocoaTest, ConsecutiveObjectsGetConsecutiveIds)
{
    GXObject* first = new GXObject();
    GXObject* second = new GXObject();
    // Holds only while nothing else creates a GXObject between the two lines.
    EXPECT_EQ(second->m_uID, first->m_uID + 1);
    first->release();
    second->release();
}

TEST_F(CocoaTest, BaseObjectIsEqualOnlyToItselfAndCannotBeCopied)
{
    GXObject* object = new GXObject();
    GXObject* other = new GXObject();
    EXPECT_TRUE(object->isEqual(object));
    EXPECT_FALSE(object->isEqual(other));
    // The base class has no copy, so callers of copy() have to expect null.
    EXPECT_EQ(object->copy(), nullptr);
    object->update(0.016f);
    object->release();
    other->release();
}

TEST_F(CocoaTest, RetainAndReleaseAreSafeAcrossThreads)
{
    // The test keeps its own reference throughout, so the count never falls to 0 in a thread. A
    // lost update among the 400000 pairs would leave the final count different from 1 or destroy
    // the object early.
    GXObject* object = new GXObject();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([object] {
            for (int i = 0; i < 100000; ++i) {
                object->retain();
                object->release();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(object->retainCount(), 1u);
    object->release();
}

TEST_F(CocoaTest, IdsStayUniqueAcrossThreads)
{
    constexpr int kPerThread = 20000;
    // All four lists exist before the first thread starts, so the references captured below stay
    // valid. Each thread writes only to its own list, which needs no lock.
    std::vector<std::vector<unsigned int>> ids(4);
    std::vector<std::thread> threads;
    for (auto& list : ids) {
        threads.emplace_back([&list] {
            for (int i = 0; i < kPerThread; ++i) {
                GXObject* object = new GXObject();
                list.push_back(object->m_uID);
                // The object dies at once and its memory may be reused, but its id must not come
                // back.
                object->release();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<unsigned int> unique;
    for (const auto& list : ids) {
        unique.insert(list.begin(), list.end());
    }
    // The set drops duplicates, so one repeated id would make it smaller than 4 * 20000 = 80000.
    EXPECT_EQ(unique.size(), 4u * kPerThread);
}

// Records which objects the engine was told to forget.
class RecordingEngine : public gx::GXScriptEngineProtocol {
public:
    // Both pointers refer to variables of the test and are not owned. deleted may stay null when
    // the test does not care about the engine's end.
    RecordingEngine(gx::gxScriptType type, std::vector<unsigned int>* removed, bool* deleted = nullptr)
        : m_type(type), m_removed(removed), m_deleted(deleted)
    {
    }
    ~RecordingEngine() override
    {
        if (m_deleted) {
            *m_deleted = true;
        }
    }
    gx::gxScriptType getScriptType() override { return m_type; }
    // Notes the id and not the pointer, because the object is on its way out and must not be
    // touched later.
    void removeScriptObjectByGXObject(GXObject* object) override { m_removed->push_back(object->m_uID); }

private:
    gx::gxScriptType m_type;
    std::vector<unsigned int>* m_removed;
    bool* m_deleted;
};

class ScriptHookTest : public CocoaTest {
protected:
    void TearDown() override
    {
        // Purge before the base class tears down: an object destroyed there should not be reported
        // to an engine whose vector was a local of the finished test.
        GXScriptEngineManager::purgeSharedManager();
        CocoaTest::TearDown();
    }
};

TEST_F(ScriptHookTest, LuaEngineHearsOnlyOfObjectsWithAScriptId)
{
    std::vector<unsigned int> removed;
    GXScriptEngineManager::sharedManager()->setScriptEngine(new RecordingEngine(gx::kScriptTypeLua, &removed));
    GXObject* plain = new GXObject();
    GXObject* proxied = new GXObject();
    proxied->m_nScriptID = 12;
    // Read before the release, which destroys the object.
    unsigned int proxiedId = proxied->m_uID;
    plain->release();
    proxied->release();
    EXPECT_EQ(removed, std::vector<unsigned int>{proxiedId});
}

TEST_F(ScriptHookTest, JavascriptEngineHearsOfEveryObject)
{
    std::vector<unsigned int> removed;
    // The object here keeps script id 0, which a Lua engine would not be told about. With this
    // engine type the id plays no part.
    GXScriptEngineManager::sharedManager()->setScriptEngine(new RecordingEngine(gx::kScriptTypeJavascript, &removed));
    GXObject* plain = new GXObject();
    unsigned int plainId = plain->m_uID;
    plain->release();
    EXPECT_EQ(removed, std::vector<unsigned int>{plainId});
}

TEST_F(ScriptHookTest, ObjectWithScriptIdAndNoEngineIsDestroyedQuietly)
{
    GXObject* proxied = new GXObject();
    proxied->m_nScriptID = 3;
    // With a script id set, destruction looks for an engine, so it has to cope with finding none.
    proxied->release();
    EXPECT_EQ(GXScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);
}

TEST_F(ScriptHookTest, InstallingAnEngineDeletesThePreviousOne)
{
    std::vector<unsigned int> removed;
    bool firstDeleted = false;
    bool secondDeleted = false;
    GXScriptEngineManager* manager = GXScriptEngineManager::sharedManager();
    RecordingEngine* first = new RecordingEngine(gx::kScriptTypeLua, &removed, &firstDeleted);
    RecordingEngine* second = new RecordingEngine(gx::kScriptTypeLua, &removed, &secondDeleted);
    manager->setScriptEngine(first);
    // The manager owns its engine and deletes the old one on a change. Without a check for the
    // same pointer, this call would delete first and then keep a dangling pointer to it.
    manager->setScriptEngine(first);
    EXPECT_FALSE(firstDeleted) << "installing the same engine again must keep it";
    manager->setScriptEngine(second);
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(manager->getScriptEngine(), second);
    manager->removeScriptEngine();
    EXPECT_TRUE(secondDeleted);
    EXPECT_EQ(manager->getScriptEngine(), nullptr);
}

}  // namespace
