#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLSLIDER_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLSLIDER_H

#include "extensions/GUI/GXControlExtension/GXControl.h"

namespace gx {

class GXSprite;

namespace extension {

// A thumb dragged along a track for a float value between a minimum and a
// maximum; touches choose values within the allowed bounds. Sends
// ValueChanged on every change, also when the value stays the same.
class GXControlSlider : public GXControl {
public:
    GXControlSlider() = default;
    ~GXControlSlider() override;

    // Null when an image or a sprite is missing.
    static GXControlSlider* create(const char* backgroundFile, const char* progressFile, const char* thumbFile);
    static GXControlSlider* create(GXSprite* background, GXSprite* progress, GXSprite* thumb);

    virtual float getValue() { return m_value; }
    // Clamped to [minimum, maximum].
    virtual void setValue(float value);
    virtual float getMinimumValue() { return m_minimumValue; }
    // Also the lower allowed value; a minimum at or above the maximum pushes
    // the maximum to minimum + 1.
    virtual void setMinimumValue(float minimumValue);
    virtual float getMaximumValue() { return m_maximumValue; }
    virtual void setMaximumValue(float maximumValue);
    virtual float getMinimumAllowedValue() { return m_minimumAllowedValue; }
    virtual void setMinimumAllowedValue(float value) { m_minimumAllowedValue = value; }
    virtual float getMaximumAllowedValue() { return m_maximumAllowedValue; }
    virtual void setMaximumAllowedValue(float value) { m_maximumAllowedValue = value; }
    virtual GXSprite* getThumbSprite() { return m_thumbSprite; }
    virtual void setThumbSprite(GXSprite* sprite);
    virtual GXSprite* getProgressSprite() { return m_progressSprite; }
    virtual void setProgressSprite(GXSprite* sprite);
    virtual GXSprite* getBackgroundSprite() { return m_backgroundSprite; }
    virtual void setBackgroundSprite(GXSprite* sprite);
    // False for a null sprite.
    virtual bool initWithSprites(GXSprite* background, GXSprite* progress, GXSprite* thumb);

    void setEnabled(bool enabled) override;
    void needsLayout() override;
    // The bounding box widened by the thumb's width, half each side.
    bool isTouchInside(GXTouch* touch) override;
    bool gxTouchBegan(GXTouch* touch, GXEvent* event) override;
    void gxTouchMoved(GXTouch* touch, GXEvent* event) override;
    void gxTouchEnded(GXTouch* touch, GXEvent* event) override;
    // Ends the touch without changing the value.
    void gxTouchCancelled(GXTouch* touch, GXEvent* event) override;

    // The touch in the slider's space, x clamped to the track.
    GXPoint locationFromTouch(GXTouch* touch);

protected:
    // The value a location on the track stands for, within the allowed bounds.
    float valueForLocation(const GXPoint& location);
    void releaseThumb();

    float m_value = 0;
    float m_minimumValue = 0;
    float m_maximumValue = 0;
    float m_minimumAllowedValue = 0;
    float m_maximumAllowedValue = 0;
    GXSprite* m_thumbSprite = nullptr;       // retained
    GXSprite* m_progressSprite = nullptr;    // retained
    GXSprite* m_backgroundSprite = nullptr;  // retained
};

}  // namespace extension
}  // namespace gx

#endif
