/*
 * Moves the target against the followed node, so that their positions add up to half the screen
 * size, optionally clamped to a world rectangle. initWithTarget reads the window size and works
 * out the limits once; step only uses them, so a later change of window size needs a new init. The
 * followed node stays retained until the destructor or another init.
 */
#include "gx/actions/GXFollow.h"

#include "gx/GXDirector.h"
#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/platform/GXCommon.h"
#include "gx/support/GXPointExtension.h"

namespace gx {

GXFollow::GXFollow()
    : m_pobFollowedNode(nullptr),
      m_bBoundarySet(false),
      m_bBoundaryFullyCovered(false),
      m_fLeftBoundary(0),
      m_fRightBoundary(0),
      m_fTopBoundary(0),
      m_fBottomBoundary(0)
{
}

GXFollow::~GXFollow()
{
    if (m_pobFollowedNode) {
        m_pobFollowedNode->release();
    }
}

GXFollow* GXFollow::create(GXNode* followedNode, const GXRect& rect)
{
    if (!followedNode) {
        GXLog("a follow action needs a node to follow");
        return nullptr;
    }
    GXFollow* follow = new GXFollow();
    follow->initWithTarget(followedNode, rect);
    follow->autorelease();
    return follow;
}

bool GXFollow::initWithTarget(GXNode* followedNode, const GXRect& rect)
{
    // Retaining first keeps the node alive when it is the one already held. The argument must not
    // be null; create checks that beforehand.
    followedNode->retain();
    if (m_pobFollowedNode) {
        m_pobFollowedNode->release();
    }
    m_pobFollowedNode = followedNode;
    // A zero rectangle means no limits.
    m_bBoundarySet = !rect.equals(GXRectZero);
    m_bBoundaryFullyCovered = false;

    GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    m_obFullScreenSize = GXPoint(winSize.width, winSize.height);
    m_obHalfScreenSize = m_obFullScreenSize * 0.5f;
    if (!m_bBoundarySet) {
        return true;
    }
    const float x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    // For an unscaled target these are the positions at which a world edge meets a screen edge: a
    // world from 0 to 1000 on a screen 480 wide may move between -520 and 0.
    m_fLeftBoundary = -((x + w) - m_obFullScreenSize.x);
    m_fRightBoundary = -x;
    m_fTopBoundary = -y;
    m_fBottomBoundary = -((y + h) - m_obFullScreenSize.y);
    // A world narrower (or lower) than the screen stays centred on that axis.
    if (m_fRightBoundary < m_fLeftBoundary) {
        // A world 300 wide on that screen gives 180 and 0, and both become 90, an equal margin on
        // each side.
        m_fRightBoundary = m_fLeftBoundary = (m_fLeftBoundary + m_fRightBoundary) / 2;
    }
    if (m_fTopBoundary < m_fBottomBoundary) {
        m_fTopBoundary = m_fBottomBoundary = (m_fTopBoundary + m_fBottomBoundary) / 2;
    }
    // Holds when the world exceeds the screen on neither axis; step then leaves the target's
    // position alone.
    if (m_fTopBoundary == m_fBottomBoundary && m_fLeftBoundary == m_fRightBoundary) {
        m_bBoundaryFullyCovered = true;
    }
    return true;
}

GXObject* GXFollow::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXFollow> copy(zone);
    GXAction::copyWithZone(copy.zone());
    return copy.get();
}

bool GXFollow::isDone()
{
    return !m_pobFollowedNode || !m_pobFollowedNode->isRunning();
}

void GXFollow::stop()
{
    // A later step returns early without a target; the followed node remains retained.
    m_pTarget = nullptr;
}

void GXFollow::step(float)
{
    if (!m_pobFollowedNode || !m_pTarget) {
        return;
    }
    GXPoint position = m_obHalfScreenSize - m_pobFollowedNode->getPosition();
    if (!m_bBoundarySet) {
        m_pTarget->setPosition(position);
        return;
    }
    if (m_bBoundaryFullyCovered) {
        return;
    }
    // The lower limit must not exceed the upper one, which init ensures by merging limits that
    // cross.
    m_pTarget->setPosition(GXPoint(clampf(position.x, m_fLeftBoundary, m_fRightBoundary),
                                   clampf(position.y, m_fBottomBoundary, m_fTopBoundary)));
}

}  // namespace gx
