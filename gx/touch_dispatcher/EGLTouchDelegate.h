#ifndef GX_TOUCH_DISPATCHER_EGLTOUCHDELEGATE_H
#define GX_TOUCH_DISPATCHER_EGLTOUCHDELEGATE_H

namespace gx {

class GXEvent;
class GXSet;

// How the GL view hands the touches of one platform event on.
class EGLTouchDelegate {
public:
    virtual void touchesBegan(GXSet* touches, GXEvent* event) = 0;
    virtual void touchesMoved(GXSet* touches, GXEvent* event) = 0;
    virtual void touchesEnded(GXSet* touches, GXEvent* event) = 0;
    virtual void touchesCancelled(GXSet* touches, GXEvent* event) = 0;
    virtual ~EGLTouchDelegate() = default;
};

}  // namespace gx

#endif
