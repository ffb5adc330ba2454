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
};

}  // namespace gx

#endif
