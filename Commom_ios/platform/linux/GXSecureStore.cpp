/*
 * Reads and writes secrets through libsecret's blocking calls, filed under one schema whose single
 * attribute is the key. Both calls must pass the same schema and attribute, or a lookup would not
 * find what was stored. Failures are logged by operation and error message, without the key or the
 * secret.
 */
#include "Commom_ios/platform/linux/GXSecureStore.h"

#include "gx/platform/GXCommon.h"

#include <libsecret/secret.h>

namespace gx {

namespace {

const SecretSchema* passwordSchema()
{
    static const SecretSchema schema = {
        "com.velmora.game.Password",
        SECRET_SCHEMA_NONE,
        {
            {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

// Takes ownership of the error and frees it, so callers must not touch it afterwards.
void logFailure(const char* what, GError* error)
{
    GXLog("secure store: %s failed: %s", what, error->message);
    g_error_free(error);
}

}  // namespace

std::optional<std::string> GXSecureStore::secretForKey(const std::string& key)
{
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(passwordSchema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (error) {
        logFailure("lookup", error);
        return std::nullopt;
    }
    // Null without an error means that no secret matches the key, which is not logged as a
    // failure.
    if (!secret) {
        return std::nullopt;
    }
    // Copied first, because the library's buffer must be given back with its own free function.
    std::string result(secret);
    secret_password_free(secret);
    return result;
}

bool GXSecureStore::setSecretForKey(const std::string& key, const std::string& secret)
{
    GError* error = nullptr;
    const std::string label = "Velmora " + key;
    const gboolean stored = secret_password_store_sync(passwordSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                       secret.c_str(), nullptr, &error, "key", key.c_str(), nullptr);
    if (error) {
        logFailure("store", error);
        return false;
    }
    return stored;
}

}  // namespace gx
