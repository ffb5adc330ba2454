/*
 * Builds two scene changes out of timed actions. The work starts in onEnter(): the base class
 * first passes on the life-cycle messages, then scales and anchors are set, and last an action is
 * started on either scene. Both actions fill the same duration, and the incoming scene's one
 * carries the finish action at its end, so the hand-over waits for the last movement.
 */
#include "gx/layers_scenes_transitions_nodes/GXTransitionRotoZoom.h"

#include "gx/GXDirector.h"
#include "gx/actions/GXDelayTime.h"
#include "gx/actions/GXJumpBy.h"
#include "gx/actions/GXRotateTo.h"
#include "gx/actions/GXScaleTo.h"
#include "gx/actions/GXSequence.h"
#include "gx/actions/GXSpawn.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionCreate.h"

namespace gx {

GXTransitionRotoZoom* GXTransitionRotoZoom::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionRotoZoom>(duration, scene);
}

void GXTransitionRotoZoom::onEnter()
{
    GXTransitionScene::onEnter();
    // Not 0, because a relative scale multiplies: 0.001 times the reversed factor of 1000 comes
    // back to 1.
    m_pInScene->setScale(0.001f);
    m_pOutScene->setScale(1.0f);
    m_pInScene->setAnchorPoint(GXPoint(0.5f, 0.5f));
    m_pOutScene->setAnchorPoint(GXPoint(0.5f, 0.5f));
    const float half = m_fDuration / 2;
    // Reversing also swaps the order, so the wait comes first. With a duration of 2 the outgoing
    // scene spins in second one and the incoming one in second two.
    GXActionInterval* rotoZoom = GXSequence::create(
        GXSpawn::create(GXScaleBy::create(half, 0.001f), GXRotateBy::create(half, 720), nullptr),
        GXDelayTime::create(half), nullptr);
    m_pOutScene->runAction(rotoZoom);
    m_pInScene->runAction(GXSequence::create(rotoZoom->reverse(), gxFinishAction(this), nullptr));
}

GXTransitionJumpZoom* GXTransitionJumpZoom::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionJumpZoom>(duration, scene);
}

void GXTransitionJumpZoom::onEnter()
{
    GXTransitionScene::onEnter();
    const GXSize s = GXDirector::sharedDirector()->getWinSize();
    m_pInScene->setScale(0.5f);
    m_pInScene->setPosition(GXPoint(s.width, 0));
    m_pInScene->setAnchorPoint(GXPoint(0.5f, 0.5f));
    m_pOutScene->setAnchorPoint(GXPoint(0.5f, 0.5f));
    // With a duration of 4 the outgoing scene shrinks in second 1 and jumps in second 2; the
    // incoming one jumps in second 3 and grows in second 4.
    const float quarter = m_fDuration / 4;
    GXActionInterval* jump = GXJumpBy::create(quarter, GXPoint(-s.width, 0), s.width / 4, 2);
    // Each scene jumps with its own copy: an action runs on one target at a time.
    GXActionInterval* jumpIn = static_cast<GXActionInterval*>(jump->copy());
    jumpIn->autorelease();
    m_pOutScene->runAction(GXSequence::create(GXScaleTo::create(quarter, 0.5f), jump, nullptr));
    m_pInScene->runAction(GXSequence::create(GXDelayTime::create(m_fDuration / 2),
                                             GXSequence::create(jumpIn, GXScaleTo::create(quarter, 1.0f), nullptr),
                                             gxFinishAction(this), nullptr));
}

}  // namespace gx
