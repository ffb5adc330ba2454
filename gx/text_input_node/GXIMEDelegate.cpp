/*
 * Ties each delegate's lifetime to the shared dispatcher and forwards attach and detach requests
 * to it, so the attachment is recorded in one place only.
 */
#include "gx/text_input_node/GXIMEDelegate.h"

#include "gx/text_input_node/GXIMEDispatcher.h"

namespace gx {

GXIMEDelegate::GXIMEDelegate()
{
    GXIMEDispatcher::sharedDispatcher()->addDelegate(this);
}

GXIMEDelegate::~GXIMEDelegate()
{
    GXIMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool GXIMEDelegate::attachWithIME()
{
    return GXIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool GXIMEDelegate::detachWithIME()
{
    return GXIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

}  // namespace gx
