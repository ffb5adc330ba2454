/*
 * Shrinks one scene while the other grows, over the full duration and with the same easing. Only
 * the outgoing scene's sequence carries the finish action, which is enough because both scalings
 * last equally long.
 */
#include "gx/layers_scenes_transitions_nodes/GXTransitionShrinkGrow.h"

#include "gx/actions/GXEaseRateAction.h"
#include "gx/actions/GXScaleTo.h"
#include "gx/actions/GXSequence.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionCreate.h"

namespace gx {

GXTransitionShrinkGrow* GXTransitionShrinkGrow::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionShrinkGrow>(duration, scene);
}

GXActionInterval* GXTransitionShrinkGrow::easeActionWithAction(GXActionInterval* action)
{
    return GXEaseOut::create(action, 2.0f);
}

void GXTransitionShrinkGrow::onEnter()
{
    GXTransitionScene::onEnter();
    m_pInScene->setScale(0.001f);
    m_pOutScene->setScale(1.0f);
    // Scaling works around the anchor, so the incoming scene grows from a point two thirds across
    // and the outgoing one shrinks to a point one third across.
    m_pInScene->setAnchorPoint(GXPoint(2 / 3.0f, 0.5f));
    m_pOutScene->setAnchorPoint(GXPoint(1 / 3.0f, 0.5f));
    m_pInScene->runAction(easeActionWithAction(GXScaleTo::create(m_fDuration, 1.0f)));
    m_pOutScene->runAction(GXSequence::create(easeActionWithAction(GXScaleTo::create(m_fDuration, 0.01f)),
                                              gxFinishAction(this), nullptr));
}

}  // namespace gx
