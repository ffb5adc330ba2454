/*
 * Dissolves the outgoing scene's tiles to uncover the incoming one. The onEnter of
 * GXTransitionFadeTR drives all four variants: it asks actionWithSize for the tile effect, passes
 * it through easeActionWithAction and runs it on the outgoing scene. The derived classes replace
 * only that effect, and have their own create.
 */
#include "gx/layers_scenes_transitions_nodes/GXTransitionFadeTR.h"

#include "gx/actions/GXSequence.h"
#include "gx/effects/GXFadeOutTRTiles.h"
#include "gx/effects/GXStopGrid.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionCreate.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionTurnOffTiles.h"

namespace gx {

GXTransitionFadeTR* GXTransitionFadeTR::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionFadeTR>(duration, scene);
}

GXActionInterval* GXTransitionFadeTR::actionWithSize(const GXSize& gridSize)
{
    return GXFadeOutTRTiles::create(m_fDuration, gridSize);
}

GXActionInterval* GXTransitionFadeTR::easeActionWithAction(GXActionInterval* action)
{
    return action;
}

void GXTransitionFadeTR::sceneOrder()
{
    // The outgoing scene must lie over the incoming one, or its vanishing tiles would uncover
    // nothing.
    m_bIsInSceneOnTop = false;
}

void GXTransitionFadeTR::onEnter()
{
    GXTransitionScene::onEnter();
    // A virtual call, so a derived class's effect is the one made here.
    GXActionInterval* fade = actionWithSize(gxTransitionTileGrid());
    // finish comes after the effect has run its full duration, and the grid is stopped last.
    m_pOutScene->runAction(
        GXSequence::create(easeActionWithAction(fade), gxFinishAction(this), GXStopGrid::create(), nullptr));
}

GXTransitionFadeBL* GXTransitionFadeBL::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionFadeBL>(duration, scene);
}

GXActionInterval* GXTransitionFadeBL::actionWithSize(const GXSize& gridSize)
{
    return GXFadeOutBLTiles::create(m_fDuration, gridSize);
}

GXTransitionFadeUp* GXTransitionFadeUp::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionFadeUp>(duration, scene);
}

GXActionInterval* GXTransitionFadeUp::actionWithSize(const GXSize& gridSize)
{
    return GXFadeOutUpTiles::create(m_fDuration, gridSize);
}

GXTransitionFadeDown* GXTransitionFadeDown::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionFadeDown>(duration, scene);
}

GXActionInterval* GXTransitionFadeDown::actionWithSize(const GXSize& gridSize)
{
    return GXFadeOutDownTiles::create(m_fDuration, gridSize);
}

}  // namespace gx
