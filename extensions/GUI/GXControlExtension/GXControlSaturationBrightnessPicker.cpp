/*
 * Maps a dragger's place on a disc to saturation and brightness, and tints the disc with a hue
 * supplied from outside. Touches go through checkSliderPosition, which rejects those off the disc
 * and sends the event, while updateDraggerWithHSV goes straight to updateSliderPosition and so
 * moves the dragger silently. Both routes derive the two values from a square box inset from the
 * start position, not from the whole disc. Initialisation sets up that box and the sprites, and
 * without them positions are ignored.
 */
#include "extensions/GUI/GXControlExtension/GXControlSaturationBrightnessPicker.h"

#include "gx/sprite_nodes/GXSprite.h"

#include <algorithm>
#include <cmath>

namespace gx {
namespace extension {

GXControlSaturationBrightnessPicker::~GXControlSaturationBrightnessPicker()
{
    removeAllChildrenWithCleanup(true);
    // The sprites were never retained here, so the pointers are dropped without a release.
    m_background = nullptr;
    m_overlay = nullptr;
    m_shadow = nullptr;
    m_slider = nullptr;
}

bool GXControlSaturationBrightnessPicker::initWithTargetAndPos(GXNode* target, GXPoint pos)
{
    if (!GXControl::init())
        return false;
    setTouchEnabled(true);
    m_background = GXControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerBackground.png", target, pos,
                                                                     GXPoint(0, 0));
    m_overlay =
        GXControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerOverlay.png", target, pos, GXPoint(0, 0));
    m_shadow = GXControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerShadow.png", target, pos, GXPoint(0, 0));
    m_slider = GXControlUtils::addSpriteToTargetWithPosAndAnchor("colourPicker.png", target, pos, GXPoint(0.5f, 0.5f));
    m_startPos = pos;
    m_nBoxPos = 35;
    // Without a background the size is 0, which makes updateSliderPosition return before dividing
    // by it.
    m_nBoxSize = m_background ? static_cast<int>(m_background->getContentSize().width / 2) : 0;
    return true;
}

void GXControlSaturationBrightnessPicker::updateWithHSV(HSV hsv)
{
    if (!m_background)
        return;
    const RGBA rgb = GXControlUtils::RGBfromHSV(HSV{hsv.h, 1, 1});
    // Only the hue is used; components from 0 to 1 are scaled and truncated, so 0.5 becomes 127.
    m_background->setColor(gxColor3B{static_cast<unsigned char>(rgb.r * 255), static_cast<unsigned char>(rgb.g * 255),
                                     static_cast<unsigned char>(rgb.b * 255)});
}

void GXControlSaturationBrightnessPicker::updateDraggerWithHSV(HSV hsv)
{
    // The inverse of the reading in updateSliderPosition. With a start of (0, 0) and a box of 100,
    // saturation 0.25 and value 0.5 give (35 + 75, 35 + 50) = (110, 85).
    const GXPoint pos(static_cast<float>(m_startPos.x + m_nBoxPos + m_nBoxSize * (1 - hsv.s)),
                      static_cast<float>(m_startPos.y + m_nBoxPos + m_nBoxSize * hsv.v));
    updateSliderPosition(pos);
}

void GXControlSaturationBrightnessPicker::updateSliderPosition(GXPoint location)
{
    if (!m_background || !m_slider || m_nBoxSize <= 0)
        return;
    const float radius = m_background->boundingBox().size.width * 0.5f;
    const GXPoint centre(m_startPos.x + radius, m_startPos.y + m_background->boundingBox().size.height * 0.5f);
    const float dx = location.x - centre.x;
    const float dy = location.y - centre.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Outside the disc the dragger stays on its edge, at the same angle.
    if (distance > radius) {
        const float angle = std::atan2(dy, dx);
        location = GXPoint(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }
    // The dragger is placed before the clamp to the box, so it can go anywhere on the disc while
    // the values hold at the box's edge.
    m_slider->setPosition(location);
    const float left = m_startPos.x + m_nBoxPos;
    const float bottom = m_startPos.y + m_nBoxPos;
    // x stops one point short of the right edge, so with a box of 100 saturation goes down to
    // 0.01, while brightness covers 0 to 1 in full.
    location.x = std::min(std::max(location.x, left), left + m_nBoxSize - 1);
    location.y = std::min(std::max(location.y, bottom), bottom + m_nBoxSize);
    m_saturation = 1.0f - std::fabs((left - location.x) / m_nBoxSize);
    m_brightness = std::fabs((bottom - location.y) / m_nBoxSize);
}

bool GXControlSaturationBrightnessPicker::checkSliderPosition(GXPoint location)
{
    if (!m_background)
        return false;
    const float radius = m_background->boundingBox().size.width * 0.5f;
    const GXPoint centre(m_startPos.x + radius, m_startPos.y + m_background->boundingBox().size.height * 0.5f);
    const float dx = location.x - centre.x;
    const float dy = location.y - centre.y;
    if (std::sqrt(dx * dx + dy * dy) > radius)
        return false;
    updateSliderPosition(location);
    // Sent after the update, so that handlers read the new saturation and brightness.
    sendActionsForControlEvents(GXControlEventValueChanged);
    return true;
}

void GXControlSaturationBrightnessPicker::setEnabled(bool enabled)
{
    GXControl::setEnabled(enabled);
    if (m_slider)
        m_slider->setOpacity(enabled ? 255 : 128);
}

bool GXControlSaturationBrightnessPicker::gxTouchBegan(GXTouch* touch, GXEvent*)
{
    if (!isEnabled() || !isVisible())
        return false;
    return checkSliderPosition(getTouchLocation(touch));
}

void GXControlSaturationBrightnessPicker::gxTouchMoved(GXTouch* touch, GXEvent*)
{
    // Moves off the disc change nothing; the dragger waits at its last place.
    checkSliderPosition(getTouchLocation(touch));
}

}  // namespace extension
}  // namespace gx
