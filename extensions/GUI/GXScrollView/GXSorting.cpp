/*
 * Keeps an array in ascending id order by a linear search that the insert, remove and lookup
 * methods share. An index from that search may be only an insertion point, so removal and lookup
 * compare the id again before they use it.
 */
#include "extensions/GUI/GXScrollView/GXSorting.h"

namespace gx {
namespace extension {

namespace {

GXSortableObject* sortable(GXObject* object)
{
    // Gives null for an element without the sortable interface, which ends the search at that
    // position.
    return dynamic_cast<GXSortableObject*>(object);
}

}  // namespace

unsigned int GXArrayForObjectSorting::indexOfSortedObject(GXSortableObject* obj)
{
    if (!obj)
        return kGXInvalidIndex;
    const unsigned int wanted = obj->getObjectID();
    unsigned int previousID = 0;
    unsigned int idx = 0;
    for (; idx < count(); ++idx) {
        GXSortableObject* element = sortable(objectAtIndex(idx));
        if (!element)
            break;
        const unsigned int currentID = element->getObjectID();
        // With ids 2, 5 and 9, a search for 6 stops at index 2, in front of 9. An equal id stops
        // the search too, so a duplicate is inserted before the existing element.
        if (wanted == currentID || (wanted >= previousID && wanted < currentID))
            break;
        previousID = currentID;
    }
    return idx;
}

void GXArrayForObjectSorting::insertSortedObject(GXSortableObject* obj)
{
    // The sortable interface is not itself a GXObject, so the cast crosses over to the other base;
    // an object without that base is ignored.
    GXObject* object = dynamic_cast<GXObject*>(obj);
    if (!object)
        return;
    insertObject(object, indexOfSortedObject(obj));
}

void GXArrayForObjectSorting::removeSortedObject(GXSortableObject* obj)
{
    if (count() == 0 || !obj)
        return;
    const unsigned int idx = indexOfSortedObject(obj);
    if (idx < count()) {
        GXSortableObject* found = sortable(objectAtIndex(idx));
        if (found && found->getObjectID() == obj->getObjectID())
            removeObjectAtIndex(idx);
    }
}

GXObject* GXArrayForObjectSorting::objectWithObjectID(unsigned int objectID)
{
    if (count() == 0)
        return nullptr;
    // A key of the search only: never retained, so it may live on the stack.
    GXSortedObject key;
    key.setObjectID(objectID);
    const unsigned int idx = indexOfSortedObject(&key);
    if (idx < count()) {
        GXObject* found = objectAtIndex(idx);
        GXSortableObject* element = sortable(found);
        if (element && element->getObjectID() == objectID)
            return found;
    }
    return nullptr;
}

}  // namespace extension
}  // namespace gx
