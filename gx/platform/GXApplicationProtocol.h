#ifndef GX_PLATFORM_GXAPPLICATIONPROTOCOL_H
#define GX_PLATFORM_GXAPPLICATIONPROTOCOL_H

namespace gx {

enum LanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageRussian,
    kLanguageKorean,
    kLanguageJapanese,
    kLanguageHungarian,
    kLanguagePortuguese,
    kLanguageArabic,
};

enum TargetPlatform {
    kTargetWindows,
    kTargetLinux,
    kTargetMacOS,
    kTargetAndroid,
    kTargetIphone,
    kTargetIpad,
};

// What the platform layer asks of the game's application object.
class GXApplicationProtocol {
public:
    virtual ~GXApplicationProtocol() = default;
    // Sets up the director and runs the first scene; false keeps the frame
    // loop from starting.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(double interval) = 0;
    virtual LanguageType getCurrentLanguage() = 0;
    virtual TargetPlatform getTargetPlatform() = 0;
};

}  // namespace gx

#endif
