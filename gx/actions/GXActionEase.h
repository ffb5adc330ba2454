#ifndef GX_ACTIONS_GXACTIONEASE_H
#define GX_ACTIONS_GXACTIONEASE_H

#include "gx/actions/GXActionInterval.h"

namespace gx {

// The eases compute in 32-bit floats with these values of π and π/2.
constexpr float kGXEasePi = 3.1415927f;
constexpr float kGXEaseHalfPi = 1.5707964f;

// Wraps one interval action (the inner action) and hands it a remapped
// progress, so that it accelerates, decelerates, oscillates, bounces or
// overshoots. The ease lasts as long as the inner action did when it was
// wrapped, forwards start and stop, and never steps the inner action.
// This base passes the progress unchanged.
class GXActionEase : public GXActionInterval {
public:
    GXActionEase() = default;
    ~GXActionEase() override;

    // Null (logged) without an action.
    static GXActionEase* create(GXActionInterval* action);
    bool initWithAction(GXActionInterval* action);

    // Holds a copy of the inner action of its own.
    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void stop() override;
    void update(float t) override;
    // Null when the inner action has no reverse.
    GXFiniteTimeAction* reverse() override;

    virtual GXActionInterval* getInnerAction() { return m_pInner; }

protected:
    // A new autoreleased T around action; null (logged) without one.
    template <class T>
    static T* make(GXActionInterval* action)
    {
        if (!acceptsInner(action))
            return nullptr;
        T* ease = new T();
        if (!ease->initWithAction(action)) {
            ease->release();
            return nullptr;
        }
        ease->autorelease();
        return ease;
    }
    // A new autoreleased T around the inner action's reverse; null when it has none.
    template <class T>
    T* reverseAs()
    {
        GXActionInterval* reversed = reversedInner();
        return reversed ? make<T>(reversed) : nullptr;
    }

    GXActionInterval* m_pInner = nullptr;  // retained

private:
    static bool acceptsInner(GXActionInterval* action);
    GXActionInterval* reversedInner();
};

}  // namespace gx

#endif
