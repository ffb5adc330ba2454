#ifndef GX_ACTIONS_GXCOPYTARGET_H
#define GX_ACTIONS_GXCOPYTARGET_H

#include "gx/cocoa/GXObject.h"

namespace gx {

// The object a copyWithZone fills: the zone's copy object when a subclass is
// copying, else a new T. zone() is what the copy hands to its base class's
// copyWithZone, so every level fills the same object.
template <class T>
class GXCopyTarget {
public:
    explicit GXCopyTarget(GXZone* zone)
    {
        if (zone && zone->m_pCopyObject) {
            m_pObject = static_cast<T*>(zone->m_pCopyObject);
            m_pZone = zone;
        } else {
            m_pObject = new T();
            m_ownZone.m_pCopyObject = m_pObject;
            m_pZone = &m_ownZone;
        }
    }
    GXCopyTarget(const GXCopyTarget&) = delete;
    GXCopyTarget& operator=(const GXCopyTarget&) = delete;

    T* operator->() const { return m_pObject; }
    T* get() const { return m_pObject; }
    GXZone* zone() const { return m_pZone; }

private:
    GXZone m_ownZone;
    GXZone* m_pZone;
    T* m_pObject;
};

}  // namespace gx

#endif
