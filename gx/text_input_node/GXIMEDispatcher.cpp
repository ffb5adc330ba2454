/*
 * Keeps the list of live delegates and the one that is attached, and routes keyboard input to
 * them. Text and backspace go to the attached delegate, while the four keyboard events share
 * dispatchKeyboardEvent, which walks the list. Delegates may be made or destroyed from inside
 * these calls, so removal depends on m_walking, the number of walks in progress.
 */
#include "gx/text_input_node/GXIMEDispatcher.h"

#include <algorithm>

namespace gx {

GXIMEDispatcher* GXIMEDispatcher::sharedDispatcher()
{
    static GXIMEDispatcher s_dispatcher;
    return &s_dispatcher;
}

bool GXIMEDispatcher::contains(const GXIMEDelegate* delegate) const
{
    return delegate && std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

void GXIMEDispatcher::addDelegate(GXIMEDelegate* delegate)
{
    if (delegate && !contains(delegate))
        m_delegates.push_back(delegate);
}

void GXIMEDispatcher::removeDelegate(GXIMEDelegate* delegate)
{
    if (!delegate)
        return;
    // Text dispatched later would otherwise reach a destroyed object.
    if (m_attached == delegate)
        m_attached = nullptr;
    auto found = std::find(m_delegates.begin(), m_delegates.end(), delegate);
    if (found == m_delegates.end())
        return;
    // Erasing now would shift the later entries down, and the running walk would skip one.
    if (m_walking > 0)
        *found = nullptr;
    else
        m_delegates.erase(found);
}

bool GXIMEDispatcher::attachDelegateWithIME(GXIMEDelegate* delegate)
{
    if (!contains(delegate))
        return false;
    if (m_attached) {
        // Both sides are asked before anything changes, so a refusal keeps the old attachment.
        // Attaching the delegate that is already attached takes this path too: it hears
        // didDetachWithIME, then didAttachWithIME.
        if (!m_attached->canDetachWithIME() || !delegate->canAttachWithIME())
            return false;
        GXIMEDelegate* previous = m_attached;
        // Cleared before the callback, so the previous delegate already sees itself detached.
        m_attached = nullptr;
        previous->didDetachWithIME();
    } else if (!delegate->canAttachWithIME()) {
        return false;
    }
    m_attached = delegate;
    delegate->didAttachWithIME();
    return true;
}

bool GXIMEDispatcher::detachDelegateWithIME(GXIMEDelegate* delegate)
{
    if (!delegate || m_attached != delegate || !delegate->canDetachWithIME())
        return false;
    m_attached = nullptr;
    delegate->didDetachWithIME();
    return true;
}

void GXIMEDispatcher::dispatchInsertText(const char* text, int length)
{
    if (text && length > 0 && m_attached)
        m_attached->insertText(text, length);
}

void GXIMEDispatcher::dispatchDeleteBackward()
{
    if (m_attached)
        m_attached->deleteBackward();
}

void GXIMEDispatcher::dispatchKeyboardEvent(void (GXIMEDelegate::*event)(GXIMEKeyboardNotificationInfo&),
                                            GXIMEKeyboardNotificationInfo& info)
{
    // Indices stay valid: nothing is erased while a walk runs, and those
    // added during it sit past `count`.
    ++m_walking;
    const size_t count = m_delegates.size();
    for (size_t i = 0; i < count; ++i) {
        if (GXIMEDelegate* delegate = m_delegates[i])
            (delegate->*event)(info);
    }
    // A handler may dispatch another event. The inner walk then brings the count from 2 to 1 and
    // leaves the nulls, since the outer walk still relies on its indices.
    if (--m_walking == 0)
        m_delegates.erase(std::remove(m_delegates.begin(), m_delegates.end(), nullptr), m_delegates.end());
}

void GXIMEDispatcher::dispatchKeyboardWillShow(GXIMEKeyboardNotificationInfo& info)
{
    dispatchKeyboardEvent(&GXIMEDelegate::keyboardWillShow, info);
}

void GXIMEDispatcher::dispatchKeyboardDidShow(GXIMEKeyboardNotificationInfo& info)
{
    dispatchKeyboardEvent(&GXIMEDelegate::keyboardDidShow, info);
}

void GXIMEDispatcher::dispatchKeyboardWillHide(GXIMEKeyboardNotificationInfo& info)
{
    dispatchKeyboardEvent(&GXIMEDelegate::keyboardWillHide, info);
}

void GXIMEDispatcher::dispatchKeyboardDidHide(GXIMEKeyboardNotificationInfo& info)
{
    dispatchKeyboardEvent(&GXIMEDelegate::keyboardDidHide, info);
}

}  // namespace gx
