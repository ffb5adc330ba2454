/*
 * Splits the picture, swaps the scenes while it is apart and joins it again. The grid action runs
 * on the transition itself, so it works on whatever draw() shows at the time. The row variant
 * replaces only action() and inherits the rest.
 */
#include "gx/layers_scenes_transitions_nodes/GXTransitionSplitCols.h"

#include "gx/actions/GXEaseRateAction.h"
#include "gx/actions/GXSequence.h"
#include "gx/effects/GXSplitRows.h"
#include "gx/effects/GXStopGrid.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionCreate.h"

namespace gx {

GXTransitionSplitCols* GXTransitionSplitCols::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionSplitCols>(duration, scene);
}

GXActionInterval* GXTransitionSplitCols::action()
{
    return GXSplitCols::create(m_fDuration / 2, 3);
}

GXActionInterval* GXTransitionSplitCols::easeActionWithAction(GXActionInterval* action)
{
    return GXEaseInOut::create(action, 3.0f);
}

void GXTransitionSplitCols::onEnter()
{
    GXTransitionScene::onEnter();
    // The incoming scene is drawn on top in the base order and would otherwise cover the outgoing
    // one from the start.
    m_pInScene->setVisible(false);
    GXActionInterval* split = action();
    GXActionInterval* seq = GXSequence::create(split, gxHideOutShowInAction(this), split->reverse(), nullptr);
    // The easing wraps the whole there-and-back sequence, not its halves separately.
    runAction(GXSequence::create(easeActionWithAction(seq), gxFinishAction(this), GXStopGrid::create(), nullptr));
}

GXTransitionSplitRows* GXTransitionSplitRows::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionSplitRows>(duration, scene);
}

GXActionInterval* GXTransitionSplitRows::action()
{
    return GXSplitRows::create(m_fDuration / 2, 3);
}

}  // namespace gx
