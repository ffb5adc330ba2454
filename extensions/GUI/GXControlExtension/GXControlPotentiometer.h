#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLPOTENTIOMETER_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLPOTENTIOMETER_H

#include "extensions/GUI/GXControlExtension/GXControl.h"

namespace gx {

class GXProgressTimer;
class GXSprite;

namespace extension {

// A rotary knob over a radial progress timer: one full turn of the finger
// covers the whole range. Sends ValueChanged on every change.
class GXControlPotentiometer : public GXControl {
public:
    GXControlPotentiometer() = default;
    ~GXControlPotentiometer() override;

    // Null when an image cannot be made into a sprite.
    static GXControlPotentiometer* create(const char* backgroundFile, const char* progressFile,
                                          const char* thumbFile);
    // False for a null sprite or timer.
    bool initWithTrackSprite_ProgressTimer_ThumbSprite(GXSprite* trackSprite, GXProgressTimer* progressTimer,
                                                       GXSprite* thumbSprite);

    void setValue(float value);
    float getValue() const { return m_fValue; }
    // A minimum at or above the maximum pushes the maximum to minimum + 1;
    // the value then jumps to the maximum.
    void setMinimumValue(float minimumValue);
    float getMinimumValue() const { return m_fMinimumValue; }
    // The value then jumps to the minimum.
    void setMaximumValue(float maximumValue);
    float getMaximumValue() const { return m_fMaximumValue; }

    virtual GXSprite* getThumbSprite() { return m_pThumbSprite; }
    virtual void setThumbSprite(GXSprite* sprite);
    virtual GXProgressTimer* getProgressTimer() { return m_pProgressTimer; }
    virtual void setProgressTimer(GXProgressTimer* timer);
    virtual GXPoint getPreviousLocation() { return m_tPreviousLocation; }
    virtual void setPreviousLocation(GXPoint location) { m_tPreviousLocation = location; }

    void setEnabled(bool enabled) override;
    // Within half the smaller side of the control from the timer's centre.
    bool isTouchInside(GXTouch* touch) override;
    bool gxTouchBegan(GXTouch* touch, GXEvent* event) override;
    void gxTouchMoved(GXTouch* touch, GXEvent* event) override;
    void gxTouchEnded(GXTouch* touch, GXEvent* event) override;
    // Ends the touch without turning.
    void gxTouchCancelled(GXTouch* touch, GXEvent* event) override;

    void potentiometerBegan(GXPoint location);
    void potentiometerMoved(GXPoint location);
    void potentiometerEnded(GXPoint location);
    float distanceBetweenPointAndPoint(GXPoint point1, GXPoint point2);
    // Degrees from the second line to the first, angles measured from the y axis.
    float angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(GXPoint beginLineA, GXPoint endLineA,
                                                                             GXPoint beginLineB, GXPoint endLineB);

private:
    GXSprite* m_pThumbSprite = nullptr;         // retained
    GXProgressTimer* m_pProgressTimer = nullptr;  // retained
    GXPoint m_tPreviousLocation;
    float m_fValue = 0;
    float m_fMinimumValue = 0;
    float m_fMaximumValue = 0;
};

}  // namespace extension
}  // namespace gx

#endif
