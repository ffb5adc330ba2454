/*
 * Checks what the application controller sets up at launch: the two daily local notifications and
 * the settings of the platform and analytics services. Both tests call a static step of
 * AppController and then read the shared objects it has filled. These objects and the environment
 * last for the whole process, so a test first sets the starting values it depends on.
 */
#include "Classes/platform/AppController.h"
#include "Classes/platform/SVMgr.h"
#include "Commom_ios/platform/linux/GXLocalNotificationCenter.h"
#include "Commom_ios/platform/linux/GXPlatformSDK.h"
#include "Commom_ios/platform/linux/GXUsageAnalytics.h"

#include <gtest/gtest.h>

namespace {

using gx::GXLocalNotificationCenter;

// Splits a time in the process's own time zone. Today and the fire dates both pass through it, so
// the expected 12:00 and 19:30 are local times.
std::tm local(std::time_t time)
{
    std::tm parts = {};
    localtime_r(&time, &parts);
    return parts;
}

TEST(AppControllerTest, LaunchingSchedulesExactlyTheTwoDailyNotificationsOfToday)
{
    GXLocalNotificationCenter* center = GXLocalNotificationCenter::sharedCenter();
    // A badge other than 0, so that the first reset is seen to clear it.
    center->setBadgeNumber(5);
    // A morning, an evening after both times and a day's last second.
    for (const std::time_t now : {std::time_t(1798711200), std::time_t(1798750800), std::time(nullptr)}) {
        // now takes 10:00 and 21:00 UTC of one day, then the moment the test runs.
        AppController::resetLocalNotification(now);
        AppController::resetLocalNotification(now);  // twice the same day: still two
        EXPECT_EQ(center->getBadgeNumber(), 0);
        const std::vector<gx::GXLocalNotification>& scheduled = center->scheduledLocalNotifications();
        // Must stop here on another size, since the loop below indexes two entries.
        ASSERT_EQ(scheduled.size(), 2u);
        struct Expected {
            const char* key;
            int hour, minute;
            const char* body;
        };
        const Expected expected[] = {{"noodlesNotification", 12, 0, "Ramen time! Come and collect your energy."},
                                     {"countryWarNotification", 19, 30, "The country war starts soon. Join the fight!"}};
        const std::tm today = local(now);
        for (int i = 0; i < 2; ++i) {
            const std::tm fire = local(scheduled[i].fireDate);
            EXPECT_EQ(scheduled[i].key, expected[i].key);
            EXPECT_EQ(scheduled[i].alertBody, expected[i].body);
            EXPECT_TRUE(scheduled[i].repeatsDaily);
            EXPECT_EQ(fire.tm_year, today.tm_year);
            EXPECT_EQ(fire.tm_yday, today.tm_yday) << "today, even when the time has passed";
            EXPECT_EQ(fire.tm_hour, expected[i].hour);
            EXPECT_EQ(fire.tm_min, expected[i].minute);
            EXPECT_EQ(fire.tm_sec, 0);
        }
    }
}

TEST(AppControllerTest, PlatformServicesTakeTheirSettingsFromTheEnvironment)
{
    // Three states of a variable: unset gives the default app id 100000, a value is taken as it
    // is, and an empty one counts as unset, giving merchant id 1000. They are put in place before
    // configurePlatformServices(), which reads them.
    unsetenv(gx::GXPlatformSDK::kAppIdVariable);
    setenv(gx::GXPlatformSDK::kAppKeyVariable, "Ab3dE6g8", 1);
    setenv(gx::GXPlatformSDK::kMerchantIdVariable, "", 1);  // empty: the default
    setenv(gx::GXUsageAnalytics::kAppKeyVariable, "0123456789abcdef01234567", 1);
    AppController::configurePlatformServices();
    const gx::GXPlatformSDK* platform = gx::GXPlatformSDK::sharedPlatform();
    EXPECT_EQ(platform->getSettings().appId, "100000");
    EXPECT_EQ(platform->getSettings().appKey, "Ab3dE6g8");
    EXPECT_EQ(platform->getSettings().merchantId, "1000");
    EXPECT_EQ(platform->getSettings().serverId, "1");
    EXPECT_FALSE(platform->tapBackgroundHidesView());
    EXPECT_EQ(platform->getAppScheme(), "VelmoraMirvetSDK");
    EXPECT_TRUE(SVMgr::sharedSVMgr()->isObserving());
    const gx::GXUsageAnalytics* analytics = gx::GXUsageAnalytics::sharedAnalytics();
    EXPECT_TRUE(analytics->isStarted());
    EXPECT_EQ(analytics->getAppKey(), "0123456789abcdef01234567");
    EXPECT_EQ(analytics->getReportPolicy(), 1);
    EXPECT_EQ(analytics->getChannelId(), "sulvane");
    EXPECT_FALSE(analytics->isLogEnabled());
    // The environment belongs to the process, so these values would otherwise reach later tests.
    unsetenv(gx::GXPlatformSDK::kAppKeyVariable);
    unsetenv(gx::GXPlatformSDK::kMerchantIdVariable);
    unsetenv(gx::GXUsageAnalytics::kAppKeyVariable);
}

}  // namespace
