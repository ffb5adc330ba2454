/*
 * Keeps an ordered list of retained objects in one C array block, data, which the gxArray
 * functions grow, search and edit. The constructor allocates that block at once, so the methods
 * use it without a null check, and an init call swaps it for a new one. The static factories
 * return autoreleased arrays: a caller that wants to keep one beyond the next pool drain must
 * retain it. Indexes go through to the C functions as given, so staying in range is the caller's
 * duty.
 */
#include "gx/cocoa/GXArray.h"

#include "gx/cocoa/GXDataVisitor.h"
#include "gx/platform/GXFileUtils.h"

#include <cstdarg>
#include <cstdlib>  // Required for: rand()

namespace gx {

GXArray::GXArray() : data(gxArrayNew(1)) {}

GXArray::~GXArray()
{
    gxArrayFree(data);
}

GXArray* GXArray::create()
{
    GXArray* array = new GXArray();
    array->autorelease();
    return array;
}

// The list must end with a null pointer, because nothing else tells the loop where the arguments
// stop.
GXArray* GXArray::create(GXObject* object, ...)
{
    if (!object) {
        return nullptr;
    }
    GXArray* array = create();
    va_list args;
    va_start(args, object);
    for (GXObject* item = object; item; item = va_arg(args, GXObject*)) {
        array->addObject(item);
    }
    va_end(args);
    return array;
}

GXArray* GXArray::createWithObject(GXObject* object)
{
    GXArray* array = create();
    array->addObject(object);
    return array;
}

GXArray* GXArray::createWithCapacity(unsigned int capacity)
{
    GXArray* array = new GXArray();
    array->initWithCapacity(capacity);
    array->autorelease();
    return array;
}

GXArray* GXArray::createWithArray(GXArray* otherArray)
{
    // copy() returns a reference owned by this function; the autorelease below passes it to the
    // pool.
    GXArray* array = static_cast<GXArray*>(otherArray->copy());
    array->autorelease();
    return array;
}

bool GXArray::init()
{
    return initWithCapacity(1);
}

bool GXArray::initWithCapacity(unsigned int capacity)
{
    // The constructor or an earlier init has already allocated a block, which would leak if it
    // were not freed here. Entries added before this call are lost with it.
    gxArrayFree(data);
    data = gxArrayNew(capacity);
    return true;
}

unsigned int GXArray::capacity() const
{
    return data->capacity;
}

unsigned int GXArray::indexOfObject(GXObject* object) const
{
    return gxArrayGetIndexOfObject(data, object);
}

GXObject* GXArray::lastObject() const
{
    return data->count > 0 ? data->items[data->count - 1] : nullptr;
}

GXObject* GXArray::randomObject() const
{
    if (data->count == 0) {
        return nullptr;
    }
    // Scales rand() to a fraction, then to an index: with 4 entries, 0.75 gives index 3. Float
    // rounding can make the fraction exactly 1, which would give index 4, one past the end, so
    // that case is turned into 0.
    float r = static_cast<float>(std::rand()) / 2147483647.0f;
    if (r == 1.0f) {
        r = 0.0f;
    }
    return data->items[static_cast<unsigned int>(static_cast<double>(data->count) * r)];
}

bool GXArray::containsObject(GXObject* object) const
{
    return gxArrayContainsObject(data, object);
}

bool GXArray::isEqualToArray(GXArray* otherArray)
{
    if (!otherArray || otherArray->count() < count()) {
        return false;
    }
    for (unsigned int i = 0; i < count(); ++i) {
        if (!objectAtIndex(i)->isEqual(otherArray->objectAtIndex(i))) {
            return false;
        }
    }
    return true;
}

void GXArray::addObject(GXObject* object)
{
    gxArrayAppendObjectWithResize(data, object);
}

void GXArray::addObjectsFromArray(GXArray* otherArray)
{
    gxArrayAppendArrayWithResize(data, otherArray->data);
}

void GXArray::insertObject(GXObject* object, unsigned int index)
{
    gxArrayInsertObjectAtIndex(data, object, index);
}

void GXArray::removeLastObject(bool releaseObject)
{
    // On an empty array count - 1 would wrap around to a huge unsigned index.
    if (data->count > 0) {
        gxArrayRemoveObjectAtIndex(data, data->count - 1, releaseObject);
    }
}

void GXArray::removeObject(GXObject* object, bool releaseObject)
{
    gxArrayRemoveObject(data, object, releaseObject);
}

void GXArray::removeObjectAtIndex(unsigned int index, bool releaseObject)
{
    gxArrayRemoveObjectAtIndex(data, index, releaseObject);
}

void GXArray::removeObjectsInArray(GXArray* otherArray)
{
    gxArrayRemoveArray(data, otherArray->data);
}

void GXArray::removeAllObjects()
{
    gxArrayRemoveAllObjects(data);
}

void GXArray::fastRemoveObject(GXObject* object)
{
    gxArrayFastRemoveObject(data, object);
}

void GXArray::fastRemoveObjectAtIndex(unsigned int index)
{
    gxArrayFastRemoveObjectAtIndex(data, index);
}

void GXArray::exchangeObject(GXObject* object1, GXObject* object2)
{
    unsigned int index1 = gxArrayGetIndexOfObject(data, object1);
    unsigned int index2 = gxArrayGetIndexOfObject(data, object2);
    // Both objects must be present, since GX_INVALID_INDEX is no usable position for the swap.
    if (index1 != GX_INVALID_INDEX && index2 != GX_INVALID_INDEX) {
        gxArraySwapObjectsAtIndexes(data, index1, index2);
    }
}

void GXArray::exchangeObjectAtIndex(unsigned int index1, unsigned int index2)
{
    gxArraySwapObjectsAtIndexes(data, index1, index2);
}

void GXArray::replaceObjectAtIndex(unsigned int index, GXObject* object, bool)
{
    // Inserting first shifts the old entry up by one: putting X at index 1 of A, B, C gives A, X,
    // B, C, and index 2 is then removed. The new object is thus retained before the old one, which
    // may own it, is released.
    gxArrayInsertObjectAtIndex(data, object, index);
    gxArrayRemoveObjectAtIndex(data, index + 1);
}

void GXArray::reverseObjects()
{
    if (data->count < 2) {
        return;
    }
    unsigned int last = data->count - 1;
    // Swaps pairs from the outside in. With 5 entries, 0 trades with 4 and 1 with 3, while the
    // middle one stays put.
    for (unsigned int i = 0; i < data->count / 2; ++i) {
        gxArraySwapObjectsAtIndexes(data, i, last - i);
    }
}

void GXArray::reduceMemoryFootprint()
{
    gxArrayShrink(data);
}

GXObject* GXArray::copyWithZone(GXZone*)
{
    GXArray* array = new GXArray();
    array->initWithCapacity(data->count);
    for (unsigned int i = 0; i < data->count; ++i) {
        GXObject* entry = data->items[i];
        GXObject* copied = entry->copy();
        if (!copied) {
            // This retain stands in for the reference a real copy would bring, so the release
            // after addObject balances in both cases and leaves the new array as the holder.
            entry->retain();
            copied = entry;
        }
        array->addObject(copied);
        copied->release();
    }
    return array;
}

void GXArray::acceptVisitor(GXDataVisitor& visitor)
{
    visitor.visit(this);
}

GXArray* GXArray::createWithContentsOfFile(const char* pFileName)
{
    GXArray* array = GXFileUtils::sharedFileUtils()->createGXArrayWithContentsOfFile(pFileName ? pFileName : "");
    if (array)
        array->autorelease();
    return array;
}

}  // namespace gx
