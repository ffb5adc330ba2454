#ifndef GX_COCOA_GXOBJECT_H
#define GX_COCOA_GXOBJECT_H

#include <atomic>

namespace gx {

class GXObject;
class GXDataVisitor;

// Where a copy goes: copy implementations fill the given object when there is
// one and create a fresh one otherwise.
class GXZone {
public:
    GXZone(GXObject* object = nullptr);

    GXObject* m_pCopyObject;  // not retained
};

class GXCopying {
public:
    // Null: an object of a class that does not override this cannot be copied.
    virtual GXObject* copyWithZone(GXZone* zone);
    virtual ~GXCopying() = default;
};

// Root of the engine's reference-counted objects. A new object has one
// reference, owned by its creator; release() destroys it at zero and
// autorelease() hands one reference to the current autorelease pool.
// retain and release may run on any thread; pools are main-thread only.
class GXObject : public GXCopying {
public:
    GXObject();
    ~GXObject() override;
    GXObject(const GXObject&) = delete;
    GXObject& operator=(const GXObject&) = delete;

    void retain();
    void release();
    GXObject* autorelease();
    // Owned by the caller (one reference, not autoreleased); null when the
    // class has no copy support.
    GXObject* copy();
    bool isSingleReference() const;
    unsigned int retainCount() const;

    // Identity; value classes compare contents.
    virtual bool isEqual(const GXObject* object);
    virtual void acceptVisitor(GXDataVisitor& visitor);
    // Per-frame hook called by the scheduler.
    virtual void update(float dt);

    // Objects constructed minus objects destroyed, process-wide.
    static long liveObjectCount();

    unsigned int m_uID;  // process-unique, never reused
    int m_nScriptID;     // the script proxy's handle, 0 for none; set by the script engine

protected:
    std::atomic<unsigned int> m_uReference;
    unsigned int m_uAutoReleaseCount;  // pending appearances in autorelease pools

    friend class GXAutoreleasePool;
};

}  // namespace gx

#endif
