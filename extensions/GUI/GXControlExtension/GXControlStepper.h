#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLSTEPPER_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLSTEPPER_H

#include "extensions/GUI/GXControlExtension/GXControl.h"

namespace gx {

class GXLabelTTF;
class GXSprite;

namespace extension {

enum GXControlStepperPart {
    kGXControlStepperPartMinus = 0,
    kGXControlStepperPartPlus = 1,
    kGXControlStepperPartNone = 2,
};

// Minus and plus halves stepping a double value; holding a half repeats the
// step, slowly at first. Sends ValueChanged on every step, also at a limit.
class GXControlStepper : public GXControl {
public:
    GXControlStepper() = default;
    ~GXControlStepper() override;

    // Null for a null sprite or when the control cannot be initialised.
    static GXControlStepper* create(GXSprite* minusSprite, GXSprite* plusSprite);
    bool initWithMinusSpriteAndPlusSprite(GXSprite* minusSprite, GXSprite* plusSprite);

    // Past a limit the value wraps to the other one.
    virtual void setWraps(bool wraps);
    virtual void setMinimumValue(double minimum);
    virtual void setMaximumValue(double maximum);
    virtual void setValue(double value);
    virtual double getValue() { return m_dValue; }
    virtual void setStepValue(double step) { m_dStepValue = step; }
    virtual void setValueWithSendingEvent(double value, bool send);
    virtual bool isContinuous() { return m_bContinuous; }
    virtual GXSprite* getMinusSprite() { return m_pMinusSprite; }
    virtual void setMinusSprite(GXSprite* sprite);
    virtual GXSprite* getPlusSprite() { return m_pPlusSprite; }
    virtual void setPlusSprite(GXSprite* sprite);
    virtual GXLabelTTF* getMinusLabel() { return m_pMinusLabel; }
    virtual void setMinusLabel(GXLabelTTF* label);
    virtual GXLabelTTF* getPlusLabel() { return m_pPlusLabel; }
    virtual void setPlusLabel(GXLabelTTF* label);

    // One auto-repeat tick.
    void update(float dt) override;
    bool gxTouchBegan(GXTouch* touch, GXEvent* event) override;
    void gxTouchMoved(GXTouch* touch, GXEvent* event) override;
    void gxTouchEnded(GXTouch* touch, GXEvent* event) override;
    // Ends the touch outside: no step, the repeat stops.
    void gxTouchCancelled(GXTouch* touch, GXEvent* event) override;

    // Ticks every 0.15 s after a first wait of 0.45 s.
    void startAutorepeat();
    void stopAutorepeat();
    // Picks and tints the half under location.
    void updateLayoutUsingTouchLocation(GXPoint location);

    GXControlStepperPart getTouchedPart() const { return m_eTouchedPart; }

private:
    void releaseBothHalves();

    GXSprite* m_pMinusSprite = nullptr;  // retained
    GXSprite* m_pPlusSprite = nullptr;   // retained
    GXLabelTTF* m_pMinusLabel = nullptr;  // retained
    GXLabelTTF* m_pPlusLabel = nullptr;   // retained
    double m_dValue = 0;
    bool m_bContinuous = false;
    bool m_bAutorepeat = false;
    bool m_bWraps = false;
    double m_dMinimumValue = 0;
    double m_dMaximumValue = 0;
    double m_dStepValue = 0;
    bool m_bTouchInsideFlag = false;
    GXControlStepperPart m_eTouchedPart = kGXControlStepperPartNone;
    int m_nAutorepeatCount = 0;
};

}  // namespace extension
}  // namespace gx

#endif
