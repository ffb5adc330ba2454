#ifndef GX_ACTIONS_GXACTIONTWEEN_H
#define GX_ACTIONS_GXACTIONTWEEN_H

#include "gx/actions/GXActionInterval.h"
#include "gx/actions/GXTargetAs.h"

#include <string>

namespace gx {

// A node whose named float properties a GXActionTween can animate: it
// derives from this as well as from its node class.
class GXActionTweenDelegate {
public:
    virtual ~GXActionTweenDelegate() = default;
    // Sets the property named key to value.
    virtual void updateTweenAction(float value, const char* key) = 0;
};

// Animates a named float of a GXActionTweenDelegate target from one value
// to another; other targets are left alone.
class GXActionTween : public GXActionInterval {
public:
    // A null key counts as an empty one.
    static GXActionTween* create(float duration, const char* key, float from, float to);
    bool initWithDuration(float duration, const char* key, float from, float to);

    // Of its own class with the same key and values.
    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;
    GXFiniteTimeAction* reverse() override;

protected:
    std::string m_strKey;
    float m_fFrom = 0;
    float m_fTo = 0;
    float m_fDelta = 0;

private:
    GXTargetAs<GXActionTweenDelegate> m_delegate;
};

}  // namespace gx

#endif
