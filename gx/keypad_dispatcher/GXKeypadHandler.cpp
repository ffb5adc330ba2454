/*
 * Ties one keypad delegate to a reference-counted handler, which retains it on init and releases
 * it on destruction. GXKeypadDelegate itself has no reference count, so both go through a dynamic
 * cast to GXObject.
 */
#include "gx/keypad_dispatcher/GXKeypadHandler.h"

#include "gx/keypad_dispatcher/GXKeypadDelegate.h"

namespace gx {

GXKeypadHandler::GXKeypadHandler() : m_pDelegate(nullptr) {}

GXKeypadHandler::~GXKeypadHandler()
{
    if (GXObject* object = dynamic_cast<GXObject*>(m_pDelegate)) {
        object->release();
    }
}

GXKeypadHandler* GXKeypadHandler::handlerWithDelegate(GXKeypadDelegate* delegate)
{
    GXKeypadHandler* handler = new GXKeypadHandler();
    if (!handler->initWithDelegate(delegate)) {
        handler->release();
        return nullptr;
    }
    handler->autorelease();
    return handler;
}

bool GXKeypadHandler::initWithDelegate(GXKeypadDelegate* delegate)
{
    if (!delegate) {
        return false;
    }
    if (GXObject* object = dynamic_cast<GXObject*>(delegate)) {
        object->retain();
    }
    // The new delegate is retained first, so passing the one already held cannot destroy it here.
    if (GXObject* old = dynamic_cast<GXObject*>(m_pDelegate)) {
        old->release();
    }
    m_pDelegate = delegate;
    return true;
}

}  // namespace gx
