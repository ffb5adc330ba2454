#ifndef GX_TOUCH_DISPATCHER_GXTOUCHHANDLER_H
#define GX_TOUCH_DISPATCHER_GXTOUCHHANDLER_H

#include "gx/cocoa/GXObject.h"

namespace gx {

class GXSet;
class GXTouchDelegate;

// One registration of a delegate with the touch dispatcher. The handler keeps
// the delegate's object alive until it is removed.
class GXTouchHandler : public GXObject {
public:
    GXTouchHandler();
    ~GXTouchHandler() override;

    virtual bool initWithDelegate(GXTouchDelegate* delegate, int priority);

    GXTouchDelegate* getDelegate() const { return m_pDelegate; }
    int getPriority() const { return m_nPriority; }
    void setPriority(int priority) { m_nPriority = priority; }

    // Order of entry into a dispatcher list; among equal priorities the
    // later entry is served first.
    unsigned long getRegistration() const { return m_uRegistration; }
    void setRegistration(unsigned long registration) { m_uRegistration = registration; }

protected:
    GXTouchDelegate* m_pDelegate;
    int m_nPriority;
    unsigned long m_uRegistration;
};

// Gets the whole set of touches in every phase.
class GXStandardTouchHandler : public GXTouchHandler {
public:
    static GXStandardTouchHandler* handlerWithDelegate(GXTouchDelegate* delegate, int priority);
};

// Gets one touch at a time and only the later phases of touches it claimed.
class GXTargetedTouchHandler : public GXTouchHandler {
public:
    GXTargetedTouchHandler();
    ~GXTargetedTouchHandler() override;

    static GXTargetedTouchHandler* handlerWithDelegate(GXTouchDelegate* delegate, int priority,
                                                       bool swallow);
    using GXTouchHandler::initWithDelegate;
    bool initWithDelegate(GXTouchDelegate* delegate, int priority, bool swallow);

    bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    void setSwallowsTouches(bool swallows) { m_bSwallowsTouches = swallows; }
    GXSet* getClaimedTouches() const { return m_pClaimedTouches; }

private:
    bool m_bSwallowsTouches;
    GXSet* m_pClaimedTouches;
};

}  // namespace gx

#endif
