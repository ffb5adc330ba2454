/*
 * Darkens the screen around chosen targets and lets a tap on one of them work its control and
 * advance the tutorial. AddMaskTarget records where each hole goes, and InitMask turns those
 * records into one picture, the arrows and the hit rectangles. The touch methods then test against
 * these rectangles, so no touch counts as inside before InitMask has run. Receivers are given
 * separately through addDelegate and are dropped when the mask leaves the stage.
 */
#include "Classes/scene/dlg/CMaskModalLayer.h"

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "gx/GXDirector.h"
#include "gx/actions/GXMoveBy.h"
#include "gx/actions/GXRepeatForever.h"
#include "gx/actions/GXSequence.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"
#include "gx/misc_nodes/GXRenderTexture.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/touch_dispatcher/GXTouch.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

#include <GLES2/gl2.h>

namespace {

// The hole is this much larger than its target, on the sides away from its anchor.
constexpr float kHoleMargin = 6;
// The share of the hole, from its lower-left corner, that counts as a tap.
constexpr float kHitShare = 0.8f;
// The arrow's height above the hole's anchor position, not above its upper edge.
constexpr float kArrowRise = 80;
constexpr float kBounceHeight = 10;
constexpr float kBounceTime = 0.3f;
// 150 of 255 is about 59 percent opacity.
constexpr unsigned char kDarkAlpha = 150;

}  // namespace

bool CMaskModalLayer::init()
{
    GXLayer::init();
    return true;
}

void CMaskModalLayer::onEnter()
{
    GXLayer::onEnter();
    gx::GXDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void CMaskModalLayer::onExit()
{
    GXLayer::onExit();
    gx::GXDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    // Emptying the receivers also ends a pass of forward that is still running, since its loop
    // reads the size again on each turn. A mask put back on stage needs its receivers added again.
    m_delegates.clear();
    // Touches are remembered by address, so old entries must not stay to match a later touch.
    m_begunInside.clear();
}

// Position, anchor and size are copied at the time of the call; a target that moves or is resized
// later leaves its hole behind.
void CMaskModalLayer::AddMaskTarget(gx::GXNode* target, MASK_MODAL_TYPE type)
{
    if (!target)
        return;
    MaskInfo info;
    if (type == kMaskModalHubContent || type == kMaskModalWorld) {
        gx::GXNode* parent = target->getParent();
        info.m_position = parent ? parent->convertToWorldSpace(target->getPosition()) : target->getPosition();
        if (type == kMaskModalHubContent) {
            // Without a hub the world position is used as it is.
            if (CMainMenu* hub = GetMainMenu())
                info.m_position = hub->ConvertToMainMenuSpace(info.m_position);
        }
    }
    info.m_anchorPoint = target->getAnchorPoint();
    info.m_size = target->getContentSize();
    m_targets.push_back(target);
    m_maskInfos.push_back(info);
}

void CMaskModalLayer::addDelegate(gx::GXTouchDelegate* delegate)
{
    if (delegate)
        m_delegates.push_back(delegate);
}

void CMaskModalLayer::InitMask()
{
    gx::GXDirector* director = gx::GXDirector::sharedDirector();
    const gx::GXSize window = director->getWinSizeInPixels();
    const int width = static_cast<int>(window.width);
    const int height = static_cast<int>(window.height);

    gx::GXLayerColor* dark = gx::GXLayerColor::create(gx::gxColor4B{0, 0, 0, kDarkAlpha}, window.width, window.height);
    addChild(dark);
    dark->setAnchorPoint(gx::GXPoint(0, 0));
    dark->setPosition(gx::GXPoint(0, 0));
    // One and zero write the layer's colour and alpha over what is there instead of blending, so
    // the dark alpha reaches the picture unmixed and the holes can then work on it.
    dark->setBlendFunc(gx::gxBlendFunc{GL_ONE, GL_ZERO});

    gx::GXRenderTexture* picture =
        gx::GXRenderTexture::create(width, height, gx::kGXTexture2DPixelFormat_RGBA4444);
    if (!picture) {
        dark->removeFromParentAndCleanup(true);
        return;
    }
    // Until end is called, visit draws into the picture and not onto the screen. The dark layer
    // and the holes are needed just for this and are removed afterwards.
    picture->begin();
    dark->visit();

    gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    for (const MaskInfo& info : m_maskInfos) {
        // The dark picture's alpha multiplies a hole of alpha 0: transparent there.
        gx::GXLayerColor* hole = gx::GXLayerColor::create(gx::gxColor4B{255, 255, 0, 0}, info.m_size.width + kHoleMargin,
                                                          info.m_size.height + kHoleMargin);
        hole->setBlendFunc(gx::gxBlendFunc{GL_DST_ALPHA, GL_ZERO});
        addChild(hole);
        // A layer normally puts its lower-left corner at its position. Here its anchor has to land
        // there, as the target's does, or the hole would be shifted by part of its size.
        hole->ignoreAnchorPointForPosition(false);
        hole->setAnchorPoint(info.m_anchorPoint);
        hole->setPosition(info.m_position);
        hole->visit();

        // A missing arrow frame leaves the arrow out; the hole and its hit rectangle are still
        // made.
        if (frames->spriteFrameByName("ug_arrow")) {
            gx::GXSprite* arrow = gx::GXSprite::createWithSpriteFrameName("ug_arrow");
            arrow->setAnchorPoint(info.m_anchorPoint);
            arrow->setPosition(gx::GXPoint(info.m_position.x, info.m_position.y + kArrowRise));
            addChild(arrow, kArrowZ);
            gx::GXMoveBy* rise = gx::GXMoveBy::create(kBounceTime, gx::GXPoint(0, kBounceHeight));
            // Up 10 in 0.3 seconds and back down by the same amount, so the arrow does not drift
            // as the 0.6 second cycle repeats. The null pointer ends the argument list.
            arrow->runAction(gx::GXRepeatForever::create(gx::GXSequence::create(rise, rise->reverse(), nullptr)));
        }

        // Taken before the hole is removed. A 100 by 50 target has a 106 by 56 hole and a hit
        // rectangle of 84.8 by 44.8 from the same lower-left corner, so the upper and right fifths
        // do not count.
        gx::GXRect rect = hole->boundingBox();
        rect.size.width *= kHitShare;
        rect.size.height *= kHitShare;
        m_rects.push_back(rect);
        hole->removeFromParentAndCleanup(true);
    }
    picture->end();
    dark->removeFromParentAndCleanup(true);

    gx::GXSprite* sprite = gx::GXSprite::createWithTexture(picture->getSprite()->getTexture());
    addChild(sprite, kPictureZ);
    // The rendered texture is stored upside down compared with a sprite's, so it is flipped to
    // make the holes line up with their targets.
    sprite->setFlipY(true);
    sprite->setAnchorPoint(gx::GXPoint(0, 0));
}

bool CMaskModalLayer::inside(gx::GXTouch* touch)
{
    // The touch is compared in world coordinates, while the rectangles were measured in the mask's
    // own space. The two agree as long as the mask sits unscaled at the origin.
    const gx::GXPoint point = convertToWorldSpace(convertTouchToNodeSpace(touch));
    for (const gx::GXRect& rect : m_rects)
        if (rect.containsPoint(point))
            return true;
    return false;
}

// Hands a touch to every receiver; a receiver that takes the mask off
// the stage ends the pass (it empties the receivers).
template <typename Step>
void CMaskModalLayer::forward(Step step)
{
    for (size_t i = 0; i < m_delegates.size(); ++i)
        step(m_delegates[i]);
}

bool CMaskModalLayer::gxTouchBegan(gx::GXTouch* touch, gx::GXEvent* event)
{
    if (inside(touch)) {
        m_begunInside.insert(touch);
        forward([&](gx::GXTouchDelegate* d) { d->gxTouchBegan(touch, event); });
    }
    // Claims the touch even outside the holes, which is what keeps it from the layers behind.
    return true;
}

void CMaskModalLayer::gxTouchMoved(gx::GXTouch* touch, gx::GXEvent* event)
{
    // Moves are judged by where the finger is now: they stop reaching the receivers outside a hole
    // and resume when it comes back.
    if (inside(touch))
        forward([&](gx::GXTouchDelegate* d) { d->gxTouchMoved(touch, event); });
}

void CMaskModalLayer::gxTouchEnded(gx::GXTouch* touch, gx::GXEvent* event)
{
    const bool begunInside = m_begunInside.erase(touch) > 0;
    // A finger that went down outside the hole never pressed the control:
    // lifting it inside is no tap.
    if (!begunInside || !inside(touch)) {
        // Receivers may have seen the touch begin, so they are told it was cancelled rather than
        // left waiting for its end.
        gxTouchCancelled(touch, event);
        return;
    }
    // A receiver may take the mask off the stage, so it holds itself until the last step here is
    // done.
    retain();
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    // The guide moves to its next step before the control acts and carries that step out after it,
    // so whatever the control starts already finds the guide moved on.
    if (guide)
        guide->MoveCurrentStep();
    forward([&](gx::GXTouchDelegate* d) { d->gxTouchEnded(touch, event); });
    if (guide)
        guide->ExecNextStep();
    removeFromParentAndCleanup(true);
    release();
}

void CMaskModalLayer::gxTouchCancelled(gx::GXTouch* touch, gx::GXEvent* event)
{
    m_begunInside.erase(touch);
    forward([&](gx::GXTouchDelegate* d) { d->gxTouchCancelled(touch, event); });
}
