/*
 * Turns a scene like a page, away or back in. The flag m_bBack, set before the base
 * initialisation, decides three things together: which scene lies on top, whether the turn is
 * reversed, and which scene runs it.
 */
#include "gx/layers_scenes_transitions_nodes/GXTransitionPageTurn.h"

#include "gx/GXDirector.h"
#include "gx/actions/GXReverseTime.h"
#include "gx/actions/GXSequence.h"
#include "gx/actions/GXShow.h"
#include "gx/effects/GXPageTurn3D.h"
#include "gx/effects/GXStopGrid.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionCreate.h"

namespace gx {

GXTransitionPageTurn* GXTransitionPageTurn::create(float duration, GXScene* scene, bool backwards)
{
    return gxCreateTransition<GXTransitionPageTurn>(
        [&](GXTransitionPageTurn* t) { return t->initWithDuration(duration, scene, backwards); });
}

bool GXTransitionPageTurn::initWithDuration(float duration, GXScene* scene, bool backwards)
{
    // The base initialisation asks sceneOrder, which reads the flag.
    m_bBack = backwards;
    return GXTransitionScene::initWithDuration(duration, scene);
}

void GXTransitionPageTurn::sceneOrder()
{
    m_bIsInSceneOnTop = m_bBack;
}

GXActionInterval* GXTransitionPageTurn::actionWithSize(const GXSize& gridSize)
{
    GXPageTurn3D* turn = GXPageTurn3D::create(m_fDuration, gridSize);
    // A null turn is passed on without being wrapped.
    if (m_bBack && turn)
        return GXReverseTime::create(turn);
    return turn;
}

void GXTransitionPageTurn::onEnter()
{
    GXTransitionScene::onEnter();
    const GXSize s = GXDirector::sharedDirector()->getWinSize();
    // The longer side gets 16 cells: 480 by 320 gives 16 by 12, while a square window falls to 12
    // by 16.
    const GXSize grid = s.width > s.height ? GXSize(16, 12) : GXSize(12, 16);
    GXActionInterval* turn = actionWithSize(grid);
    if (!m_bBack) {
        m_pOutScene->runAction(GXSequence::create(turn, gxFinishAction(this), GXStopGrid::create(), nullptr));
    } else {
        // Hidden until its sequence starts with the show, so the scene does not appear flat before
        // the reversed turn begins.
        m_pInScene->setVisible(false);
        m_pInScene->runAction(GXSequence::create(GXShow::create(), turn, gxFinishAction(this), GXStopGrid::create(),
                                                 nullptr));
    }
}

}  // namespace gx
