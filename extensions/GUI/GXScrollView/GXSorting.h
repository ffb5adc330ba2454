#ifndef EXTENSIONS_GUI_GXSCROLLVIEW_GXSORTING_H
#define EXTENSIONS_GUI_GXSCROLLVIEW_GXSORTING_H

#include "gx/cocoa/GXArray.h"

namespace gx {
namespace extension {

// An index that is none.
constexpr unsigned int kGXInvalidIndex = 0xFFFFFFFF;

// An object kept in an array ordered by its id.
class GXSortableObject {
public:
    virtual ~GXSortableObject() = default;
    virtual void setObjectID(unsigned int objectID) = 0;
    virtual unsigned int getObjectID() = 0;
};

// A bare id, the key of a search.
class GXSortedObject : public GXObject, public GXSortableObject {
public:
    GXSortedObject() = default;
    void setObjectID(unsigned int objectID) override { m_uObjectID = objectID; }
    unsigned int getObjectID() override { return m_uObjectID; }

private:
    unsigned int m_uObjectID = 0;
};

// An array of objects that are also GXSortableObject, in ascending id order.
class GXArrayForObjectSorting : public GXArray {
public:
    GXArrayForObjectSorting() { init(); }

    // The position of the element with obj's id, else where obj would go
    // (count() past the last); kGXInvalidIndex for null.
    unsigned int indexOfSortedObject(GXSortableObject* obj);
    // Null is ignored.
    void insertSortedObject(GXSortableObject* obj);
    // The element with obj's id, when there is one.
    void removeSortedObject(GXSortableObject* obj);
    // Null when no element has that id.
    GXObject* objectWithObjectID(unsigned int objectID);
};

}  // namespace extension
}  // namespace gx

#endif
