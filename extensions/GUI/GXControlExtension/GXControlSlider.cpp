/*
 * Lets a thumb be dragged along a horizontal track to choose a value, with a progress sprite
 * cropped to end at the thumb. A touch is converted to the control's own space, held to the track,
 * turned into a value by valueForLocation and passed to setValue, which clamps it, lays out the
 * sprites and sends the event. Changes of the bounds go through setValue too, so the picture
 * follows them. The minimum and maximum bind every value, whereas the allowed bounds are applied
 * only to values that come from a location. The sprites are retained here as well as being added
 * as children.
 */
#include "extensions/GUI/GXControlExtension/GXControlSlider.h"

#include "extensions/GUI/GXControlExtension/GXControlUtils.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/support/GXPointExtension.h"
#include "gx/touch_dispatcher/GXTouch.h"

#include <algorithm>

namespace gx {
namespace extension {

GXControlSlider::~GXControlSlider()
{
    // Gives back the references taken by the sprite setters; after a failed initialisation the
    // fields may still be null.
    for (GXSprite* sprite : {m_thumbSprite, m_progressSprite, m_backgroundSprite})
        if (sprite)
            sprite->release();
}

GXControlSlider* GXControlSlider::create(const char* backgroundFile, const char* progressFile, const char* thumbFile)
{
    return create(GXSprite::create(backgroundFile), GXSprite::create(progressFile), GXSprite::create(thumbFile));
}

GXControlSlider* GXControlSlider::create(GXSprite* background, GXSprite* progress, GXSprite* thumb)
{
    GXControlSlider* slider = new GXControlSlider();
    if (!slider->initWithSprites(background, progress, thumb)) {
        // Not yet autoreleased, so a failed slider is deleted directly.
        delete slider;
        return nullptr;
    }
    slider->autorelease();
    return slider;
}

namespace {

void replaceSprite(GXSprite*& field, GXSprite* sprite)
{
    // Retaining first protects a sprite that is set again over itself.
    if (sprite)
        sprite->retain();
    if (field)
        field->release();
    field = sprite;
}

}  // namespace

void GXControlSlider::setThumbSprite(GXSprite* sprite)
{
    replaceSprite(m_thumbSprite, sprite);
}

void GXControlSlider::setProgressSprite(GXSprite* sprite)
{
    replaceSprite(m_progressSprite, sprite);
}

void GXControlSlider::setBackgroundSprite(GXSprite* sprite)
{
    replaceSprite(m_backgroundSprite, sprite);
}

bool GXControlSlider::initWithSprites(GXSprite* background, GXSprite* progress, GXSprite* thumb)
{
    // Every sprite is laid out below: a missing one cannot be.
    if (!background || !progress || !thumb || !GXControl::init())
        return false;
    ignoreAnchorPointForPosition(false);
    setTouchEnabled(true);
    setBackgroundSprite(background);
    setProgressSprite(progress);
    setThumbSprite(thumb);
    // Measured from the boxes as the caller placed them, so this has to come before the sprites
    // are anchored and moved below.
    const GXRect box = GXControlUtils::GXRectUnion(background->boundingBox(), thumb->boundingBox());
    setContentSize(box.size);
    const GXSize size = getContentSize();
    background->setAnchorPoint(GXPoint(0.5f, 0.5f));
    background->setPosition(GXPoint(size.width / 2, size.height / 2));
    // Anchored at its left edge, so that changing the cropped width moves only the right end.
    progress->setAnchorPoint(GXPoint(0, 0.5f));
    progress->setPosition(GXPoint(0, size.height / 2));
    thumb->setPosition(GXPoint(0, size.height / 2));
    addChild(background);
    addChild(progress);
    addChild(thumb);
    m_minimumValue = 0;
    m_maximumValue = 1;
    m_minimumAllowedValue = 0;
    m_maximumAllowedValue = 1;
    // Comes last because the layout needs the sprites and a range that is not empty; it puts the
    // thumb at the left and crops the progress to nothing.
    setValue(0);
    return true;
}

void GXControlSlider::setValue(float value)
{
    m_value = std::min(std::max(value, m_minimumValue), m_maximumValue);
    needsLayout();
    sendActionsForControlEvents(GXControlEventValueChanged);
}

void GXControlSlider::setMinimumValue(float minimumValue)
{
    m_minimumValue = minimumValue;
    m_minimumAllowedValue = minimumValue;
    // Equal bounds would make needsLayout divide by zero.
    if (m_minimumValue >= m_maximumValue)
        m_maximumValue = m_minimumValue + 1;
    // Clamps the current value to the new range and redraws; the event goes out even if the value
    // stays the same.
    setValue(m_value);
}

void GXControlSlider::setMaximumValue(float maximumValue)
{
    m_maximumValue = maximumValue;
    m_maximumAllowedValue = maximumValue;
    if (m_maximumValue <= m_minimumValue)
        m_minimumValue = m_maximumValue - 1;
    setValue(m_value);
}

void GXControlSlider::setEnabled(bool enabled)
{
    GXControl::setEnabled(enabled);
    if (m_thumbSprite)
        m_thumbSprite->setOpacity(enabled ? 255 : 128);
}

void GXControlSlider::needsLayout()
{
    if (!m_thumbSprite || !m_progressSprite || !m_backgroundSprite)
        return;
    const float percent = (m_value - m_minimumValue) / (m_maximumValue - m_minimumValue);
    GXPoint position = m_thumbSprite->getPosition();
    // With a range of 0 to 10, a value of 2.5 and a track 200 wide, the thumb goes to x = 50 and
    // the progress is cropped to 50.
    position.x = percent * m_backgroundSprite->getContentSize().width;
    m_thumbSprite->setPosition(position);
    GXRect rect = m_progressSprite->getTextureRect();
    rect.size.width = position.x;
    m_progressSprite->setTextureRect(rect, m_progressSprite->isTextureRectRotated(), rect.size);
}

bool GXControlSlider::isTouchInside(GXTouch* touch)
{
    GXPoint location = touch->getLocation();
    // boundingBox is in the parent's space, so the touch has to be converted to the same space.
    if (m_pParent)
        location = m_pParent->convertToNodeSpace(location);
    GXRect box = boundingBox();
    const float thumbWidth = m_thumbSprite->getContentSize().width;
    // Half a thumb is added at each end, since the thumb overhangs the track there: with a thumb
    // 30 wide, 0 to 200 becomes -15 to 215.
    box.size.width += thumbWidth;
    box.origin.x -= thumbWidth / 2;
    return box.containsPoint(location);
}

GXPoint GXControlSlider::locationFromTouch(GXTouch* touch)
{
    GXPoint location = convertToNodeSpace(touch->getLocation());
    // A finger dragged beyond either end counts as being at that end.
    location.x = std::min(std::max(location.x, 0.0f), m_backgroundSprite->getContentSize().width);
    return location;
}

float GXControlSlider::valueForLocation(const GXPoint& location)
{
    const float width = m_backgroundSprite->getContentSize().width;
    const float x = std::min(std::max(location.x, 0.0f), width);
    // The inverse of needsLayout: x = 50 on a track of 200 with a range of 0 to 10 gives 2.5.
    const float value = m_minimumValue + x / width * (m_maximumValue - m_minimumValue);
    return std::max(std::min(value, m_maximumAllowedValue), m_minimumAllowedValue);
}

bool GXControlSlider::gxTouchBegan(GXTouch* touch, GXEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible())
        return false;
    setSelected(true);
    m_thumbSprite->setColor(gxColor3B{166, 166, 166});
    // The thumb jumps to the touch at once, without waiting for a move.
    setValue(valueForLocation(locationFromTouch(touch)));
    return true;
}

void GXControlSlider::gxTouchMoved(GXTouch* touch, GXEvent*)
{
    setValue(valueForLocation(locationFromTouch(touch)));
}

void GXControlSlider::gxTouchEnded(GXTouch*, GXEvent*)
{
    // The final value is read from the thumb, not the touch, and sent once more while the control
    // is still selected.
    if (isSelected())
        setValue(valueForLocation(m_thumbSprite->getPosition()));
    releaseThumb();
}

void GXControlSlider::gxTouchCancelled(GXTouch*, GXEvent*)
{
    // Unlike an ended touch, this sets no final value; the one from the last move stays.
    releaseThumb();
}

void GXControlSlider::releaseThumb()
{
    m_thumbSprite->setColor(gxColor3B{255, 255, 255});
    setSelected(false);
}

}  // namespace extension
}  // namespace gx
