#ifndef GX_ACTIONS_GXSEQUENCE_H
#define GX_ACTIONS_GXSEQUENCE_H

#include "gx/actions/GXActionInterval.h"

namespace gx {

class GXArray;

// Runs two actions one after the other; longer chains nest to the left:
// ((a, b), c). Each half sees the whole of its progress, 0 to 1, even when
// one frame crosses it.
class GXSequence : public GXActionInterval {
public:
    GXSequence();
    ~GXSequence() override;

    // Null (logged) when either action is null.
    static GXSequence* createWithTwoActions(GXFiniteTimeAction* first, GXFiniteTimeAction* second);
    // The actions up to the first null; one action is paired with an
    // ExtraAction; null when the first is null.
    static GXSequence* create(GXFiniteTimeAction* action, ...);
    // The same over an array of actions; null for a null or empty array.
    static GXSequence* create(GXArray* actions);

    bool initWithTwoActions(GXFiniteTimeAction* first, GXFiniteTimeAction* second);

    // Copies both actions.
    GXObject* copyWithZone(GXZone* zone) override;
    void startWithTarget(GXNode* target) override;
    // Stops the half that ran last.
    void stop() override;
    void update(float t) override;
    // The second's reverse, then the first's; null when one has none.
    GXFiniteTimeAction* reverse() override;

private:
    GXFiniteTimeAction* m_pActions[2];  // retained
    float m_split;                      // the first action's share of the duration
    int m_last;                         // the half updated last; -1 for none
};

}  // namespace gx

#endif
