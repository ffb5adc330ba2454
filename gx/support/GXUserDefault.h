#ifndef GX_SUPPORT_GXUSERDEFAULT_H
#define GX_SUPPORT_GXUSERDEFAULT_H

#include <string>

namespace gx {

// Persistent typed settings in the platform's preferences store. Settings an
// older engine kept in "UserDefault.xml" (in the user's caches folder, or
// beside the store when the game was given a writable folder) move
// into the store key by key: a read takes the old value over, a write drops it.
// Main thread only.
class GXUserDefault {
public:
    static GXUserDefault* sharedUserDefault();
    // The instance, or null when none was made since the last purge.
    static GXUserDefault* currentUserDefault();
    static void purgeSharedUserDefault();
    // The legacy file's path; empty until the shared instance was first asked for.
    static const std::string& getXMLFilePath();
    // Looks for the legacy file in the folder instead of the caches folder
    // (a game given a writable folder of its own keeps it there, beside the store).
    static void setLegacyFolder(const std::string& folder);

    bool getBoolForKey(const char* pKey, bool defaultValue = false);
    int getIntegerForKey(const char* pKey, int defaultValue = 0);
    float getFloatForKey(const char* pKey, float defaultValue = 0.0f);
    double getDoubleForKey(const char* pKey, double defaultValue = 0.0);
    std::string getStringForKey(const char* pKey, const std::string& defaultValue = "");

    // Not flushed; the platform store writes on its own schedule.
    void setBoolForKey(const char* pKey, bool value);
    void setIntegerForKey(const char* pKey, int value);
    void setFloatForKey(const char* pKey, float value);
    void setDoubleForKey(const char* pKey, double value);
    void setStringForKey(const char* pKey, const std::string& value);

    void flush();

private:
    GXUserDefault() = default;
    static void initXMLFilePath();
};

}  // namespace gx

#endif
