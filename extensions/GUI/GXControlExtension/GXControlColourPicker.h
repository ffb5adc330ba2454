#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLCOLOURPICKER_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLCOLOURPICKER_H

#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "extensions/GUI/GXControlExtension/GXControlUtils.h"

namespace gx {

class GXSprite;

namespace extension {

class GXControlHuePicker;
class GXControlSaturationBrightnessPicker;

// The sheet every picture of the colour picker comes from.
constexpr const char* kGXColourPickerSheet = "extensions/CCControlColourPickerSpriteSheet.plist";

// A hue ring and a saturation/brightness disc over a panel; its colour (the
// layer's) follows them. Sends ValueChanged when a picker moves, never when
// the colour is set.
class GXControlColourPicker : public GXControl {
public:
    GXControlColourPicker() = default;
    ~GXControlColourPicker() override;

    // Null when the sheet or one of its frames is missing.
    static GXControlColourPicker* create();
    bool init() override;

    virtual GXControlSaturationBrightnessPicker* getcolourPicker() { return m_colourPicker; }
    virtual void setcolourPicker(GXControlSaturationBrightnessPicker* picker);
    virtual GXControlHuePicker* getHuePicker() { return m_huePicker; }
    virtual void setHuePicker(GXControlHuePicker* picker);
    virtual GXSprite* getBackground() { return m_background; }
    virtual void setBackground(GXSprite* sprite);

    void setColor(const gxColor3B& colour) override;
    void setEnabled(bool enabled) override;
    // The pickers take the touches.
    bool gxTouchBegan(GXTouch* touch, GXEvent* event) override;

    void hueSliderValueChanged(GXObject* sender, unsigned int controlEvent);
    void colourSliderValueChanged(GXObject* sender, unsigned int controlEvent);

    const HSV& getHSV() const { return m_hsv; }

private:
    // The layer's colour from the current hsv, without touching the pickers.
    void updateLayerColour();

    HSV m_hsv = {0, 0, 0};
    GXControlSaturationBrightnessPicker* m_colourPicker = nullptr;  // retained
    GXControlHuePicker* m_huePicker = nullptr;                      // retained
    GXSprite* m_background = nullptr;                               // retained
};

}  // namespace extension
}  // namespace gx

#endif
