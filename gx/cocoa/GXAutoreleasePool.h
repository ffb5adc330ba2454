#ifndef GX_COCOA_GXAUTORELEASEPOOL_H
#define GX_COCOA_GXAUTORELEASEPOOL_H

#include "gx/cocoa/GXObject.h"

namespace gx {

class GXArray;

// Holds one reference per pending autorelease; an object autoreleased twice
// appears twice.
class GXAutoreleasePool : public GXObject {
public:
    GXAutoreleasePool();
    ~GXAutoreleasePool() override;

    void addObject(GXObject* object);
    // Takes the object out as often as it is pending, without releasing it.
    void removeObject(GXObject* object);
    // Releases every pending reference, last first. Objects autoreleased by
    // destructors meanwhile stay in the pool for the next drain.
    void clear();

private:
    GXArray* m_pManagedObjectArray;
};

// The stack of autorelease pools; the director drains the current one after
// every drawn frame. Main thread only.
class GXPoolManager {
public:
    static GXPoolManager* sharedPoolManager();
    static void purgePoolManager();

    void finalize();
    void push();
    // Drains the current pool; all but the bottom pool are then removed.
    void pop();
    void removeObject(GXObject* object);
    void addObject(GXObject* object);

private:
    GXPoolManager();
    ~GXPoolManager();
    GXPoolManager(const GXPoolManager&) = delete;
    GXPoolManager& operator=(const GXPoolManager&) = delete;

    GXArray* m_pReleasePoolStack;
    GXAutoreleasePool* m_pCurReleasePool;
};

}  // namespace gx

#endif
