#ifndef COMMOM_IOS_PLATFORM_LINUX_GXLOCALNOTIFICATIONCENTER_H
#define COMMOM_IOS_PLATFORM_LINUX_GXLOCALNOTIFICATIONCENTER_H

#include <ctime>
#include <string>
#include <vector>

namespace gx {

// A notification the system would show at its fire date.
struct GXLocalNotification {
    std::string key;
    std::string alertBody;
    std::time_t fireDate = 0;
    bool repeatsDaily = false;
};

// The desktop keeps the schedule of local notifications and logs it; no
// notification ever fires.
class GXLocalNotificationCenter {
public:
    static GXLocalNotificationCenter* sharedCenter();

    void setBadgeNumber(int number) { m_badgeNumber = number; }
    int getBadgeNumber() const { return m_badgeNumber; }
    void cancelAllLocalNotifications() { m_scheduled.clear(); }
    void scheduleLocalNotification(const GXLocalNotification& notification);
    const std::vector<GXLocalNotification>& scheduledLocalNotifications() const { return m_scheduled; }

    // The local time of that day (the day of `day`) at hour:minute:second.
    static std::time_t todayAt(std::time_t day, int hour, int minute, int second);

private:
    int m_badgeNumber = 0;
    std::vector<GXLocalNotification> m_scheduled;
};

}  // namespace gx

#endif
