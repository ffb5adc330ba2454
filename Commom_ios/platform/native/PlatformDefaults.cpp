#include "Commom_ios/platform/native/PlatformDefaults.h"

#include <map>

// Held in memory until the platform store is reachable from here.
namespace PlatformDefaults {

namespace {
std::map<std::string, std::string>& values()
{
    static std::map<std::string, std::string> store;
    return store;
}
}  // namespace

std::optional<std::string> stringForKey(const std::string& key)
{
    const auto found = values().find(key);
    if (found == values().end()) {
        return std::nullopt;
    }
    return found->second;
}

void setStringForKey(const std::string& key, const std::string& value)
{
    values()[key] = value;
}

void removeObjectForKey(const std::string& key)
{
    values().erase(key);
}

}  // namespace PlatformDefaults
