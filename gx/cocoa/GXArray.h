#ifndef GX_COCOA_GXARRAY_H
#define GX_COCOA_GXARRAY_H

#include "gx/cocoa/GXObject.h"
#include "gx/cocoa/gxCArray.h"

namespace gx {

// An ordered array of objects; it holds one reference per entry and never
// holds null. Indexes passed in must be below count() (objectAtIndex,
// removals, exchanges), or at most count() for insertObject.
class GXArray : public GXObject {
public:
    GXArray();
    ~GXArray() override;

    static GXArray* create();
    // The arguments up to the first null; null when the first one is null.
    static GXArray* create(GXObject* object, ...);
    static GXArray* createWithObject(GXObject* object);
    static GXArray* createWithCapacity(unsigned int capacity);
    // A deep copy of other, autoreleased.
    static GXArray* createWithArray(GXArray* otherArray);
    // Read from a property-list file, autoreleased; null when none is read.
    static GXArray* createWithContentsOfFile(const char* pFileName);

    bool init();
    bool initWithCapacity(unsigned int capacity);

    unsigned int count() const { return data->count; }
    unsigned int capacity() const;
    unsigned int indexOfObject(GXObject* object) const;  // GX_INVALID_INDEX when absent
    GXObject* objectAtIndex(unsigned int index) const { return data->items[index]; }
    GXObject* lastObject() const;
    GXObject* randomObject() const;
    bool containsObject(GXObject* object) const;
    // Entry by entry with isEqual; false when other holds fewer entries.
    bool isEqualToArray(GXArray* otherArray);

    void addObject(GXObject* object);
    void addObjectsFromArray(GXArray* otherArray);
    void insertObject(GXObject* object, unsigned int index);

    void removeLastObject(bool releaseObject = true);
    void removeObject(GXObject* object, bool releaseObject = true);
    void removeObjectAtIndex(unsigned int index, bool releaseObject = true);
    void removeObjectsInArray(GXArray* otherArray);
    void removeAllObjects();
    void fastRemoveObject(GXObject* object);
    void fastRemoveObjectAtIndex(unsigned int index);

    void exchangeObject(GXObject* object1, GXObject* object2);
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);
    // The replaced entry is always released; releaseObject has no effect.
    void replaceObjectAtIndex(unsigned int index, GXObject* object, bool releaseObject = true);
    void reverseObjects();
    void reduceMemoryFootprint();

    // A new array holding a copy of each entry, in order. An entry that
    // cannot be copied is shared (retained) instead.
    GXObject* copyWithZone(GXZone* zone) override;
    void acceptVisitor(GXDataVisitor& visitor) override;

    _gxArray* data;  // the entries; read directly by the engine's loops
};

}  // namespace gx

#endif
