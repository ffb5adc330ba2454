/*
 * Keeps the request alive as long as its response exists, through one reference; a null request is
 * accepted.
 */
#include "extensions/network/GXHttpResponse.h"

namespace gx {
namespace extension {

GXHttpResponse::GXHttpResponse(GXHttpRequest* request) : m_pHttpRequest(request)
{
    if (m_pHttpRequest)
        m_pHttpRequest->retain();
}

GXHttpResponse::~GXHttpResponse()
{
    if (m_pHttpRequest)
        m_pHttpRequest->release();
}

}  // namespace extension
}  // namespace gx
