#ifndef CLASSES_LAUNCH_FORCEUPDATEMANAGER_H
#define CLASSES_LAUNCH_FORCEUPDATEMANAGER_H

#include <string>
#include <vector>

// The application version the server requires ("updateversion").
struct ForceUpdateVersionConfig {
    std::string version;  // empty: none required
    std::string cdn;      // handed to the platform's update hook
    int force = 0;
    int size = 0;
};

// Compares this build's version with the required one and calls the
// platform's update hook when the build is older.
class ForceUpdateManager {
public:
    explicit ForceUpdateManager(const ForceUpdateVersionConfig& config);

    // True (after calling the update hook) when the application is older
    // than the required version.
    bool checkUpdate();
    // -1, 0 or 1: dotted versions compared piece by piece as integers; with
    // all common pieces equal, the one with more pieces is the greater.
    static int versionCompare(const std::string& a, const std::string& b);
    // The text cut at every delimiter, empty pieces dropped, appended to out.
    static void split(const std::string& text, std::vector<std::string>& out, std::string delimiter);
    // The decimal number of the leading sign and digits; 0 without digits;
    // beyond the int range it saturates.
    static int leadingNumber(const char* text);

    std::string version;
    std::string cdn;
    int force;
    int size;
};

#endif
