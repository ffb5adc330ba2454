#ifndef GX_PLATFORM_LINUX_GXNATIVEOVERLAY_H
#define GX_PLATFORM_LINUX_GXNATIVEOVERLAY_H

#include "gx/platform/linux/GXNativeView.h"

namespace gx {

// Platform views laid over the GL frame: drawn into the engine framebuffer
// after the frame and before it is presented, and offered each touch before
// the GL view gets it.
class GXNativeOverlay {
public:
    virtual ~GXNativeOverlay() = default;
    // Pixels from the bottom-left of a width × height framebuffer.
    virtual void drawOverlay(int width, int height) = 0;
    // Pixels from the top-left; true when the overlay took the touch.
    virtual bool overlayTouch(GXNativeView::TouchPhase phase, float x, float y) = 0;
    // A finger (its touch id) rather than a mouse press; by default the same
    // as a press.
    virtual bool overlayFinger(GXNativeView::TouchPhase phase, long finger, float x, float y)
    {
        (void)finger;
        return overlayTouch(phase, x, y);
    }
    // A wheel turn over (x, y), pixels from the top-left; true when taken.
    virtual bool overlayWheel(float x, float y, int stepsRight, int stepsDown)
    {
        (void)x, (void)y, (void)stepsRight, (void)stepsDown;
        return false;
    }
    // A key or typed text, offered before the first responder; true when taken.
    virtual bool overlayKey(const GXPlatformEvent& event)
    {
        (void)event;
        return false;
    }
};

}  // namespace gx

#endif
