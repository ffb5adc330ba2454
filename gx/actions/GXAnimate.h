#ifndef GX_ACTIONS_GXANIMATE_H
#define GX_ACTIONS_GXANIMATE_H

#include "gx/actions/GXActionInterval.h"
#include "gx/actions/GXTargetAs.h"

#include <vector>

namespace gx {

class GXAnimation;
class GXSprite;
class GXSpriteFrame;

// Plays a frame animation on a sprite: each frame for its share of the
// animation's time, for the animation's loops, and puts the sprite's frame
// back at the stop when the animation asks to. Other nodes are left alone.
class GXAnimate : public GXActionInterval {
public:
    GXAnimate() = default;
    ~GXAnimate() override;

    // Null (logged) for a null animation.
    static GXAnimate* create(GXAnimation* animation);
    bool initWithAnimation(GXAnimation* animation);

    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void update(float t) override;
    void stop() override;
    // The frames in reverse order, same delay per unit, loops and restore flag.
    GXFiniteTimeAction* reverse() override;

    virtual GXAnimation* getAnimation() { return m_pAnimation; }
    virtual void setAnimation(GXAnimation* animation);

    // From which point of one loop (0 to 1) each frame shows.
    const std::vector<float>& getSplitTimes() const { return m_splitTimes; }

protected:
    GXAnimation* m_pAnimation = nullptr;  // retained
    std::vector<float> m_splitTimes;
    int m_nNextFrame = 0;
    GXSpriteFrame* m_pOrigFrame = nullptr;  // retained while held
    unsigned int m_uExecutedLoops = 0;

private:
    void releaseOriginalFrame();

    GXTargetAs<GXSprite> m_sprite;
};

}  // namespace gx

#endif
