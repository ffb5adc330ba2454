/*
 * Runs start-up in a fixed order: claim the writable folder, set up the platform services, renew
 * the daily notifications, then hand control to the shell until the run ends. The steps keep no
 * state here; they work on process-wide singletons fetched where they are needed. A failed claim
 * returns before any service is configured, and otherwise the shell's status becomes the exit
 * code.
 */
#include "Classes/platform/AppController.h"

#include "Classes/platform/NativeGameHooksInstall.h"
#include "Classes/platform/SVMgr.h"
#include "Commom_ios/platform/linux/GXWebPage.h"
#include "Commom_ios/platform/native/BYDialog.h"
#include "Commom_ios/platform/linux/GXLocalNotificationCenter.h"
#include "Commom_ios/platform/linux/GXPlatformSDK.h"
#include "Commom_ios/platform/linux/GXUsageAnalytics.h"
#include "extensions/AssetsManager/AssetsManager.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/platform/linux/GXApplication.h"
#include "gx/platform/linux/GXBundle.h"

using namespace gx;

namespace {

struct DailyNotification {
    int hour;
    int minute;
    int second;
    const char* key;
};

// The key serves twice, as the notification's own key and as the name of its localized alert text,
// so a new row needs a string of the same name. The row {19, 30, 0} stands for 19:30:00.
const DailyNotification kDailyNotifications[] = {
    {12, 0, 0, "noodlesNotification"},
    {19, 30, 0, "countryWarNotification"},
};

}  // namespace

int AppController::didFinishLaunching(const GXCommandLine& options, const GXLinuxShell::LaunchedHook& launched,
                                      const GXLinuxShell::LaunchedHook& ended)
{
    if (!GXLinuxShell::claimWritableFolder(options))
        return 1;
    configurePlatformServices();
    resetLocalNotification(std::time(nullptr));
    // The shell makes the window and the GL view, then runs the application.
    const int status = GXLinuxShell::run(
        *GXApplication::sharedApplication(), options, launched,
        [] {
            // All three must be quiet at once. A new kind of transfer has to join this test, or a
            // script's wait could end while it still runs.
            return gx::extension::GXHttpClient::isIdle() && !gx::extension::AssetsManager::isAnyDownloadRunning() &&
                   !gx::GXWebPage::isAnyLoading();
        },
        ended);
    // The status is held in a local so that this release can come between the end of the run and
    // the return.
    BYDialog::releaseShownAtExit();
    return status;
}

void AppController::configurePlatformServices()
{
    GXPlatformSDK* platform = GXPlatformSDK::sharedPlatform();
    platform->configure(GXPlatformSDK::settingsFromEnvironment());
    platform->setTapBackgroundHideView(false);
    platform->setAppScheme(kAppScheme);
    SVMgr::sharedSVMgr()->initObservers();
    InstallNativeGameHooks();

    GXUsageAnalytics* analytics = GXUsageAnalytics::sharedAnalytics();
    analytics->startWithAppKey(GXUsageAnalytics::appKeyFromEnvironment(), kAnalyticsReportPolicy, kAnalyticsChannel);
    analytics->setLogEnabled(false);
}

void AppController::resetLocalNotification(std::time_t now)
{
    GXLocalNotificationCenter* center = GXLocalNotificationCenter::sharedCenter();
    center->setBadgeNumber(0);
    // Cancelling before the loop means the table is scheduled onto an empty list, so a second call
    // does not add to the entries of the first.
    center->cancelAllLocalNotifications();
    for (const DailyNotification& daily : kDailyNotifications) {
        GXLocalNotification notification;
        notification.key = daily.key;
        notification.fireDate = GXLocalNotificationCenter::todayAt(now, daily.hour, daily.minute, daily.second);
        notification.repeatsDaily = true;
        notification.alertBody = GXBundle::localizedString(daily.key);
        center->scheduleLocalNotification(notification);
    }
}
