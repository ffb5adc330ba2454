#ifndef EXTENSIONS_NETWORK_GXHTTPREQUEST_H
#define EXTENSIONS_NETWORK_GXHTTPREQUEST_H

#include "gx/cocoa/GXObject.h"

#include <string>
#include <vector>

namespace gx {

class GXNode;

namespace extension {

// The callback of a finished transfer: (the client's node, or null; the GXHttpResponse).
typedef void (GXObject::*SEL_HttpResponse)(GXNode*, void*);

// One HTTP transfer to make: method, URL, body, extra header lines and the
// object told on the main thread when it has finished.
class GXHttpRequest : public GXObject {
public:
    enum HttpRequestType {
        kHttpGet = 0,
        kHttpPost = 1,
        kHttpPut = 2,
        kHttpDelete = 3,
        kHttpUnknow = 4,
    };

    GXHttpRequest();
    ~GXHttpRequest() override;

    void setRequestType(HttpRequestType type) { m_eRequestType = type; }
    HttpRequestType getRequestType() const { return m_eRequestType; }
    void setUrl(const char* url) { m_sUrl = url ? url : ""; }
    const char* getUrl() const { return m_sUrl.c_str(); }
    // Copies length bytes; a null buffer empties the body.
    void setRequestData(const char* buffer, unsigned int length);
    char* getRequestData() { return m_requestData.data(); }
    int getRequestDataSize() const { return static_cast<int>(m_requestData.size()); }
    void setTag(const char* tag) { m_sTag = tag ? tag : ""; }
    const char* getTag() const { return m_sTag.c_str(); }
    // The target is retained until it is replaced or the request goes.
    void setResponseCallback(GXObject* target, SEL_HttpResponse selector);
    GXObject* getTarget() const { return m_pTarget; }
    SEL_HttpResponse getSelector() const { return m_pSelector; }
    void setUserData(void* userData) { m_pUserData = userData; }
    void* getUserData() const { return m_pUserData; }
    // Each entry is one complete line: "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    const std::vector<std::string>& getHeaders() const { return m_headers; }

private:
    HttpRequestType m_eRequestType = kHttpUnknow;
    std::string m_sUrl;
    std::vector<char> m_requestData;
    std::string m_sTag;
    GXObject* m_pTarget = nullptr;
    SEL_HttpResponse m_pSelector = nullptr;
    void* m_pUserData = nullptr;
    std::vector<std::string> m_headers;
};

}  // namespace extension
}  // namespace gx

#endif
