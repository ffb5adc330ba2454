#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLSWITCH_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXCONTROLSWITCH_H

#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/actions/GXActionTween.h"
#include "gx/sprite_nodes/GXSprite.h"

#include <GLES2/gl2.h>

namespace gx {

class GXLabelTTF;
class GXTexture2D;

namespace extension {

// The face of a switch: the on and off halves (with their labels) slide
// under a mask, re-rendered into a texture of the mask's size at each
// layout, with the thumb on top. The tween key "sliderXPosition" slides it.
class GXControlSwitchSprite : public GXSprite, public GXActionTweenDelegate {
public:
    GXControlSwitchSprite() = default;
    ~GXControlSwitchSprite() override;

    // Labels may be null; false when a sprite is missing or the mask has no texture.
    bool initWithMaskSprite(GXSprite* maskSprite, GXSprite* onSprite, GXSprite* offSprite, GXSprite* thumbSprite,
                            GXLabelTTF* onLabel, GXLabelTTF* offLabel);

    // Sets the slider x position (the key is not looked at) and lays out.
    void updateTweenAction(float value, const char* key) override;
    float getSliderXPosition() const { return m_fSliderXPosition; }
    // Clamped to [off position, on position].
    void setSliderXPosition(float position);
    virtual float getOnPosition() { return m_fOnPosition; }
    virtual void setOnPosition(float position) { m_fOnPosition = position; }
    virtual float getOffPosition() { return m_fOffPosition; }
    virtual void setOffPosition(float position) { m_fOffPosition = position; }
    virtual GXTexture2D* getMaskTexture() { return m_pMaskTexture; }
    virtual void setMaskTexture(GXTexture2D* texture);
    virtual GLint getTextureLocation() { return m_uTextureLocation; }
    virtual void setTextureLocation(GLint location) { m_uTextureLocation = location; }
    virtual GLint getMaskLocation() { return m_uMaskLocation; }
    virtual void setMaskLocation(GLint location) { m_uMaskLocation = location; }
    virtual GXSprite* getOnSprite() { return m_pOnSprite; }
    virtual void setOnSprite(GXSprite* sprite);
    virtual GXSprite* getOffSprite() { return m_pOffSprite; }
    virtual void setOffSprite(GXSprite* sprite);
    virtual GXSprite* getThumbSprite() { return m_pThumbSprite; }
    virtual void setThumbSprite(GXSprite* sprite);
    virtual GXLabelTTF* getOnLabel() { return m_pOnLabel; }
    virtual void setOnLabel(GXLabelTTF* label);
    virtual GXLabelTTF* getOffLabel() { return m_pOffLabel; }
    virtual void setOffLabel(GXLabelTTF* label);

    // Places the halves, labels and thumb and renders the face.
    void needsLayout();
    // The face cut by the mask's alpha.
    void draw() override;

private:
    float m_fSliderXPosition = 0;
    float m_fOnPosition = 0;
    float m_fOffPosition = 0;
    GXTexture2D* m_pMaskTexture = nullptr;  // retained
    GLint m_uTextureLocation = 0;
    GLint m_uMaskLocation = 0;
    GXSprite* m_pOnSprite = nullptr;     // retained
    GXSprite* m_pOffSprite = nullptr;    // retained
    GXSprite* m_pThumbSprite = nullptr;  // retained
    GXLabelTTF* m_pOnLabel = nullptr;    // retained
    GXLabelTTF* m_pOffLabel = nullptr;   // retained
};

// An on/off switch: a tap toggles it, a drag slides its face and the side of
// the middle where the finger lifts decides. Sends ValueChanged on every
// release, also when the state stays.
class GXControlSwitch : public GXControl {
public:
    GXControlSwitch() = default;
    ~GXControlSwitch() override;

    // Null when the switch cannot be initialised.
    static GXControlSwitch* create(GXSprite* maskSprite, GXSprite* onSprite, GXSprite* offSprite,
                                   GXSprite* thumbSprite);
    static GXControlSwitch* create(GXSprite* maskSprite, GXSprite* onSprite, GXSprite* offSprite,
                                   GXSprite* thumbSprite, GXLabelTTF* onLabel, GXLabelTTF* offLabel);
    bool initWithMaskSprite(GXSprite* maskSprite, GXSprite* onSprite, GXSprite* offSprite, GXSprite* thumbSprite,
                            GXLabelTTF* onLabel, GXLabelTTF* offLabel);

    // At once.
    void setOn(bool on);
    // Sliding over 0.2 s when animated; ValueChanged goes at the start.
    void setOn(bool on, bool animated);
    bool isOn() const { return m_bOn; }
    // Stores the flag and dims the face; the state stays.
    void setEnabled(bool enabled) override;

    GXPoint locationFromTouch(GXTouch* touch);
    GXControlSwitchSprite* getSwitchSprite() const { return m_pSwitchSprite; }

    bool gxTouchBegan(GXTouch* touch, GXEvent* event) override;
    void gxTouchMoved(GXTouch* touch, GXEvent* event) override;
    void gxTouchEnded(GXTouch* touch, GXEvent* event) override;
    // As a release.
    void gxTouchCancelled(GXTouch* touch, GXEvent* event) override;

private:
    GXControlSwitchSprite* m_pSwitchSprite = nullptr;  // owned
    float m_fInitialTouchXPosition = 0;
    bool m_bMoved = false;
    bool m_bOn = false;
};

}  // namespace extension
}  // namespace gx

#endif
