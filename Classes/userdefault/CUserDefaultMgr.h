#ifndef CLASSES_USERDEFAULT_CUSERDEFAULTMGR_H
#define CLASSES_USERDEFAULT_CUSERDEFAULTMGR_H

#include "gx/support/Singleton.h"

#include <string>

// The game's persistent settings: "switch_sound" and "switch_soundeffect"
// (bools, default true) and "userlocal" (the recent servers as JSON text).
// Nothing here flushes; the store writes changes itself.
class CUserDefaultMgr : public Singleton<CUserDefaultMgr> {
public:
    ~CUserDefaultMgr() override = default;

    bool GetBoolForKey(const char* key, bool defaultValue);
    void SetBoolForKey(const char* key, const bool& value);
    std::string GetStringForKey(const char* key, const std::string& defaultValue);
    void SetStringForKey(const char* key, const std::string& value);
};

#endif
