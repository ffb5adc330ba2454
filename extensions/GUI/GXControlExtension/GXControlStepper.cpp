/*
 * Turns touches on two sprite halves into steps of a double kept between a minimum and a maximum.
 * A press picks and tints a half and starts a repeating timer, whose ticks step the value for as
 * long as that half stays picked; lifting the finger inside adds one step of its own. Steps and
 * limit changes meet in setValueWithSendingEvent, which limits or wraps the value, recolours the
 * labels and notifies listeners. The touch handlers and the timer share m_eTouchedPart, which says
 * which way a tick steps.
 */
#include "extensions/GUI/GXControlExtension/GXControlStepper.h"

#include "extensions/GUI/GXControlExtension/GXControlUtils.h"
#include "gx/GXScheduler.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/sprite_nodes/GXSprite.h"

namespace gx {
namespace extension {

namespace {

constexpr gxColor3B kPressed = {166, 166, 166};
constexpr gxColor3B kReleased = {255, 255, 255};
constexpr gxColor3B kLabelAtLimit = {147, 147, 147};
constexpr gxColor3B kLabelFree = {55, 55, 55};

// Swaps a retained pointer; a null object just drops the old reference.
template <typename T>
void replace(T*& field, T* object)
{
    // Retain comes before release: if field already holds object as its last reference, releasing
    // first would destroy it.
    if (object)
        object->retain();
    if (field)
        field->release();
    field = object;
}

}  // namespace

GXControlStepper::~GXControlStepper()
{
    // Goes first so that no repeat tick is left scheduled for a dying control.
    unscheduleAllSelectors();
    replace(m_pMinusSprite, static_cast<GXSprite*>(nullptr));
    replace(m_pPlusSprite, static_cast<GXSprite*>(nullptr));
    replace(m_pMinusLabel, static_cast<GXLabelTTF*>(nullptr));
    replace(m_pPlusLabel, static_cast<GXLabelTTF*>(nullptr));
}

GXControlStepper* GXControlStepper::create(GXSprite* minusSprite, GXSprite* plusSprite)
{
    GXControlStepper* stepper = new GXControlStepper();
    if (!stepper->initWithMinusSpriteAndPlusSprite(minusSprite, plusSprite)) {
        // Nothing else holds the stepper yet, so a plain delete is enough; the destructor copes
        // with members still null.
        delete stepper;
        return nullptr;
    }
    stepper->autorelease();
    return stepper;
}

bool GXControlStepper::initWithMinusSpriteAndPlusSprite(GXSprite* minusSprite, GXSprite* plusSprite)
{
    if (!minusSprite || !plusSprite || !GXControl::init())
        return false;
    setTouchEnabled(true);
    m_bContinuous = true;
    m_bAutorepeat = true;
    // The fields are written directly, not through the setters, because those would send
    // ValueChanged and recolour labels that do not exist yet.
    m_dMinimumValue = 0;
    m_dMaximumValue = 100;
    m_dValue = 0;
    m_dStepValue = 1;
    m_bWraps = false;
    ignoreAnchorPointForPosition(false);

    setMinusSprite(minusSprite);
    const GXSize minus = minusSprite->getContentSize();
    minusSprite->setPosition(GXPoint(minus.width / 2, minus.height / 2));
    addChild(minusSprite);
    setMinusLabel(GXLabelTTF::create("-", "CourierNewPSMT", 40));
    // The value starts at the minimum, so minus begins in the limit colour and plus in the free
    // one.
    m_pMinusLabel->setColor(kLabelAtLimit);
    m_pMinusLabel->setPosition(GXPoint(minus.width / 2, minus.height / 2));
    minusSprite->addChild(m_pMinusLabel);

    setPlusSprite(plusSprite);
    const GXSize plus = plusSprite->getContentSize();
    // Plus sits directly right of minus, centred on the same height: widths of 40 and 40 put its
    // centre at x = 40 + 20 = 60.
    plusSprite->setPosition(GXPoint(minus.width + plus.width / 2, minus.height / 2));
    addChild(plusSprite);
    setPlusLabel(GXLabelTTF::create("+", "CourierNewPSMT", 40));
    m_pPlusLabel->setColor(kLabelFree);
    m_pPlusLabel->setPosition(GXPoint(plus.width / 2, plus.height / 2));
    plusSprite->addChild(m_pPlusLabel);

    // The halves may differ in height, so the union of their boxes gives the control's height.
    const GXRect box = GXControlUtils::GXRectUnion(minusSprite->boundingBox(), plusSprite->boundingBox());
    setContentSize(GXSize(minus.width + plus.width, box.size.height));
    return true;
}

void GXControlStepper::setMinusSprite(GXSprite* sprite)
{
    replace(m_pMinusSprite, sprite);
}

void GXControlStepper::setPlusSprite(GXSprite* sprite)
{
    replace(m_pPlusSprite, sprite);
}

void GXControlStepper::setMinusLabel(GXLabelTTF* label)
{
    replace(m_pMinusLabel, label);
}

void GXControlStepper::setPlusLabel(GXLabelTTF* label)
{
    replace(m_pPlusLabel, label);
}

void GXControlStepper::setWraps(bool wraps)
{
    m_bWraps = wraps;
    // While wrapping is on, setValueWithSendingEvent leaves the label colours alone, so a label
    // greyed at a limit has to be freed here.
    if (m_bWraps) {
        if (m_pMinusLabel)
            m_pMinusLabel->setColor(kLabelFree);
        if (m_pPlusLabel)
            m_pPlusLabel->setColor(kLabelFree);
    }
    // Re-applies the value, which recolours the labels when wrapping was turned off; it also sends
    // ValueChanged.
    setValue(m_dValue);
}

void GXControlStepper::setMinimumValue(double minimum)
{
    m_dMinimumValue = minimum;
    // Pulls the current value inside the new range and sends ValueChanged, even if the value did
    // not move.
    setValue(m_dValue);
}

void GXControlStepper::setMaximumValue(double maximum)
{
    m_dMaximumValue = maximum;
    setValue(m_dValue);
}

void GXControlStepper::setValue(double value)
{
    setValueWithSendingEvent(value, true);
}

void GXControlStepper::setValueWithSendingEvent(double value, bool send)
{
    // Overshoot is not carried over: with a range of 0 to 100, both 101 and 105 become 0 when
    // wrapping and 100 when not.
    if (value < m_dMinimumValue)
        value = m_bWraps ? m_dMaximumValue : m_dMinimumValue;
    else if (value > m_dMaximumValue)
        value = m_bWraps ? m_dMinimumValue : m_dMaximumValue;
    // Stored before the event goes out, so listeners calling getValue read the new value.
    m_dValue = value;
    if (!m_bWraps) {
        if (m_pMinusLabel)
            m_pMinusLabel->setColor(m_dValue == m_dMinimumValue ? kLabelAtLimit : kLabelFree);
        if (m_pPlusLabel)
            m_pPlusLabel->setColor(m_dValue == m_dMaximumValue ? kLabelAtLimit : kLabelFree);
    }
    if (send)
        sendActionsForControlEvents(GXControlEventValueChanged);
}

void GXControlStepper::startAutorepeat()
{
    // The first tick raises this to 0, which is a multiple of 3, so that tick already steps.
    m_nAutorepeatCount = -1;
    schedule(static_cast<ScheduleSelector>(&GXControlStepper::update), 0.15f, kGXRepeatForever, 0.45f);
}

void GXControlStepper::stopAutorepeat()
{
    unschedule(static_cast<ScheduleSelector>(&GXControlStepper::update));
}

void GXControlStepper::update(float)
{
    // Counts 0, 3, 6 and 9 step, then every count from 12 on: steps come 0.45 s apart at first and
    // 0.15 s apart later.
    ++m_nAutorepeatCount;
    // Slow at first: only every third tick steps until the twelfth.
    if (m_nAutorepeatCount < 12 && m_nAutorepeatCount % 3 != 0)
        return;
    // With no half picked the tick changes nothing, but the timer keeps running, so sliding back
    // onto a half resumes the steps. When m_bContinuous is false these steps send no event.
    if (m_eTouchedPart == kGXControlStepperPartMinus)
        setValueWithSendingEvent(m_dValue - m_dStepValue, m_bContinuous);
    else if (m_eTouchedPart == kGXControlStepperPartPlus)
        setValueWithSendingEvent(m_dValue + m_dStepValue, m_bContinuous);
}

void GXControlStepper::updateLayoutUsingTouchLocation(GXPoint location)
{
    const float minusWidth = m_pMinusSprite->getContentSize().width;
    // The border belongs to plus: with a minus width of 40, x = 39.9 is minus and x = 40 is plus.
    // A half whose limit is reached is not picked.
    if (location.x < minusWidth && m_dValue > m_dMinimumValue) {
        m_eTouchedPart = kGXControlStepperPartMinus;
        m_pMinusSprite->setColor(kPressed);
        m_pPlusSprite->setColor(kReleased);
    } else if (location.x >= minusWidth && m_dValue < m_dMaximumValue) {
        m_eTouchedPart = kGXControlStepperPartPlus;
        m_pMinusSprite->setColor(kReleased);
        m_pPlusSprite->setColor(kPressed);
    } else {
        m_eTouchedPart = kGXControlStepperPartNone;
        releaseBothHalves();
    }
}

void GXControlStepper::releaseBothHalves()
{
    m_pMinusSprite->setColor(kReleased);
    m_pPlusSprite->setColor(kReleased);
}

bool GXControlStepper::gxTouchBegan(GXTouch* touch, GXEvent*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible())
        return false;
    // The press itself leaves the value alone; steps come from the timer or from gxTouchEnded.
    updateLayoutUsingTouchLocation(getTouchLocation(touch));
    m_bTouchInsideFlag = true;
    if (m_bAutorepeat)
        startAutorepeat();
    return true;
}

void GXControlStepper::gxTouchMoved(GXTouch* touch, GXEvent*)
{
    if (isTouchInside(touch)) {
        updateLayoutUsingTouchLocation(getTouchLocation(touch));
        // Restarts the repeat only on re-entry. Doing so on every move would keep resetting the
        // tick count.
        if (!m_bTouchInsideFlag) {
            m_bTouchInsideFlag = true;
            if (m_bAutorepeat)
                startAutorepeat();
        }
    } else {
        m_bTouchInsideFlag = false;
        m_eTouchedPart = kGXControlStepperPartNone;
        releaseBothHalves();
        if (m_bAutorepeat)
            stopAutorepeat();
    }
}

void GXControlStepper::gxTouchEnded(GXTouch* touch, GXEvent*)
{
    releaseBothHalves();
    if (m_bAutorepeat)
        stopAutorepeat();
    // The step follows the place of release, not m_eTouchedPart. A tap shorter than the first 0.45
    // s wait therefore steps exactly once, and a release outside adds nothing.
    if (isTouchInside(touch)) {
        const GXPoint location = getTouchLocation(touch);
        setValue(m_dValue + (location.x < m_pMinusSprite->getContentSize().width ? -m_dStepValue : m_dStepValue));
    }
}

void GXControlStepper::gxTouchCancelled(GXTouch*, GXEvent*)
{
    m_bTouchInsideFlag = false;
    m_eTouchedPart = kGXControlStepperPartNone;
    releaseBothHalves();
    stopAutorepeat();
}

}  // namespace extension
}  // namespace gx
