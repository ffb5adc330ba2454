/*
 * An instant action that holds a reference to a sprite frame and hands it to the target when
 * update runs. Copies go through the same init, so each takes its own reference to the shared
 * frame.
 */
#include "extensions/GXBReader/GXBSetSpriteFrame.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"

namespace gx {
namespace extension {

GXBSetSpriteFrame::~GXBSetSpriteFrame()
{
    if (m_pSpriteFrame) {
        m_pSpriteFrame->release();
    }
}

GXBSetSpriteFrame* GXBSetSpriteFrame::create(GXSpriteFrame* spriteFrame)
{
    GXBSetSpriteFrame* action = new GXBSetSpriteFrame();
    action->initWithSpriteFrame(spriteFrame);
    action->autorelease();
    return action;
}

bool GXBSetSpriteFrame::initWithSpriteFrame(GXSpriteFrame* spriteFrame)
{
    // Retain comes before release so that passing the frame already held keeps it alive. Null is
    // accepted and makes update do nothing.
    if (spriteFrame) {
        spriteFrame->retain();
    }
    if (m_pSpriteFrame) {
        m_pSpriteFrame->release();
    }
    m_pSpriteFrame = spriteFrame;
    return true;
}

GXObject* GXBSetSpriteFrame::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXBSetSpriteFrame> copy(zone);
    GXActionInstant::copyWithZone(copy.zone());
    copy.get()->initWithSpriteFrame(m_pSpriteFrame);
    return copy.get();
}

void GXBSetSpriteFrame::update(float)
{
    if (GXSprite* sprite = dynamic_cast<GXSprite*>(m_pTarget)) {
        if (m_pSpriteFrame) {
            sprite->setDisplayFrame(m_pSpriteFrame);
        }
    }
}

}  // namespace extension
}  // namespace gx
