#ifndef GX_TOUCH_DISPATCHER_GXTOUCHDELEGATE_H
#define GX_TOUCH_DISPATCHER_GXTOUCHDELEGATE_H

namespace gx {

class GXEvent;
class GXSet;
class GXTouch;

// What a touch receiver implements; every receiver is also a GXObject.
// Registered as targeted, it gets one touch at a time and only the later
// phases of touches it claimed by answering true in gxTouchBegan. Registered
// as standard, it gets the set of unswallowed touches in every phase.
class GXTouchDelegate {
public:
    virtual ~GXTouchDelegate() = default;

    virtual bool gxTouchBegan(GXTouch* touch, GXEvent* event);
    virtual void gxTouchMoved(GXTouch* touch, GXEvent* event);
    virtual void gxTouchEnded(GXTouch* touch, GXEvent* event);
    virtual void gxTouchCancelled(GXTouch* touch, GXEvent* event);

    virtual void gxTouchesBegan(GXSet* touches, GXEvent* event);
    virtual void gxTouchesMoved(GXSet* touches, GXEvent* event);
    virtual void gxTouchesEnded(GXSet* touches, GXEvent* event);
    virtual void gxTouchesCancelled(GXSet* touches, GXEvent* event);
};

}  // namespace gx

#endif
