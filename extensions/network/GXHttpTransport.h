#ifndef EXTENSIONS_NETWORK_GXHTTPTRANSPORT_H
#define EXTENSIONS_NETWORK_GXHTTPTRANSPORT_H

#include <atomic>
#include <string>

namespace gx {
namespace extension {

class GXHttpRequest;
class GXHttpResponse;

// Size of the transfer library's error text buffer, terminating zero included.
constexpr int kHttpErrorBufferSize = 256;

// How one transfer runs.
struct GXHttpTransferSettings {
    int connectTimeout = 20;  // seconds
    int transferTimeout = 40;  // seconds, the whole transfer
    // Trusted certificates for https; empty: the system's store.
    std::string caFile;
    // Set from another thread to end the transfer early.
    const std::atomic<bool>* abort = nullptr;
};

// The platform's HTTP transfers; any thread, one transfer per call.
class GXHttpTransport {
public:
    // Once per process, on the main thread, before the first transfer.
    static void globalInit();
    // Fills the response's body, header lines, status and, on failure, the
    // error text (the text is built in errorBuffer, kHttpErrorBufferSize
    // bytes). Answers whether the transfer completed with status 200.
    static bool perform(GXHttpRequest* request, GXHttpResponse* response, const GXHttpTransferSettings& settings,
                        char* errorBuffer);
};

}  // namespace extension
}  // namespace gx

#endif
