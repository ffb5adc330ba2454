#ifndef LIBS_IO_SRC_IRESREFERENCECOUNTED_H
#define LIBS_IO_SRC_IRESREFERENCECOUNTED_H

// An intrusive reference count: 1 after construction; the last drop calls
// onDelete and deletes the object.
class IResReferenceCounted {
public:
    IResReferenceCounted() = default;
    virtual ~IResReferenceCounted() = default;
    IResReferenceCounted(const IResReferenceCounted&) = delete;
    IResReferenceCounted& operator=(const IResReferenceCounted&) = delete;

    // Called once, just before the object is deleted by its last drop.
    virtual void onDelete() {}

    void grab() { ++m_referenceCount; }

    // Gives true when this drop deleted the object.
    bool drop()
    {
        if (--m_referenceCount == 0) {
            onDelete();
            delete this;
            return true;
        }
        return false;
    }

    int getReferenceCount() const { return m_referenceCount; }

private:
    int m_referenceCount = 1;
};

#endif
