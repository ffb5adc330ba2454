#ifndef EXTENSIONS_NETWORK_GXHTTPRESPONSE_H
#define EXTENSIONS_NETWORK_GXHTTPRESPONSE_H

#include "extensions/network/GXHttpRequest.h"

#include <string>
#include <vector>

namespace gx {
namespace extension {

// What came back for one GXHttpRequest. The worker fills it; from then on it
// is read on the main thread only.
class GXHttpResponse : public GXObject {
public:
    // Retains the request.
    explicit GXHttpResponse(GXHttpRequest* request);
    ~GXHttpResponse() override;

    GXHttpRequest* getHttpRequest() const { return m_pHttpRequest; }
    // True only when the transfer completed with HTTP status 200.
    bool isSucceed() const { return m_succeed; }
    void setSucceed(bool succeed) { m_succeed = succeed; }
    // The body as received, decompressed.
    std::vector<char>* getResponseData() { return &m_responseData; }
    void setResponseData(const std::vector<char>& data) { m_responseData = data; }
    // The raw header lines as received.
    std::vector<char>* getResponseHeader() { return &m_responseHeader; }
    void setResponseHeader(const std::vector<char>& header) { m_responseHeader = header; }
    // The HTTP status; -1 when none was received.
    int getResponseCode() const { return m_responseCode; }
    void setResponseCode(int code) { m_responseCode = code; }
    // Why a failed transfer failed; empty otherwise.
    const char* getErrorBuffer() const { return m_errorBuffer.c_str(); }
    void setErrorBuffer(const char* text) { m_errorBuffer = text ? text : ""; }
    // True when the transport rule stopped the transfer before it was sent,
    // or at a redirect (the log said which host).
    bool isRefused() const { return m_refused; }
    void setRefused(bool refused) { m_refused = refused; }

private:
    GXHttpRequest* m_pHttpRequest;
    bool m_succeed = false;
    std::vector<char> m_responseData;
    std::vector<char> m_responseHeader;
    int m_responseCode = -1;
    std::string m_errorBuffer;
    bool m_refused = false;
};

}  // namespace extension
}  // namespace gx

#endif
