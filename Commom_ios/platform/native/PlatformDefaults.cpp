/*
 * Gives text-only access to the engine's standard user defaults store, which each call asks for
 * again, so no state is kept here.
 */
#include "Commom_ios/platform/native/PlatformDefaults.h"

#include "gx/platform/linux/GXUserDefaultStore.h"

namespace PlatformDefaults {

using gx::GXUserDefaultStore;

std::optional<std::string> stringForKey(const std::string& key)
{
    const auto stored = GXUserDefaultStore::standardStore()->objectForKey(key);
    // An entry of another type counts as missing; it is not converted to text.
    if (!stored || stored->type != GXUserDefaultStore::Value::kString) {
        return std::nullopt;
    }
    return stored->text;
}

void setStringForKey(const std::string& key, const std::string& value)
{
    GXUserDefaultStore* store = GXUserDefaultStore::standardStore();
    store->setObject(key, GXUserDefaultStore::Value::ofString(value));
    store->synchronize();
}

void removeObjectForKey(const std::string& key)
{
    GXUserDefaultStore::standardStore()->removeObjectForKey(key);
}

}  // namespace PlatformDefaults
