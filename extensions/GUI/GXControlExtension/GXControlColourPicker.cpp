/*
 * Joins a hue picker and a saturation and brightness picker into one colour control, with m_hsv as
 * the state they share. A change in either picker arrives through its value-changed event, updates
 * its part of m_hsv, sets the control's colour from the result and is passed on to the control's
 * own listeners. setColor goes the other way, from a colour to m_hsv and then to both pickers.
 * init must succeed before the event handlers can run, as they use the pickers without a check.
 */
#include "extensions/GUI/GXControlExtension/GXControlColourPicker.h"

#include "extensions/GUI/GXControlExtension/GXControlHuePicker.h"
#include "extensions/GUI/GXControlExtension/GXControlSaturationBrightnessPicker.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteBatchNode.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

namespace gx {
namespace extension {

namespace {

constexpr const char* kFrames[] = {
    "menuColourPanelBackground.png", "huePickerBackground.png", "colourPicker.png",
    "colourPickerBackground.png",    "colourPickerOverlay.png", "colourPickerShadow.png",
};

// Retaining first lets a field be set to the object it already holds: a count of 1 goes to 2 and
// back, not through 0.
template <typename T>
void replace(T*& field, T* object)
{
    if (object)
        object->retain();
    if (field)
        field->release();
    field = object;
}

// The value must lie in 0 to 1, since converting a double outside the byte's range is undefined.
// The fraction is cut off: 0.5 gives 127.5 and so 127, and 1.0 gives 255.
unsigned char channel(double value)
{
    return static_cast<unsigned char>(value * 255.0);
}

}  // namespace

GXControlColourPicker::~GXControlColourPicker()
{
    replace(m_colourPicker, static_cast<GXControlSaturationBrightnessPicker*>(nullptr));
    replace(m_huePicker, static_cast<GXControlHuePicker*>(nullptr));
    replace(m_background, static_cast<GXSprite*>(nullptr));
}

GXControlColourPicker* GXControlColourPicker::create()
{
    GXControlColourPicker* picker = new GXControlColourPicker();
    if (!picker->init()) {
        delete picker;
        return nullptr;
    }
    picker->autorelease();
    return picker;
}

bool GXControlColourPicker::init()
{
    if (!GXControl::init())
        return false;
    setTouchEnabled(true);
    GXSpriteFrameCache* frames = GXSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile(kGXColourPickerSheet);
    // Every picture comes from the sheet: a picker without one would be blank.
    for (const char* frame : kFrames) {
        if (!frames->spriteFrameByName(frame)) {
            GXLog("the colour picker's sheet has no frame %s", frame);
            return false;
        }
    }
    // A batch node draws from a single texture, so the frames placed in it must share the first
    // one's.
    GXSpriteBatchNode* batch =
        GXSpriteBatchNode::createWithTexture(frames->spriteFrameByName(kFrames[0])->getTexture(), 29);
    if (!batch)
        return false;
    addChild(batch);
    m_hsv = HSV{0, 0, 0};
    setBackground(GXControlUtils::addSpriteToTargetWithPosAndAnchor("menuColourPanelBackground.png", batch,
                                                                    GXPoint(0, 0), GXPoint(0.5f, 0.5f)));
    const GXSize half(m_background->getContentSize().width / 2, m_background->getContentSize().height / 2);
    // The anchor is the middle, so half the size is taken off to reach the lower left corner. A
    // background of 200 by 160 at (0, 0) has it at (-100, -80), which puts the hue picker at (-92,
    // -72).
    const GXPoint corner(m_background->getPosition().x - half.width, m_background->getPosition().y - half.height);

    GXControlHuePicker* hue = new GXControlHuePicker();
    hue->initWithTargetAndPos(batch, GXPoint(corner.x + 8, corner.y + 8));
    setHuePicker(hue);
    // The field has its own reference by now, so the one from new is given back.
    hue->release();
    GXControlSaturationBrightnessPicker* disc = new GXControlSaturationBrightnessPicker();
    disc->initWithTargetAndPos(batch, GXPoint(corner.x + 28, corner.y + 28));
    setcolourPicker(disc);
    disc->release();

    // Both picker fields are filled before either event is connected, because
    // hueSliderValueChanged uses both.
    m_huePicker->addTargetWithActionForControlEvents(
        this, static_cast<SEL_GXControlHandler>(&GXControlColourPicker::hueSliderValueChanged),
        GXControlEventValueChanged);
    m_colourPicker->addTargetWithActionForControlEvents(
        this, static_cast<SEL_GXControlHandler>(&GXControlColourPicker::colourSliderValueChanged),
        GXControlEventValueChanged);
    m_huePicker->setHue(static_cast<float>(m_hsv.h));
    m_colourPicker->updateWithHSV(m_hsv);
    m_colourPicker->updateDraggerWithHSV(m_hsv);
    addChild(m_huePicker);
    addChild(m_colourPicker);
    setContentSize(m_background->getContentSize());
    return true;
}

void GXControlColourPicker::setcolourPicker(GXControlSaturationBrightnessPicker* picker)
{
    replace(m_colourPicker, picker);
}

void GXControlColourPicker::setHuePicker(GXControlHuePicker* picker)
{
    replace(m_huePicker, picker);
}

void GXControlColourPicker::setBackground(GXSprite* sprite)
{
    replace(m_background, sprite);
}

void GXControlColourPicker::setColor(const gxColor3B& colour)
{
    GXControl::setColor(colour);
    // Dividing by 255.0 keeps the fraction, so 51 becomes 0.2; an integer division would give 0.
    m_hsv = GXControlUtils::HSVfromRGB(RGBA{colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, 1});
    // Before init has made the pickers, only the base colour and m_hsv are set.
    if (!m_huePicker || !m_colourPicker)
        return;
    m_huePicker->setHue(static_cast<float>(m_hsv.h));
    m_colourPicker->updateWithHSV(m_hsv);
    m_colourPicker->updateDraggerWithHSV(m_hsv);
}

void GXControlColourPicker::setEnabled(bool enabled)
{
    GXControl::setEnabled(enabled);
    if (m_huePicker)
        m_huePicker->setEnabled(enabled);
    if (m_colourPicker)
        m_colourPicker->setEnabled(enabled);
}

bool GXControlColourPicker::gxTouchBegan(GXTouch*, GXEvent*)
{
    // The control claims no touch itself; changes reach it through the pickers' events.
    return false;
}

void GXControlColourPicker::updateLayerColour()
{
    const RGBA rgb = GXControlUtils::RGBfromHSV(m_hsv);
    // Calls the base setter because this class's own would work m_hsv out again from the rounded
    // bytes. At brightness 0 every hue gives black, so the chosen hue would be lost.
    GXControl::setColor(gxColor3B{channel(rgb.r), channel(rgb.g), channel(rgb.b)});
}

void GXControlColourPicker::hueSliderValueChanged(GXObject*, unsigned int)
{
    m_hsv.h = m_huePicker->getHue();
    updateLayerColour();
    // Sent after the colour is set, so listeners read the new one. The pickers are refreshed
    // afterwards from m_hsv, which a listener may have changed through setColor.
    sendActionsForControlEvents(GXControlEventValueChanged);
    m_huePicker->setHue(static_cast<float>(m_hsv.h));
    m_colourPicker->updateWithHSV(m_hsv);
}

void GXControlColourPicker::colourSliderValueChanged(GXObject*, unsigned int)
{
    // The hue is kept from m_hsv, so the hue picker needs no update here.
    m_hsv.s = m_colourPicker->getSaturation();
    m_hsv.v = m_colourPicker->getBrightness();
    updateLayerColour();
    sendActionsForControlEvents(GXControlEventValueChanged);
}

}  // namespace extension
}  // namespace gx
