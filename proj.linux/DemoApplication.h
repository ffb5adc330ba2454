#ifndef PROJ_LINUX_DEMOAPPLICATION_H
#define PROJ_LINUX_DEMOAPPLICATION_H

#include "gx/platform/linux/GXApplication.h"

namespace velmora {

// Until the game's own application exists: a director-driven scene of a
// clear colour and one coloured quad in the middle of the window.
class DemoApplication : public gx::GXApplication {
public:
    // Bytes a capture shows: the clear colour around, the quad in the middle
    // half of each side.
    static constexpr unsigned char kClear[3] = {51, 102, 153};
    static constexpr unsigned char kQuad[3] = {255, 204, 0};

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace velmora

#endif
