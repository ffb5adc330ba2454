/*
 * Drives the director's main loop from a display link on the main run loop. setAnimationInterval()
 * turns seconds into a number of refreshes and starts a fresh link, whose action is doCaller().
 * The action captures this object, which owns the link, so the link never outlives it.
 */
#include "gx/platform/linux/GXDirectorCaller.h"

#include "gx/GXDirector.h"
#include "gx/platform/linux/GXDisplayLink.h"
#include "gx/platform/linux/GXRunLoop.h"

namespace gx {

namespace {

GXDirectorCaller* s_sharedCaller = nullptr;

}  // namespace

GXDirectorCaller* GXDirectorCaller::sharedDirectorCaller()
{
    if (!s_sharedCaller)
        s_sharedCaller = new GXDirectorCaller();
    return s_sharedCaller;
}

void GXDirectorCaller::destroy()
{
    delete s_sharedCaller;
    s_sharedCaller = nullptr;
}

// Defined here because deleting the link needs its full type, which the header only
// forward-declares.
GXDirectorCaller::~GXDirectorCaller() = default;

void GXDirectorCaller::startMainLoop()
{
    // Destroys the old link first, so it has left the run loop before the new one is made.
    m_displayLink.reset();
    m_displayLink.reset(new GXDisplayLink([this] { doCaller(); }));
    m_displayLink->setFrameInterval(m_interval);
    m_displayLink->addToRunLoop(GXRunLoop::mainRunLoop());
}

void GXDirectorCaller::setAnimationInterval(double seconds)
{
    // At a rate of 60, 0.04 s is 2.4 refreshes and becomes 2.
    const int refreshes = static_cast<int>(GXRunLoop::kRefreshRate * seconds);
    m_interval = refreshes < 1 ? 1 : refreshes;
    startMainLoop();
}

bool GXDirectorCaller::isRunning() const
{
    return m_displayLink && m_displayLink->isValid();
}

void GXDirectorCaller::doCaller()
{
    GXDirector* director = GXDirector::currentDirector();
    if (!director) {
        // Invalidated and not reset: this normally runs inside the link's own action, which a
        // reset would destroy.
        m_displayLink->invalidate();
        return;
    }
    director->mainLoop();
}

}  // namespace gx
