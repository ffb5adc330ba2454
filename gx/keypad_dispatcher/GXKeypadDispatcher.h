#ifndef GX_KEYPAD_DISPATCHER_GXKEYPADDISPATCHER_H
#define GX_KEYPAD_DISPATCHER_GXKEYPADDISPATCHER_H

#include "gx/cocoa/GXObject.h"
#include "gx/cocoa/gxCArray.h"

namespace gx {

class GXArray;
class GXKeypadDelegate;

// Key kinds, also known to scripts.
enum gxKeypadMSGType {
    kTypeBackClicked = 1,
    kTypeMenuClicked = 2,
};

// Keypad delegates in the order they were added. Additions and removals asked
// for while keys are dispatched take effect when the dispatch ends, the
// removals first.
class GXKeypadDispatcher : public GXObject {
public:
    GXKeypadDispatcher();
    ~GXKeypadDispatcher() override;

    // No duplicate check: a delegate added twice is called twice. Null is ignored.
    void addDelegate(GXKeypadDelegate* delegate);
    // Removes the first registration of the delegate. Null is ignored.
    void removeDelegate(GXKeypadDelegate* delegate);

    // Calls every delegate's handler of the key kind; false for an unknown kind.
    bool dispatchKeypadMSG(gxKeypadMSGType type);

protected:
    void forceAddDelegate(GXKeypadDelegate* delegate);
    void forceRemoveDelegate(GXKeypadDelegate* delegate);

private:
    GXArray* m_pDelegates;
    bool m_bLocked;
    bool m_bToAdd;
    bool m_bToRemove;
    _gxCArray* m_pHandlersToAdd;
    _gxCArray* m_pHandlersToRemove;
};

}  // namespace gx

#endif
