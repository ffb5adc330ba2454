#ifndef GX_ACTIONS_GXCOPYTARGET_H
#define GX_ACTIONS_GXCOPYTARGET_H

#include "gx/cocoa/GXObject.h"

namespace gx {

// The object a copyWithZone fills: the one the zone carries when a subclass
// is copying, otherwise a new T carried by a zone of its own for the call.
// Each level passes zone() to its base class's copyWithZone, then copies its
// own fields into get().
template <typename T>
class GXCopyTarget {
public:
    explicit GXCopyTarget(GXZone* zone)
    {
        if (zone && zone->m_pCopyObject) {
            m_pCopy = static_cast<T*>(zone->m_pCopyObject);
            m_pZone = zone;
        } else {
            m_pCopy = new T();
            m_ownZone.m_pCopyObject = m_pCopy;
            m_pZone = &m_ownZone;
        }
    }
    GXCopyTarget(const GXCopyTarget&) = delete;
    GXCopyTarget& operator=(const GXCopyTarget&) = delete;

    T* get() const { return m_pCopy; }
    GXZone* zone() const { return m_pZone; }

private:
    T* m_pCopy;
    GXZone* m_pZone;
    GXZone m_ownZone;
};

}  // namespace gx

#endif
