/*
 * Slides the incoming scene over the outgoing one to the window's origin. The onEnter of
 * GXTransitionMoveInL serves all four directions: after the base class's onEnter it calls
 * initScenes, which places the scene just outside one edge, then runs the eased move followed by
 * finish. The derived classes change only the starting place.
 */
#include "gx/layers_scenes_transitions_nodes/GXTransitionMoveInL.h"

#include "gx/GXDirector.h"
#include "gx/actions/GXEaseRateAction.h"
#include "gx/actions/GXMoveBy.h"
#include "gx/actions/GXSequence.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionCreate.h"

namespace gx {

namespace {

GXSize windowSize()
{
    return GXDirector::sharedDirector()->getWinSize();
}

}  // namespace

GXTransitionMoveInL* GXTransitionMoveInL::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionMoveInL>(duration, scene);
}

void GXTransitionMoveInL::initScenes()
{
    // One full window width to the left: with a width of 480 the scene starts at -480 and moves
    // 480 right.
    m_pInScene->setPosition(GXPoint(-windowSize().width, 0));
}

GXActionInterval* GXTransitionMoveInL::action()
{
    return GXMoveTo::create(m_fDuration, GXPoint(0, 0));
}

GXActionInterval* GXTransitionMoveInL::easeActionWithAction(GXActionInterval* action)
{
    return GXEaseOut::create(action, 2.0f);
}

void GXTransitionMoveInL::onEnter()
{
    GXTransitionScene::onEnter();
    // Must come before the move starts, as the move has a target but takes its start from the
    // scene's position.
    initScenes();
    m_pInScene->runAction(GXSequence::create(easeActionWithAction(action()), gxFinishAction(this), nullptr));
}

GXTransitionMoveInR* GXTransitionMoveInR::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionMoveInR>(duration, scene);
}

void GXTransitionMoveInR::initScenes()
{
    m_pInScene->setPosition(GXPoint(windowSize().width, 0));
}

GXTransitionMoveInT* GXTransitionMoveInT::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionMoveInT>(duration, scene);
}

void GXTransitionMoveInT::initScenes()
{
    m_pInScene->setPosition(GXPoint(0, windowSize().height));
}

GXTransitionMoveInB* GXTransitionMoveInB::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionMoveInB>(duration, scene);
}

void GXTransitionMoveInB::initScenes()
{
    m_pInScene->setPosition(GXPoint(0, -windowSize().height));
}

}  // namespace gx
