#ifndef EXTENSIONS_NETWORK_GXTRANSPORTPOLICY_H
#define EXTENSIONS_NETWORK_GXTRANSPORTPOLICY_H

#include <string>

namespace gx {
namespace extension {

// Lets a development server on plain http receive sessions and send updates.
constexpr const char* kAllowPlainHttpVariable = "VELMORA_ALLOW_PLAIN_HTTP";

// Where every transfer may go: over https, or to this machine; any other
// plain http only while VELMORA_ALLOW_PLAIN_HTTP=1. The HTTP client and the
// updater's download hold every request and every redirect to it. Any thread.
class GXTransportPolicy {
public:
    // The lower-cased host of scheme://[user@]host[:port]/..., brackets kept
    // for IPv6; empty when the URL names none.
    static std::string hostOf(const std::string& url);
    // An https URL with a host, or an http URL to localhost, 127.x.y.z or [::1].
    static bool isSecureOrLoopback(const std::string& url);
    // VELMORA_ALLOW_PLAIN_HTTP=1; the first call that finds it logs it.
    static bool plainHttpAllowed();
    // isSecureOrLoopback, or any http URL while plain http is allowed. A
    // refusal logs one line naming the host and what was not sent.
    static bool mayCarrySecrets(const std::string& url, const char* what);
    // A redirect from one URL to the next: the next passes mayCarrySecrets
    // and an https URL never leads to a plain http one. A refusal logs one
    // line naming the next host.
    static bool mayFollow(const std::string& from, const std::string& to);
};

}  // namespace extension
}  // namespace gx

#endif
