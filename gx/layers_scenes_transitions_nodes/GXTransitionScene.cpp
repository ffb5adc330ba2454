/*
 * Runs a scene change as a scene of its own that holds and draws the two others. Initialising
 * retains both, entering starts the change and turns touches off, and finish() resets the scenes
 * and schedules the replacement. Replacing this scene leads to onExit(), which turns touches on
 * again and sends the closing messages. The destructor gives up both references.
 */
#include "gx/layers_scenes_transitions_nodes/GXTransitionScene.h"

#include "gx/GXDirector.h"
#include "gx/base_nodes/GXCamera.h"
#include "gx/platform/GXCommon.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

#include <initializer_list>

namespace gx {

GXTransitionScene::~GXTransitionScene()
{
    if (m_pInScene)
        m_pInScene->release();
    if (m_pOutScene)
        m_pOutScene->release();
}

GXTransitionScene* GXTransitionScene::create(float duration, GXScene* scene)
{
    GXTransitionScene* transition = new GXTransitionScene();
    if (transition->initWithDuration(duration, scene)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

// The checks come before anything is stored, so after a refusal both scene pointers are still null
// and the destructor releases nothing.
bool GXTransitionScene::initWithDuration(float duration, GXScene* scene)
{
    // Handing over to the running scene would clean up the scene it runs.
    if (!scene) {
        GXLog("GXTransitionScene: refused a null incoming scene");
        return false;
    }
    if (!GXScene::init())
        return false;
    if (scene == GXDirector::sharedDirector()->getRunningScene()) {
        GXLog("GXTransitionScene: refused the running scene as the incoming one");
        return false;
    }
    m_fDuration = duration;
    m_pInScene = scene;
    m_pInScene->retain();
    m_pOutScene = GXDirector::sharedDirector()->getRunningScene();
    // With no scene running, an empty one stands in, so later code can use the pointer unchecked.
    if (!m_pOutScene) {
        m_pOutScene = GXScene::create();
        m_pOutScene->init();
    }
    m_pOutScene->retain();
    // Called here and not in the constructor, where the virtual call would not reach a subclass's
    // override.
    sceneOrder();
    return true;
}

void GXTransitionScene::sceneOrder()
{
    m_bIsInSceneOnTop = true;
}

void GXTransitionScene::draw()
{
    GXScene::draw();
    if (m_bIsInSceneOnTop) {
        // The scene visited last covers the other.
        m_pOutScene->visit();
        m_pInScene->visit();
    } else {
        m_pInScene->visit();
        m_pOutScene->visit();
    }
}

void GXTransitionScene::finish()
{
    for (GXScene* scene : {m_pInScene, m_pOutScene}) {
        scene->setVisible(scene == m_pInScene);
        scene->setPosition(GXPoint(0, 0));
        scene->setScale(1.0f);
        scene->setRotation(0.0f);
        scene->getCamera()->restore();
    }
    schedule(static_cast<ScheduleSelector>(&GXTransitionScene::setNewScene), 0);
}

void GXTransitionScene::setNewScene(float)
{
    // Unscheduled at once, so the replacement happens a single time.
    unschedule(static_cast<ScheduleSelector>(&GXTransitionScene::setNewScene));
    GXDirector* director = GXDirector::sharedDirector();
    m_bIsSendCleanupToScene = director->isSendCleanupToScene();
    director->replaceScene(m_pInScene);
    // Undoes the hiding in finish(), so the outgoing scene is visible if it is shown again later.
    m_pOutScene->setVisible(true);
}

void GXTransitionScene::hideOutShowIn()
{
    m_pInScene->setVisible(true);
    m_pOutScene->setVisible(false);
}

void GXTransitionScene::onEnter()
{
    GXScene::onEnter();
    GXDirector::sharedDirector()->getTouchDispatcher()->setDispatchEvents(false);
    m_pOutScene->onExitTransitionDidStart();
    m_pInScene->onEnter();
}

void GXTransitionScene::onExit()
{
    GXScene::onExit();
    GXDirector::sharedDirector()->getTouchDispatcher()->setDispatchEvents(true);
    m_pOutScene->onExit();
    m_pInScene->onEnterTransitionDidFinish();
}

void GXTransitionScene::cleanup()
{
    GXScene::cleanup();
    // The flag is false until setNewScene() copies the director's setting.
    if (m_bIsSendCleanupToScene)
        m_pOutScene->cleanup();
}

}  // namespace gx
