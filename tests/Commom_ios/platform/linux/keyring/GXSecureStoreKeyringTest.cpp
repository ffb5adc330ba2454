/*
 * Runs the secure store against a working keyring, first directly and then through the password
 * calls of QXPlatForm. Those calls keep the password in the store and move over one that still
 * lies in the plain settings. The fixture renews the settings for each test but not the keyring,
 * so the tests use different keys.
 */
#include "Commom_ios/platform/linux/GXSecureStore.h"
#include "Commom_ios/platform/native/PlatformDefaults.h"
#include "Commom_ios/platform/native/QXPlatForm.h"
#include "tests/Commom_ios/platform/native/PlatformFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gx::GXSecureStore;

// A fresh writable folder, and so fresh settings, per test.
class KeyringTest : public PlatformTest {};

TEST_F(KeyringTest, SecretRoundTripReplacingTheEarlierOne)
{
    EXPECT_FALSE(GXSecureStore::secretForKey("VelmoraTestSecret").has_value());
    ASSERT_TRUE(GXSecureStore::setSecretForKey("VelmoraTestSecret", "first"));
    EXPECT_EQ(GXSecureStore::secretForKey("VelmoraTestSecret").value_or("<none>"), "first");
    // The same key again, now with UTF-8 text beyond ASCII, which must come back byte for byte.
    ASSERT_TRUE(GXSecureStore::setSecretForKey("VelmoraTestSecret", "p\xC3\xA4sswort \xE7\xA7\x98\xE5\xAF\x86"));
    EXPECT_EQ(GXSecureStore::secretForKey("VelmoraTestSecret").value_or("<none>"),
              "p\xC3\xA4sswort \xE7\xA7\x98\xE5\xAF\x86");
    EXPECT_FALSE(GXSecureStore::secretForKey("VelmoraOtherSecret").has_value());
}

// One test, because the keyring lives as long as the process: the move of an
// old plain password must see an empty keyring.
TEST_F(KeyringTest, PasswordMovesIntoTheKeyringThenRoundTrips)
{
    // Starts non-empty to show that reading clears the caller's string when no password is stored.
    std::string password = "stale";
    QXPlatForm::readPassword(password);
    EXPECT_EQ(password, "");

    // Puts the password where the plain settings hold it. Reading must return it, store it in the
    // keyring and delete the settings entry.
    PlatformDefaults::setStringForKey("VelmoraPassword", "from an old version");
    QXPlatForm::readPassword(password);
    EXPECT_EQ(password, "from an old version");
    EXPECT_FALSE(PlatformDefaults::stringForKey("VelmoraPassword").has_value());
    EXPECT_EQ(GXSecureStore::secretForKey("VelmoraPassword").value_or("<none>"), "from an old version");

    QXPlatForm::savePassword("s3cret&pass");
    QXPlatForm::readPassword(password);
    EXPECT_EQ(password, "s3cret&pass");
    // Looks at the file on disk, since an entry gone from memory could still be written there.
    EXPECT_EQ(settingsFileText().find("from an old version"), std::string::npos) << settingsFileText();
    EXPECT_EQ(settingsFileText().find("s3cret"), std::string::npos) << settingsFileText();

    // Null leaves the stored password as it was; it does not erase it.
    QXPlatForm::savePassword(nullptr);
    QXPlatForm::readPassword(password);
    EXPECT_EQ(password, "s3cret&pass");
}

}  // namespace
