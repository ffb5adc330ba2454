/*
 * Keeps a control's listener as a target, a handler and an event bit, and calls it back with that
 * stored bit, so one handler registered for several events can tell which one it is serving.
 */
#include "extensions/GUI/GXControlExtension/GXInvocation.h"

namespace gx {
namespace extension {

GXInvocation::GXInvocation(GXObject* target, SEL_GXControlHandler action, unsigned int controlEvent)
    : m_action(action), m_target(target), m_controlEvent(controlEvent)
{
}

GXInvocation* GXInvocation::create(GXObject* target, SEL_GXControlHandler action, unsigned int controlEvent)
{
    GXInvocation* invocation = new GXInvocation(target, action, controlEvent);
    invocation->autorelease();
    return invocation;
}

void GXInvocation::invoke(GXObject* sender)
{
    if (m_target && m_action) {
        (m_target->*m_action)(sender, m_controlEvent);
    }
}

}  // namespace extension
}  // namespace gx
