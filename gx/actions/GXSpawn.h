#ifndef GX_ACTIONS_GXSPAWN_H
#define GX_ACTIONS_GXSPAWN_H

#include "gx/actions/GXActionInterval.h"

namespace gx {

class GXArray;

// Runs two actions side by side. The shorter one is padded with a delay, so
// both halves last the spawn's duration: it ends at its own time and holds.
class GXSpawn : public GXActionInterval {
public:
    GXSpawn();
    ~GXSpawn() override;

    // Null (logged) when either action is null.
    static GXSpawn* createWithTwoActions(GXFiniteTimeAction* one, GXFiniteTimeAction* two);
    // The actions up to the first null, nesting to the left; one action is
    // paired with an ExtraAction; null when the first is null.
    static GXSpawn* create(GXFiniteTimeAction* action, ...);
    // The same over an array of actions; null for a null or empty array.
    static GXSpawn* create(GXArray* actions);

    bool initWithTwoActions(GXFiniteTimeAction* one, GXFiniteTimeAction* two);

    // Copies both (already padded) halves.
    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    void stop() override;
    void update(float t) override;
    // A spawn of the two reverses; null when one has none.
    GXFiniteTimeAction* reverse() override;

private:
    void setHalves(GXFiniteTimeAction* one, GXFiniteTimeAction* two);

    GXFiniteTimeAction* m_pOne;  // retained
    GXFiniteTimeAction* m_pTwo;  // retained
};

}  // namespace gx

#endif
