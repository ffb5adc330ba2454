#ifndef EXTENSIONS_NETWORK_GXHTTPTRANSPORT_H
#define EXTENSIONS_NETWORK_GXHTTPTRANSPORT_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace gx {
namespace extension {

class GXHttpRequest;
class GXHttpResponse;

// Trusted certificates for https; unset: the system's store.
constexpr const char* kCAFileVariable = "VELMORA_CA_FILE";

// Names resolved to fixed addresses, "HOST:PORT:ADDRESS" entries separated
// by ","; unset: the system's resolver.
constexpr const char* kResolveVariable = "VELMORA_HTTP_RESOLVE";

// Size of the transfer library's error text buffer, terminating zero included.
constexpr int kHttpErrorBufferSize = 256;

// The largest body a reply may have by default, inflated or not.
constexpr uint64_t kDefaultMaxBodySize = 16ull << 20;

// How one transfer runs.
struct GXHttpTransferSettings {
    int connectTimeout = 20;  // seconds
    int transferTimeout = 40;  // seconds, the whole transfer; 0: no limit
    // Seconds below 1 byte a second after which the transfer fails; 0: never.
    int stallTimeout = 0;
    // Bytes of body (after any content decoding) past which the transfer fails.
    uint64_t maxBodySize = kDefaultMaxBodySize;
    // Trusted certificates for https; empty: the system's store.
    std::string caFile;
    // Fixed addresses as kResolveVariable gives them; empty: none.
    std::string resolve;
    // Set from another thread to end the transfer early.
    const std::atomic<bool>* abort = nullptr;
};

// Where a streamed GET puts what arrives; called on the transferring thread.
class GXHttpStreamSink {
public:
    virtual ~GXHttpStreamSink() = default;
    // One block of the body; false stops the transfer, which then fails.
    virtual bool write(const char* bytes, size_t length) = 0;
    // Bytes received so far and expected in all (0 while unknown).
    virtual void progress(double received, double expected) = 0;
};

// The platform's HTTP transfers; any thread, one transfer per call.
class GXHttpTransport {
public:
    // Once per process, on the main thread, before the first transfer.
    static void globalInit();
    // Both hold the transport rule (GXTransportPolicy): a URL or a redirect's
    // location it refuses is not asked, with one log line naming the host.

    // Fills the response's body, header lines, status and, on failure, the
    // error text (the text is built in errorBuffer, kHttpErrorBufferSize
    // bytes); a refused transfer is marked so. GET and DELETE follow
    // redirects, POST and PUT do not. Answers whether the transfer
    // completed with status 200.
    static bool perform(GXHttpRequest* request, GXHttpResponse* response, const GXHttpTransferSettings& settings,
                        char* errorBuffer);
    // A GET of the URL, redirects followed, its body streamed to the sink
    // block by block; only a body of status 200 reaches the sink. Answers
    // whether the transfer completed with status 200; on failure the error
    // text is in errorBuffer (kHttpErrorBufferSize bytes) and *refused
    // (when given) tells a refusal by the transport rule.
    static bool fetch(const std::string& url, const GXHttpTransferSettings& settings, GXHttpStreamSink& sink,
                      char* errorBuffer, bool* refused = nullptr);
};

}  // namespace extension
}  // namespace gx

#endif
