#ifndef GX_TOUCH_DISPATCHER_GXTOUCHDISPATCHER_H
#define GX_TOUCH_DISPATCHER_GXTOUCHDISPATCHER_H

#include "gx/cocoa/GXObject.h"
#include "gx/cocoa/gxCArray.h"
#include "gx/touch_dispatcher/EGLTouchDelegate.h"

namespace gx {

class GXArray;
class GXTouchDelegate;
class GXTouchHandler;

// The phase a dispatch runs, by the entry point that started it.
enum {
    GXTOUCHBEGAN = 0,
    GXTOUCHMOVED = 1,
    GXTOUCHENDED = 2,
    GXTOUCHCANCELLED = 3,
    gxTouchMax = 4
};

struct gxTouchHandlerHelperData {
    int m_type;
};

// Offers every touch to the registered delegates by ascending priority; among
// equal priorities the delegate registered last is served first. Targeted
// delegates come before standard ones. Registrations, removals and re-sorts
// asked for during a dispatch take effect when it ends.
class GXTouchDispatcher : public GXObject, public EGLTouchDelegate {
public:
    GXTouchDispatcher();
    ~GXTouchDispatcher() override;

    bool init();

    bool isDispatchEvents() const { return m_bDispatchEvents; }
    // While off, all four entry points do nothing.
    void setDispatchEvents(bool dispatchEvents) { m_bDispatchEvents = dispatchEvents; }

    // A delegate already in the same list is not added twice; null is ignored.
    void addStandardDelegate(GXTouchDelegate* delegate, int priority);
    void addTargetedDelegate(GXTouchDelegate* delegate, int priority, bool swallowsTouches);
    // Either kind; null is ignored.
    void removeDelegate(GXTouchDelegate* delegate);
    void removeAllDelegates();
    // A delegate registered in neither list is ignored.
    void setPriority(int priority, GXTouchDelegate* delegate);

    // The registered handler of the delegate, targeted list first; null when none.
    GXTouchHandler* findHandler(GXTouchDelegate* delegate);

    void touches(GXSet* touches, GXEvent* event, unsigned int index);
    void touchesBegan(GXSet* touches, GXEvent* event) override;
    void touchesMoved(GXSet* touches, GXEvent* event) override;
    void touchesEnded(GXSet* touches, GXEvent* event) override;
    void touchesCancelled(GXSet* touches, GXEvent* event) override;

protected:
    void forceRemoveDelegate(GXTouchDelegate* delegate);
    void forceAddHandler(GXTouchHandler* handler, GXArray* array);
    void forceRemoveAllDelegates();
    void rearrangeHandlers(GXArray* array);
    GXTouchHandler* findHandler(GXArray* array, GXTouchDelegate* delegate);

private:
    void addHandler(GXTouchHandler* handler, GXArray* array);
    void dispatchTargeted(GXSet* touches, GXSet* unswallowed, GXEvent* event, int type);
    void dispatchStandard(GXSet* touches, GXEvent* event, int type);
    void applyDeferredChanges();

    GXArray* m_pTargetedHandlers;
    GXArray* m_pStandardHandlers;
    bool m_bLocked;
    bool m_bToAdd;
    bool m_bToRemove;
    GXArray* m_pHandlersToAdd;
    _gxCArray* m_pHandlersToRemove;
    bool m_bToQuit;
    bool m_bDispatchEvents;
    gxTouchHandlerHelperData m_sHandlerHelperData[gxTouchMax];
    bool m_bToResort;
    unsigned long m_uNextRegistration;
};

}  // namespace gx

#endif
