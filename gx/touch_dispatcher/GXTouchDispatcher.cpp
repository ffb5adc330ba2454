/*
 * Delivers touches to registered delegates: targeted handlers are offered one touch at a time and
 * may claim and swallow it, then standard handlers get the remaining touches as a set. Handlers
 * sit in two arrays kept in priority order, which are walked by index under a lock flag. Changes
 * asked for from inside a callback are held in waiting lists and flags while the lock is on, and
 * applied once the walk is over. init has to run before the first registration or dispatch, since
 * it creates the arrays.
 */
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXSet.h"
#include "gx/touch_dispatcher/GXTouch.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"
#include "gx/touch_dispatcher/GXTouchHandler.h"

#include <algorithm>

namespace gx {

namespace {

// The cast is unchecked, so the arrays passed here must hold nothing but GXTouchHandler objects.
GXTouchHandler* handlerAt(GXArray* array, unsigned int index)
{
    return static_cast<GXTouchHandler*>(array->objectAtIndex(index));
}

// Ascending priority; among equals the later registration first.
bool servedBefore(const GXObject* left, const GXObject* right)
{
    const GXTouchHandler* a = static_cast<const GXTouchHandler*>(left);
    const GXTouchHandler* b = static_cast<const GXTouchHandler*>(right);
    if (a->getPriority() != b->getPriority()) {
        return a->getPriority() < b->getPriority();
    }
    // Registration numbers grow with each insertion, so the larger one is the later. This matches
    // forceAddHandler, which puts a new handler ahead of its equals, and a re-sort therefore keeps
    // that rule.
    return a->getRegistration() > b->getRegistration();
}

}  // namespace

GXTouchDispatcher::GXTouchDispatcher()
    : m_pTargetedHandlers(nullptr),
      m_pStandardHandlers(nullptr),
      m_bLocked(false),
      m_bToAdd(false),
      m_bToRemove(false),
      m_pHandlersToAdd(nullptr),
      m_pHandlersToRemove(nullptr),
      m_bToQuit(false),
      m_bDispatchEvents(true),
      m_sHandlerHelperData{{GXTOUCHBEGAN}, {GXTOUCHMOVED}, {GXTOUCHENDED}, {GXTOUCHCANCELLED}},
      m_bToResort(false),
      m_uNextRegistration(0)
{
}

GXTouchDispatcher::~GXTouchDispatcher()
{
    if (m_pTargetedHandlers) {
        m_pTargetedHandlers->release();
    }
    if (m_pStandardHandlers) {
        m_pStandardHandlers->release();
    }
    if (m_pHandlersToAdd) {
        m_pHandlersToAdd->release();
    }
    // The removal list is a plain C array and not a GXObject, so it is freed instead of released.
    if (m_pHandlersToRemove) {
        gxCArrayFree(m_pHandlersToRemove);
    }
}

bool GXTouchDispatcher::init()
{
    // A repeated init keeps the existing arrays and the handlers in them; just the flags and the
    // phase table are set again.
    if (!m_pTargetedHandlers) {
        m_pTargetedHandlers = new GXArray();
        m_pTargetedHandlers->initWithCapacity(8);
        m_pStandardHandlers = new GXArray();
        m_pStandardHandlers->initWithCapacity(4);
        m_pHandlersToAdd = new GXArray();
        m_pHandlersToAdd->initWithCapacity(8);
        m_pHandlersToRemove = gxCArrayNew(8);
    }
    m_bDispatchEvents = true;
    m_bLocked = false;
    m_bToAdd = false;
    m_bToRemove = false;
    m_bToQuit = false;
    m_bToResort = false;
    for (int type = 0; type < gxTouchMax; ++type) {
        m_sHandlerHelperData[type].m_type = type;
    }
    return true;
}

// Inserts a handler at the index equal to the number of handlers with a smaller priority, which is
// the right place only while the array is sorted. With priorities -1, 0, 0, 5 a new 0 goes to
// index 1, ahead of the other zeros. The loop runs to the end because a handler for the same
// delegate may sit anywhere, and finding one leaves the array unchanged.
void GXTouchDispatcher::forceAddHandler(GXTouchHandler* handler, GXArray* array)
{
    unsigned int index = 0;
    for (unsigned int i = 0; i < array->count(); ++i) {
        GXTouchHandler* registered = handlerAt(array, i);
        if (registered->getDelegate() == handler->getDelegate()) {
            return;
        }
        if (registered->getPriority() < handler->getPriority()) {
            ++index;
        }
    }
    // The number is given on insertion and not on request, so handlers that waited out a dispatch
    // are numbered as they are applied, in the order they were asked for.
    handler->setRegistration(++m_uNextRegistration);
    array->insertObject(handler, index);
}

void GXTouchDispatcher::addHandler(GXTouchHandler* handler, GXArray* array)
{
    if (!m_bLocked) {
        forceAddHandler(handler, array);
        return;
    }
    // During a dispatch the arrays must not change: an insertion would shift the indexes the loops
    // are using, so one handler could be served twice.
    GXTouchDelegate* delegate = handler->getDelegate();
    if (gxCArrayContainsValue(m_pHandlersToRemove, delegate)) {
        // Removed and added again in one dispatch: the registration it has stays.
        gxCArrayRemoveValue(m_pHandlersToRemove, delegate);
        return;
    }
    m_pHandlersToAdd->addObject(handler);
    m_bToAdd = true;
}

void GXTouchDispatcher::addStandardDelegate(GXTouchDelegate* delegate, int priority)
{
    if (GXTouchHandler* handler = GXStandardTouchHandler::handlerWithDelegate(delegate, priority)) {
        addHandler(handler, m_pStandardHandlers);
    }
}

void GXTouchDispatcher::addTargetedDelegate(GXTouchDelegate* delegate, int priority,
                                            bool swallowsTouches)
{
    if (GXTouchHandler* handler =
            GXTargetedTouchHandler::handlerWithDelegate(delegate, priority, swallowsTouches)) {
        addHandler(handler, m_pTargetedHandlers);
    }
}

void GXTouchDispatcher::forceRemoveDelegate(GXTouchDelegate* delegate)
{
    // A delegate may be registered in both arrays, so both are searched. Within one array
    // forceAddHandler lets it in only once, so the search can stop at the first match.
    for (GXArray* array : {m_pStandardHandlers, m_pTargetedHandlers}) {
        for (unsigned int i = 0; i < array->count(); ++i) {
            if (handlerAt(array, i)->getDelegate() == delegate) {
                array->removeObjectAtIndex(i);
                break;
            }
        }
    }
}

void GXTouchDispatcher::removeDelegate(GXTouchDelegate* delegate)
{
    if (!delegate) {
        return;
    }
    if (!m_bLocked) {
        forceRemoveDelegate(delegate);
        return;
    }
    // Additions still waiting are dropped first. Going backwards keeps a removal from shifting
    // entries not yet looked at.
    for (unsigned int i = m_pHandlersToAdd->count(); i-- > 0;) {
        if (handlerAt(m_pHandlersToAdd, i)->getDelegate() == delegate) {
            m_pHandlersToAdd->removeObjectAtIndex(i);
        }
    }
    // Only a registered delegate waits for removal, so that a later add in the
    // same dispatch cannot be cancelled by a removal that had nothing to remove;
    // and a registered delegate whose duplicate add was just dropped still goes.
    if (!findHandler(delegate) || gxCArrayContainsValue(m_pHandlersToRemove, delegate)) {
        return;
    }
    gxCArrayAppendValue(m_pHandlersToRemove, delegate);
    m_bToRemove = true;
}

void GXTouchDispatcher::forceRemoveAllDelegates()
{
    m_pStandardHandlers->removeAllObjects();
    m_pTargetedHandlers->removeAllObjects();
}

void GXTouchDispatcher::removeAllDelegates()
{
    if (m_bLocked) {
        // The flag is acted on after the waiting additions, so a delegate added during the same
        // dispatch is removed too, whichever call came first.
        m_bToQuit = true;
    } else {
        forceRemoveAllDelegates();
    }
}

GXTouchHandler* GXTouchDispatcher::findHandler(GXArray* array, GXTouchDelegate* delegate)
{
    for (unsigned int i = 0; i < array->count(); ++i) {
        if (handlerAt(array, i)->getDelegate() == delegate) {
            return handlerAt(array, i);
        }
    }
    return nullptr;
}

// The targeted array has precedence: for a delegate registered in both, setPriority reaches the
// targeted handler only.
GXTouchHandler* GXTouchDispatcher::findHandler(GXTouchDelegate* delegate)
{
    if (GXTouchHandler* handler = findHandler(m_pTargetedHandlers, delegate)) {
        return handler;
    }
    return findHandler(m_pStandardHandlers, delegate);
}

void GXTouchDispatcher::rearrangeHandlers(GXArray* array)
{
    // Sorting moves the stored pointers within the array's own storage, so its count and the
    // references it holds stay as they were.
    _gxArray* data = array->data;
    std::stable_sort(data->items, data->items + data->count, servedBefore);
}

void GXTouchDispatcher::setPriority(int priority, GXTouchDelegate* delegate)
{
    GXTouchHandler* handler = delegate ? findHandler(delegate) : nullptr;
    if (!handler || handler->getPriority() == priority) {
        return;
    }
    // The new priority is visible at once, even when the re-sort has to wait, so until then the
    // array may be out of order.
    handler->setPriority(priority);
    // A dispatch walks the lists by index: re-sorting under it would skip or
    // repeat handlers.
    if (m_bLocked) {
        m_bToResort = true;
        return;
    }
    rearrangeHandlers(m_pTargetedHandlers);
    rearrangeHandlers(m_pStandardHandlers);
}

// For each touch, walks the handlers in priority order. In the began phase the delegate's answer
// makes the claim; in later phases a handler is called only if its claimed set holds the touch.
// Swallowed touches are taken out of the unswallowed set, which the caller then passes to the
// standard handlers.
void GXTouchDispatcher::dispatchTargeted(GXSet* touches, GXSet* unswallowed, GXEvent* event,
                                         int type)
{
    for (GXObject* member : *touches) {
        GXTouch* touch = static_cast<GXTouch*>(member);
        for (unsigned int i = 0; i < m_pTargetedHandlers->count(); ++i) {
            GXTargetedTouchHandler* handler =
                static_cast<GXTargetedTouchHandler*>(m_pTargetedHandlers->objectAtIndex(i));
            GXTouchDelegate* delegate = handler->getDelegate();
            GXSet* claimed = handler->getClaimedTouches();
            bool claimedHere = false;
            if (type == GXTOUCHBEGAN) {
                claimedHere = delegate->gxTouchBegan(touch, event);
                if (claimedHere) {
                    claimed->addObject(touch);
                }
            } else if (claimed->containsObject(touch)) {
                claimedHere = true;
                switch (type) {
                case GXTOUCHMOVED:
                    delegate->gxTouchMoved(touch, event);
                    break;
                case GXTOUCHENDED:
                    delegate->gxTouchEnded(touch, event);
                    // The claim is given up after the callback, once the finger is gone, so the
                    // touch is not matched again unless it is claimed anew.
                    claimed->removeObject(touch);
                    break;
                case GXTOUCHCANCELLED:
                    delegate->gxTouchCancelled(touch, event);
                    claimed->removeObject(touch);
                    break;
                }
            }
            // A claim without swallowing lets the touch travel on. If priority 0 claims it,
            // priority 1 claims and swallows it, then priority 2 and the standard handlers do not
            // get it. The same test withholds its later phases from them.
            if (claimedHere && handler->isSwallowsTouches()) {
                // Both names mean the same set when there are no standard handlers. Removing from
                // it would then alter the set being iterated, and no one reads the result.
                if (unswallowed != touches) {
                    unswallowed->removeObject(touch);
                }
                break;
            }
        }
    }
}

void GXTouchDispatcher::dispatchStandard(GXSet* touches, GXEvent* event, int type)
{
    // Standard handlers have no claims: each one gets the same set, in priority order, and cannot
    // keep it from the next.
    for (unsigned int i = 0; i < m_pStandardHandlers->count(); ++i) {
        GXTouchDelegate* delegate = handlerAt(m_pStandardHandlers, i)->getDelegate();
        switch (type) {
        case GXTOUCHBEGAN:
            delegate->gxTouchesBegan(touches, event);
            break;
        case GXTOUCHMOVED:
            delegate->gxTouchesMoved(touches, event);
            break;
        case GXTOUCHENDED:
            delegate->gxTouchesEnded(touches, event);
            break;
        case GXTOUCHCANCELLED:
            delegate->gxTouchesCancelled(touches, event);
            break;
        }
    }
}

// Order of one dispatch: targeted handlers per touch, then standard handlers
// with what was not swallowed; then the changes asked for meanwhile, in the
// order re-sort, removals, additions, removal of everything.
void GXTouchDispatcher::touches(GXSet* touches, GXEvent* event, unsigned int index)
{
    if (!touches || index >= gxTouchMax) {
        return;
    }
    // The lock has to be on before the first callback, since a delegate may add, remove or reorder
    // handlers from within it.
    m_bLocked = true;
    const bool hasTargeted = m_pTargetedHandlers->count() > 0;
    const bool hasStandard = m_pStandardHandlers->count() > 0;
    // Swallowed touches leave a copy, never the caller's set.
    GXSet* working = hasTargeted && hasStandard ? touches->mutableCopy() : touches;
    const int type = m_sHandlerHelperData[index].m_type;

    if (hasTargeted) {
        dispatchTargeted(touches, working, event, type);
    }
    // When every touch was swallowed, the standard handlers are not called at all, rather than
    // called with an empty set.
    if (hasStandard && working->count() > 0) {
        dispatchStandard(working, event, type);
    }
    if (working != touches) {
        working->release();
    }
    m_bLocked = false;
    applyDeferredChanges();
}

void GXTouchDispatcher::applyDeferredChanges()
{
    // Sorting comes first because forceAddHandler below finds its place by counting smaller
    // priorities, which needs arrays already in order.
    if (m_bToResort) {
        m_bToResort = false;
        rearrangeHandlers(m_pTargetedHandlers);
        rearrangeHandlers(m_pStandardHandlers);
    }
    // The list can be empty although the flag is set, when a delegate was removed and then added
    // again in the same dispatch; the loop then does nothing.
    if (m_bToRemove) {
        m_bToRemove = false;
        for (unsigned int i = 0; i < m_pHandlersToRemove->count; ++i) {
            // The list stores untyped pointers. They went in as GXTouchDelegate*, so they must
            // come out as exactly that type: in a class with several bases, another base may have
            // a different address.
            forceRemoveDelegate(static_cast<GXTouchDelegate*>(m_pHandlersToRemove->items[i]));
        }
        gxCArrayRemoveAllValues(m_pHandlersToRemove);
    }
    if (m_bToAdd) {
        m_bToAdd = false;
        for (unsigned int i = 0; i < m_pHandlersToAdd->count(); ++i) {
            GXTouchHandler* handler = handlerAt(m_pHandlersToAdd, i);
            // Additions for both arrays wait in one list, so the handler's actual class decides
            // where it goes. A delegate queued twice for the same array is registered once, with
            // the priority of the first request.
            if (dynamic_cast<GXTargetedTouchHandler*>(handler)) {
                forceAddHandler(handler, m_pTargetedHandlers);
            } else {
                forceAddHandler(handler, m_pStandardHandlers);
            }
        }
        m_pHandlersToAdd->removeAllObjects();
    }
    if (m_bToQuit) {
        m_bToQuit = false;
        forceRemoveAllDelegates();
    }
}

void GXTouchDispatcher::touchesBegan(GXSet* touches, GXEvent* event)
{
    // While dispatching is switched off, the phase is dropped and not kept for later.
    if (m_bDispatchEvents) {
        // The parameter hides the method of the same name, so the call needs the explicit this.
        this->touches(touches, event, GXTOUCHBEGAN);
    }
}

void GXTouchDispatcher::touchesMoved(GXSet* touches, GXEvent* event)
{
    if (m_bDispatchEvents) {
        this->touches(touches, event, GXTOUCHMOVED);
    }
}

void GXTouchDispatcher::touchesEnded(GXSet* touches, GXEvent* event)
{
    if (m_bDispatchEvents) {
        this->touches(touches, event, GXTOUCHENDED);
    }
}

void GXTouchDispatcher::touchesCancelled(GXSet* touches, GXEvent* event)
{
    if (m_bDispatchEvents) {
        this->touches(touches, event, GXTOUCHCANCELLED);
    }
}

}  // namespace gx
