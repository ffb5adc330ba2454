/*
 * Checks the two C-style arrays: one that retains the objects put in it, and one that stores bare
 * pointers. The object tests share a fixture whose tracked objects log their tags when destroyed,
 * so both the order of entries and the balance of references can be verified. The growth rules
 * differ: the object array doubles when it is out of room, while the pointer array doubles early
 * enough to keep a slot free.
 */
#include "gx/cocoa/gxCArray.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

using namespace gx;
using gxtest::CocoaTest;
using gxtest::Tracked;

// Tags of the entries, in order.
std::vector<int> tagsOf(const _gxArray* arr)
{
    std::vector<int> tags;
    for (unsigned int i = 0; i < arr->count; ++i) {
        tags.push_back(static_cast<Tracked*>(arr->items[i])->tag());
    }
    return tags;
}

// Owns one reference to each of four objects tagged 1 to 4. An object's retain count is therefore
// 1 plus the number of times an array holds it, which the tests use to spot a missing or surplus
// release.
class PlainArrayTest : public CocoaTest {
protected:
    void SetUp() override
    {
        CocoaTest::SetUp();
        for (int tag = 1; tag <= 4; ++tag) {
            m_objects.push_back(new Tracked(&m_destroyed, tag));
        }
    }
    void TearDown() override
    {
        // Drops the fixture's own references, so a test that has already released them must empty
        // m_objects first.
        for (Tracked* object : m_objects) {
            object->release();
        }
        CocoaTest::TearDown();
    }

    // Tags start at 1 and the vector at 0, so a tag outside 1 to 4 would read past its ends.
    Tracked* object(int tag) { return m_objects[tag - 1]; }

    std::vector<int> m_destroyed;
    std::vector<Tracked*> m_objects;
};

TEST_F(PlainArrayTest, NewArrayHasCapacityAtLeastOneAndGrowsByDoubling)
{
    _gxArray* arr = gxArrayNew(0);
    EXPECT_EQ(arr->count, 0u);
    EXPECT_EQ(arr->capacity, 1u);
    std::vector<unsigned int> capacities;
    // The capacity only changes when the new entry does not fit: 1 holds the first, the second
    // makes it 2, the third makes it 4, and the fourth still fits.
    for (int tag = 1; tag <= 4; ++tag) {
        gxArrayAppendObjectWithResize(arr, object(tag));
        capacities.push_back(arr->capacity);
    }
    EXPECT_EQ(capacities, (std::vector<unsigned int>{1, 2, 4, 4}));
    EXPECT_EQ(object(1)->retainCount(), 2u);
    // Four entries plus five extra need nine slots, so the capacity doubles from 4 through 8 to
    // 16.
    gxArrayEnsureExtraCapacity(arr, 5);
    EXPECT_EQ(arr->capacity, 16u);
    // Freeing gives back the array's references and also sets the caller's pointer to null.
    gxArrayFree(arr);
    EXPECT_EQ(arr, nullptr);
    EXPECT_EQ(object(1)->retainCount(), 1u);
}

TEST_F(PlainArrayTest, FreeReleasesLastFirstAndIgnoresNull)
{
    _gxArray* arr = gxArrayNew(4);
    for (int tag = 1; tag <= 3; ++tag) {
        gxArrayAppendObject(arr, object(tag));
    }
    // Object 4 is in no array and dies here, which puts it first in the log. Objects 1 to 3 live
    // on through the array's references until it is freed, last entry first: 3, 2, 1.
    for (Tracked* o : m_objects) {
        o->release();
    }
    // Without this, TearDown would release the same objects a second time.
    m_objects.clear();
    gxArrayFree(arr);
    EXPECT_EQ(m_destroyed, (std::vector<int>{4, 3, 2, 1}));
    _gxArray* none = nullptr;
    gxArrayFree(none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(PlainArrayTest, ShrinkFitsTheCount)
{
    struct ShrinkCase {
        unsigned int capacity;
        unsigned int count;
        unsigned int expected;
    };
    // An empty array still keeps one slot, so capacity 4 with count 0 shrinks to 1, not 0. Counts
    // stay within the capacity, so the append without a resize is enough.
    const ShrinkCase cases[] = {{1, 0, 1}, {4, 0, 1}, {8, 3, 3}, {2, 2, 2}};
    for (const ShrinkCase& c : cases) {
        _gxArray* arr = gxArrayNew(c.capacity);
        for (unsigned int i = 0; i < c.count; ++i) {
            gxArrayAppendObject(arr, object(1));
        }
        gxArrayShrink(arr);
        EXPECT_EQ(arr->capacity, c.expected) << "capacity " << c.capacity << ", count " << c.count;
        EXPECT_EQ(arr->count, c.count);
        gxArrayFree(arr);
    }
}

TEST_F(PlainArrayTest, AbsentObjectAnswersExactly32BitAllOnes)
{
    // decltype does not evaluate its operand, so the null arguments are never used.
    static_assert(std::is_same<decltype(gxArrayGetIndexOfObject(nullptr, nullptr)), unsigned int>::value,
                  "the index is a 32-bit unsigned value");
    static_assert(sizeof(unsigned int) == 4, "32-bit index");
    _gxArray* arr = gxArrayNew(2);
    gxArrayAppendObject(arr, object(1));
    EXPECT_EQ(gxArrayGetIndexOfObject(arr, object(2)), 0xFFFFFFFFu);
    EXPECT_EQ(gxArrayGetIndexOfObject(arr, object(1)), 0u);
    EXPECT_TRUE(gxArrayContainsObject(arr, object(1)));
    EXPECT_FALSE(gxArrayContainsObject(arr, object(2)));
    gxArrayFree(arr);
}

TEST_F(PlainArrayTest, InsertMovesTheTailAndAppendsAtTheEnd)
{
    _gxArray* arr = gxArrayNew(1);
    // Inserting grows the array from its single slot. The tags go [2], [1,2], then 4 at index 2,
    // which equals the count and so appends, and finally 3 at index 2, which pushes 4 back.
    gxArrayInsertObjectAtIndex(arr, object(2), 0);
    gxArrayInsertObjectAtIndex(arr, object(1), 0);
    gxArrayInsertObjectAtIndex(arr, object(4), 2);
    gxArrayInsertObjectAtIndex(arr, object(3), 2);
    EXPECT_EQ(tagsOf(arr), (std::vector<int>{1, 2, 3, 4}));
    gxArraySwapObjectsAtIndexes(arr, 0, 3);
    EXPECT_EQ(tagsOf(arr), (std::vector<int>{4, 2, 3, 1}));
    EXPECT_EQ(object(4)->retainCount(), 2u) << "a swap changes no count";
    gxArrayFree(arr);
}

TEST_F(PlainArrayTest, RemovalsKeepOrderOrFillTheHole)
{
    _gxArray* arr = gxArrayNew(1);
    for (int tag : {1, 2, 3, 4, 2}) {
        gxArrayAppendObjectWithResize(arr, object(tag));
    }
    // An ordinary removal closes the gap and keeps the order: [1,2,3,4,2] becomes [1,3,4,2]. The
    // fast one moves the last entry into the hole, so removing 1 then gives [2,3,4].
    gxArrayRemoveObject(arr, object(2));
    EXPECT_EQ(tagsOf(arr), (std::vector<int>{1, 3, 4, 2})) << "only the first occurrence goes";
    gxArrayFastRemoveObject(arr, object(1));
    EXPECT_EQ(tagsOf(arr), (std::vector<int>{2, 3, 4}));
    gxArrayFastRemoveObjectAtIndex(arr, 2);
    EXPECT_EQ(tagsOf(arr), (std::vector<int>{2, 3}));
    gxArrayRemoveObject(arr, object(1));
    gxArrayFastRemoveObject(arr, object(1));
    EXPECT_EQ(tagsOf(arr), (std::vector<int>{2, 3})) << "absent: nothing";
    // With false the array forgets the entry but leaves its reference alive, so the caller has to
    // release it, as done below.
    gxArrayRemoveObjectAtIndex(arr, 0, false);
    EXPECT_EQ(object(2)->retainCount(), 2u) << "taken out without a release";
    object(2)->release();
    EXPECT_EQ(object(4)->retainCount(), 1u);
    // Removing all entries releases them but keeps the storage at the 8 slots it grew to for five
    // entries.
    gxArrayRemoveAllObjects(arr);
    EXPECT_EQ(arr->count, 0u);
    EXPECT_EQ(arr->capacity, 8u);
    EXPECT_EQ(object(3)->retainCount(), 1u);
    gxArrayFree(arr);
}

TEST_F(PlainArrayTest, AppendAndRemoveWholeArrays)
{
    _gxArray* arr = gxArrayNew(1);
    gxArrayAppendObject(arr, object(1));
    _gxArray* plus = gxArrayNew(1);
    for (int tag : {2, 3, 2}) {
        gxArrayAppendObjectWithResize(plus, object(tag));
    }
    gxArrayAppendArrayWithResize(arr, plus);
    EXPECT_EQ(tagsOf(arr), (std::vector<int>{1, 2, 3, 2}));
    // Source and target are the same array here, so the number of entries to copy must be fixed
    // before the first one is added, or the loop would chase its own tail.
    gxArrayAppendArrayWithResize(arr, arr);
    EXPECT_EQ(tagsOf(arr), (std::vector<int>{1, 2, 3, 2, 1, 2, 3, 2})) << "appending itself doubles once";
    // Each entry of plus takes out one first occurrence: 2, then 3, then 2 again. From
    // [1,2,3,2,1,2,3,2] that leaves [1,1,2,3,2], so a value listed twice goes twice and not
    // everywhere.
    gxArrayRemoveArray(arr, plus);
    EXPECT_EQ(tagsOf(arr), (std::vector<int>{1, 1, 2, 3, 2}));
    gxArrayFree(plus);
    gxArrayFree(arr);
    EXPECT_EQ(object(2)->retainCount(), 1u);
}

// Entries are addresses of local ints, with nothing retained or released. The capacity doubles as
// soon as count + 1 would reach it: 1 to 2 at the first value, 2 to 4 at the second, 4 to 8 at the
// fourth.
TEST(PlainCArrayTest, KeepsOneFreeSlotAndDoublesAtOnce)
{
    int values[5] = {};
    _gxCArray* arr = gxCArrayNew(0);
    EXPECT_EQ(arr->capacity, 1u);
    gxCArrayAppendValue(arr, &values[0]);
    EXPECT_EQ(arr->capacity, 2u);
    gxCArrayAppendValue(arr, &values[1]);
    EXPECT_EQ(arr->capacity, 4u);
    gxCArrayInsertValueAtIndex(arr, &values[2], 0);
    EXPECT_EQ(arr->capacity, 4u);
    gxCArrayInsertValueAtIndex(arr, &values[3], 3);
    EXPECT_EQ(arr->capacity, 8u) << "doubled before an insert would fill the last slot";
    EXPECT_LT(arr->count, arr->capacity);
    // Stops the test on a wrong count, since the lines below index items directly.
    ASSERT_EQ(arr->count, 4u);
    EXPECT_EQ(arr->items[0], &values[2]);
    EXPECT_EQ(arr->items[1], &values[0]);
    EXPECT_EQ(arr->items[2], &values[1]);
    EXPECT_EQ(arr->items[3], &values[3]);
    EXPECT_TRUE(gxCArrayContainsValue(arr, &values[1]));
    EXPECT_FALSE(gxCArrayContainsValue(arr, &values[4]));
    gxCArrayRemoveValue(arr, &values[0]);
    gxCArrayRemoveValue(arr, &values[4]);
    ASSERT_EQ(arr->count, 3u);
    EXPECT_EQ(arr->items[1], &values[1]);
    gxCArrayRemoveValueAtIndex(arr, 0);
    EXPECT_EQ(arr->items[0], &values[1]);
    EXPECT_EQ(arr->items[1], &values[3]);
    gxCArrayRemoveAllValues(arr);
    EXPECT_EQ(arr->count, 0u);
    EXPECT_EQ(arr->capacity, 8u);
    gxCArrayFree(arr);
    gxCArrayFree(nullptr);
}

}  // namespace
