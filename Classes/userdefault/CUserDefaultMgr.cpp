/*
 * Hands each read and write straight to the engine's shared GXUserDefault store and keeps no copy,
 * so defaults are left to the store and values written here are visible to code using the store
 * directly.
 */
#include "Classes/userdefault/CUserDefaultMgr.h"

#include "gx/support/GXUserDefault.h"

bool CUserDefaultMgr::GetBoolForKey(const char* key, bool defaultValue)
{
    return gx::GXUserDefault::sharedUserDefault()->getBoolForKey(key, defaultValue);
}

void CUserDefaultMgr::SetBoolForKey(const char* key, const bool& value)
{
    gx::GXUserDefault::sharedUserDefault()->setBoolForKey(key, value);
}

std::string CUserDefaultMgr::GetStringForKey(const char* key, const std::string& defaultValue)
{
    return gx::GXUserDefault::sharedUserDefault()->getStringForKey(key, defaultValue);
}

void CUserDefaultMgr::SetStringForKey(const char* key, const std::string& value)
{
    gx::GXUserDefault::sharedUserDefault()->setStringForKey(key, value);
}
