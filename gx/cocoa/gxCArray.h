#ifndef GX_COCOA_GXCARRAY_H
#define GX_COCOA_GXCARRAY_H

// The plain growable arrays under GXArray, the scheduler and the action
// manager. Both double when full; the fast removals fill the hole with the
// last entry instead of keeping the order.

namespace gx {

class GXObject;

// What the index lookups answer for an absent entry.
constexpr unsigned int GX_INVALID_INDEX = 0xFFFFFFFFu;

// Retains what it holds: one reference per appearance.
typedef struct _gxArray {
    unsigned int count;
    unsigned int capacity;  // at least 1
    GXObject** items;
} gxArray;

_gxArray* gxArrayNew(unsigned int capacity);
// Releases the entries last first, frees the array and nulls the pointer.
void gxArrayFree(_gxArray*& arr);
void gxArrayDoubleCapacity(_gxArray* arr);
void gxArrayEnsureExtraCapacity(_gxArray* arr, unsigned int extra);
void gxArrayShrink(_gxArray* arr);
unsigned int gxArrayGetIndexOfObject(const _gxArray* arr, const GXObject* object);
bool gxArrayContainsObject(const _gxArray* arr, const GXObject* object);
// The caller makes room first.
void gxArrayAppendObject(_gxArray* arr, GXObject* object);
void gxArrayAppendObjectWithResize(_gxArray* arr, GXObject* object);
void gxArrayAppendArrayWithResize(_gxArray* arr, const _gxArray* plus);
void gxArrayInsertObjectAtIndex(_gxArray* arr, GXObject* object, unsigned int index);
void gxArraySwapObjectsAtIndexes(_gxArray* arr, unsigned int index1, unsigned int index2);
void gxArrayRemoveAllObjects(_gxArray* arr);
void gxArrayRemoveObjectAtIndex(_gxArray* arr, unsigned int index, bool releaseObject = true);
void gxArrayFastRemoveObjectAtIndex(_gxArray* arr, unsigned int index);
void gxArrayFastRemoveObject(_gxArray* arr, GXObject* object);
void gxArrayRemoveObject(_gxArray* arr, GXObject* object, bool releaseObject = true);
void gxArrayRemoveArray(_gxArray* arr, const _gxArray* minus);

// Untyped pointers, not retained. Always keeps one free slot.
typedef struct _gxCArray {
    unsigned int count;
    unsigned int capacity;
    void** items;
} gxCArray;

_gxCArray* gxCArrayNew(unsigned int capacity);
void gxCArrayFree(_gxCArray* arr);
void gxCArrayRemoveAllValues(_gxCArray* arr);
bool gxCArrayContainsValue(const _gxCArray* arr, const void* value);
void gxCArrayInsertValueAtIndex(_gxCArray* arr, void* value, unsigned int index);
void gxCArrayAppendValue(_gxCArray* arr, void* value);
void gxCArrayRemoveValueAtIndex(_gxCArray* arr, unsigned int index);
void gxCArrayRemoveValue(_gxCArray* arr, const void* value);

}  // namespace gx

#endif
