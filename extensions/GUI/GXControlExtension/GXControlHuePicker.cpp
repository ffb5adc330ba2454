/*
 * Turns touches on a ring into a hue from 0 to 360 degrees and keeps the dragger at the matching
 * place. A touch passes the enabled and ring checks, its angle about the centre becomes the hue,
 * and setHue hands over to setHuePercentage, which keeps both forms of the hue in step and moves
 * the dragger. Setting the hue from code takes the same path but sends no event. Initialisation
 * has to come first, because the geometry is measured from the background and the start position.
 */
#include "extensions/GUI/GXControlExtension/GXControlHuePicker.h"

#include "extensions/GUI/GXControlExtension/GXControlUtils.h"
#include "gx/sprite_nodes/GXSprite.h"

#include <cmath>

namespace gx {
namespace extension {

namespace {

constexpr double kPi = 3.14159265358979323846;

void replace(GXSprite*& field, GXSprite* sprite)
{
    // Retaining before releasing keeps the sprite alive when the field already holds it.
    if (sprite)
        sprite->retain();
    if (field)
        field->release();
    field = sprite;
}

}  // namespace

GXControlHuePicker::~GXControlHuePicker()
{
    replace(m_background, nullptr);
    replace(m_slider, nullptr);
}

bool GXControlHuePicker::initWithTargetAndPos(GXNode* target, GXPoint pos)
{
    if (!GXControl::init())
        return false;
    setTouchEnabled(true);
    setBackground(
        GXControlUtils::addSpriteToTargetWithPosAndAnchor("huePickerBackground.png", target, pos, GXPoint(0, 0)));
    setSlider(GXControlUtils::addSpriteToTargetWithPosAndAnchor("colourPicker.png", target, pos, GXPoint(0.5f, 0.5f)));
    if (m_slider && m_background)
        m_slider->setPosition(GXPoint(pos.x, pos.y + m_background->boundingBox().size.height * 0.5f));
    m_startPos = pos;
    m_hue = 0;
    m_huePercentage = 0;
    return true;
}

void GXControlHuePicker::setBackground(GXSprite* sprite)
{
    replace(m_background, sprite);
}

void GXControlHuePicker::setSlider(GXSprite* sprite)
{
    replace(m_slider, sprite);
}

void GXControlHuePicker::setHue(float hueValue)
{
    m_hue = hueValue;
    setHuePercentage(m_hue / 360.0f);
}

void GXControlHuePicker::setHuePercentage(float hueValueInPercent)
{
    m_huePercentage = hueValueInPercent;
    m_hue = m_huePercentage * 360.0f;
    if (!m_background || !m_slider)
        return;
    const GXRect box = m_background->boundingBox();
    const GXPoint centre(m_startPos.x + box.size.width * 0.5f, m_startPos.y + box.size.height * 0.5f);
    const float limit = box.size.width * 0.5f - 15.0f;
    // Hue 0 lies to the left of the centre: a percentage of 0.25 gives 90 - 180 = -90 degrees,
    // straight below it.
    const double angle = (m_huePercentage * 360.0 - 180.0) * kPi / 180.0;
    m_slider->setPosition(GXPoint(centre.x + limit * static_cast<float>(std::cos(angle)),
                                  centre.y + limit * static_cast<float>(std::sin(angle))));
}

void GXControlHuePicker::setEnabled(bool enabled)
{
    GXControl::setEnabled(enabled);
    if (m_slider)
        m_slider->setOpacity(enabled ? 255 : 128);
}

void GXControlHuePicker::updateSliderPosition(GXPoint location)
{
    const GXRect box = m_background->boundingBox();
    const GXPoint centre(m_startPos.x + box.size.width * 0.5f, m_startPos.y + box.size.height * 0.5f);
    const double angle = std::atan2(location.y - centre.y, location.x - centre.x);
    // atan2 gives -180 to 180 degrees, so adding 180 undoes the shift in setHuePercentage; a touch
    // straight below the centre gives 90.
    setHue(static_cast<float>(angle * 180.0 / kPi + 180.0));
    sendActionsForControlEvents(GXControlEventValueChanged);
}

bool GXControlHuePicker::checkSliderPosition(GXPoint location)
{
    // The ring, measured from a centre 10 points left of the origin.
    const double distance = std::sqrt(std::pow(location.x + 10, 2) + std::pow(location.y, 2));
    // updateSliderPosition uses the background unchecked, so it is tested here. Both edges are
    // excluded: (60, 0) is 70 away and passes, (49, 0) is 59 away and fails.
    if (!m_background || distance <= 59 || distance >= 80)
        return false;
    updateSliderPosition(location);
    return true;
}

bool GXControlHuePicker::gxTouchBegan(GXTouch* touch, GXEvent*)
{
    if (!isEnabled() || !isVisible())
        return false;
    return checkSliderPosition(getTouchLocation(touch));
}

void GXControlHuePicker::gxTouchMoved(GXTouch* touch, GXEvent*)
{
    // A move off the ring is ignored, so the last hue stays until the finger returns to it.
    checkSliderPosition(getTouchLocation(touch));
}

}  // namespace extension
}  // namespace gx
