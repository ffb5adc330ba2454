#include "extensions/network/GXHttpTransport.h"

#include "extensions/network/GXHttpRequest.h"
#include "extensions/network/GXHttpResponse.h"
#include "extensions/network/GXTransportPolicy.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <vector>

namespace gx {
namespace extension {

static_assert(kHttpErrorBufferSize == CURL_ERROR_SIZE, "the error buffer is the library's size");

namespace {

// Server-list domains and script URLs come from outside: nothing but the web.
constexpr const char* kAllowedProtocols = "http,https";

// Redirects are followed by hand, each new location checked against the
// transport rule first; a chain longer than this fails.
constexpr int kMaxRedirects = 20;

bool isFollowedRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// scheme://host[:port], lower-cased: where a request's own headers may go.
std::string originOf(const std::string& url)
{
    std::string origin = url.substr(0, url.find_first_of("/?#", url.find("://") + 3));
    std::transform(origin.begin(), origin.end(), origin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return origin;
}

// Credentials of the caller's header lines stay with the first origin, as
// the transfer library keeps them when it follows redirects itself.
bool isCredentialHeader(const std::string& line)
{
    std::string name = line.substr(0, line.find(':'));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name == "authorization" || name == "cookie";
}

// Bytes kept against the body's cap; the callbacks see the body inflated.
struct BoundedBody {
    std::vector<char>* bytes;
    uint64_t limit;
    bool exceeded = false;
};

size_t appendHeader(char* data, size_t size, size_t count, void* userData)
{
    auto* bytes = static_cast<std::vector<char>*>(userData);
    bytes->insert(bytes->end(), data, data + size * count);
    return size * count;
}

size_t appendBody(char* data, size_t size, size_t count, void* userData)
{
    auto* body = static_cast<BoundedBody*>(userData);
    const size_t length = size * count;
    if (length > body->limit - body->bytes->size()) {
        body->exceeded = true;
        return 0;
    }
    body->bytes->insert(body->bytes->end(), data, data + length);
    return length;
}

// The error text of a body that passed its cap.
void reportTooLarge(char* errorBuffer, uint64_t limit)
{
    std::snprintf(errorBuffer, kHttpErrorBufferSize, "the reply is larger than %llu bytes",
                  static_cast<unsigned long long>(limit));
}

int abortWhenAsked(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* abort = static_cast<const std::atomic<bool>*>(userData);
    return abort && abort->load() ? 1 : 0;
}

// A streamed GET: the sink, the abort flag, the handle asked for the status
// and the bytes streamed against the body's cap.
struct Fetch {
    GXHttpStreamSink* sink;
    const std::atomic<bool>* abort;
    CURL* handle;
    uint64_t limit;
    uint64_t received = 0;
    bool exceeded = false;
};

size_t streamChunk(char* data, size_t size, size_t count, void* userData)
{
    auto* fetch = static_cast<Fetch*>(userData);
    long status = 0;
    const size_t length = size * count;
    // Only the body of the answer itself goes to the sink, never an error
    // page; a redirect's own body is dropped.
    if (curl_easy_getinfo(fetch->handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK)
        return 0;
    if (isFollowedRedirect(status))
        return length;
    if (status != 200)
        return 0;
    if (length > fetch->limit - fetch->received) {
        fetch->exceeded = true;
        return 0;
    }
    fetch->received += length;
    return fetch->sink->write(data, length) ? length : 0;
}

int reportProgress(void* userData, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t)
{
    auto* fetch = static_cast<Fetch*>(userData);
    if (fetch->abort && fetch->abort->load())
        return 1;
    fetch->sink->progress(static_cast<double>(received), static_cast<double>(expected));
    return 0;
}

// One easy handle and its header lists, freed together.
class Transfer {
public:
    Transfer() : m_handle(curl_easy_init()) {}
    ~Transfer()
    {
        if (m_headers)
            curl_slist_free_all(m_headers);
        if (m_foreignHeaders)
            curl_slist_free_all(m_foreignHeaders);
        if (m_resolve)
            curl_slist_free_all(m_resolve);
        if (m_handle)
            curl_easy_cleanup(m_handle);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* handle() const { return m_handle; }
    // False when any option is refused.
    bool configure(GXHttpRequest* request, GXHttpResponse* response, const GXHttpTransferSettings& settings,
                   BoundedBody* reply, char* errorBuffer);
    // A streamed GET of the URL into the sink.
    bool configureFetch(const std::string& url, const GXHttpTransferSettings& settings, Fetch* fetch,
                        char* errorBuffer);
    // Performs the transfer of the URL set; with `follow`, each redirect's
    // location that passes the transport rule is asked in turn, after
    // `beforeHop` has dropped what the redirect sent, all hops within the
    // one transfer time-out. *refused tells a location the rule refused;
    // the redirect is then the last answer.
    CURLcode perform(const std::string& url, bool follow, const std::function<void()>& beforeHop, bool* refused);

private:
    // Error text, time-outs, TLS verification and the allowed protocols.
    bool configureCommon(const GXHttpTransferSettings& settings, char* errorBuffer);

    template <typename T>
    bool set(CURLoption option, T value)
    {
        return curl_easy_setopt(m_handle, option, value) == CURLE_OK;
    }

    // The caller's header lines for a hop to the origin; false when they cannot be set.
    bool setHeadersFor(const std::string& origin);

    CURL* m_handle;
    int m_transferTimeout = 0;  // seconds for all hops together; 0: no limit
    std::string m_origin;  // of the first URL
    std::vector<std::string> m_headerLines;
    curl_slist* m_headers = nullptr;
    curl_slist* m_foreignHeaders = nullptr;  // without credentials, for other origins
    curl_slist* m_resolve = nullptr;
};

bool Transfer::setHeadersFor(const std::string& origin)
{
    if (m_headerLines.empty())
        return true;
    if (origin == m_origin)
        return set(CURLOPT_HTTPHEADER, m_headers);
    if (!m_foreignHeaders) {
        for (const std::string& line : m_headerLines) {
            if (isCredentialHeader(line))
                continue;
            curl_slist* grown = curl_slist_append(m_foreignHeaders, line.c_str());
            if (!grown)
                return false;
            m_foreignHeaders = grown;
        }
    }
    return set(CURLOPT_HTTPHEADER, m_foreignHeaders);
}

CURLcode Transfer::perform(const std::string& url, bool follow, const std::function<void()>& beforeHop,
                           bool* refused)
{
    *refused = false;
    m_origin = originOf(url);
    std::string current = url;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_transferTimeout);
    for (int hop = 0;; ++hop) {
        const CURLcode result = curl_easy_perform(m_handle);
        long status = 0;
        char* location = nullptr;
        if (result != CURLE_OK || !follow || curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
            !isFollowedRedirect(status) || curl_easy_getinfo(m_handle, CURLINFO_REDIRECT_URL, &location) != CURLE_OK ||
            !location)
            return result;
        if (hop == kMaxRedirects)
            return CURLE_TOO_MANY_REDIRECTS;
        const std::string next = location;
        if (!GXTransportPolicy::mayFollow(current, next)) {
            *refused = true;
            return result;
        }
        current = next;
        if (m_transferTimeout > 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return CURLE_OPERATION_TIMEDOUT;
            if (!set(CURLOPT_TIMEOUT_MS, static_cast<long>(left.count())))
                return CURLE_FAILED_INIT;
        }
        if (!set(CURLOPT_URL, current.c_str()) || !setHeadersFor(originOf(current)))
            return CURLE_FAILED_INIT;
        beforeHop();
    }
}

bool Transfer::configureCommon(const GXHttpTransferSettings& settings, char* errorBuffer)
{
    m_transferTimeout = settings.transferTimeout;
    bool ok = set(CURLOPT_ERRORBUFFER, errorBuffer) && set(CURLOPT_TIMEOUT, static_cast<long>(settings.transferTimeout)) &&
              set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(settings.connectTimeout)) &&
              set(CURLOPT_SSL_VERIFYPEER, 1L) && set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (ok && !settings.caFile.empty())
        ok = set(CURLOPT_CAINFO, settings.caFile.c_str());
    if (ok && !settings.resolve.empty()) {
        size_t start = 0;
        while (start <= settings.resolve.size()) {
            const size_t end = std::min(settings.resolve.find(',', start), settings.resolve.size());
            if (end > start) {
                curl_slist* grown = curl_slist_append(m_resolve, settings.resolve.substr(start, end - start).c_str());
                if (!grown)
                    return false;
                m_resolve = grown;
            }
            start = end + 1;
        }
        ok = set(CURLOPT_RESOLVE, m_resolve);
    }
    // Time-outs without signals: this runs on a worker thread.
    ok = ok && set(CURLOPT_NOSIGNAL, 1L) && set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    if (ok && settings.stallTimeout > 0)
        ok = set(CURLOPT_LOW_SPEED_LIMIT, 1L) && set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings.stallTimeout));
    // A declared length past the cap ends the transfer before its body comes.
    const uint64_t declaredLimit = std::min<uint64_t>(settings.maxBodySize, INT64_MAX);
    return ok && set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(declaredLimit));
}

bool Transfer::configure(GXHttpRequest* request, GXHttpResponse* response, const GXHttpTransferSettings& settings,
                         BoundedBody* reply, char* errorBuffer)
{
    bool ok = configureCommon(settings, errorBuffer);
    if (ok && settings.abort) {
        ok = set(CURLOPT_XFERINFOFUNCTION, &abortWhenAsked) &&
             set(CURLOPT_XFERINFODATA, static_cast<const void*>(settings.abort)) && set(CURLOPT_NOPROGRESS, 0L);
    }
    m_headerLines = request->getHeaders();
    if (ok && !m_headerLines.empty()) {
        for (const std::string& line : m_headerLines) {
            curl_slist* grown = curl_slist_append(m_headers, line.c_str());
            if (!grown)
                return false;
            m_headers = grown;
        }
        ok = set(CURLOPT_HTTPHEADER, m_headers);
    }
    ok = ok && set(CURLOPT_URL, request->getUrl()) && set(CURLOPT_WRITEFUNCTION, &appendBody) &&
         set(CURLOPT_WRITEDATA, static_cast<void*>(reply)) && set(CURLOPT_HEADERFUNCTION, &appendHeader) &&
         set(CURLOPT_HEADERDATA, static_cast<void*>(response->getResponseHeader()));
    if (!ok)
        return false;

    // Without a body pointer libcurl would read the body from standard input.
    static const char kEmptyBody[] = "";
    const char* body = request->getRequestDataSize() > 0 ? request->getRequestData() : kEmptyBody;
    const long bodySize = request->getRequestDataSize();
    switch (request->getRequestType()) {
    case GXHttpRequest::kHttpGet:
        return true;
    case GXHttpRequest::kHttpPost:
        return set(CURLOPT_POST, 1L) && set(CURLOPT_ACCEPT_ENCODING, "gzip,deflate") &&
               set(CURLOPT_POSTFIELDS, body) && set(CURLOPT_POSTFIELDSIZE, bodySize);
    case GXHttpRequest::kHttpPut:
        return set(CURLOPT_CUSTOMREQUEST, "PUT") && set(CURLOPT_POSTFIELDS, body) &&
               set(CURLOPT_POSTFIELDSIZE, bodySize);
    case GXHttpRequest::kHttpDelete:
        return set(CURLOPT_CUSTOMREQUEST, "DELETE");
    default:
        return false;
    }
}

bool Transfer::configureFetch(const std::string& url, const GXHttpTransferSettings& settings, Fetch* fetch,
                              char* errorBuffer)
{
    return configureCommon(settings, errorBuffer) && set(CURLOPT_URL, url.c_str()) && set(CURLOPT_HTTPGET, 1L) &&
           set(CURLOPT_WRITEFUNCTION, &streamChunk) &&
           set(CURLOPT_WRITEDATA, static_cast<void*>(fetch)) && set(CURLOPT_XFERINFOFUNCTION, &reportProgress) &&
           set(CURLOPT_XFERINFODATA, static_cast<void*>(fetch)) && set(CURLOPT_NOPROGRESS, 0L);
}

// The error text of a transfer the transport rule stopped (its log line names the host).
constexpr const char* kRefusedText = "refused: only https or this machine may receive it";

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
    const std::string url = request->getUrl();
    if (!GXTransportPolicy::mayCarrySecrets(url, "the request")) {
        response->setRefused(true);
        fail(response, errorBuffer, kRefusedText);
        return false;
    }
    Transfer transfer;
    BoundedBody body{response->getResponseData(), settings.maxBodySize};
    if (!transfer.handle() || !transfer.configure(request, response, settings, &body, errorBuffer)) {
        fail(response, errorBuffer, "the transfer could not be set up");
        return false;
    }
    // GET and DELETE follow redirects; a POST or PUT is not sent on elsewhere.
    const bool follow = type == GXHttpRequest::kHttpGet || type == GXHttpRequest::kHttpDelete;
    bool refused = false;
    const CURLcode result = transfer.perform(url, follow, [&body] { body.bytes->clear(); }, &refused);
    if (refused) {
        std::vector<char>().swap(*body.bytes);
        response->setRefused(true);
        fail(response, "", kRefusedText);
        return false;
    }
    if (body.exceeded || result == CURLE_FILESIZE_EXCEEDED) {
        // What arrived of a refused body is dropped with it.
        std::vector<char>().swap(*body.bytes);
        reportTooLarge(errorBuffer, settings.maxBodySize);
        fail(response, errorBuffer, "");
        return false;
    }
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

bool GXHttpTransport::fetch(const std::string& url, const GXHttpTransferSettings& settings, GXHttpStreamSink& sink,
                            char* errorBuffer, bool* refused)
{
    errorBuffer[0] = '\0';
    bool wasRefused = !GXTransportPolicy::mayCarrySecrets(url, "the download");
    if (refused)
        *refused = wasRefused;
    if (wasRefused) {
        std::snprintf(errorBuffer, kHttpErrorBufferSize, "%s", kRefusedText);
        return false;
    }
    Transfer transfer;
    Fetch state{&sink, settings.abort, transfer.handle(), settings.maxBodySize};
    if (!transfer.handle() || !transfer.configureFetch(url, settings, &state, errorBuffer)) {
        if (errorBuffer[0] == '\0')
            std::snprintf(errorBuffer, kHttpErrorBufferSize, "the transfer could not be set up");
        return false;
    }
    const CURLcode result = transfer.perform(url, true, [] {}, &wasRefused);
    if (refused)
        *refused = wasRefused;
    if (wasRefused) {
        std::snprintf(errorBuffer, kHttpErrorBufferSize, "%s", kRefusedText);
        return false;
    }
    long status = -1;
    curl_easy_getinfo(transfer.handle(), CURLINFO_RESPONSE_CODE, &status);
    if (result == CURLE_OK && status == 200)
        return true;
    if (state.exceeded || result == CURLE_FILESIZE_EXCEEDED) {
        reportTooLarge(errorBuffer, settings.maxBodySize);
        return false;
    }
    // A status other than 200 stops the transfer at its first block, or ends it empty.
    if (status > 0 && status != 200)
        std::snprintf(errorBuffer, kHttpErrorBufferSize, "HTTP status %ld", status);
    else if (errorBuffer[0] == '\0')
        std::snprintf(errorBuffer, kHttpErrorBufferSize, "%s", curl_easy_strerror(result));
    return false;
}

}  // namespace extension
}  // namespace gx
