/*
 * Builds frame animations and keeps their total length in delay units in step with the frames
 * added. Each way of adding a frame appends to the animation's own array and adds the frame's
 * units to the running total, from which the duration in seconds is worked out. Both init methods
 * install a fresh array first, and the adding methods need it, so an animation has to be
 * initialised before frames are added. Objects are reference counted: setters retain what they
 * store and destructors release it.
 */
#include "gx/sprite_nodes/GXAnimation.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"

namespace gx {

// Animation frame

GXAnimationFrame::~GXAnimationFrame()
{
    if (m_pSpriteFrame)
        m_pSpriteFrame->release();
    if (m_pUserInfo)
        m_pUserInfo->release();
}

bool GXAnimationFrame::initWithSpriteFrame(GXSpriteFrame* spriteFrame, float delayUnits, GXDictionary* userInfo)
{
    setSpriteFrame(spriteFrame);
    setDelayUnits(delayUnits);
    setUserInfo(userInfo);
    return true;
}

void GXAnimationFrame::setSpriteFrame(GXSpriteFrame* spriteFrame)
{
    if (spriteFrame == m_pSpriteFrame)
        return;
    // Retaining before releasing keeps the new frame alive even if the old one held the last other
    // reference to it.
    if (spriteFrame)
        spriteFrame->retain();
    if (m_pSpriteFrame)
        m_pSpriteFrame->release();
    m_pSpriteFrame = spriteFrame;
}

void GXAnimationFrame::setUserInfo(GXDictionary* userInfo)
{
    if (userInfo == m_pUserInfo)
        return;
    // Retained before the old one is released, for the same reason as in setSpriteFrame.
    if (userInfo)
        userInfo->retain();
    if (m_pUserInfo)
        m_pUserInfo->release();
    m_pUserInfo = userInfo;
}

GXObject* GXAnimationFrame::copyWithZone(GXZone* zone)
{
    GXAnimationFrame* copy = nullptr;
    // A zone that carries an object asks for that object to be filled in, so a derived class can
    // allocate its own type and reuse this code. The object must really be a GXAnimationFrame, as
    // the cast is unchecked.
    if (zone && zone->m_pCopyObject) {
        copy = static_cast<GXAnimationFrame*>(zone->m_pCopyObject);
    } else {
        copy = new GXAnimationFrame();
    }
    GXObject* spriteFrame = m_pSpriteFrame ? m_pSpriteFrame->copy() : nullptr;
    GXObject* userInfo = m_pUserInfo ? m_pUserInfo->copy() : nullptr;
    copy->initWithSpriteFrame(static_cast<GXSpriteFrame*>(spriteFrame), m_fDelayUnits,
                              static_cast<GXDictionary*>(userInfo));
    // The new frame retained both copies through its setters. Giving up the references made here
    // leaves it as their holder.
    if (spriteFrame)
        spriteFrame->release();
    if (userInfo)
        userInfo->release();
    return copy;
}

// Animation

GXAnimation::~GXAnimation()
{
    if (m_pFrames)
        m_pFrames->release();
}

GXAnimation* GXAnimation::create()
{
    GXAnimation* animation = new GXAnimation();
    animation->initWithSpriteFrames(nullptr, 0);
    animation->autorelease();
    return animation;
}

GXAnimation* GXAnimation::createWithSpriteFrames(GXArray* spriteFrames, float delay)
{
    GXAnimation* animation = new GXAnimation();
    animation->initWithSpriteFrames(spriteFrames, delay);
    animation->autorelease();
    return animation;
}

GXAnimation* GXAnimation::create(GXArray* animationFrames, float delayPerUnit, unsigned int loops)
{
    GXAnimation* animation = new GXAnimation();
    animation->initWithAnimationFrames(animationFrames, delayPerUnit, loops);
    animation->autorelease();
    return animation;
}

// The delay is the seconds of one unit and each sprite frame takes one unit: three frames with a
// delay of 0.1 last 0.3 seconds.
bool GXAnimation::initWithSpriteFrames(GXArray* spriteFrames, float delay)
{
    m_uLoops = 1;
    m_fDelayPerUnit = delay;
    setFrames(GXArray::create());
    if (spriteFrames) {
        for (unsigned int i = 0; i < spriteFrames->count(); ++i) {
            GXSpriteFrame* spriteFrame = dynamic_cast<GXSpriteFrame*>(spriteFrames->objectAtIndex(i));
            // The first element that is not a sprite frame ends the list rather than being
            // skipped, so frame, string, frame gives an animation of one frame.
            if (!spriteFrame)
                break;
            addSpriteFrame(spriteFrame);
        }
    }
    return true;
}

bool GXAnimation::initWithAnimationFrames(GXArray* animationFrames, float delayPerUnit, unsigned int loops)
{
    m_fDelayPerUnit = delayPerUnit;
    m_uLoops = loops;
    setFrames(GXArray::create());
    appendFrames(animationFrames);
    return true;
}

// Copies the references one by one into the animation's own array, so later additions to the
// caller's array do not show up here, while changes to a shared frame do. The elements must be
// GXAnimationFrame objects; the cast does not check. Units of 1, 2 and 1.5 add 4.5 to the total,
// which at 0.1 seconds a unit lasts 0.45 seconds.
void GXAnimation::appendFrames(GXArray* animationFrames)
{
    if (!animationFrames)
        return;
    for (unsigned int i = 0; i < animationFrames->count(); ++i) {
        GXAnimationFrame* frame = static_cast<GXAnimationFrame*>(animationFrames->objectAtIndex(i));
        m_pFrames->addObject(frame);
        m_fTotalDelayUnits += frame->getDelayUnits();
    }
}

void GXAnimation::addSpriteFrame(GXSpriteFrame* spriteFrame)
{
    GXAnimationFrame* frame = new GXAnimationFrame();
    frame->initWithSpriteFrame(spriteFrame, 1, nullptr);
    m_pFrames->addObject(frame);
    // The array holds the frame from here on, so the reference from new is given up.
    frame->release();
    m_fTotalDelayUnits += 1;
}

void GXAnimation::addSpriteFrameWithFileName(const char* fileName)
{
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage(fileName);
    if (!texture) {
        GXLog("cannot load the animation frame image %s", fileName ? fileName : "");
        return;
    }
    // The content size is in points, the unit the frame's rect is expected in.
    const GXSize size = texture->getContentSize();
    addSpriteFrame(GXSpriteFrame::createWithTexture(texture, GXRect(0, 0, size.width, size.height)));
}

void GXAnimation::addSpriteFrameWithTexture(GXTexture2D* texture, const GXRect& rect)
{
    addSpriteFrame(GXSpriteFrame::createWithTexture(texture, rect));
}

float GXAnimation::getDuration()
{
    return m_fTotalDelayUnits * m_fDelayPerUnit;
}

void GXAnimation::setFrames(GXArray* frames)
{
    if (frames == m_pFrames)
        return;
    if (frames)
        frames->retain();
    if (m_pFrames)
        m_pFrames->release();
    m_pFrames = frames;
}

GXObject* GXAnimation::copyWithZone(GXZone* zone)
{
    GXAnimation* copy = nullptr;
    if (zone && zone->m_pCopyObject) {
        copy = static_cast<GXAnimation*>(zone->m_pCopyObject);
    } else {
        copy = new GXAnimation();
    }
    // The copy gets its own array filled with the same frame objects, and its total is summed anew
    // from them. The restore flag is no argument of the init method, so it is carried over
    // separately.
    copy->initWithAnimationFrames(m_pFrames, m_fDelayPerUnit, m_uLoops);
    copy->setRestoreOriginalFrame(m_bRestoreOriginalFrame);
    return copy;
}

}  // namespace gx
