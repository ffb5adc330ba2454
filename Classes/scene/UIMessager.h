#ifndef CLASSES_SCENE_UIMESSAGER_H
#define CLASSES_SCENE_UIMESSAGER_H

#include "gx/cocoa/GXObject.h"

#include <cstdint>
#include <map>
#include <string>

// The named integers one hub screen hands the next: what it was opened
// for, and on the way back the answer. Reference-counted; a screen that
// receives one retains it.
class CUIMessger : public gx::GXObject {
public:
    CUIMessger() = default;

    // Sets the key, replacing an earlier value.
    void AddData(const char* key, int value);
    // The key's value; a missing key reads 0 and is kept with 0.
    int GetData(const char* key);
    // Writes every key of this bag into `other`, keeping its other keys.
    void CopyTo(CUIMessger* other) const;

private:
    std::map<std::string, int32_t> m_data;
};

#endif
