/*
 * Covers a change of hub screen with an animated layer. Install makes the single instance and
 * Purge drops it; in between, PlayAnimation either starts the closing sequence and a timer, or
 * takes the layer off its parent. When the timer fires, UpdateChangeData has the hub go on to the
 * pending screen.
 */
#include "Classes/scene/sublayer/CAnimationView.h"

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/platform/GXCommon.h"

void CAnimationView::Install()
{
    Purge();
    CAnimationView* door = new CAnimationView();
    door->init();
    s_instance = door;
}

void CAnimationView::Purge()
{
    CAnimationView* old = s_instance;
    // Cleared before the removal, so that code run while the door leaves its parent finds no
    // instance.
    s_instance = nullptr;
    if (!old)
        return;
    if (old->getParent())
        old->removeFromParentAndCleanup(true);
    old->release();
}

bool CAnimationView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("animations/morvikaloading.ccbi", this, this, nullptr, uifile::ScreenSize());
    removeAllChildrenWithCleanup(true);
    // A layout without a root leaves an empty door with no timeline, yet closing it still
    // schedules the screen change.
    if (!read.root)
        return true;
    AddPlist(read.sheets);
    m_animationManager = read.animationManager;
    uifile::AddCentred(read, this);
    return true;
}

void CAnimationView::onEnter()
{
    CModalLayer::onEnter();
    if (m_animationManager)
        m_animationManager->setDelegate(this);
}

void CAnimationView::onExit()
{
    if (m_animationManager)
        m_animationManager->setDelegate(nullptr);
    CModalLayer::onExit();
}

void CAnimationView::PlayAnimation(int type)
{
    if (type == E_ANIMATION_CLOSE) {
        if (m_animationManager)
            m_animationManager->runAnimationsForSequenceNamed("runloading");
        // A second close restarts the delay: closing at 0 s and again at 0.3 s installs once, at
        // about 0.8 s.
        unschedule(static_cast<gx::ScheduleSelector>(&CAnimationView::UpdateChangeData));
        scheduleOnce(static_cast<gx::ScheduleSelector>(&CAnimationView::UpdateChangeData), kInstallDelay);
    } else if (type == E_ANIMATION_OPEN) {
        if (getParent())
            removeFromParentAndCleanup(true);
    }
}

void CAnimationView::UpdateChangeData(float)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToLoadData();
    else
        gx::GXLog("the door has no hub to install a screen in");
}

// Empty because the timer, not the end of the sequence, starts the screen change.
void CAnimationView::completedAnimationSequenceNamed(const char*) {}

bool CAnimationView::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
