/*
 * Supplies the platform name and application version that requests carry.
 */
#include "Classes/network/GameVersion.h"

#include "Commom_ios/platform/native/QXPlatForm.h"

std::string GetPlatForm()
{
    return "ios";
}

std::string GetGameVersion()
{
    return QXPlatForm::appVersion();
}
