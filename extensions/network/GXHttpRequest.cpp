/*
 * Keeps its own copy of the body bytes and one reference to the callback's target.
 */
#include "extensions/network/GXHttpRequest.h"

namespace gx {
namespace extension {

GXHttpRequest::GXHttpRequest() = default;

GXHttpRequest::~GXHttpRequest()
{
    if (m_pTarget)
        m_pTarget->release();
}

void GXHttpRequest::setRequestData(const char* buffer, unsigned int length)
{
    if (!buffer) {
        m_requestData.clear();
        return;
    }
    m_requestData.assign(buffer, buffer + length);
}

void GXHttpRequest::setResponseCallback(GXObject* target, SEL_HttpResponse selector)
{
    // Retained before the old one is released, so setting the same target again cannot free it.
    if (target)
        target->retain();
    if (m_pTarget)
        m_pTarget->release();
    m_pTarget = target;
    m_pSelector = selector;
}

}  // namespace extension
}  // namespace gx
