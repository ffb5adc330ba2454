#ifndef GX_PLATFORM_LINUX_GXAPPLICATION_H
#define GX_PLATFORM_LINUX_GXAPPLICATION_H

#include "gx/platform/GXApplicationProtocol.h"

namespace gx {

// Base of the game's application object; there is one, reached through
// sharedApplication() while it lives.
class GXApplication : public GXApplicationProtocol {
public:
    GXApplication();
    ~GXApplication() override;

    static GXApplication* sharedApplication();

    // applicationDidFinishLaunching(), then, when it succeeds, the display
    // link starts at the current interval. Always 0.
    int run();

    void setAnimationInterval(double interval) override;
    // From the first preferred language of the environment (LANGUAGE, then
    // LC_ALL, LC_MESSAGES, LANG).
    LanguageType getCurrentLanguage() override;
    // The desktop window stands in for a phone.
    TargetPlatform getTargetPlatform() override;

    // The language of a locale name such as "pt_PT.UTF-8" or "zh-Hans" by
    // its language code alone; English for null or an unknown code.
    static LanguageType languageForLocale(const char* locale);

protected:
    static GXApplication* sm_pSharedApplication;
};

}  // namespace gx

#endif
