/*
 * Decides from a URL's text, and one environment variable, whether it may be requested or a
 * redirect to it followed. mayFollow makes its own https check, then hands the new location to
 * mayCarrySecrets, which asks isSecureOrLoopback and, failing that, plainHttpAllowed. URLs are
 * lower-cased before they are compared, and no name is resolved. The only state kept is the flag
 * that limits one log line.
 */
#include "extensions/network/GXTransportPolicy.h"

#include "gx/platform/GXCommon.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>  // Required for: getenv()
#include <cstring>

namespace gx {
namespace extension {

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool isLoopbackHost(const std::string& host)
{
    if (host == "localhost" || host == "[::1]")
        return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (host.compare(0, 4, "127.") != 0)
        return false;
    int parts = 0;
    size_t at = 0;
    while (at <= host.size()) {
        const size_t dot = std::min(host.find('.', at), host.size());
        const std::string part = host.substr(at, dot - at);
        // The length and digit tests come first, so std::stoi gets one to three digits and cannot
        // throw.
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        at = dot + 1;
    }
    return parts == 4;
}

}  // namespace

std::string GXTransportPolicy::hostOf(const std::string& url)
{
    const std::string text = lower(url);
    const size_t scheme = text.find("://");
    if (scheme == std::string::npos)
        return std::string();
    const size_t start = scheme + 3;
    const size_t end = text.find_first_of("/?#", start);
    std::string authority = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority = authority.substr(at + 1);
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        return close == std::string::npos ? std::string() : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool GXTransportPolicy::isSecureOrLoopback(const std::string& url)
{
    const std::string text = lower(url);
    if (startsWith(text, "https://"))
        return !hostOf(text).empty();
    if (startsWith(text, "http://"))
        return isLoopbackHost(hostOf(text));
    return false;
}

bool GXTransportPolicy::plainHttpAllowed()
{
    const char* value = std::getenv(kAllowPlainHttpVariable);
    const bool allowed = value && std::strcmp(value, "1") == 0;
    static std::atomic<bool> said{false};
    // The exchange lets one thread log, even when several arrive together.
    if (allowed && !said.exchange(true))
        GXLog("plain http allowed for development servers (%s)", kAllowPlainHttpVariable);
    return allowed;
}

bool GXTransportPolicy::mayCarrySecrets(const std::string& url, const char* what)
{
    if (isSecureOrLoopback(url) || (plainHttpAllowed() && startsWith(lower(url), "http://")))
        return true;
    const std::string host = hostOf(url);
    GXLog("not sending %s to %s: only https or this machine may receive it", what ? what : "a request",
          host.empty() ? "a URL without a host" : host.c_str());
    return false;
}

bool GXTransportPolicy::mayFollow(const std::string& from, const std::string& to)
{
    if (startsWith(lower(from), "https://") && !startsWith(lower(to), "https://")) {
        const std::string host = hostOf(to);
        GXLog("not following a redirect from https to %s: it leaves https",
              host.empty() ? "a URL without a host" : host.c_str());
        return false;
    }
    return mayCarrySecrets(to, "the redirected request");
}

}  // namespace extension
}  // namespace gx
