/*
 * Drives a hub screen through the door animation and owns its header bars. Leaving goes through
 * RunCloseDoor, which plays the door over the hub or, without one, moves straight on to loading.
 * Opening is started by onEnterTransitionDidFinish when m_openAtEnter is set; otherwise
 * RunOpenDoor has to be called from elsewhere and ends by telling the hub to change to the view.
 * The bars are built on first use and forgotten on exit.
 */
#include "Classes/scene/sublayer/ISubMenu.h"

#include "Classes/home/PlayerInfoDlg.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "gx/misc_nodes/GXProgressTimer.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSprite.h"

ISubMenu::~ISubMenu()
{
    if (m_initMessager)
        m_initMessager->release();
}

void ISubMenu::SetInitMessager(CUIMessger* bag)
{
    if (bag == m_initMessager)
        return;
    // The new bag is retained before the old one is released, so it survives even if the old bag
    // held the last other reference to it.
    if (bag)
        bag->retain();
    if (m_initMessager)
        m_initMessager->release();
    m_initMessager = bag;
}

void ISubMenu::onEnter()
{
    ISubView::onEnter();
}

void ISubMenu::onEnterTransitionDidFinish()
{
    ISubView::onEnterTransitionDidFinish();
    if (m_openAtEnter)
        RunOpenDoor();
}

void ISubMenu::onExit()
{
    ISubView::onExit();
    // The node map and the bars are plain pointers to children destroyed here, so they are cleared
    // at once. A null bar is also what makes SetProgress build a new one.
    removeAllChildrenWithCleanup(true);
    m_nodes.clear();
    m_levelProgress = nullptr;
    m_bodyProgress = nullptr;
    m_attackProgress = nullptr;
}

void ISubMenu::RunCloseDoor()
{
    CMainMenu* hub = GetMainMenu();
    if (!hub) {
        gx::GXLog("a screen switch with no hub");
        return;
    }
    CAnimationView* door = CAnimationView::s_instance;
    if (!m_runDoor || !door) {
        hub->ChangeToLoadData();
        return;
    }
    // A node has one parent at a time, and the shared door may still hang on the hub from an
    // earlier switch.
    if (door->getParent())
        door->removeFromParentAndCleanup(true);
    hub->addChild(door, kDoorZ);
    door->PlayAnimation(E_ANIMATION_CLOSE);
}

void ISubMenu::RunOpenDoor()
{
    // A waiting screen that another switch superseded opens nothing: the
    // door belongs to the switch that followed.
    if (!m_openAtEnter) {
        CMainMenu* hub = GetMainMenu();
        if (hub && hub->GetPendingSubMenu() != this)
            return;
    }
    if (m_runDoor) {
        if (CAnimationView* door = CAnimationView::s_instance)
            door->PlayAnimation(E_ANIMATION_OPEN);
    }
    // This runs even when the door is turned off, since m_runDoor skips only the animation and the
    // hub still has to change views.
    if (!m_openAtEnter) {
        if (CMainMenu* hub = GetMainMenu())
            hub->ChangeToSubView();
        else
            gx::GXLog("a screen opens with no hub");
    }
}

void ISubMenu::SetProgress(gx::GXProgressTimer*& bar, float ratio, gx::GXNode* placeholder)
{
    if (!bar) {
        // The placeholder matters only on the first call. Until it is a sprite with a parent, no
        // bar is made and a later call tries again.
        auto* sprite = dynamic_cast<gx::GXSprite*>(placeholder);
        if (!sprite || !sprite->getParent())
            return;
        bar = gx::GXProgressTimer::create(sprite);
        if (!bar)
            return;
        bar->setType(gx::kGXProgressTimerTypeBar);
        // The midpoint at x 0 fixes the left edge, and the change rate (1, 0) lets only the width
        // follow the percentage.
        bar->setAnchorPoint(gx::GXPoint(0, 0.5f));
        bar->setMidpoint(gx::GXPoint(0, 0.5f));
        bar->setBarChangeRate(gx::GXPoint(1, 0));
        bar->setPosition(sprite->getPosition());
        sprite->getParent()->addChild(bar);
        sprite->setVisible(false);
    }
    // The timer counts in percent, so a ratio of 0.25 is passed as 25.
    bar->setPercentage(ratio * 100);
}

void ISubMenu::OnShowUserInfo(gx::GXObject*, unsigned int)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    PlayerInfoDlg* dialog = new PlayerInfoDlg();
    dialog->init();
    hub->AddDialog(dialog, 3);
    dialog->autorelease();
}
