#ifndef COMMOM_IOS_PLATFORM_LINUX_GXPLATFORMSDK_H
#define COMMOM_IOS_PLATFORM_LINUX_GXPLATFORMSDK_H

#include <string>

namespace gx {

// The distribution platform's account and payment SDK off the device: it
// keeps the configuration it is given and does nothing else. The key is a
// deployment secret: it is kept, never logged.
class GXPlatformSDK {
public:
    struct Settings {
        std::string appId;
        std::string appKey;
        std::string merchantId;
        std::string serverId;
    };
    // Variables naming the settings, and their development defaults.
    static constexpr const char* kAppIdVariable = "VELMORA_SDK_APP_ID";
    static constexpr const char* kAppKeyVariable = "VELMORA_SDK_APP_KEY";
    static constexpr const char* kMerchantIdVariable = "VELMORA_SDK_MERCHANT_ID";
    static constexpr const char* kServerIdVariable = "VELMORA_SDK_SERVER_ID";
    static Settings settingsFromEnvironment();

    static GXPlatformSDK* sharedPlatform();

    void configure(const Settings& settings);
    void setTapBackgroundHideView(bool hides) { m_tapBackgroundHidesView = hides; }
    void setAppScheme(const std::string& scheme) { m_appScheme = scheme; }

    const Settings& getSettings() const { return m_settings; }
    bool tapBackgroundHidesView() const { return m_tapBackgroundHidesView; }
    const std::string& getAppScheme() const { return m_appScheme; }

private:
    Settings m_settings;
    bool m_tapBackgroundHidesView = true;
    std::string m_appScheme;
};

}  // namespace gx

#endif
