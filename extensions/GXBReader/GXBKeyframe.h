#ifndef EXTENSIONS_GXBREADER_GXBKEYFRAME_H
#define EXTENSIONS_GXBREADER_GXBKEYFRAME_H

#include "gx/cocoa/GXObject.h"

namespace gx {
namespace extension {

// One key of a timeline: a value (retained; its class depends on the
// property type), a time in seconds and the easing towards the next key.
class GXBKeyframe : public GXObject {
public:
    GXBKeyframe() = default;
    ~GXBKeyframe() override;

    // Autoreleased.
    static GXBKeyframe* create();

    GXObject* getValue() const { return m_pValue; }
    void setValue(GXObject* value);
    float getTime() const { return m_fTime; }
    void setTime(float time) { m_fTime = time; }
    int getEasingType() const { return m_nEasingType; }
    void setEasingType(int easingType) { m_nEasingType = easingType; }
    float getEasingOpt() const { return m_fEasingOpt; }
    void setEasingOpt(float easingOpt) { m_fEasingOpt = easingOpt; }

private:
    GXObject* m_pValue = nullptr;
    float m_fTime = 0;
    int m_nEasingType = 0;
    float m_fEasingOpt = 0;
};

}  // namespace extension
}  // namespace gx

#endif
