#ifndef CLASSES_SCENE_SUBLAYER_MYSPRITE_H
#define CLASSES_SCENE_SUBLAYER_MYSPRITE_H

#include "gx/sprite_nodes/GXSprite.h"

#include <cstdint>

// One tower on the tower map: its id and whether the player has reached it.
class MySprite : public gx::GXSprite {
public:
    // A marker showing the frame; null when the frame is missing.
    static MySprite* create(const char* frameName, int32_t towerId, bool open);

    int32_t GetTowerID() const { return m_towerId; }
    bool IsOpen() const { return m_open; }

private:
    int32_t m_towerId = 1;
    bool m_open = false;
};

#endif
