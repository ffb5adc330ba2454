/*
 * Checks the array's growth, lookup, insertion, removal, comparison and copying, and which
 * references it takes and gives back. The fixture makes five tagged objects owned by the pool, so
 * an object's retain count is 1 plus one for each array entry that holds it. Tests read contents
 * through tagsOf() and ownership through retain counts or the list of destroyed tags. Once pop()
 * has run, an object lives only if something besides the pool holds it.
 */
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXInteger.h"
#include "gx/cocoa/GXString.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace gx;
using gxtest::CocoaTest;
using gxtest::Tracked;

// The cast is unchecked, so the array may hold nothing but Tracked objects; the arrays of strings
// are compared by other means.
std::vector<int> tagsOf(const GXArray* array)
{
    std::vector<int> tags;
    for (unsigned int i = 0; i < array->count(); ++i) {
        tags.push_back(static_cast<Tracked*>(array->objectAtIndex(i))->tag());
    }
    return tags;
}

// Five tracked objects, tags 1 to 5, autoreleased: the pool and the arrays
// under test own them.
class ArrayTest : public CocoaTest {
protected:
    void SetUp() override
    {
        // The base takes its baseline of live objects here, so it must run before the five are
        // made; otherwise they would be counted in it and missing at the end.
        CocoaTest::SetUp();
        for (int tag = 1; tag <= 5; ++tag) {
            m_objects.push_back(static_cast<Tracked*>((new Tracked(&m_destroyed, tag))->autorelease()));
        }
    }

    // Takes a tag from 1 to 5, one more than the index; the pointer is borrowed and dies with its
    // last owner.
    Tracked* object(int tag) { return m_objects[tag - 1]; }

    // Returns an array owned by the pool; each entry adds one reference to its object, also when a
    // tag is repeated.
    GXArray* filled(std::initializer_list<int> tags)
    {
        GXArray* array = GXArray::create();
        for (int tag : tags) {
            array->addObject(object(tag));
        }
        return array;
    }

    // Outlives the objects, which write into it until the base's TearDown() purges the pools.
    std::vector<int> m_destroyed;
    std::vector<Tracked*> m_objects;
};

TEST_F(ArrayTest, CreateFormsAreAutoreleased)
{
    GXArray* empty = GXArray::create();
    EXPECT_EQ(empty->count(), 0u);
    EXPECT_EQ(empty->capacity(), 1u);
    EXPECT_EQ(empty->retainCount(), 1u);
    // A capacity of 0 is raised to 1, the size an empty create() starts with.
    EXPECT_EQ(GXArray::createWithCapacity(0)->capacity(), 1u);
    EXPECT_EQ(GXArray::createWithCapacity(16)->capacity(), 16u);
    EXPECT_EQ(tagsOf(GXArray::createWithObject(object(3))), std::vector<int>{3});
    EXPECT_EQ(tagsOf(GXArray::create(object(1), object(2), nullptr)), (std::vector<int>{1, 2}));
    // A null first argument gives no array at all, not an empty one.
    EXPECT_EQ(GXArray::create(nullptr), nullptr);
    long live = GXObject::liveObjectCount();
    pop();
    EXPECT_LT(GXObject::liveObjectCount(), live);
}

TEST_F(ArrayTest, AddGrowsByDoublingAndReduceShrinks)
{
    GXArray* array = GXArray::create();
    std::vector<unsigned int> capacities;
    for (int tag = 1; tag <= 5; ++tag) {
        array->addObject(object(tag));
        capacities.push_back(array->capacity());
    }
    // A full array doubles: the third object finds 2 slots and gets 4, the fifth finds 4 and gets
    // 8.
    EXPECT_EQ(capacities, (std::vector<unsigned int>{1, 2, 4, 4, 8}));
    array->reduceMemoryFootprint();
    EXPECT_EQ(array->capacity(), 5u);
    // init() on an array in use lets go of the five entries and starts again at capacity 1.
    array->init();
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(array->capacity(), 1u);
    EXPECT_EQ(object(1)->retainCount(), 1u) << "init released the old entries";
}

TEST_F(ArrayTest, LookupsByIdentity)
{
    GXArray* array = filled({1, 2, 3, 2});
    // Object 2 stands at 1 and 3; the first place wins.
    EXPECT_EQ(array->indexOfObject(object(2)), 1u);
    EXPECT_EQ(array->indexOfObject(object(5)), GX_INVALID_INDEX);
    EXPECT_TRUE(array->containsObject(object(3)));
    EXPECT_FALSE(array->containsObject(object(4)));
    EXPECT_EQ(array->lastObject(), object(2));
    EXPECT_EQ(GXArray::create()->lastObject(), nullptr);
}

TEST_F(ArrayTest, RandomObject)
{
    EXPECT_EQ(GXArray::create()->randomObject(), nullptr);
    GXArray* single = filled({4});
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(single->randomObject(), object(4));
    }
    GXArray* several = filled({1, 2, 3});
    std::srand(7);
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(several->containsObject(several->randomObject()));
    }
}

TEST_F(ArrayTest, InsertAndOrderedRemovals)
{
    GXArray* array = filled({2, 4});
    array->insertObject(object(1), 0);
    array->insertObject(object(3), 2);
    // Index 4 equals the count, so this insertion appends.
    array->insertObject(object(5), 4);
    EXPECT_EQ(tagsOf(array), (std::vector<int>{1, 2, 3, 4, 5}));
    array->removeLastObject();
    array->removeObjectAtIndex(0);
    array->removeObject(object(3));
    EXPECT_EQ(tagsOf(array), (std::vector<int>{2, 4}));
    EXPECT_EQ(object(3)->retainCount(), 1u);
    // With false the array drops the entry but not its reference, which passes to the caller; the
    // release() below pays it back.
    array->removeObject(object(2), false);
    EXPECT_EQ(object(2)->retainCount(), 2u) << "taken out without a release";
    object(2)->release();
    array->removeLastObject(false);
    EXPECT_EQ(object(4)->retainCount(), 2u);
    object(4)->release();
    EXPECT_EQ(array->count(), 0u);
    array->removeLastObject();
    EXPECT_EQ(array->count(), 0u);
}

TEST_F(ArrayTest, FastRemovalsAndRemoveAll)
{
    GXArray* array = filled({1, 2, 3, 4});
    // The last entry fills the gap instead of the rest moving up: 4 takes the place of 1, so the
    // order changes.
    array->fastRemoveObjectAtIndex(0);
    EXPECT_EQ(tagsOf(array), (std::vector<int>{4, 2, 3}));
    array->fastRemoveObject(object(2));
    EXPECT_EQ(tagsOf(array), (std::vector<int>{4, 3}));
    array->fastRemoveObject(object(5));
    array->addObjectsFromArray(filled({1, 5}));
    EXPECT_EQ(tagsOf(array), (std::vector<int>{4, 3, 1, 5}));
    array->removeObjectsInArray(filled({3, 5}));
    EXPECT_EQ(tagsOf(array), (std::vector<int>{4, 1}));
    array->removeAllObjects();
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(object(4)->retainCount(), 1u);
}

TEST_F(ArrayTest, ExchangesReplaceAndReverse)
{
    GXArray* array = filled({1, 2, 3, 4, 5});
    array->reverseObjects();
    EXPECT_EQ(tagsOf(array), (std::vector<int>{5, 4, 3, 2, 1}));
    array->exchangeObject(object(5), object(1));
    EXPECT_EQ(tagsOf(array), (std::vector<int>{1, 4, 3, 2, 5}));
    array->exchangeObjectAtIndex(1, 3);
    EXPECT_EQ(tagsOf(array), (std::vector<int>{1, 2, 3, 4, 5}));
    array->removeLastObject();
    array->exchangeObject(object(1), object(5));
    EXPECT_EQ(tagsOf(array), (std::vector<int>{1, 2, 3, 4})) << "absent: nothing";
    // Now an even count, so no entry stays in the middle as 3 did above.
    array->reverseObjects();
    EXPECT_EQ(tagsOf(array), (std::vector<int>{4, 3, 2, 1}));

    array->replaceObjectAtIndex(0, object(5), false);
    EXPECT_EQ(tagsOf(array), (std::vector<int>{5, 3, 2, 1}));
    EXPECT_EQ(object(4)->retainCount(), 1u) << "the replaced entry is released whatever the flag";

    GXArray* single = filled({2});
    single->reverseObjects();
    EXPECT_EQ(tagsOf(single), std::vector<int>{2});
}

TEST_F(ArrayTest, IsEqualToArrayComparesEntryByEntry)
{
    GXArray* texts = GXArray::create(GXString::create("a"), GXString::create("b"), nullptr);
    GXArray* same = GXArray::create(GXString::create("a"), GXString::create("b"), nullptr);
    GXArray* longer = GXArray::create(GXString::create("a"), GXString::create("b"), GXString::create("c"), nullptr);
    GXArray* different = GXArray::create(GXString::create("a"), GXString::create("x"), nullptr);
    EXPECT_TRUE(texts->isEqualToArray(same));
    EXPECT_TRUE(texts->isEqualToArray(longer)) << "entries past this array's count are not compared";
    EXPECT_FALSE(texts->isEqualToArray(different));
    // The receiver's count sets how many entries are compared, and here it is 0.
    EXPECT_TRUE(GXArray::create()->isEqualToArray(texts));
}

TEST_F(ArrayTest, IsEqualToShorterArrayIsFalseWithoutReadingPastIt)
{
    GXArray* two = filled({1, 2});
    GXArray* one = GXArray::createWithCapacity(1);
    one->addObject(object(1));
    // With one slot allocated, index 1 would lie outside the storage, so the result must come
    // without touching it.
    ASSERT_EQ(one->capacity(), 1u);
    EXPECT_FALSE(two->isEqualToArray(one));
    EXPECT_FALSE(two->isEqualToArray(nullptr));
}

TEST_F(ArrayTest, CopyIsDeepAndFitsTheCount)
{
    GXArray* source = GXArray::create(GXString::create("a"), GXString::create("b"), nullptr);
    source->addObject(GXString::create("c"));
    ASSERT_EQ(source->capacity(), 4u);
    // copy() returns an object the caller owns, not the pool, hence the release() below.
    GXArray* copied = static_cast<GXArray*>(source->copy());
    EXPECT_EQ(copied->retainCount(), 1u);
    // Room for the count of 3, not the source's 4 slots.
    EXPECT_EQ(copied->capacity(), 3u);
    ASSERT_EQ(copied->count(), 3u);
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_NE(copied->objectAtIndex(i), source->objectAtIndex(i));
        EXPECT_TRUE(copied->objectAtIndex(i)->isEqual(source->objectAtIndex(i)));
        EXPECT_EQ(copied->objectAtIndex(i)->retainCount(), 1u) << "the copy is the only owner";
    }
    copied->release();
    GXArray* emptyCopy = static_cast<GXArray*>(GXArray::create()->copy());
    EXPECT_EQ(emptyCopy->capacity(), 1u);
    emptyCopy->release();
}

TEST_F(ArrayTest, CopyKeepsEntriesThatCannotBeCopied)
{
    GXInteger* number = GXInteger::create(5);
    GXArray* source = GXArray::create(GXString::create("a"), number, object(1), nullptr);
    GXArray* copied = GXArray::createWithArray(source);
    ASSERT_EQ(copied->count(), 3u);
    EXPECT_EQ(copied->objectAtIndex(1), number) << "shared, never null";
    EXPECT_EQ(copied->objectAtIndex(2), object(1));
    EXPECT_EQ(number->retainCount(), 3u) << "pool, source and copy";
    // Frees both arrays as well as the pool's own references, so object 1 goes too and all five
    // tags are recorded.
    pop();
    EXPECT_EQ(m_destroyed.size(), 5u);
}

TEST_F(ArrayTest, DestructorReleasesLastFirst)
{
    // Made with new and not autoreleased, so it survives the pop and holds 1, 2 and 3.
    GXArray* array = new GXArray();
    for (int tag : {1, 2, 3}) {
        array->addObject(object(tag));
    }
    // The pool releases its entries 5 to 1; only 5 and 4 had no other owner.
    pop();
    EXPECT_EQ(m_destroyed, (std::vector<int>{5, 4}));
    array->release();
    EXPECT_EQ(m_destroyed, (std::vector<int>{5, 4, 3, 2, 1}));
}

}  // namespace
