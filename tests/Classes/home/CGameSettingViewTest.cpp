// The settings dialog's member-centre button.
#include "Classes/home/CGameSettingView.h"
#include "Commom_ios/platform/linux/GXPlatformAccount.h"

#include <gtest/gtest.h>

namespace {

TEST(CGameSettingView, TheUserCentreButtonOpensTheMemberCentre)
{
    auto* settings = new CGameSettingView();
    // The account is shared by the whole process, so the count is compared with its value before
    // the press and not with a fixed number.
    const int openings = gx::GXPlatformAccount::sharedAccount()->memberCentreCount();
    settings->onBtnUserCenter(nullptr, 0);
    EXPECT_EQ(gx::GXPlatformAccount::sharedAccount()->memberCentreCount(), openings + 1);
    settings->release();
}

}  // namespace
