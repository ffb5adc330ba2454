/*
 * Checks the global video state every frame and leaves once it reads 0. The music is paused in
 * init and resumed in update, while the touch registration lasts from onEnter to onExit.
 */
#include "Classes/launch/CVideoPlayingScene.h"

#include "Classes/launch/CLoadInitInfoScene.h"
#include "Classes/sound/CSoundMgr.h"
#include "Commom_ios/platform/native/VideoPlayerHelper.h"
#include "gx/GXDirector.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"

bool CVideoPlayingScene::init()
{
    if (!GXLayer::init())
        return false;
    if (CSoundMgr* sound = Singleton<CSoundMgr>::s_instance)
        sound->PauseBackgroundSound();
    scheduleUpdate();
    return true;
}

void CVideoPlayingScene::onEnter()
{
    GXLayer::onEnter();
    registerAt(kTouchPriority);
}

void CVideoPlayingScene::onExit()
{
    GXLayer::onExit();
    unregister();
}

void CVideoPlayingScene::update(float)
{
    // Any value other than 0 means keep waiting, including the -1 written below.
    if (g_iPlayVideoState != 0)
        return;
    // Uses up the end signal: if the 0 stayed, the next instance could take it for the end of its
    // own video and leave in its first frame.
    g_iPlayVideoState = -1;
    // Removing the layer may free it: nothing of it is used afterwards.
    unscheduleUpdate();
    if (CSoundMgr* sound = Singleton<CSoundMgr>::s_instance)
        sound->ResumeBackgroundSound();
    if (m_bNeedReplace)
        gx::GXDirector::sharedDirector()->replaceScene(CLoadInitInfoScene::scene());
    else
        removeFromParentAndCleanup(true);
}

gx::extension::SEL_GXControlHandler CVideoPlayingScene::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

// It reads no UI file: there is nothing to keep.
bool CVideoPlayingScene::onAssignGXBMemberVariable(gx::GXObject*, const char*, gx::GXNode*)
{
    return false;
}
