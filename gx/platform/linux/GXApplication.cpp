/*
 * Keeps the pointer to the live application object, starts the frame loop once launching has
 * succeeded, and picks the language from the environment. The constructor publishes the object, so
 * sharedApplication() is null before the first one is built. Frame timing is left to the shared
 * director caller.
 */
#include "gx/platform/linux/GXApplication.h"

#include "gx/platform/linux/GXDirectorCaller.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace gx {

GXApplication* GXApplication::sm_pSharedApplication = nullptr;

GXApplication::GXApplication()
{
    sm_pSharedApplication = this;
}

GXApplication::~GXApplication()
{
    // A later instance may have taken the place of this one; its pointer then stays.
    if (sm_pSharedApplication == this)
        sm_pSharedApplication = nullptr;
}

GXApplication* GXApplication::sharedApplication()
{
    return sm_pSharedApplication;
}

int GXApplication::run()
{
    if (applicationDidFinishLaunching())
        GXDirectorCaller::sharedDirectorCaller()->startMainLoop();
    return 0;
}

void GXApplication::setAnimationInterval(double interval)
{
    GXDirectorCaller::sharedDirectorCaller()->setAnimationInterval(interval);
}

LanguageType GXApplication::languageForLocale(const char* locale)
{
    if (!locale)
        return kLanguageEnglish;
    // Cuts at the first separator, so "pt_PT.UTF-8" becomes "pt". The comparison below is
    // case-sensitive.
    const std::string code(locale, std::strcspn(locale, "_-.@:"));
    static const struct {
        const char* code;
        LanguageType language;
    } languages[] = {
        {"zh", kLanguageChinese}, {"en", kLanguageEnglish},   {"fr", kLanguageFrench},
        {"it", kLanguageItalian}, {"de", kLanguageGerman},    {"es", kLanguageSpanish},
        {"ru", kLanguageRussian}, {"ko", kLanguageKorean},    {"ja", kLanguageJapanese},
        {"hu", kLanguageHungarian}, {"pt", kLanguagePortuguese}, {"ar", kLanguageArabic},
    };
    for (const auto& entry : languages) {
        if (code == entry.code)
            return entry.language;
    }
    return kLanguageEnglish;
}

LanguageType GXApplication::getCurrentLanguage()
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, but a value with an unknown code, such as "C", ends
        // the search with English. A list such as "de:fr" is cut at the colon.
        if (value && *value)
            return languageForLocale(value);
    }
    return kLanguageEnglish;
}

TargetPlatform GXApplication::getTargetPlatform()
{
    return kTargetIphone;
}

}  // namespace gx
