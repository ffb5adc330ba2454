#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLHUEPICKER_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLHUEPICKER_H

#include "extensions/GUI/GXControlExtension/GXControl.h"

namespace gx {

class GXSprite;

namespace extension {

// A hue ring with a dragger; touches on the ring choose the hue. Its
// sprites live in the target node given at initialisation.
class GXControlHuePicker : public GXControl {
public:
    GXControlHuePicker() = default;
    ~GXControlHuePicker() override;

    // False when the control cannot be initialised.
    virtual bool initWithTargetAndPos(GXNode* target, GXPoint pos);

    virtual float getHue() { return m_hue; }
    virtual void setHue(float hueValue);
    virtual float getHuePercentage() { return m_huePercentage; }
    // Also moves the dragger round the ring.
    virtual void setHuePercentage(float hueValueInPercent);
    virtual GXSprite* getBackground() { return m_background; }
    virtual void setBackground(GXSprite* sprite);
    virtual GXSprite* getSlider() { return m_slider; }
    virtual void setSlider(GXSprite* sprite);
    virtual GXPoint getStartPos() { return m_startPos; }

    void setEnabled(bool enabled) override;
    bool gxTouchBegan(GXTouch* touch, GXEvent* event) override;
    void gxTouchMoved(GXTouch* touch, GXEvent* event) override;

protected:
    // Takes the hue of a location on the ring; false off the ring.
    bool checkSliderPosition(GXPoint location);
    void updateSliderPosition(GXPoint location);

    float m_hue = 0;
    float m_huePercentage = 0;
    GXSprite* m_background = nullptr;  // retained
    GXSprite* m_slider = nullptr;      // retained
    GXPoint m_startPos;
};

}  // namespace extension
}  // namespace gx

#endif
