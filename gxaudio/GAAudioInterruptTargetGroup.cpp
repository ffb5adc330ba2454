/*
 * Keeps one mute and one enabled value for a list of targets and forwards changes to them in the
 * order they were added.
 */
#include "gxaudio/GAAudioInterruptTargetGroup.h"

#include <algorithm>

namespace gx {

GAAudioInterruptTargetGroup::GAAudioInterruptTargetGroup() { m_children.reserve(32); }

void GAAudioInterruptTargetGroup::addAudioInterruptTarget(GAAudioInterruptProtocol* target)
{
    target->setMute(m_mute);
    target->setEnabled(m_enabled);
    m_children.push_back(target);
}

void GAAudioInterruptTargetGroup::removeAudioInterruptTarget(GAAudioInterruptProtocol* target)
{
    // Removes the first match only, so a target added twice needs two removals; an unknown target
    // is ignored.
    auto found = std::find(m_children.begin(), m_children.end(), target);
    if (found != m_children.end())
        m_children.erase(found);
}

void GAAudioInterruptTargetGroup::setMute(bool muteValue)
{
    // An unchanged value stops here, so a target altered directly keeps its own setting until the
    // group's value really changes.
    if (muteValue == m_mute)
        return;
    m_mute = muteValue;
    for (GAAudioInterruptProtocol* target : m_children)
        target->setMute(muteValue);
}

void GAAudioInterruptTargetGroup::setEnabled(bool enabledValue)
{
    if (enabledValue == m_enabled)
        return;
    m_enabled = enabledValue;
    for (GAAudioInterruptProtocol* target : m_children)
        target->setEnabled(enabledValue);
}

}  // namespace gx
