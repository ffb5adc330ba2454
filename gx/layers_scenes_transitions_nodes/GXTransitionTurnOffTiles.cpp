/*
 * Removes the outgoing scene tile by tile. The effect runs on that scene alone, so the incoming
 * one lies whole beneath it, and the tile grid is worked out from the window's shape on entry.
 */
#include "gx/layers_scenes_transitions_nodes/GXTransitionTurnOffTiles.h"

#include "gx/GXDirector.h"
#include "gx/actions/GXSequence.h"
#include "gx/effects/GXShuffleTiles.h"
#include "gx/effects/GXStopGrid.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionCreate.h"

#include <algorithm>

namespace gx {

GXSize gxTransitionTileGrid()
{
    const GXSize s = GXDirector::sharedDirector()->getWinSize();
    // A window over twelve times taller than wide still gets one column.
    const int columns = s.height > 0 ? static_cast<int>(12.0f * s.width / s.height) : 1;
    // A window of 480 by 320 gives 12 * 480 / 320 = 18 columns, one of 320 by 480 gives 8;
    // fractions are cut off.
    return GXSize(static_cast<float>(std::max(columns, 1)), 12);
}

GXTransitionTurnOffTiles* GXTransitionTurnOffTiles::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionTurnOffTiles>(duration, scene);
}

GXActionInterval* GXTransitionTurnOffTiles::easeActionWithAction(GXActionInterval* action)
{
    return action;
}

void GXTransitionTurnOffTiles::sceneOrder()
{
    // The incoming scene is at full size from the start and would hide the tiles if it were drawn
    // last.
    m_bIsInSceneOnTop = false;
}

void GXTransitionTurnOffTiles::onEnter()
{
    GXTransitionScene::onEnter();
    GXTurnOffTiles* toff = GXTurnOffTiles::create(m_fDuration, gxTransitionTileGrid());
    m_pOutScene->runAction(
        GXSequence::create(easeActionWithAction(toff), gxFinishAction(this), GXStopGrid::create(), nullptr));
}

}  // namespace gx
