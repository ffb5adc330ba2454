/*
 * With no service to keep secrets, storing one reports failure and reading it finds nothing.
 */
#include "Commom_ios/platform/linux/GXSecureStore.h"

#include <gtest/gtest.h>

namespace {

TEST(GXSecureStoreOfflineTest, WithoutAServiceNothingIsKeptOrFound)
{
    EXPECT_FALSE(gx::GXSecureStore::setSecretForKey("VelmoraPassword", "secret"));
    EXPECT_FALSE(gx::GXSecureStore::secretForKey("VelmoraPassword").has_value());
}

}  // namespace
