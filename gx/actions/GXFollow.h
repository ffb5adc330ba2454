#ifndef GX_ACTIONS_GXFOLLOW_H
#define GX_ACTIONS_GXFOLLOW_H

#include "gx/actions/GXAction.h"
#include "gx/cocoa/GXGeometry.h"

namespace gx {

// Moves its target (typically a layer) so that the followed node, a child
// of it, stays at the centre of the screen, optionally kept inside a
// boundary rectangle of the world. Ends when the followed node stops
// running. The screen size is taken once, at initialisation.
class GXFollow : public GXAction {
public:
    GXFollow();
    ~GXFollow() override;

    // The zero rectangle sets no boundary. Null (logged) for a null node.
    static GXFollow* create(GXNode* followedNode, const GXRect& rect = GXRectZero);

    bool initWithTarget(GXNode* followedNode, const GXRect& rect = GXRectZero);

    bool isBoundarySet() const { return m_bBoundarySet; }
    void setBoudarySet(bool value) { m_bBoundarySet = value; }

    // The tag only: the copy follows nothing until initWithTarget.
    GXObject* copyWithZone(GXZone* zone) override;
    // Also done when it follows nothing.
    bool isDone() override;
    void stop() override;
    void step(float dt) override;

private:
    GXNode* m_pobFollowedNode;  // retained
    bool m_bBoundarySet;
    bool m_bBoundaryFullyCovered;
    GXPoint m_obHalfScreenSize;
    GXPoint m_obFullScreenSize;
    float m_fLeftBoundary;
    float m_fRightBoundary;
    float m_fTopBoundary;
    float m_fBottomBoundary;
};

}  // namespace gx

#endif
