#ifndef GX_PLATFORM_LINUX_GXDISPLAYLINK_H
#define GX_PLATFORM_LINUX_GXDISPLAYLINK_H

#include <functional>

namespace gx {

class GXRunLoop;

// Calls its action on every frameInterval-th display refresh of the run loop
// it is added to, until invalidated.
class GXDisplayLink {
public:
    explicit GXDisplayLink(std::function<void()> action);
    ~GXDisplayLink();
    GXDisplayLink(const GXDisplayLink&) = delete;
    GXDisplayLink& operator=(const GXDisplayLink&) = delete;

    // Refreshes per call; values below 1 count as 1.
    void setFrameInterval(int interval);
    void addToRunLoop(GXRunLoop* runLoop);
    // Leaves the run loop; the action is never called again.
    void invalidate();
    bool isValid() const { return m_valid; }

    // One display refresh, from the run loop.
    void refresh();

private:
    std::function<void()> m_action;
    GXRunLoop* m_runLoop = nullptr;
    int m_frameInterval = 1;
    int m_refreshes = 0;
    bool m_valid = true;
};

}  // namespace gx

#endif
