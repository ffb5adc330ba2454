/*
 * Stands in for a device audio session: it records the category, simulates failed activations and
 * relays interruptions to its delegates.
 */
#include "gxaudio/GAAudioSession.h"

#include <algorithm>

namespace gx {

GAAudioSession* GAAudioSession::sharedSession()
{
    static GAAudioSession session;
    return &session;
}

bool GAAudioSession::setCategory(GAAudioSessionCategory category)
{
    m_category = category;
    return true;
}

bool GAAudioSession::setActive(bool active)
{
    // Deactivation succeeds without using up a failure. After failActivationsForTesting(2), two
    // activations return false and the third returns true.
    if (active && m_failingActivations > 0) {
        --m_failingActivations;
        return false;
    }
    return true;
}

void GAAudioSession::addDelegate(GAAudioSessionDelegate* delegate)
{
    // A delegate is listed once however often it is added, so it gets one call per interruption.
    if (std::find(m_delegates.begin(), m_delegates.end(), delegate) == m_delegates.end())
        m_delegates.push_back(delegate);
}

void GAAudioSession::removeDelegate(GAAudioSessionDelegate* delegate)
{
    m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), delegate), m_delegates.end());
}

void GAAudioSession::beginInterruptionForTesting()
{
    // Iterates over a copy because a delegate may add or remove entries during its callback, which
    // would invalidate iterators into m_delegates.
    std::vector<GAAudioSessionDelegate*> delegates = m_delegates;
    for (GAAudioSessionDelegate* delegate : delegates)
        delegate->beginInterruption();
}

void GAAudioSession::endInterruptionForTesting()
{
    std::vector<GAAudioSessionDelegate*> delegates = m_delegates;
    for (GAAudioSessionDelegate* delegate : delegates)
        delegate->endInterruption();
}

}  // namespace gx
