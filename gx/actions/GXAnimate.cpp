/*
 * Plays sprite frames from a table of split times. initWithAnimation turns the frames' delay units
 * into fractions of one loop, and update folds the overall progress into the current loop and
 * shows the frames whose time has come. startWithTarget resets the frame and loop counters and, if
 * the animation asks for it, holds the sprite's current frame for stop to put back.
 */
#include "gx/actions/GXAnimate.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXAnimation.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace gx {

GXAnimate::~GXAnimate()
{
    if (m_pAnimation)
        m_pAnimation->release();
    releaseOriginalFrame();
}

GXAnimate* GXAnimate::create(GXAnimation* animation)
{
    if (!animation) {
        GXLog("GXAnimate: refused a null animation");
        return nullptr;
    }
    GXAnimate* action = new GXAnimate();
    action->initWithAnimation(animation);
    action->autorelease();
    return action;
}

bool GXAnimate::initWithAnimation(GXAnimation* animation)
{
    const float singleDuration = animation->getDuration();
    // The action's duration covers all loops, while the split times below cover just one: a 2
    // second animation with 3 loops runs for 6 seconds.
    initWithDuration(singleDuration * static_cast<float>(animation->getLoops()));
    m_nNextFrame = 0;
    setAnimation(animation);
    releaseOriginalFrame();
    m_uExecutedLoops = 0;

    GXArray* frames = animation->getFrames();
    const unsigned int count = frames ? frames->count() : 0;
    m_splitTimes.clear();
    m_splitTimes.reserve(count);
    // An animation without time shows every frame from the start.
    const float totalUnits = animation->getTotalDelayUnits();
    const float unit = totalUnits != 0 ? singleDuration / totalUnits : 0;
    float accumulatedUnits = 0;
    for (unsigned int i = 0; i < count; ++i) {
        // The start of a frame is stored before its own units are added. Delay units of 1, 2 and 1
        // give split times 0, 0.25 and 0.75.
        m_splitTimes.push_back(singleDuration != 0 ? (accumulatedUnits * unit) / singleDuration : 0.0f);
        accumulatedUnits += static_cast<GXAnimationFrame*>(frames->objectAtIndex(i))->getDelayUnits();
    }
    return true;
}

void GXAnimate::setAnimation(GXAnimation* animation)
{
    if (animation == m_pAnimation)
        return;
    // Retained before the old animation is released, so the new one stays alive even if the old
    // one held the last other reference to it.
    if (animation)
        animation->retain();
    if (m_pAnimation)
        m_pAnimation->release();
    m_pAnimation = animation;
}

GXObject* GXAnimate::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXAnimate> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    GXAnimation* animation = static_cast<GXAnimation*>(m_pAnimation->copy());
    copy.get()->initWithAnimation(animation);
    // initWithAnimation has retained the copied animation, so the reference that came from copy()
    // is given up here.
    animation->release();
    return copy.get();
}

void GXAnimate::releaseOriginalFrame()
{
    if (m_pOrigFrame) {
        m_pOrigFrame->release();
        m_pOrigFrame = nullptr;
    }
}

void GXAnimate::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    GXSprite* sprite = m_sprite.refresh(target);
    // A frame still held from an earlier run is dropped before the pointer is overwritten,
    // otherwise its reference would leak.
    releaseOriginalFrame();
    if (sprite && m_pAnimation->getRestoreOriginalFrame()) {
        m_pOrigFrame = sprite->displayFrame();
        m_pOrigFrame->retain();
    }
    m_nNextFrame = 0;
    m_uExecutedLoops = 0;
}

void GXAnimate::update(float t)
{
    // At t = 1 the folding is skipped: fmodf would turn the end into position 0, and frames still
    // due in the last loop would not be shown.
    if (t < 1.0f) {
        t *= static_cast<float>(m_pAnimation->getLoops());
        // However many loops one frame time spans, the count moves by one.
        const unsigned int loopNumber = static_cast<unsigned int>(t);
        // With 3 loops, t = 0.5 becomes 1.5, which is loop 1 at position 0.5. On entering a new
        // loop the frames start again from the first.
        if (loopNumber > m_uExecutedLoops) {
            m_nNextFrame = 0;
            ++m_uExecutedLoops;
        }
        t = fmodf(t, 1.0f);
    }

    GXSprite* sprite = m_sprite.get(m_pTarget);
    if (!sprite)
        return;
    // The frames may have changed since the split times were made.
    GXArray* frames = m_pAnimation->getFrames();
    // The smaller of the two counts keeps the index inside both the split times and the frames
    // array.
    const int count = static_cast<int>(std::min<size_t>(m_splitTimes.size(), frames ? frames->count() : 0));
    // Resumes at the first frame not yet shown. One call may set several frames in a row, so after
    // a long frame time the latest one due stays on the sprite.
    for (int i = m_nNextFrame; i < count; ++i) {
        if (m_splitTimes[static_cast<size_t>(i)] > t)
            break;
        sprite->setDisplayFrame(
            static_cast<GXAnimationFrame*>(frames->objectAtIndex(static_cast<unsigned int>(i)))->getSpriteFrame());
        m_nNextFrame = i + 1;
    }
}

void GXAnimate::stop()
{
    // The held frame is not released here: that happens at the next start, at a new
    // initWithAnimation or in the destructor.
    if (m_pAnimation->getRestoreOriginalFrame() && m_pOrigFrame) {
        if (GXSprite* sprite = m_sprite.get(m_pTarget))
            sprite->setDisplayFrame(m_pOrigFrame);
    }
    GXActionInterval::stop();
}

GXFiniteTimeAction* GXAnimate::reverse()
{
    GXArray* frames = m_pAnimation->getFrames();
    const unsigned int count = frames ? frames->count() : 0;
    GXArray* reversed = GXArray::createWithCapacity(count);
    // Counts down from count and reads i - 1, because an unsigned index is never below 0 and could
    // not end the loop that way.
    for (unsigned int i = count; i > 0; --i) {
        GXObject* frame = frames->objectAtIndex(i - 1)->copy();
        reversed->addObject(frame);
        frame->release();
    }
    GXAnimation* animation = GXAnimation::create(reversed, m_pAnimation->getDelayPerUnit(), m_pAnimation->getLoops());
    animation->setRestoreOriginalFrame(m_pAnimation->getRestoreOriginalFrame());
    return create(animation);
}

}  // namespace gx
