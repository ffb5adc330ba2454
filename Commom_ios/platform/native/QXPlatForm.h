#ifndef COMMOM_IOS_PLATFORM_NATIVE_QXPLATFORM_H
#define COMMOM_IOS_PLATFORM_NATIVE_QXPLATFORM_H

#include <string>

class NoticeDialogDelegate;

// The device services the portable game code needs. Main thread only.
class QXPlatForm {
public:
    // The device identifier: MD5 of the install's identifier and the bundle
    // identifier. The empty text when there is none; never send it then.
    static std::string GetMacAddress();
    // MD5 of the identifier and the configured fixed text; empty when either is.
    static std::string GetPlatformKey();
    static bool CheckEmailFormat(const char* email);
    // Plays name.extension from the bundle full screen; flag is not used.
    static void PlayeVideo(const char* fileName, const char* fileExtension, bool flag);

    // Null texts change nothing.
    static void saveLoginName(const char* name);
    static void readLoginName(std::string& name);
    static void savePassword(const char* password);
    static void readPassword(std::string& password);

    static std::string appVersion();
    // Removes a file or a whole folder tree; true only when all of it went.
    static bool removePathName(const std::string& path);
    // Shows the server list's notice page, when it has one.
    static void showNoticeDialog(NoticeDialogDelegate* delegate);

    // Device facts of the activity report; not collected here.
    static std::string GetSystemVersion();
    static std::string GetIMEI();
    static std::string GetIP();
    static std::string GetPhoneNum();
    static std::string GetNetType();
    static std::string GetOperator();

    static void updateNewVersion(const char* url, const char* version, bool forced);
};

// Opens the in-game chat page for the signed-in player.
void ShowChatView();
void InAppPurchase(const char* product, int count);

#endif
