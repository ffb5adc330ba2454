/*
 * Wraps a body in a POST request and queues it on the shared HTTP client, with the receiver's
 * callback attached.
 */
#include "Classes/network/CNetWork.h"

#include "Classes/network/CNetDelegate.h"
#include "extensions/network/GXHttpClient.h"
#include "extensions/network/GXHttpRequest.h"

#include <cstring>

using gx::extension::GXHttpClient;
using gx::extension::GXHttpRequest;
using gx::extension::SEL_HttpResponse;

void CNetWork::sendPostBuffer(const char* url, const char* body, CNetDelegate* receiver)
{
    GXHttpRequest* request = new GXHttpRequest();
    request->setRequestType(GXHttpRequest::kHttpPost);
    request->setUrl(url);
    // A null body is sent with length 0, since strlen must not be given null.
    request->setRequestData(body, body ? static_cast<unsigned int>(std::strlen(body)) : 0);
    request->setTag("POST");
    request->setResponseCallback(receiver, static_cast<SEL_HttpResponse>(&CNetDelegate::onHttpRequestCompleted));
    GXHttpClient::getInstance()->send(request);
    // Gives back the reference from new; the request is not used here again.
    request->release();
}
