/*
 * Creates a tower marker from a cached frame and hands it out autoreleased, so a caller that wants
 * to keep it must retain it or add it to a parent.
 */
#include "Classes/scene/sublayer/MySprite.h"

#include "gx/sprite_nodes/GXSpriteFrameCache.h"

MySprite* MySprite::create(const char* frameName, int32_t towerId, bool open)
{
    gx::GXSpriteFrame* frame = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    auto* marker = new MySprite();
    // The object exists before the frame is checked, so this path has to release it.
    if (!frame || !marker->initWithSpriteFrame(frame)) {
        marker->release();
        return nullptr;
    }
    marker->m_towerId = towerId;
    marker->m_open = open;
    marker->autorelease();
    return marker;
}
