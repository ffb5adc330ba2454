#include "Commom_ios/platform/native/QXPlatForm.h"

#include "Commom_ios/platform/native/PlatformDefaults.h"
#include "tests/Commom_ios/platform/native/PlatformFixture.h"

namespace {

class QXPlatFormOfflineTest : public PlatformTest {};

TEST_F(QXPlatFormOfflineTest, WithoutACredentialStoreNoPasswordIsKept)
{
    QXPlatForm::savePassword("s3cret");
    std::string password = "stale";
    QXPlatForm::readPassword(password);
    EXPECT_EQ(password, "");
    EXPECT_FALSE(PlatformDefaults::stringForKey("VelmoraPassword").has_value());
    EXPECT_EQ(settingsFileText().find("s3cret"), std::string::npos);
}

// An old plain password that cannot move yet is still answered, and kept
// until the credential store can take it.
TEST_F(QXPlatFormOfflineTest, OldPlainPasswordStaysUntilItCanMove)
{
    PlatformDefaults::setStringForKey("VelmoraPassword", "from an old version");
    std::string password;
    QXPlatForm::readPassword(password);
    EXPECT_EQ(password, "from an old version");
    EXPECT_EQ(PlatformDefaults::stringForKey("VelmoraPassword").value_or("<none>"), "from an old version");
}

}  // namespace
