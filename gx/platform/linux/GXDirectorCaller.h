#ifndef GX_PLATFORM_LINUX_GXDIRECTORCALLER_H
#define GX_PLATFORM_LINUX_GXDIRECTORCALLER_H

#include <memory>

namespace gx {

class GXDisplayLink;

// Owns the display link that calls the director's main loop on the main run
// loop, once every `interval` display refreshes. There is never more than
// one live link: each start invalidates the previous one.
class GXDirectorCaller {
public:
    static GXDirectorCaller* sharedDirectorCaller();
    // Invalidates the link and forgets the shared instance.
    static void destroy();

    void startMainLoop();
    // interval ← refreshes per frame for `seconds` (truncated, at least 1),
    // then a new link at that rate.
    void setAnimationInterval(double seconds);
    int getInterval() const { return m_interval; }
    bool isRunning() const;
    // One call of the director's main loop. With no director left (it was
    // purged) the link stops instead: a call would create a new director.
    void doCaller();

    ~GXDirectorCaller();

private:
    GXDirectorCaller() = default;

    std::unique_ptr<GXDisplayLink> m_displayLink;
    int m_interval = 0;
};

}  // namespace gx

#endif
