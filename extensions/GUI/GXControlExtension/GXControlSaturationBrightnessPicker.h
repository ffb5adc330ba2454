#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLSATURATIONBRIGHTNESSPICKER_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLSATURATIONBRIGHTNESSPICKER_H

#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "extensions/GUI/GXControlExtension/GXControlUtils.h"

namespace gx {

class GXSprite;

namespace extension {

// A disc tinted with the current hue, with a dragger: across it saturation
// falls to the right and brightness grows upwards, within a box. Its sprites
// belong to the target node given at initialisation.
class GXControlSaturationBrightnessPicker : public GXControl {
public:
    GXControlSaturationBrightnessPicker() = default;
    ~GXControlSaturationBrightnessPicker() override;

    virtual float getSaturation() { return m_saturation; }
    virtual float getBrightness() { return m_brightness; }
    virtual GXSprite* getBackground() { return m_background; }
    virtual GXSprite* getOverlay() { return m_overlay; }
    virtual GXSprite* getShadow() { return m_shadow; }
    virtual GXSprite* getSlider() { return m_slider; }
    virtual GXPoint getStartPos() { return m_startPos; }

    virtual bool initWithTargetAndPos(GXNode* target, GXPoint pos);
    // Tints the disc with the hue at full saturation and value.
    virtual void updateWithHSV(HSV hsv);
    // Moves the dragger to the saturation and value.
    virtual void updateDraggerWithHSV(HSV hsv);

    void setEnabled(bool enabled) override;
    bool gxTouchBegan(GXTouch* touch, GXEvent* event) override;
    void gxTouchMoved(GXTouch* touch, GXEvent* event) override;

protected:
    // Takes a location within the disc; false outside it.
    bool checkSliderPosition(GXPoint location);
    void updateSliderPosition(GXPoint location);

    float m_saturation = 0;
    float m_brightness = 0;
    GXSprite* m_background = nullptr;  // the target's
    GXSprite* m_overlay = nullptr;     // the target's
    GXSprite* m_shadow = nullptr;      // the target's
    GXSprite* m_slider = nullptr;      // the target's
    GXPoint m_startPos;
    int m_nBoxPos = 0;
    int m_nBoxSize = 0;
};

}  // namespace extension
}  // namespace gx

#endif
