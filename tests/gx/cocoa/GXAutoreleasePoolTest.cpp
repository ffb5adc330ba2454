/*
 * Checks when objects handed to the pools are destroyed, in which order, and which pools remain
 * after a pop. A table of short operation strings covers single objects; the later tests cover
 * nesting, popping at the bottom, objects autoreleased in the middle of a drain, and shutting the
 * manager down. Objects given a local vector append their tags to it when destroyed, so it shows
 * both the fact and the order. The fixture purges the manager first, so each test starts with no
 * pool.
 */
#include "gx/cocoa/GXAutoreleasePool.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using gx::GXPoolManager;
using gxtest::CocoaTest;
using gxtest::Tracked;

// One object through a sequence of operations (a autorelease, r retain,
// l release), then the end-of-frame pop.
struct PoolCase {
    const char* name;
    const char* operations;
    bool destroyedBeforePop;
    // False in both this and destroyedBeforePop means that the pop itself destroys the object.
    bool aliveAfterPop;
    // Read only when the object survives; the 0 in the other rows is a filler.
    unsigned int retainCountAfterPop;
};

// The count starts at 1, r adds one, l takes one away at once, and the pop takes one away for each
// a still pending. So rraa gives 1 + 2 - 2 = 1 and survives, while raall falls from 2 to 0 before
// the pop, which must then find nothing left to release.
const PoolCase kPoolCases[] = {
    {"created and autoreleased", "a", false, false, 0},
    {"autoreleased then retained", "ar", false, true, 1},
    {"retained then autoreleased twice", "raa", false, false, 0},
    {"retained twice, autoreleased twice", "rraa", false, true, 1},
    {"autoreleased then released once too often", "al", true, false, 0},
    {"retained, autoreleased twice, released twice", "raall", true, false, 0},
};

// GoogleTest finds this by its name and argument type and prints the case's name instead of its
// raw bytes.
void PrintTo(const PoolCase& c, std::ostream* out)
{
    *out << c.name;
}

// CocoaTest already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PoolSemanticsTest : public CocoaTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PoolSemanticsTest, EndOfFramePop)
{
    const PoolCase& c = GetParam();
    GXPoolManager::sharedPoolManager()->push();
    std::vector<int> destroyed;
    Tracked* object = new Tracked(&destroyed, 1);
    for (const char* op = c.operations; *op; ++op) {
        switch (*op) {
        case 'a': object->autorelease(); break;
        case 'r': object->retain(); break;
        case 'l': object->release(); break;
        }
    }
    ASSERT_EQ(!destroyed.empty(), c.destroyedBeforePop) << c.name;
    pop();
    ASSERT_EQ(destroyed.empty(), c.aliveAfterPop) << c.name;
    if (c.aliveAfterPop) {
        EXPECT_EQ(object->retainCount(), c.retainCountAfterPop) << c.name;
        EXPECT_EQ(object->pending(), 0u) << c.name;
        // Gives back the one reference a survivor has left, so that each case ends with one
        // destruction.
        object->release();
    }
    EXPECT_EQ(destroyed.size(), 1u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PoolSemanticsTest, ::testing::ValuesIn(kPoolCases),
                         [](const ::testing::TestParamInfo<PoolCase>& info) {
                             // Test names take no spaces or commas, so these become underscores:
                             // "autoreleased then retained" turns into autoreleased_then_retained.
                             // Two cases must not end up with the same name.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST_F(CocoaTest, AutoreleaseHandsOverTheCallersReference)
{
    Tracked* object = new Tracked();
    object->retain();
    EXPECT_EQ(object->autorelease(), object);
    EXPECT_EQ(object->retainCount(), 2u) << "the pool owns one of the two";
    EXPECT_EQ(object->pending(), 1u);
    // Hands over the second reference too, so the pool holds the object twice and the pop releases
    // it twice.
    object->autorelease();
    EXPECT_EQ(object->pending(), 2u);
    pop();
}

TEST_F(CocoaTest, AutoreleaseBeforeAnyPushCreatesThePool)
{
    std::vector<int> destroyed;
    (new Tracked(&destroyed, 1))->autorelease();
    EXPECT_TRUE(destroyed.empty());
    pop();
    EXPECT_EQ(destroyed, std::vector<int>{1});
}

TEST_F(CocoaTest, PopWithOnePoolDrainsAndKeepsItCurrent)
{
    std::vector<int> destroyed;
    GXPoolManager* manager = GXPoolManager::sharedPoolManager();
    manager->push();
    (new Tracked(&destroyed, 1))->autorelease();
    manager->pop();
    EXPECT_EQ(destroyed, std::vector<int>{1});
    (new Tracked(&destroyed, 2))->autorelease();
    // No push in between: the bottom pool stayed current and took object 2.
    manager->pop();
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2}));
    manager->pop();
}

TEST_F(CocoaTest, DrainReleasesLastEntryFirst)
{
    std::vector<int> destroyed;
    for (int tag = 1; tag <= 3; ++tag) {
        (new Tracked(&destroyed, tag))->autorelease();
    }
    pop();
    EXPECT_EQ(destroyed, (std::vector<int>{3, 2, 1}));
}

TEST_F(CocoaTest, PopOfNestedPoolDrainsOnlyItAndReturnsToTheOneBelow)
{
    std::vector<int> destroyed;
    GXPoolManager* manager = GXPoolManager::sharedPoolManager();
    manager->push();
    (new Tracked(&destroyed, 1))->autorelease();
    manager->push();
    (new Tracked(&destroyed, 2))->autorelease();
    manager->pop();
    EXPECT_EQ(destroyed, std::vector<int>{2});
    (new Tracked(&destroyed, 3))->autorelease();
    manager->pop();
    // Object 3 joined 1 in the lower pool, which drains from the last entry back.
    EXPECT_EQ(destroyed, (std::vector<int>{2, 3, 1}));
}

// Each pool is two live objects (the pool and its array); the manager's
// stack is one.
constexpr long kObjectsPerPool = 2;

TEST_F(CocoaTest, PopWithoutPoolDoesNothing)
{
    GXPoolManager* manager = GXPoolManager::sharedPoolManager();
    // Taken after the manager exists, so its stack is already counted and only pools show up as a
    // difference.
    const long withoutPool = gx::GXObject::liveObjectCount();
    manager->pop();
    manager->pop();
    EXPECT_EQ(gx::GXObject::liveObjectCount(), withoutPool) << "no pool was made or destroyed";

    // There is still no current pool: the next autorelease makes the first one.
    std::vector<int> destroyed;
    (new Tracked(&destroyed, 1))->autorelease();
    EXPECT_EQ(gx::GXObject::liveObjectCount(), withoutPool + kObjectsPerPool + 1);
    manager->pop();
    EXPECT_EQ(destroyed, std::vector<int>{1});
    EXPECT_EQ(gx::GXObject::liveObjectCount(), withoutPool + kObjectsPerPool) << "the bottom pool stays";
}

TEST_F(CocoaTest, PopRemovesAllButTheBottomPool)
{
    GXPoolManager* manager = GXPoolManager::sharedPoolManager();
    const long withoutPool = gx::GXObject::liveObjectCount();
    manager->push();
    manager->push();
    manager->push();
    EXPECT_EQ(gx::GXObject::liveObjectCount(), withoutPool + 3 * kObjectsPerPool);
    manager->pop();
    EXPECT_EQ(gx::GXObject::liveObjectCount(), withoutPool + 2 * kObjectsPerPool);
    manager->pop();
    manager->pop();
    manager->pop();
    // Six objects fall to four and then two; the last two pops find only the bottom pool and leave
    // it.
    EXPECT_EQ(gx::GXObject::liveObjectCount(), withoutPool + kObjectsPerPool);
}

// Its destructor autoreleases a fresh object, as a game object dropping a
// child that something else then hands to the pool would.
class Spawner : public Tracked {
public:
    Spawner(std::vector<int>* destroyed) : Tracked(destroyed, 1), m_destroyed(destroyed) {}
    // Runs before the base destructor records tag 1, so the new object is made first but tag 1 is
    // still written first.
    ~Spawner() override { spawned = static_cast<Tracked*>((new Tracked(m_destroyed, 2))->autorelease()); }

    // Static because the Spawner is gone when the test looks; the pool owns the object it points
    // to.
    static Tracked* spawned;

private:
    std::vector<int>* m_destroyed;
};

Tracked* Spawner::spawned = nullptr;

TEST_F(CocoaTest, AutoreleaseDuringDrainWaitsForTheNextDrain)
{
    std::vector<int> destroyed;
    Spawner::spawned = nullptr;
    (new Spawner(&destroyed))->autorelease();
    pop();
    EXPECT_EQ(destroyed, std::vector<int>{1});
    ASSERT_NE(Spawner::spawned, nullptr);
    // The drain releases only the entries it began with; the new one stays in the pool until the
    // next pop.
    EXPECT_EQ(Spawner::spawned->pending(), 1u);
    EXPECT_EQ(Spawner::spawned->retainCount(), 1u);
    pop();
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2}));
}

TEST_F(CocoaTest, AutoreleaseDuringDrainOfANestedPoolIsNotLost)
{
    std::vector<int> destroyed;
    GXPoolManager* manager = GXPoolManager::sharedPoolManager();
    manager->push();
    manager->push();
    (new Spawner(&destroyed))->autorelease();
    manager->pop();
    // A nested pool is removed by its pop and has no later drain, so the new object must go within
    // the same call.
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2}));
}

TEST_F(CocoaTest, FinalizeDrainsEveryPoolBottomFirst)
{
    std::vector<int> destroyed;
    GXPoolManager* manager = GXPoolManager::sharedPoolManager();
    manager->push();
    (new Tracked(&destroyed, 1))->autorelease();
    manager->push();
    (new Tracked(&destroyed, 2))->autorelease();
    manager->finalize();
    // Pools go from the bottom up, against the last-first order within one pool.
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2}));
}

TEST_F(CocoaTest, PurgeReleasesWhatIsStillPending)
{
    std::vector<int> destroyed;
    (new Tracked(&destroyed, 1))->autorelease();
    GXPoolManager::purgePoolManager();
    EXPECT_EQ(destroyed, std::vector<int>{1});
    // Without a manager a second purge does nothing.
    GXPoolManager::purgePoolManager();
}

}  // namespace
