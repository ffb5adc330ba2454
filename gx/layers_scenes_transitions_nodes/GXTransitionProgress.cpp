/*
 * Sweeps a picture of one scene away, or in, with a progress timer. The onEnter of
 * GXTransitionProgress sets the course: setupTransition picks the scene and the percentages, the
 * scene is drawn into a render texture, and progressTimerNodeWithRenderTexture, which the derived
 * classes override, wraps that picture in a node. The node then runs from m_fFrom to m_fTo and
 * ends with finish, while onExit removes it by tag. When the texture or the node is null, finish
 * is called at once.
 */
#include "gx/layers_scenes_transitions_nodes/GXTransitionProgress.h"

#include "gx/GXDirector.h"
#include "gx/actions/GXProgressTo.h"
#include "gx/actions/GXSequence.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionCreate.h"
#include "gx/misc_nodes/GXProgressTimer.h"
#include "gx/misc_nodes/GXRenderTexture.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSprite.h"

namespace gx {

GXTransitionProgress* GXTransitionProgress::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionProgress>(duration, scene);
}

void GXTransitionProgress::sceneOrder()
{
    m_bIsInSceneOnTop = false;
}

void GXTransitionProgress::setupTransition()
{
    m_pSceneToBeModified = m_pOutScene;
    // Percentages of the picture still showing: all of it at the start, none at the end.
    m_fFrom = 100;
    m_fTo = 0;
}

GXNode* GXTransitionProgress::progressTimerNodeWithRenderTexture(GXRenderTexture*)
{
    return nullptr;
}

void GXTransitionProgress::onEnter()
{
    GXTransitionScene::onEnter();
    // Has to come before the picture, as it chooses which scene is drawn into it.
    setupTransition();
    const GXSize s = GXDirector::sharedDirector()->getWinSize();
    GXRenderTexture* texture = GXRenderTexture::create(static_cast<int>(s.width), static_cast<int>(s.height));
    if (!texture) {
        GXLog("a progress transition could not take its picture; the scenes change at once");
        finish();
        return;
    }
    texture->getSprite()->setAnchorPoint(GXPoint(0.5f, 0.5f));
    texture->setPosition(GXPoint(s.width / 2, s.height / 2));
    texture->setAnchorPoint(GXPoint(0.5f, 0.5f));
    // Opaque black under the scene, so places it leaves undrawn do not let the scenes behind show
    // through.
    texture->clear(0, 0, 0, 1);
    texture->begin();
    m_pSceneToBeModified->visit();
    texture->end();
    GXNode* node = progressTimerNodeWithRenderTexture(texture);
    if (!node) {
        // Nothing to sweep.
        finish();
        return;
    }
    // From here on only the picture shows the outgoing scene.
    if (m_pSceneToBeModified == m_pOutScene)
        hideOutShowIn();
    node->runAction(GXSequence::create(GXProgressFromTo::create(m_fDuration, m_fFrom, m_fTo), gxFinishAction(this),
                                       nullptr));
    addChild(node, 2, kGXSceneRadial);
}

void GXTransitionProgress::onExit()
{
    // Taken off before the base class's onExit, the reverse of onEnter's order.
    removeChildByTag(kGXSceneRadial, true);
    GXTransitionScene::onExit();
}

GXProgressTimer* GXTransitionProgress::timerOver(GXRenderTexture* texture)
{
    // The timer draws with the texture's own sprite; centring it is left to placed.
    GXProgressTimer* timer = GXProgressTimer::create(texture->getSprite());
    // OpenGL stores the rendered rows bottom-up, so the picture would otherwise stand on its head.
    if (timer)
        timer->getSprite()->setFlipY(true);
    return timer;
}

namespace {

// The timer centred in the window at its start percentage; null stays null.
GXNode* placed(GXProgressTimer* timer, float percentage)
{
    // Null goes back through to onEnter, which then finishes at once.
    if (!timer)
        return nullptr;
    const GXSize s = GXDirector::sharedDirector()->getWinSize();
    // Has to match m_fFrom, which setupTransition sets separately, or the picture would jump when
    // the sweep starts.
    timer->setPercentage(percentage);
    timer->setPosition(GXPoint(s.width / 2, s.height / 2));
    timer->setAnchorPoint(GXPoint(0.5f, 0.5f));
    return timer;
}

// A bar timer sweeping from midpoint at the given rate.
GXNode* bar(GXProgressTimer* timer, const GXPoint& midpoint, const GXPoint& rate, float percentage)
{
    if (timer) {
        timer->setType(kGXProgressTimerTypeBar);
        timer->setMidpoint(midpoint);
        timer->setBarChangeRate(rate);
    }
    return placed(timer, percentage);
}

// A radial timer, clockwise unless reversed.
GXNode* radial(GXProgressTimer* timer, bool reverse)
{
    if (timer) {
        timer->setType(kGXProgressTimerTypeRadial);
        timer->setReverseDirection(reverse);
    }
    // Both radial transitions keep the inherited course from 100 to 0, so the start is fixed here.
    return placed(timer, 100);
}

}  // namespace

GXTransitionProgressRadialGXW* GXTransitionProgressRadialGXW::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionProgressRadialGXW>(duration, scene);
}

GXNode* GXTransitionProgressRadialGXW::progressTimerNodeWithRenderTexture(GXRenderTexture* texture)
{
    return radial(timerOver(texture), false);
}

GXTransitionProgressRadialCW* GXTransitionProgressRadialCW::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionProgressRadialCW>(duration, scene);
}

GXNode* GXTransitionProgressRadialCW::progressTimerNodeWithRenderTexture(GXRenderTexture* texture)
{
    return radial(timerOver(texture), true);
}

GXTransitionProgressHorizontal* GXTransitionProgressHorizontal::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionProgressHorizontal>(duration, scene);
}

GXNode* GXTransitionProgressHorizontal::progressTimerNodeWithRenderTexture(GXRenderTexture* texture)
{
    // Pinned at the right with only the width changing: at 25 the right quarter of the picture is
    // left.
    return bar(timerOver(texture), GXPoint(1, 0), GXPoint(1, 0), 100);
}

GXTransitionProgressVertical* GXTransitionProgressVertical::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionProgressVertical>(duration, scene);
}

GXNode* GXTransitionProgressVertical::progressTimerNodeWithRenderTexture(GXRenderTexture* texture)
{
    // Only the height changes; the width keeps its full extent.
    return bar(timerOver(texture), GXPoint(0, 0), GXPoint(0, 1), 100);
}

GXTransitionProgressInOut* GXTransitionProgressInOut::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionProgressInOut>(duration, scene);
}

void GXTransitionProgressInOut::sceneOrder()
{
    m_bIsInSceneOnTop = false;
}

void GXTransitionProgressInOut::setupTransition()
{
    // The outgoing scene is not the one pictured, so onEnter leaves it visible and the growing
    // picture covers it.
    m_pSceneToBeModified = m_pInScene;
    m_fFrom = 0;
    m_fTo = 100;
}

GXNode* GXTransitionProgressInOut::progressTimerNodeWithRenderTexture(GXRenderTexture* texture)
{
    // A rate of 1 both ways grows width and height together from the centre, starting at 0 to
    // match setupTransition.
    return bar(timerOver(texture), GXPoint(0.5f, 0.5f), GXPoint(1, 1), 0);
}

GXTransitionProgressOutIn* GXTransitionProgressOutIn::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionProgressOutIn>(duration, scene);
}

GXNode* GXTransitionProgressOutIn::progressTimerNodeWithRenderTexture(GXRenderTexture* texture)
{
    // The same bar as the in-out one, but starting full, since the inherited setupTransition
    // sweeps the outgoing picture from 100 to 0.
    return bar(timerOver(texture), GXPoint(0.5f, 0.5f), GXPoint(1, 1), 100);
}

}  // namespace gx
