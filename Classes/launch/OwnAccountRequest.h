#ifndef CLASSES_LAUNCH_OWNACCOUNTREQUEST_H
#define CLASSES_LAUNCH_OWNACCOUNTREQUEST_H

#include <string>

namespace gx {
class GXObject;
}

class CQXNetDelegate;

// The own-account requests of the account server (registration and
// sign-in): "Cmd", the device's identifier and key, the name and the
// password, request type 1000, to the account server's base URL + path.
namespace ownaccount {

constexpr int kRequestType = 1000;
// Menu strings of the refusals below.
constexpr int kInsecureServerTip = 99002;
constexpr int kNoDeviceTip = 99003;

enum class Send {
    Sent,
    InsecureServer,  // a password goes only to https or to this machine
    NoDevice,        // no device identifier or key to send with it
};

// True for an https URL and for an http one to a loopback host.
bool MaySendPassword(const std::string& url);

// Builds, marks auto-release and starts the request; nothing is sent
// unless the answer is Sent.
Send SendRequest(int cmd, const char* path, const char* name, const char* password, CQXNetDelegate* delegate,
                 gx::GXObject* owner);

}  // namespace ownaccount

#endif
