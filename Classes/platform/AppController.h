#ifndef CLASSES_PLATFORM_APPCONTROLLER_H
#define CLASSES_PLATFORM_APPCONTROLLER_H

#include "gx/platform/linux/GXCommandLine.h"
#include "gx/platform/linux/GXLinuxShell.h"

#include <ctime>

// The platform's application delegate: configures the platform services,
// schedules the daily notifications and runs the shared application in the
// shell, which maps the window's life-cycle events.
class AppController {
public:
    // The URL scheme the platform SDK returns to. No URL handler is
    // registered: payment results come from the server's order check only.
    static constexpr const char* kAppScheme = "VelmoraMirvetSDK";
    static constexpr const char* kAnalyticsChannel = "sulvane";
    static constexpr int kAnalyticsReportPolicy = 1;

    // Start-up, the writable folder claimed first (status 1 when another game
    // holds it); answers the process's exit code. A touch script's "idle"
    // waits until no transfer or download is left. `ended` runs after the
    // run's last frame (GXLinuxShell::run).
    static int didFinishLaunching(const gx::GXCommandLine& options, const gx::GXLinuxShell::LaunchedHook& launched,
                                  const gx::GXLinuxShell::LaunchedHook& ended = nullptr);
    // Configures the platform SDK (settings from the environment, taps on
    // the background keep views, the URL scheme), starts the SDK bridge's
    // observers, tells the platform bridge where the game's state lives and
    // starts the usage analytics with its logging off.
    static void configurePlatformServices();
    // Clears the badge, cancels every scheduled notification and schedules
    // the two daily ones for the day of `now`.
    static void resetLocalNotification(std::time_t now);
};

#endif
