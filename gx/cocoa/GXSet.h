#ifndef GX_COCOA_GXSET_H
#define GX_COCOA_GXSET_H

#include "gx/cocoa/GXObject.h"

#include <set>

namespace gx {

typedef std::set<GXObject*>::iterator GXSetIterator;

// A set of objects ordered by address, holding one reference to each member.
class GXSet : public GXObject {
public:
    GXSet();
    GXSet(const GXSet& other);
    ~GXSet() override;

    // New sets with the same members, owned by the caller.
    GXSet* copy();
    GXSet* mutableCopy();

    int count() const;
    void addObject(GXObject* object);
    void removeObject(GXObject* object);
    void removeAllObjects();
    bool containsObject(GXObject* object) const;
    GXSetIterator begin() const;
    GXSetIterator end() const;
    // The member with the lowest address; null when empty.
    GXObject* anyObject() const;

    void acceptVisitor(GXDataVisitor& visitor) override;

private:
    std::set<GXObject*> m_set;
};

}  // namespace gx

#endif
