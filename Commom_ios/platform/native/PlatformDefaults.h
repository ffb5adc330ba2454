#ifndef COMMOM_IOS_PLATFORM_NATIVE_PLATFORMDEFAULTS_H
#define COMMOM_IOS_PLATFORM_NATIVE_PLATFORMDEFAULTS_H

#include <optional>
#include <string>

// The platform's user defaults, written directly rather than through the
// engine's settings store.
namespace PlatformDefaults {

// The text stored under the key; nothing when none, or no text, is stored.
std::optional<std::string> stringForKey(const std::string& key);
// Stores the text and writes the store to disk.
void setStringForKey(const std::string& key, const std::string& value);
void removeObjectForKey(const std::string& key);

}  // namespace PlatformDefaults

#endif
