/*
 * Gives the portable game code its device services through static methods that keep no state of
 * their own. Identifiers are MD5 hashes built in two steps, where the platform key starts from the
 * device identifier and an empty result in the first step carries through to the second. The login
 * name is kept in the user defaults and the password in the secure store. Video and the notice
 * page are handed on to NativeViews.
 */
#include "Commom_ios/platform/native/QXPlatForm.h"

#include "Commom_ios/platform/linux/GXAppSettings.h"
#include "Commom_ios/platform/linux/GXDeviceIdentity.h"
#include "Commom_ios/platform/linux/GXSecureStore.h"
#include "Commom_ios/platform/native/NativeGameHooks.h"
#include "Commom_ios/platform/native/NativeViews.h"
#include "Commom_ios/platform/native/PlatformDefaults.h"
#include "gx/platform/linux/FileUtil.h"
#include "gx/platform/linux/GXBundle.h"
#include "gx/support/md5/Md5Helper.h"

#include <regex.h>  // Required for: regcomp(), regexec()

namespace {

const char* const kLoginNameKey = "VelmoraAccount";
// The same key serves the secure store and the older copy in the defaults, so changing it would
// lose both.
const char* const kPasswordKey = "VelmoraPassword";

// Not anchored: a match anywhere in the text will do.
const char* const kEmailPattern = "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}";

}  // namespace

std::string QXPlatForm::GetMacAddress()
{
    // Despite the method's name no network hardware is read: the value follows the install
    // identifier, and the bundle identifier makes it differ between applications.
    const std::string install = gx::GXDeviceIdentity::installIdentifier();
    if (install.empty()) {
        return "";
    }
    return Md5Helper(install + gx::GXBundle::infoValue("CFBundleIdentifier"));
}

std::string QXPlatForm::GetPlatformKey()
{
    const std::string identifier = GetMacAddress();
    const std::string salt = gx::GXAppSettings::deviceKeySalt();
    // Stops here because a hash of only one part would look like a valid key.
    if (identifier.empty() || salt.empty()) {
        return "";
    }
    return Md5Helper(identifier + salt);
}

bool QXPlatForm::CheckEmailFormat(const char* email)
{
    if (!email) {
        return false;
    }
    regex_t expression;
    if (regcomp(&expression, kEmailPattern, REG_EXTENDED | REG_NOSUB) != 0) {
        return false;
    }
    const bool found = regexec(&expression, email, 0, nullptr, 0) == 0;
    regfree(&expression);
    return found;
}

void QXPlatForm::PlayeVideo(const char* fileName, const char* fileExtension, bool)
{
    NativeViews::playVideo(fileName ? fileName : "", fileExtension ? fileExtension : "");
}

void QXPlatForm::saveLoginName(const char* name)
{
    // Only null is skipped; an empty name is stored and replaces the old one.
    if (name) {
        PlatformDefaults::setStringForKey(kLoginNameKey, name);
    }
}

void QXPlatForm::readLoginName(std::string& name)
{
    name = PlatformDefaults::stringForKey(kLoginNameKey).value_or("");
}

void QXPlatForm::savePassword(const char* password)
{
    if (password) {
        gx::GXSecureStore::setSecretForKey(kPasswordKey, password);
    }
}

void QXPlatForm::readPassword(std::string& password)
{
    // The secure store wins whenever it has an entry, so an older copy in the defaults is looked
    // at only without one.
    if (auto stored = gx::GXSecureStore::secretForKey(kPasswordKey)) {
        password = *stored;
        return;
    }
    // Earlier versions kept the password in the user defaults: move it over,
    // and drop the plain copy only once the secure store holds it.
    if (auto legacy = PlatformDefaults::stringForKey(kPasswordKey)) {
        // If the secure store refuses the password, the old copy stays and the next read tries the
        // move again; the caller gets the password either way.
        if (gx::GXSecureStore::setSecretForKey(kPasswordKey, *legacy)) {
            PlatformDefaults::removeObjectForKey(kPasswordKey);
        }
        password = *legacy;
        return;
    }
    // Clears whatever the caller passed in, so an empty text means that nothing is stored.
    password.clear();
}

std::string QXPlatForm::appVersion()
{
    return gx::GXBundle::infoValue("CFBundleVersion");
}

bool QXPlatForm::removePathName(const std::string& path)
{
    return gx::FileUtil::removePath(path);
}

void QXPlatForm::showNoticeDialog(NoticeDialogDelegate* delegate)
{
    const auto& noticeURL = GetNativeGameHooks().noticeURL;
    // The hook may be unset, which counts as an empty address: no dialog opens and the delegate is
    // not used.
    const std::string url = noticeURL ? noticeURL() : std::string();
    if (url.empty()) {
        return;
    }
    NativeViews::showNoticeDialog(url, delegate);
}

std::string QXPlatForm::GetSystemVersion() { return ""; }
std::string QXPlatForm::GetIMEI() { return ""; }
std::string QXPlatForm::GetIP() { return ""; }
std::string QXPlatForm::GetPhoneNum() { return ""; }
std::string QXPlatForm::GetNetType() { return ""; }
std::string QXPlatForm::GetOperator() { return ""; }

void QXPlatForm::updateNewVersion(const char*, const char*, bool) {}

void InAppPurchase(const char*, int) {}
