/*
 * Turns the movement of a finger around a centre into a value within a range, shown by a progress
 * timer and a rotating thumb. A touch that starts inside the circle records its location; each
 * move then measures the angle from the previous location, adds the matching share of the range
 * through setValue, and becomes the new previous location. setValue is the common path for moves
 * and for changes of value or bounds: it clamps, updates both pictures and sends the event. It
 * uses the timer and thumb unchecked, so initialisation must have succeeded before it is called.
 */
#include "extensions/GUI/GXControlExtension/GXControlPotentiometer.h"

#include "gx/misc_nodes/GXProgressTimer.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/touch_dispatcher/GXTouch.h"

#include <algorithm>
#include <cmath>

namespace gx {
namespace extension {

namespace {

template <typename T>
void replace(T*& field, T* object)
{
    // The new object is retained first, so that setting the one already held cannot destroy it.
    if (object)
        object->retain();
    if (field)
        field->release();
    field = object;
}

}  // namespace

GXControlPotentiometer::~GXControlPotentiometer()
{
    // The casts let the template deduce T, which a bare nullptr would prevent.
    replace(m_pThumbSprite, static_cast<GXSprite*>(nullptr));
    replace(m_pProgressTimer, static_cast<GXProgressTimer*>(nullptr));
}

GXControlPotentiometer* GXControlPotentiometer::create(const char* backgroundFile, const char* progressFile,
                                                       const char* thumbFile)
{
    GXSprite* track = GXSprite::create(backgroundFile);
    GXSprite* progress = GXSprite::create(progressFile);
    GXSprite* thumb = GXSprite::create(thumbFile);
    GXProgressTimer* timer = progress ? GXProgressTimer::create(progress) : nullptr;
    GXControlPotentiometer* control = new GXControlPotentiometer();
    // A missing picture arrives here as null and makes initialisation fail. The control is not yet
    // in the autorelease pool at that point, so it is deleted directly.
    if (!control->initWithTrackSprite_ProgressTimer_ThumbSprite(track, timer, thumb)) {
        delete control;
        return nullptr;
    }
    control->autorelease();
    return control;
}

bool GXControlPotentiometer::initWithTrackSprite_ProgressTimer_ThumbSprite(GXSprite* trackSprite,
                                                                          GXProgressTimer* progressTimer,
                                                                          GXSprite* thumbSprite)
{
    if (!trackSprite || !progressTimer || !thumbSprite || !GXControl::init())
        return false;
    setTouchEnabled(true);
    setProgressTimer(progressTimer);
    setThumbSprite(thumbSprite);
    // The thumb shares the timer's position, which is also the centre that touch distances and
    // angles are measured from.
    thumbSprite->setPosition(progressTimer->getPosition());
    addChild(thumbSprite, 2);
    addChild(progressTimer, 1);
    addChild(trackSprite);
    setContentSize(trackSprite->getContentSize());
    // The bounds both start as 0, a range setValue could not divide by, so a usable one is set
    // here.
    m_fValue = 0;
    m_fMinimumValue = 0;
    m_fMaximumValue = 1;
    progressTimer->setPercentage(0);
    thumbSprite->setRotation(0);
    sendActionsForControlEvents(GXControlEventValueChanged);
    return true;
}

void GXControlPotentiometer::setThumbSprite(GXSprite* sprite)
{
    replace(m_pThumbSprite, sprite);
}

void GXControlPotentiometer::setProgressTimer(GXProgressTimer* timer)
{
    replace(m_pProgressTimer, timer);
}

void GXControlPotentiometer::setValue(float value)
{
    m_fValue = std::min(std::max(value, m_fMinimumValue), m_fMaximumValue);
    // In a range of 0 to 10, a value of 2.5 gives a ratio of 0.25: 25 percent on the timer and a
    // quarter turn, 90 degrees, on the thumb.
    const float ratio = (m_fValue - m_fMinimumValue) / (m_fMaximumValue - m_fMinimumValue);
    m_pProgressTimer->setPercentage(ratio * 100.0f);
    m_pThumbSprite->setRotation(ratio * 360.0f);
    sendActionsForControlEvents(GXControlEventValueChanged);
}

void GXControlPotentiometer::setMinimumValue(float minimumValue)
{
    m_fMinimumValue = minimumValue;
    // Equal bounds would make setValue divide by zero. A minimum of 5 with a maximum of 1 gives
    // the range 5 to 6.
    if (m_fMinimumValue >= m_fMaximumValue)
        m_fMaximumValue = m_fMinimumValue + 1.0f;
    setValue(m_fMaximumValue);
}

void GXControlPotentiometer::setMaximumValue(float maximumValue)
{
    m_fMaximumValue = maximumValue;
    // The mirror case: a maximum of -2 with a minimum of 0 moves the minimum to -3.
    if (m_fMaximumValue <= m_fMinimumValue)
        m_fMinimumValue = m_fMaximumValue - 1.0f;
    setValue(m_fMinimumValue);
}

void GXControlPotentiometer::setEnabled(bool enabled)
{
    GXControl::setEnabled(enabled);
    if (m_pThumbSprite)
        m_pThumbSprite->setOpacity(enabled ? 255 : 128);
}

bool GXControlPotentiometer::isTouchInside(GXTouch* touch)
{
    const GXPoint location = convertTouchToNodeSpace(touch);
    const float distance = distanceBetweenPointAndPoint(m_pProgressTimer->getPosition(), location);
    // The comparison is strict: a control of 100 by 80 takes touches less than 40 from the centre.
    return distance < std::min(getContentSize().width / 2, getContentSize().height / 2);
}

bool GXControlPotentiometer::gxTouchBegan(GXTouch* touch, GXEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible())
        return false;
    // Must be set before the first move, which measures its angle from here.
    m_tPreviousLocation = getTouchLocation(touch);
    potentiometerBegan(m_tPreviousLocation);
    return true;
}

void GXControlPotentiometer::gxTouchMoved(GXTouch* touch, GXEvent*)
{
    potentiometerMoved(getTouchLocation(touch));
}

void GXControlPotentiometer::gxTouchEnded(GXTouch* touch, GXEvent*)
{
    potentiometerEnded(getTouchLocation(touch));
}

void GXControlPotentiometer::gxTouchCancelled(GXTouch* touch, GXEvent*)
{
    potentiometerEnded(getTouchLocation(touch));
}

void GXControlPotentiometer::potentiometerBegan(GXPoint)
{
    setSelected(true);
    m_pThumbSprite->setColor(gxColor3B{166, 166, 166});
}

void GXControlPotentiometer::potentiometerMoved(GXPoint location)
{
    // Each angle lies between -180 and 180 with the seam straight down, so a small step from 170
    // to -170 comes out as -340 and is corrected to 20.
    float angle = angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(
        m_pProgressTimer->getPosition(), location, m_pProgressTimer->getPosition(), m_tPreviousLocation);
    // Across 12 o'clock the difference wraps instead of jumping a full turn.
    if (angle > 180)
        angle -= 360;
    else if (angle < -180)
        angle += 360;
    // A step of 90 degrees in a range of 0 to 1 adds 0.25. Turning past an end is dropped by the
    // clamp, and since the previous location still advances, turning back takes effect at once.
    setValue(m_fValue + angle / 360.0f * (m_fMaximumValue - m_fMinimumValue));
    m_tPreviousLocation = location;
}

void GXControlPotentiometer::potentiometerEnded(GXPoint)
{
    m_pThumbSprite->setColor(gxColor3B{255, 255, 255});
    setSelected(false);
}

float GXControlPotentiometer::distanceBetweenPointAndPoint(GXPoint point1, GXPoint point2)
{
    return std::hypot(point2.x - point1.x, point2.y - point1.y);
}

float GXControlPotentiometer::angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(
    GXPoint beginLineA, GXPoint endLineA, GXPoint beginLineB, GXPoint endLineB)
{
    // Passing x before y puts zero at straight up and makes angles grow clockwise, as the thumb's
    // rotation does. The difference can reach a full turn either way; potentiometerMoved wraps it.
    const float a = std::atan2(endLineA.x - beginLineA.x, endLineA.y - beginLineA.y);
    const float b = std::atan2(endLineB.x - beginLineB.x, endLineB.y - beginLineB.y);
    return (a - b) * 180.0f / 3.14159265f;
}

}  // namespace extension
}  // namespace gx
