/*
 * Changes scenes by fading, either through a flat colour or from one scene's picture to the
 * other's. Each onEnter runs the base class's first, then builds an overlay at order 2 under the
 * tag kGXSceneFade and starts its actions. Those actions swap the visible scene and end with
 * finish, and onExit takes the overlay off by its tag. The cross-fade first needs both scenes'
 * pictures, and finishes without an overlay if either is missing.
 */
#include "gx/layers_scenes_transitions_nodes/GXTransitionFade.h"

#include "gx/GXDirector.h"
#include "gx/actions/GXFadeTo.h"
#include "gx/actions/GXSequence.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"
#include "gx/layers_scenes_transitions_nodes/GXTransitionCreate.h"
#include "gx/misc_nodes/GXRenderTexture.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSprite.h"

#include <GLES2/gl2.h>

namespace gx {

GXTransitionFade* GXTransitionFade::create(float duration, GXScene* scene, const gxColor3B& color)
{
    return gxCreateTransition<GXTransitionFade>(
        [&](GXTransitionFade* t) { return t->initWithDuration(duration, scene, color); });
}

GXTransitionFade* GXTransitionFade::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionFade>(duration, scene);
}

bool GXTransitionFade::initWithDuration(float duration, GXScene* scene, const gxColor3B& color)
{
    // Names the base class outright: the two-argument override below calls this method, so a
    // virtual call would loop between them.
    if (!GXTransitionScene::initWithDuration(duration, scene))
        return false;
    // Alpha 0 makes the layer start out clear, ready for the fade in.
    m_tColor = gxColor4B{color.r, color.g, color.b, 0};
    return true;
}

bool GXTransitionFade::initWithDuration(float duration, GXScene* scene)
{
    return initWithDuration(duration, scene, gxColor3B{0, 0, 0});
}

void GXTransitionFade::onEnter()
{
    GXTransitionScene::onEnter();
    GXLayerColor* layer = GXLayerColor::create(m_tColor);
    m_pInScene->setVisible(false);
    addChild(layer, 2, kGXSceneFade);
    // For a duration of 2, the colour builds up from 0 to 1 and clears from 1 to 2, with the swap
    // in between.
    const float half = m_fDuration / 2;
    layer->runAction(GXSequence::create(GXFadeIn::create(half), gxHideOutShowInAction(this), GXFadeOut::create(half),
                                        gxFinishAction(this), nullptr));
}

void GXTransitionFade::onExit()
{
    GXTransitionScene::onExit();
    removeChildByTag(kGXSceneFade, false);
}

GXTransitionCrossFade* GXTransitionCrossFade::create(float duration, GXScene* scene)
{
    return gxCreateTransition<GXTransitionCrossFade>(duration, scene);
}

namespace {

// A window-sized picture of scene, centred in the window; null when the
// render texture cannot be made.
GXRenderTexture* pictureOf(GXScene* scene, const GXSize& window)
{
    GXRenderTexture* picture =
        GXRenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    if (!picture)
        return nullptr;
    picture->getSprite()->setAnchorPoint(GXPoint(0.5f, 0.5f));
    picture->setPosition(GXPoint(window.width / 2, window.height / 2));
    picture->setAnchorPoint(GXPoint(0.5f, 0.5f));
    // Between begin and end the scene's drawing goes into the texture, not to the window.
    picture->begin();
    scene->visit();
    picture->end();
    return picture;
}

}  // namespace

void GXTransitionCrossFade::onEnter()
{
    GXTransitionScene::onEnter();
    const GXSize window = GXDirector::sharedDirector()->getWinSize();
    GXLayerColor* layer = GXLayerColor::create(gxColor4B{0, 0, 0, 0});
    GXRenderTexture* inPicture = pictureOf(m_pInScene, window);
    // Skipped when the first picture failed, so a null outPicture covers both failures.
    GXRenderTexture* outPicture = inPicture ? pictureOf(m_pOutScene, window) : nullptr;
    if (!outPicture) {
        GXLog("the cross-fade could not take its pictures; the scenes change at once");
        finish();
        return;
    }
    inPicture->getSprite()->setBlendFunc(gxBlendFunc{GL_ONE, GL_ONE});
    // The outgoing picture is mixed by its opacity: at 255 it hides the incoming one, and halfway,
    // near 127, each gives about half the colour.
    outPicture->getSprite()->setBlendFunc(gxBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    inPicture->getSprite()->setOpacity(255);
    outPicture->getSprite()->setOpacity(255);
    layer->addChild(inPicture);
    layer->addChild(outPicture);
    outPicture->getSprite()->runAction(GXSequence::create(GXFadeTo::create(m_fDuration, 0),
                                                          gxHideOutShowInAction(this), gxFinishAction(this),
                                                          nullptr));
    addChild(layer, 2, kGXSceneFade);
}

void GXTransitionCrossFade::onExit()
{
    removeChildByTag(kGXSceneFade, false);
    GXTransitionScene::onExit();
}

void GXTransitionCrossFade::draw() {}

}  // namespace gx
