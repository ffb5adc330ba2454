#ifndef GX_PLATFORM_LINUX_GXLIFECYCLE_H
#define GX_PLATFORM_LINUX_GXLIFECYCLE_H

#include "gx/platform/linux/GXNativeView.h"

namespace gx {

// What the application delegate does with each life-cycle event of the
// window: resign active pauses the director (touches in progress are
// cancelled), active resumes it, background and foreground go to the
// application, a memory warning purges the director's cached data.
class GXLifeCycle {
public:
    static void deliver(GXNativeView::LifeCycleEvent event);
};

}  // namespace gx

#endif
