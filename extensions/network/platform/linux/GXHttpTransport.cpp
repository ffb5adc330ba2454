#include "extensions/network/GXHttpTransport.h"

#include "extensions/network/GXHttpRequest.h"
#include "extensions/network/GXHttpResponse.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

namespace gx {
namespace extension {

static_assert(kHttpErrorBufferSize == CURL_ERROR_SIZE, "the error buffer is the library's size");

namespace {

// Server-list domains and script URLs come from outside: nothing but the web.
constexpr const char* kAllowedProtocols = "http,https";

size_t appendChunk(char* data, size_t size, size_t count, void* userData)
{
    auto* bytes = static_cast<std::vector<char>*>(userData);
    bytes->insert(bytes->end(), data, data + size * count);
    return size * count;
}

int abortWhenAsked(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* abort = static_cast<const std::atomic<bool>*>(userData);
    return abort && abort->load() ? 1 : 0;
}

// One easy handle and its header list, freed together.
class Transfer {
public:
    Transfer() : m_handle(curl_easy_init()) {}
    ~Transfer()
    {
        if (m_headers)
            curl_slist_free_all(m_headers);
        if (m_handle)
            curl_easy_cleanup(m_handle);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* handle() const { return m_handle; }
    // False when any option is refused.
    bool configure(GXHttpRequest* request, GXHttpResponse* response, const GXHttpTransferSettings& settings,
                   char* errorBuffer);

private:
    template <typename T>
    bool set(CURLoption option, T value)
    {
        return curl_easy_setopt(m_handle, option, value) == CURLE_OK;
    }

    CURL* m_handle;
    curl_slist* m_headers = nullptr;
};

bool Transfer::configure(GXHttpRequest* request, GXHttpResponse* response, const GXHttpTransferSettings& settings,
                         char* errorBuffer)
{
    bool ok = set(CURLOPT_ERRORBUFFER, errorBuffer) && set(CURLOPT_TIMEOUT, static_cast<long>(settings.transferTimeout)) &&
              set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(settings.connectTimeout)) &&
              set(CURLOPT_SSL_VERIFYPEER, 1L) && set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (ok && !settings.caFile.empty())
        ok = set(CURLOPT_CAINFO, settings.caFile.c_str());
    // Time-outs without signals: this runs on a worker thread.
    ok = ok && set(CURLOPT_NOSIGNAL, 1L) && set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols) &&
         set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    if (ok && settings.abort) {
        ok = set(CURLOPT_XFERINFOFUNCTION, &abortWhenAsked) &&
             set(CURLOPT_XFERINFODATA, static_cast<const void*>(settings.abort)) && set(CURLOPT_NOPROGRESS, 0L);
    }
    if (ok && !request->getHeaders().empty()) {
        for (const std::string& line : request->getHeaders()) {
            curl_slist* grown = curl_slist_append(m_headers, line.c_str());
            if (!grown)
                return false;
            m_headers = grown;
        }
        ok = set(CURLOPT_HTTPHEADER, m_headers);
    }
    ok = ok && set(CURLOPT_URL, request->getUrl()) && set(CURLOPT_WRITEFUNCTION, &appendChunk) &&
         set(CURLOPT_WRITEDATA, static_cast<void*>(response->getResponseData())) &&
         set(CURLOPT_HEADERFUNCTION, &appendChunk) &&
         set(CURLOPT_HEADERDATA, static_cast<void*>(response->getResponseHeader()));
    if (!ok)
        return false;

    // Without a body pointer libcurl would read the body from standard input.
    static const char kEmptyBody[] = "";
    const char* body = request->getRequestDataSize() > 0 ? request->getRequestData() : kEmptyBody;
    const long bodySize = request->getRequestDataSize();
    switch (request->getRequestType()) {
    case GXHttpRequest::kHttpGet:
        return set(CURLOPT_FOLLOWLOCATION, 1L);
    case GXHttpRequest::kHttpPost:
        return set(CURLOPT_POST, 1L) && set(CURLOPT_ACCEPT_ENCODING, "gzip,deflate") &&
               set(CURLOPT_POSTFIELDS, body) && set(CURLOPT_POSTFIELDSIZE, bodySize);
    case GXHttpRequest::kHttpPut:
        return set(CURLOPT_CUSTOMREQUEST, "PUT") && set(CURLOPT_POSTFIELDS, body) &&
               set(CURLOPT_POSTFIELDSIZE, bodySize);
    case GXHttpRequest::kHttpDelete:
        return set(CURLOPT_CUSTOMREQUEST, "DELETE") && set(CURLOPT_FOLLOWLOCATION, 1L);
    default:
        return false;
    }
}

void fail(GXHttpResponse* response, const char* errorBuffer, const char* fallback)
{
    response->setSucceed(false);
    if (errorBuffer[0] != '\0') {
        response->setErrorBuffer(errorBuffer);
        return;
    }
    if (response->getResponseCode() >= 0) {
        char text[32];
        std::snprintf(text, sizeof text, "HTTP status %d", response->getResponseCode());
        response->setErrorBuffer(text);
        return;
    }
    response->setErrorBuffer(fallback);
}

}  // namespace

void GXHttpTransport::globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

bool GXHttpTransport::perform(GXHttpRequest* request, GXHttpResponse* response,
                              const GXHttpTransferSettings& settings, char* errorBuffer)
{
    // A failure must never show an earlier transfer's text.
    errorBuffer[0] = '\0';
    response->setResponseCode(-1);
    const int type = request->getRequestType();
    if (type < GXHttpRequest::kHttpGet || type > GXHttpRequest::kHttpDelete) {
        fail(response, errorBuffer, "unsupported request type");
        return false;
    }
    Transfer transfer;
    if (!transfer.handle() || !transfer.configure(request, response, settings, errorBuffer)) {
        fail(response, errorBuffer, "the transfer could not be set up");
        return false;
    }
    const CURLcode result = curl_easy_perform(transfer.handle());
    if (result != CURLE_OK) {
        fail(response, errorBuffer, curl_easy_strerror(result));
        return false;
    }
    long status = -1;
    if (curl_easy_getinfo(transfer.handle(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) {
        fail(response, errorBuffer, "no HTTP status");
        return false;
    }
    response->setResponseCode(static_cast<int>(status));
    if (status != 200) {
        fail(response, errorBuffer, "");
        return false;
    }
    response->setSucceed(true);
    return true;
}

}  // namespace extension
}  // namespace gx
