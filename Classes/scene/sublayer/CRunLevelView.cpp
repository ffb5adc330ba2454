#include "Classes/scene/sublayer/CRunLevelView.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CPlayerLevelUp.h"

namespace {
constexpr int kRewardDialogKind = 2;
}  // namespace

bool CRunLevelView::init()
{
    if (!CPlaceholderView::init())
        return false;
    scheduleUpdate();
    return true;
}

void CRunLevelView::onEnterTransitionDidFinish()
{
    CPlaceholderView::onEnterTransitionDidFinish();
    if (CRoundEventMgr* events = Singleton<CRoundEventMgr>::s_instance)
        events->SetIsInRound(true);
}

void CRunLevelView::onExit()
{
    CPlaceholderView::onExit();
    if (CRoundEventMgr* events = Singleton<CRoundEventMgr>::s_instance)
        events->SetIsInRound(false);
}

void CRunLevelView::CalcRoundReward(bool)
{
    if (CRoundEventMgr* events = Singleton<CRoundEventMgr>::s_instance)
        events->AddMsg(new CRoundMsg(E_ROUNDMSG_ROUNDEND));
}

void CRunLevelView::update(float)
{
    CRoundEventMgr* events = Singleton<CRoundEventMgr>::s_instance;
    CMainMenu* hub = GetMainMenu();
    if (!events || !hub || !events->GetIsIndRound())
        return;
    CRoundMsg* message = events->TopMsg();
    if (!message)
        return;
    switch (message->GetType()) {
    case E_ROUNDMSG_LEVELUP:
        if (auto* levelUp = dynamic_cast<CLevelUpMsg*>(message)) {
            int from = 0;
            int to = 0;
            levelUp->GetData(from, to);
            auto* sheet = new CPlayerLevelUp();
            sheet->SetData(from, to);
            sheet->init();
            hub->addChild(sheet, CMainMenu::kLevelUpZ);
            sheet->release();
        }
        events->Pop();
        break;
    case E_ROUNDMSG_ROUNDEND:
        hub->ShowDlg(kRewardDialogKind);
        break;
    case E_ROUNDMSG_TIMEOUT:
        hub->ShowTimeOutDlg(dynamic_cast<CTimeOutMsg*>(message));
        events->Pop();
        break;
    default:
        break;  // left for the hub once the screen has gone
    }
}
