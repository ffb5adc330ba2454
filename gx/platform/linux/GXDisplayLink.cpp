/*
 * Counts the run loop's refreshes and calls the action when the frame interval is reached. A link
 * joins a run loop at most once, and invalidation is final: it cannot be added again.
 */
#include "gx/platform/linux/GXDisplayLink.h"

#include "gx/platform/linux/GXRunLoop.h"

#include <utility>

namespace gx {

GXDisplayLink::GXDisplayLink(std::function<void()> action) : m_action(std::move(action))
{
}

GXDisplayLink::~GXDisplayLink()
{
    // The run loop was given a plain pointer to this object, so it must be taken out first.
    invalidate();
}

void GXDisplayLink::setFrameInterval(int interval)
{
    m_frameInterval = interval < 1 ? 1 : interval;
}

void GXDisplayLink::addToRunLoop(GXRunLoop* runLoop)
{
    if (!m_valid || m_runLoop)
        return;
    m_runLoop = runLoop;
    m_runLoop->addDisplayLink(this);
}

void GXDisplayLink::invalidate()
{
    m_valid = false;
    if (m_runLoop) {
        m_runLoop->removeDisplayLink(this);
        m_runLoop = nullptr;
    }
}

void GXDisplayLink::refresh()
{
    // With an interval of 3 the counter reaches 1, 2, 3 and the third refresh calls.
    if (!m_valid || ++m_refreshes < m_frameInterval)
        return;
    // Reset before the action, so that no member is touched after it returns.
    m_refreshes = 0;
    m_action();
}

}  // namespace gx
