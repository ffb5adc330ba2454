/*
 * Keeps a list of requested local notifications in memory, logs each one with its local fire time,
 * and works out the time of day for a given date.
 */
#include "Commom_ios/platform/linux/GXLocalNotificationCenter.h"

#include "gx/platform/GXCommon.h"

namespace gx {

GXLocalNotificationCenter* GXLocalNotificationCenter::sharedCenter()
{
    static GXLocalNotificationCenter center;
    return &center;
}

void GXLocalNotificationCenter::scheduleLocalNotification(const GXLocalNotification& notification)
{
    // Entries are appended without comparing keys, so scheduling one key twice keeps both.
    m_scheduled.push_back(notification);
    std::tm local = {};
    localtime_r(&notification.fireDate, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    GXLog("local notification %s at %s%s", notification.key.c_str(), date, notification.repeatsDaily ? ", daily" : "");
}

std::time_t GXLocalNotificationCenter::todayAt(std::time_t day, int hour, int minute, int second)
{
    std::tm local = {};
    localtime_r(&day, &local);
    // The date fields stay as they are; mktime carries excess values over, so hour 24 gives
    // midnight of the next day.
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // the offset in force at that hour, not now
    return std::mktime(&local);
}

}  // namespace gx
