/*
 * Checks that GXSet holds each object once, keeps one reference per member and walks its members
 * by ascending address. The fixture creates three Tracked objects and keeps its own reference to
 * each until TearDown(), so a test can read an object's count as 1 plus the number of sets that
 * hold it.
 */
#include "gx/cocoa/GXSet.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace gx;
using gxtest::CocoaTest;
using gxtest::Tracked;

class SetTest : public CocoaTest {
protected:
    void SetUp() override
    {
        CocoaTest::SetUp();
        for (int tag = 1; tag <= 3; ++tag) {
            m_objects.push_back(new Tracked(&m_destroyed, tag));
        }
    }
    void TearDown() override
    {
        // Releasing here, while m_destroyed still exists, gives the destructors a valid vector for
        // their tags.
        for (Tracked* object : m_objects) {
            object->release();
        }
        CocoaTest::TearDown();
    }

    std::vector<int> m_destroyed;
    std::vector<Tracked*> m_objects;
};

TEST_F(SetTest, AddingTwiceHoldsOnceAndRemoveGivesTheReferenceBack)
{
    GXSet* set = new GXSet();
    Tracked* object = m_objects[0];
    set->addObject(object);
    set->addObject(object);
    EXPECT_EQ(set->count(), 1);
    EXPECT_EQ(object->retainCount(), 2u);
    EXPECT_TRUE(set->containsObject(object));
    set->removeObject(object);
    EXPECT_EQ(set->count(), 0);
    EXPECT_EQ(object->retainCount(), 1u);
    // The object is no longer a member, so a second removal must not release it again; that would
    // take away the fixture's reference.
    set->removeObject(object);
    EXPECT_EQ(object->retainCount(), 1u);
    EXPECT_EQ(set->anyObject(), nullptr);
    set->release();
}

TEST_F(SetTest, IteratesByAscendingAddress)
{
    GXSet* set = new GXSet();
    // Added in reverse so that creation order is not also insertion order; a set that merely kept
    // insertion order would be likely to fail.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        set->addObject(*it);
    }
    std::vector<GXObject*> expected(m_objects.begin(), m_objects.end());
    std::sort(expected.begin(), expected.end());
    std::vector<GXObject*> seen(set->begin(), set->end());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(set->anyObject(), expected.front());
    set->release();
    EXPECT_EQ(m_objects[0]->retainCount(), 1u) << "the destructor releases every member";
}

TEST_F(SetTest, CopiesRetainTheMembers)
{
    GXSet* set = new GXSet();
    set->addObject(m_objects[0]);
    set->addObject(m_objects[1]);
    GXSet* copied = set->copy();
    GXSet* mutableCopied = set->mutableCopy();
    // Lives on the stack, so it must not be given to release(); its destructor runs at the end of
    // the test.
    GXSet constructed(*set);
    EXPECT_EQ(copied->count(), 2);
    EXPECT_TRUE(mutableCopied->containsObject(m_objects[1]));
    EXPECT_EQ(constructed.count(), 2);
    EXPECT_EQ(copied->retainCount(), 1u);
    // One reference from the fixture and one each from set, copied, mutableCopied and constructed
    // make 5. Emptying set leaves 4, which shows that the copies do not share its storage.
    EXPECT_EQ(m_objects[0]->retainCount(), 5u);
    set->removeAllObjects();
    EXPECT_EQ(set->count(), 0);
    EXPECT_EQ(m_objects[0]->retainCount(), 4u);
    copied->release();
    mutableCopied->release();
    set->release();
    // Emptied by hand because its destructor would run only after the count is checked.
    constructed.removeAllObjects();
    EXPECT_EQ(m_objects[0]->retainCount(), 1u);
}

}  // namespace
