/*
 * Ties a delegate to a priority and holds a reference to it while the handler lives, provided the
 * delegate is also a GXObject. The static creators build a handler, run its init and hand it back
 * autoreleased, or return null when init refuses the delegate.
 */
#include "gx/touch_dispatcher/GXTouchHandler.h"

#include "gx/cocoa/GXSet.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"

namespace gx {

namespace {

// A cross-cast, so a null delegate or one that is no GXObject gives null and is not counted. The
// cast inspects the object, so an uncounted delegate must outlive its handler.
GXObject* objectOf(GXTouchDelegate* delegate)
{
    return dynamic_cast<GXObject*>(delegate);
}

}  // namespace

GXTouchHandler::GXTouchHandler() : m_pDelegate(nullptr), m_nPriority(0), m_uRegistration(0) {}

GXTouchHandler::~GXTouchHandler()
{
    if (GXObject* object = objectOf(m_pDelegate)) {
        object->release();
    }
}

bool GXTouchHandler::initWithDelegate(GXTouchDelegate* delegate, int priority)
{
    if (!delegate) {
        return false;
    }
    // Retaining before the old release matters when the same delegate is set again: released
    // first, its last reference could go.
    if (GXObject* object = objectOf(delegate)) {
        object->retain();
    }
    if (GXObject* old = objectOf(m_pDelegate)) {
        old->release();
    }
    m_pDelegate = delegate;
    m_nPriority = priority;
    return true;
}

GXStandardTouchHandler* GXStandardTouchHandler::handlerWithDelegate(GXTouchDelegate* delegate,
                                                                    int priority)
{
    GXStandardTouchHandler* handler = new GXStandardTouchHandler();
    if (!handler->initWithDelegate(delegate, priority)) {
        handler->release();
        return nullptr;
    }
    // The caller must retain the handler to keep it beyond the autorelease pool.
    handler->autorelease();
    return handler;
}

GXTargetedTouchHandler::GXTargetedTouchHandler()
    : m_bSwallowsTouches(false), m_pClaimedTouches(new GXSet())
{
}

GXTargetedTouchHandler::~GXTargetedTouchHandler()
{
    m_pClaimedTouches->release();
}

GXTargetedTouchHandler* GXTargetedTouchHandler::handlerWithDelegate(GXTouchDelegate* delegate,
                                                                    int priority, bool swallow)
{
    GXTargetedTouchHandler* handler = new GXTargetedTouchHandler();
    if (!handler->initWithDelegate(delegate, priority, swallow)) {
        handler->release();
        return nullptr;
    }
    handler->autorelease();
    return handler;
}

bool GXTargetedTouchHandler::initWithDelegate(GXTouchDelegate* delegate, int priority, bool swallow)
{
    if (!GXTouchHandler::initWithDelegate(delegate, priority)) {
        return false;
    }
    m_bSwallowsTouches = swallow;
    return true;
}

}  // namespace gx
