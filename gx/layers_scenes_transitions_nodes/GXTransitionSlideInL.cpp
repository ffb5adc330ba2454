/*
 * Slides two scenes by one window size, less a small overlap. onEnter() is shared by the four
 * directions and gets its differences from the virtual initScenes() and action(). These two must
 * stay opposites: the start offset plus the move has to bring the incoming scene to 0.
 */
#include "gx/layers_scenes_transitions_nodes/GXTransitionSlideInL.h"

#include "gx/GXDirector.h"
#include "gx/actions/GXEaseRateAction.h"
#include "gx/actions/GXMoveBy.h"
#include "gx/actions/GXSequence.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionCreate.h"

namespace gx {

namespace {

// Half a point of overlap between the sliding scenes.
constexpr float kAdjust = 0.5f;

GXSize windowSize()
{
    return GXDirector::sharedDirector()->getWinSize();
}

}  // namespace

GXTransitionSlideInL* GXTransitionSlideInL::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionSlideInL>(duration, scene);
}

void GXTransitionSlideInL::sceneOrder()
{
    m_bIsInSceneOnTop = false;
}

void GXTransitionSlideInL::initScenes()
{
    // In a window 480 wide the scene starts at -479.5 and moves by 479.5, ending at 0, while the
    // outgoing one goes from 0 to 479.5.
    m_pInScene->setPosition(GXPoint(-(windowSize().width - kAdjust), 0));
}

GXActionInterval* GXTransitionSlideInL::action()
{
    return GXMoveBy::create(m_fDuration, GXPoint(windowSize().width - kAdjust, 0));
}

GXActionInterval* GXTransitionSlideInL::easeActionWithAction(GXActionInterval* action)
{
    return GXEaseOut::create(action, 2.0f);
}

void GXTransitionSlideInL::onEnter()
{
    GXTransitionScene::onEnter();
    initScenes();
    // action() is called once per scene, since a running action belongs to a single target.
    m_pInScene->runAction(easeActionWithAction(action()));
    m_pOutScene->runAction(GXSequence::create(easeActionWithAction(action()), gxFinishAction(this), nullptr));
}

GXTransitionSlideInR* GXTransitionSlideInR::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionSlideInR>(duration, scene);
}

void GXTransitionSlideInR::sceneOrder()
{
    // The overlapping half point goes to the incoming scene here.
    m_bIsInSceneOnTop = true;
}

void GXTransitionSlideInR::initScenes()
{
    m_pInScene->setPosition(GXPoint(windowSize().width - kAdjust, 0));
}

GXActionInterval* GXTransitionSlideInR::action()
{
    return GXMoveBy::create(m_fDuration, GXPoint(-(windowSize().width - kAdjust), 0));
}

GXTransitionSlideInT* GXTransitionSlideInT::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionSlideInT>(duration, scene);
}

void GXTransitionSlideInT::initScenes()
{
    // Starts above the window: 319.5 for a height of 320. The drawing order is inherited, so the
    // outgoing scene stays on top.
    m_pInScene->setPosition(GXPoint(0, windowSize().height - kAdjust));
}

GXActionInterval* GXTransitionSlideInT::action()
{
    return GXMoveBy::create(m_fDuration, GXPoint(0, -(windowSize().height - kAdjust)));
}

GXTransitionSlideInB* GXTransitionSlideInB::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionSlideInB>(duration, scene);
}

void GXTransitionSlideInB::sceneOrder()
{
    m_bIsInSceneOnTop = true;
}

void GXTransitionSlideInB::initScenes()
{
    // Starts below the window, at -319.5 for a height of 320, and action() lifts it by the same
    // amount.
    m_pInScene->setPosition(GXPoint(0, -(windowSize().height - kAdjust)));
}

GXActionInterval* GXTransitionSlideInB::action()
{
    return GXMoveBy::create(m_fDuration, GXPoint(0, windowSize().height - kAdjust));
}

}  // namespace gx
