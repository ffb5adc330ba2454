/*
 * Marks the hub as in a fight from construction until the click, which clears the mark before the
 * current screen's callback runs and then lets the base class handle the click.
 */
#include "Classes/scene/sublayer/CRoundFightView.h"

#include "Classes/scene/MainMenu/CMainMenu.h"

CRoundFightView::CRoundFightView()
{
    if (CMainMenu* hub = GetMainMenu())
        hub->SetInFight(true);
}

void CRoundFightView::OnClicked()
{
    retain();  // the screen's refresh may run anything
    if (CMainMenu* hub = GetMainMenu()) {
        hub->SetInFight(false);
        if (ISubMenu* screen = hub->GetCurrentSubMenu())
            screen->onMenuCallBack(nullptr);
    }
    CModalClickOnceLayer::OnClicked();
    release();
}
