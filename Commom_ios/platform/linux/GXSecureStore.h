#ifndef COMMOM_IOS_PLATFORM_LINUX_GXSECURESTORE_H
#define COMMOM_IOS_PLATFORM_LINUX_GXSECURESTORE_H

#include <optional>
#include <string>

namespace gx {

// The platform's credential store (the Secret Service through libsecret): one
// secret per key for this application. Without a reachable service nothing is
// kept and nothing is found. Secrets are never logged. Main thread only.
class GXSecureStore {
public:
    // The stored secret; nothing when none is stored or no service answers.
    static std::optional<std::string> secretForKey(const std::string& key);
    // Replaces any earlier secret of the key; false when it was not stored.
    static bool setSecretForKey(const std::string& key, const std::string& secret);
};

}  // namespace gx

#endif
