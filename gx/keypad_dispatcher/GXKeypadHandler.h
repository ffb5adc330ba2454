#ifndef GX_KEYPAD_DISPATCHER_GXKEYPADHANDLER_H
#define GX_KEYPAD_DISPATCHER_GXKEYPADHANDLER_H

#include "gx/cocoa/GXObject.h"

namespace gx {

class GXKeypadDelegate;

// One registration of a keypad delegate; keeps the delegate's object alive.
class GXKeypadHandler : public GXObject {
public:
    GXKeypadHandler();
    ~GXKeypadHandler() override;

    static GXKeypadHandler* handlerWithDelegate(GXKeypadDelegate* delegate);
    virtual bool initWithDelegate(GXKeypadDelegate* delegate);

    GXKeypadDelegate* getDelegate() const { return m_pDelegate; }

private:
    GXKeypadDelegate* m_pDelegate;
};

}  // namespace gx

#endif
