/*
 * Wraps a std::set of pointers and ties reference counts to membership: a retain for each pointer
 * that enters, a release for each that leaves. Members are told apart by address, not by
 * isEqual().
 */
#include "gx/cocoa/GXSet.h"

#include "gx/cocoa/GXDataVisitor.h"

namespace gx {

GXSet::GXSet() {}

// The base is default-constructed, so the copy gets its own ID and a count of 1. Each member gains
// a reference for the new set.
GXSet::GXSet(const GXSet& other) : GXObject(), m_set(other.m_set)
{
    for (GXObject* member : m_set) {
        member->retain();
    }
}

GXSet::~GXSet()
{
    removeAllObjects();
}

GXSet* GXSet::copy()
{
    return new GXSet(*this);
}

GXSet* GXSet::mutableCopy()
{
    return copy();
}

int GXSet::count() const
{
    return static_cast<int>(m_set.size());
}

void GXSet::addObject(GXObject* object)
{
    // insert reports false for a member already present, so adding twice still costs one
    // reference.
    if (m_set.insert(object).second) {
        object->retain();
    }
}

void GXSet::removeObject(GXObject* object)
{
    if (m_set.erase(object) > 0) {
        object->release();
    }
}

void GXSet::removeAllObjects()
{
    // Detached first: a member's destructor may use this set.
    std::set<GXObject*> members;
    members.swap(m_set);
    for (GXObject* member : members) {
        member->release();
    }
}

bool GXSet::containsObject(GXObject* object) const
{
    return m_set.count(object) > 0;
}

GXSetIterator GXSet::begin() const
{
    return m_set.begin();
}

GXSetIterator GXSet::end() const
{
    return m_set.end();
}

GXObject* GXSet::anyObject() const
{
    return m_set.empty() ? nullptr : *m_set.begin();
}

void GXSet::acceptVisitor(GXDataVisitor& visitor)
{
    visitor.visit(this);
}

}  // namespace gx
