/*
 * Implements two growable pointer arrays on malloc memory, one that retains its entries and one
 * that holds bare pointers. Growth doubles the capacity through realloc, so any saved pointer into
 * items is stale after a call that may grow. The retaining array grows before a write that lacks
 * room, while the bare one grows early enough to keep a slot spare. Indexes are not checked, so
 * callers must pass valid ones.
 */
#include "gx/cocoa/gxCArray.h"

#include "gx/cocoa/GXObject.h"
#include "gx/platform/GXCommon.h"

#include <cstdlib>  // Required for: malloc(), calloc(), realloc(), free(), abort()
#include <cstring>  // Required for: memmove()

namespace gx {

namespace {

// Growing is not allowed to fail: every caller relies on the room it asked for.
template <typename T>
T* resizeItems(T* items, unsigned int capacity)
{
    // realloc keeps the existing entries; the added slots are uninitialized until written.
    void* grown = std::realloc(items, sizeof(T) * capacity);
    if (!grown) {
        GXLog("out of memory growing an array to %u entries", capacity);
        std::abort();
    }
    return static_cast<T*>(grown);
}

// With zeroed false the memory is indeterminate, so callers set every struct field themselves.
template <typename T>
T* allocate(std::size_t count, std::size_t size, bool zeroed)
{
    void* memory = zeroed ? std::calloc(count, size) : std::malloc(count * size);
    if (!memory) {
        GXLog("out of memory creating an array of %zu entries", count);
        std::abort();
    }
    return static_cast<T*>(memory);
}

void gxCArrayDoubleCapacity(_gxCArray* arr)
{
    arr->capacity *= 2;
    arr->items = resizeItems(arr->items, arr->capacity);
}

}  // namespace

_gxArray* gxArrayNew(unsigned int capacity)
{
    // Doubling 0 would stay 0 and the growth loop would never end, so the capacity starts at 1 or
    // more.
    if (capacity == 0) {
        capacity = 1;
    }
    _gxArray* arr = allocate<_gxArray>(1, sizeof(_gxArray), false);
    arr->count = 0;
    arr->capacity = capacity;
    arr->items = allocate<GXObject*>(capacity, sizeof(GXObject*), true);
    return arr;
}

void gxArrayFree(_gxArray*& arr)
{
    if (!arr) {
        return;
    }
    // The entries go first, while the array is still valid, because a destructor run by a release
    // may look at it.
    gxArrayRemoveAllObjects(arr);
    std::free(arr->items);
    std::free(arr);
    arr = nullptr;
}

void gxArrayDoubleCapacity(_gxArray* arr)
{
    arr->capacity *= 2;
    arr->items = resizeItems(arr->items, arr->capacity);
}

// Doubles until the extra entries fit: with count 3, capacity 4 and extra 6, it goes to 8 and then
// 16, as 9 are needed. Does nothing when there is room already.
void gxArrayEnsureExtraCapacity(_gxArray* arr, unsigned int extra)
{
    while (arr->capacity < arr->count + extra) {
        gxArrayDoubleCapacity(arr);
    }
}

void gxArrayShrink(_gxArray* arr)
{
    // An empty array shrinks to one slot, not none, to keep the capacity at least 1. The second
    // test avoids a pointless realloc when it is there already.
    if (arr->capacity > arr->count && !(arr->count == 0 && arr->capacity == 1)) {
        arr->capacity = arr->count ? arr->count : 1;
        arr->items = resizeItems(arr->items, arr->capacity);
    }
}

// Linear search by address, giving the first appearance; isEqual() is not consulted.
unsigned int gxArrayGetIndexOfObject(const _gxArray* arr, const GXObject* object)
{
    for (unsigned int i = 0; i < arr->count; ++i) {
        if (arr->items[i] == object) {
            return i;
        }
    }
    return GX_INVALID_INDEX;
}

bool gxArrayContainsObject(const _gxArray* arr, const GXObject* object)
{
    return gxArrayGetIndexOfObject(arr, object) != GX_INVALID_INDEX;
}

void gxArrayAppendObject(_gxArray* arr, GXObject* object)
{
    object->retain();
    arr->items[arr->count++] = object;
}

void gxArrayAppendObjectWithResize(_gxArray* arr, GXObject* object)
{
    gxArrayEnsureExtraCapacity(arr, 1);
    gxArrayAppendObject(arr, object);
}

void gxArrayAppendArrayWithResize(_gxArray* arr, const _gxArray* plus)
{
    // Counted once: plus may be arr itself.
    unsigned int extra = plus->count;
    // All the room is made before the loop, so items does not move while entries are being copied,
    // even when both arrays are the same.
    gxArrayEnsureExtraCapacity(arr, extra);
    for (unsigned int i = 0; i < extra; ++i) {
        gxArrayAppendObject(arr, plus->items[i]);
    }
}

void gxArrayInsertObjectAtIndex(_gxArray* arr, GXObject* object, unsigned int index)
{
    gxArrayEnsureExtraCapacity(arr, 1);
    // index may run from 0 to count, where count appends. A larger one would wrap this unsigned
    // difference and move far too much memory.
    unsigned int moved = arr->count - index;
    if (moved > 0) {
        std::memmove(&arr->items[index + 1], &arr->items[index], sizeof(GXObject*) * moved);
    }
    object->retain();
    arr->items[index] = object;
    ++arr->count;
}

void gxArraySwapObjectsAtIndexes(_gxArray* arr, unsigned int index1, unsigned int index2)
{
    GXObject* object = arr->items[index1];
    arr->items[index1] = arr->items[index2];
    arr->items[index2] = object;
}

// The removals take an entry out before releasing it, so a destructor run by
// the release sees the array in order.
void gxArrayRemoveAllObjects(_gxArray* arr)
{
    // count is read anew on each pass, so an object that a destructor adds meanwhile is released
    // too.
    while (arr->count > 0) {
        GXObject* object = arr->items[--arr->count];
        object->release();
    }
}

// Keeps the order of the rest. With releaseObject false the array's reference is not dropped but
// passes to the caller.
void gxArrayRemoveObjectAtIndex(_gxArray* arr, unsigned int index, bool releaseObject)
{
    GXObject* object = arr->items[index];
    --arr->count;
    // count is already lowered, so this is the number of entries after the hole: removing index 1
    // of 5 moves 3.
    unsigned int moved = arr->count - index;
    if (moved > 0) {
        std::memmove(&arr->items[index], &arr->items[index + 1], sizeof(GXObject*) * moved);
    }
    if (releaseObject) {
        object->release();
    }
}

// Constant time, but the order changes: removing index 1 from a, b, c, d leaves a, d, c. For the
// last entry the assignment changes nothing.
void gxArrayFastRemoveObjectAtIndex(_gxArray* arr, unsigned int index)
{
    GXObject* object = arr->items[index];
    unsigned int last = --arr->count;
    arr->items[index] = arr->items[last];
    object->release();
}

void gxArrayFastRemoveObject(_gxArray* arr, GXObject* object)
{
    unsigned int index = gxArrayGetIndexOfObject(arr, object);
    if (index != GX_INVALID_INDEX) {
        gxArrayFastRemoveObjectAtIndex(arr, index);
    }
}

void gxArrayRemoveObject(_gxArray* arr, GXObject* object, bool releaseObject)
{
    unsigned int index = gxArrayGetIndexOfObject(arr, object);
    if (index != GX_INVALID_INDEX) {
        gxArrayRemoveObjectAtIndex(arr, index, releaseObject);
    }
}

// Each entry of minus takes out one appearance, the first; entries that arr does not hold are
// skipped.
void gxArrayRemoveArray(_gxArray* arr, const _gxArray* minus)
{
    for (unsigned int i = 0; i < minus->count; ++i) {
        gxArrayRemoveObject(arr, minus->items[i]);
    }
}

_gxCArray* gxCArrayNew(unsigned int capacity)
{
    if (capacity == 0) {
        capacity = 1;
    }
    _gxCArray* arr = allocate<_gxCArray>(1, sizeof(_gxCArray), false);
    arr->count = 0;
    arr->capacity = capacity;
    arr->items = allocate<void*>(capacity, sizeof(void*), false);
    return arr;
}

// Takes the pointer by value, so unlike gxArrayFree it leaves the caller's copy dangling.
void gxCArrayFree(_gxCArray* arr)
{
    if (!arr) {
        return;
    }
    std::free(arr->items);
    std::free(arr);
}

void gxCArrayRemoveAllValues(_gxCArray* arr)
{
    arr->count = 0;
}

bool gxCArrayContainsValue(const _gxCArray* arr, const void* value)
{
    for (unsigned int i = 0; i < arr->count; ++i) {
        if (arr->items[i] == value) {
            return true;
        }
    }
    return false;
}

void gxCArrayInsertValueAtIndex(_gxCArray* arr, void* value, unsigned int index)
{
    // Grows while one slot is still free, so that one remains free after the insert: with count 3
    // and capacity 4 it doubles to 8 and ends with count 4.
    if (arr->count + 1 == arr->capacity) {
        gxCArrayDoubleCapacity(arr);
    }
    unsigned int moved = arr->count - index;
    if (moved > 0) {
        std::memmove(&arr->items[index + 1], &arr->items[index], sizeof(void*) * moved);
    }
    arr->items[index] = value;
    ++arr->count;
}

void gxCArrayAppendValue(_gxCArray* arr, void* value)
{
    // Writes before checking, relying on the spare slot, and then restores it: from capacity 1 the
    // first append fills slot 0 and doubles to 2.
    arr->items[arr->count++] = value;
    if (arr->count >= arr->capacity) {
        gxCArrayDoubleCapacity(arr);
    }
}

void gxCArrayRemoveValueAtIndex(_gxCArray* arr, unsigned int index)
{
    --arr->count;
    unsigned int moved = arr->count - index;
    if (moved > 0) {
        std::memmove(&arr->items[index], &arr->items[index + 1], sizeof(void*) * moved);
    }
}

void gxCArrayRemoveValue(_gxCArray* arr, const void* value)
{
    for (unsigned int i = 0; i < arr->count; ++i) {
        if (arr->items[i] == value) {
            gxCArrayRemoveValueAtIndex(arr, i);
            // Only the first match goes; later duplicates stay.
            return;
        }
    }
}

}  // namespace gx
