/*
 * Passes back and menu key presses to registered delegates, each wrapped in a GXKeypadHandler kept
 * in an array. While a dispatch walks that array, m_bLocked diverts additions and removals into
 * two queues, so that no index shifts under the loop. Once the loop ends, dispatchKeypadMSG
 * empties the queues through the same force methods that unlocked calls use directly.
 */
#include "gx/keypad_dispatcher/GXKeypadDispatcher.h"

#include "gx/cocoa/GXArray.h"
#include "gx/keypad_dispatcher/GXKeypadDelegate.h"
#include "gx/keypad_dispatcher/GXKeypadHandler.h"

namespace gx {

GXKeypadDispatcher::GXKeypadDispatcher()
    : m_pDelegates(new GXArray()),
      m_bLocked(false),
      m_bToAdd(false),
      m_bToRemove(false),
      m_pHandlersToAdd(gxCArrayNew(8)),
      m_pHandlersToRemove(gxCArrayNew(8))
{
}

GXKeypadDispatcher::~GXKeypadDispatcher()
{
    m_pDelegates->release();
    gxCArrayFree(m_pHandlersToAdd);
    gxCArrayFree(m_pHandlersToRemove);
}

void GXKeypadDispatcher::forceAddDelegate(GXKeypadDelegate* delegate)
{
    // The handler arrives autoreleased, so the array's reference is what keeps the registration.
    if (GXKeypadHandler* handler = GXKeypadHandler::handlerWithDelegate(delegate)) {
        m_pDelegates->addObject(handler);
    }
}

void GXKeypadDispatcher::forceRemoveDelegate(GXKeypadDelegate* delegate)
{
    for (unsigned int i = 0; i < m_pDelegates->count(); ++i) {
        if (static_cast<GXKeypadHandler*>(m_pDelegates->objectAtIndex(i))->getDelegate() == delegate) {
            // Stops at the first match; a second registration of the same delegate stays.
            m_pDelegates->removeObjectAtIndex(i);
            return;
        }
    }
}

void GXKeypadDispatcher::addDelegate(GXKeypadDelegate* delegate)
{
    if (!delegate) {
        return;
    }
    if (!m_bLocked) {
        forceAddDelegate(delegate);
        return;
    }
    gxCArrayAppendValue(m_pHandlersToAdd, delegate);
    m_bToAdd = true;
}

void GXKeypadDispatcher::removeDelegate(GXKeypadDelegate* delegate)
{
    if (!delegate) {
        return;
    }
    if (!m_bLocked) {
        forceRemoveDelegate(delegate);
        return;
    }
    gxCArrayAppendValue(m_pHandlersToRemove, delegate);
    m_bToRemove = true;
}

bool GXKeypadDispatcher::dispatchKeypadMSG(gxKeypadMSGType type)
{
    // Turned away before the lock is set; past this test, not being a back click can only mean a
    // menu click.
    if (type != kTypeBackClicked && type != kTypeMenuClicked) {
        return false;
    }
    m_bLocked = true;
    // A delegate whose removal is asked for during this loop still gets the current key if its
    // turn is yet to come.
    for (unsigned int i = 0; i < m_pDelegates->count(); ++i) {
        GXKeypadDelegate* delegate =
            static_cast<GXKeypadHandler*>(m_pDelegates->objectAtIndex(i))->getDelegate();
        if (type == kTypeBackClicked) {
            delegate->keyBackClicked();
        } else {
            delegate->keyMenuClicked();
        }
    }
    m_bLocked = false;

    // Removals before additions, each in the order asked.
    if (m_bToRemove) {
        m_bToRemove = false;
        for (unsigned int i = 0; i < m_pHandlersToRemove->count; ++i) {
            forceRemoveDelegate(static_cast<GXKeypadDelegate*>(m_pHandlersToRemove->items[i]));
        }
        // Otherwise the next drain would repeat these removals.
        gxCArrayRemoveAllValues(m_pHandlersToRemove);
    }
    if (m_bToAdd) {
        m_bToAdd = false;
        for (unsigned int i = 0; i < m_pHandlersToAdd->count; ++i) {
            forceAddDelegate(static_cast<GXKeypadDelegate*>(m_pHandlersToAdd->items[i]));
        }
        gxCArrayRemoveAllValues(m_pHandlersToAdd);
    }
    // True means the kind was known, even if there was no delegate to call.
    return true;
}

}  // namespace gx
