// What the hub offers every screen: busy overlays and their watchdog, tips,
// the dialog layer, the event pump, the one-second tick, fights, rewards,
// script pages and log-out.
#include "Classes/scene/MainMenu/CMainMenu.h"

#include "Classes/fight/CDialogShowBox.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/launch/CLoginScene.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CModalLoadingLayer.h"
#include "Classes/scene/dlg/CNoTouchTimeOutDlg.h"
#include "Classes/scene/dlg/CPlayerLevelUp.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "gx/GXDirector.h"
#include "gx/platform/GXCommon.h"
#include "gx/support/GXXmlReader.h"
#include "libs/lua/gx_support/GXLuaEngine.h"

// One layer is used again and again, and it is added only while it has no parent, because a node
// can have just one. The time restarts even when the layer is already up, so each new request gets
// the full limit.
void CMainMenu::ShowLoadingDlg()
{
    if (m_loadingLayer && !m_loadingLayer->getParent())
        addChild(m_loadingLayer, kLoadingZ);
    m_loadingTime = 0;
}

// Takes down the tagged blocker of ShowUnvisibleLoadingDlg as well as the visible layer. The
// special layer stays and needs CloseSpecialLoading.
void CMainMenu::CloseLoadding()
{
    removeChildByTag(kLoadingTag, true);
    if (m_loadingLayer && m_loadingLayer->getParent())
        m_loadingLayer->removeFromParentAndCleanup(true);
    m_loadingTime = 0;
}

// Builds a new blocker per call and finds it again only by its tag. The watchdog in update looks
// at the two member layers, so a blocker on its own does not make the time run.
void CMainMenu::ShowUnvisibleLoadingDlg()
{
    auto* blocker = new CModalLoadingLayer();
    blocker->init();
    blocker->setVisible(false);
    addChild(blocker, kLoadingZ, kLoadingTag);
    blocker->release();
    m_loadingTime = 0;
}

void CMainMenu::ShowSpecialLoading()
{
    if (m_specialLoadingLayer && !m_specialLoadingLayer->getParent())
        addChild(m_specialLoadingLayer, kLoadingZ);
    m_loadingTime = 0;
}

void CMainMenu::CloseSpecialLoading()
{
    if (m_specialLoadingLayer && m_specialLoadingLayer->getParent())
        m_specialLoadingLayer->removeFromParentAndCleanup(true);
    m_loadingTime = 0;
}

// Tells of the normal layer only, not of the special layer or the invisible blocker.
bool CMainMenu::IsLoadingShown() const
{
    return m_loadingLayer && m_loadingLayer->getParent();
}

namespace {

// Puts the hub's one tip view on top again at (0, y), (0, 0) for y -1.
void PlaceTip(CMainMenu* hub, CShowTipView* tip, float y)
{
    // Taking the view out and adding it again places it after its siblings of the same z, and lets
    // a tip that is still showing start over.
    if (tip->getParent())
        tip->removeFromParentAndCleanup(true);
    hub->addChild(tip, CMainMenu::kTipZ);
    tip->setPosition(gx::GXPoint(0, y == -1 ? 0 : y));
    tip->setVisible(true);
}

}  // namespace

// The tip is recorded in m_tips even when there is no view to show it. An id tip is stored with an
// empty text, a text tip with id 0.
void CMainMenu::ShowErrorTip(int id, float y)
{
    m_tips.push_back(Tip{id, std::string(), y});
    if (!m_tipView)
        return;
    PlaceTip(this, m_tipView, y);
    m_tipView->SetText(id);
    m_tipView->InitUI();
    m_tipView->RunAnim();
}

void CMainMenu::ShowTextTip(const char* text, float y)
{
    m_tips.push_back(Tip{0, text ? text : "", y});
    if (!m_tipView)
        return;
    PlaceTip(this, m_tipView, y);
    m_tipView->SetText(text ? text : "");
    m_tipView->InitUI();
    m_tipView->RunAnim();
}

// The layer takes its own reference; the caller still has to release the one it holds.
void CMainMenu::AddDialog(gx::GXNode* dialog, int z)
{
    if (!dialog || !m_dialogLayer) {
        gx::GXLog("no dialog to add");
        return;
    }
    m_dialogLayer->addChild(dialog, z);
}

void CMainMenu::ClearDialogLayer()
{
    if (m_dialogLayer)
        m_dialogLayer->removeAllChildrenWithCleanup(true);
}

// Refreshes the top bar, handles at most one queued message, then runs the loading watchdog. The
// early return for no overlay must stay after the message part, or messages would wait for a
// loading overlay.
void CMainMenu::update(float delta)
{
    RefreshTopInfo();
    CRoundEventMgr* events = CRoundEventMgr::s_instance;
    CRoundMsg* message = events ? events->TopMsg() : nullptr;
    // During a round or a fight the message stays at the head of the queue and is handled on a
    // later call.
    if (message && !events->GetIsIndRound() && !m_inFight) {
        if (message->GetType() == E_ROUNDMSG_TIMEOUT) {
            ShowTimeOutDlg(dynamic_cast<CTimeOutMsg*>(message));
        } else if (message->GetType() == E_ROUNDMSG_LEVELUP) {
            if (auto* levelUp = dynamic_cast<CLevelUpMsg*>(message)) {
                int from = 0;
                int to = 0;
                levelUp->GetData(from, to);
                auto* sheet = new CPlayerLevelUp();
                sheet->SetData(from, to);
                sheet->init();
                addChild(sheet, kLevelUpZ);
                sheet->release();
            }
        }
        // Pops whatever the type was, so an unhandled message cannot block the queue. It comes
        // last because message is still read above.
        events->Pop();
    }

    const bool loading = (m_loadingLayer && m_loadingLayer->getParent()) ||
                         (m_specialLoadingLayer && m_specialLoadingLayer->getParent());
    if (!loading)
        return;
    m_loadingTime += delta;
    // The time grows only while an overlay is up. Past the limit the no-touch dialog comes up and
    // the overlays go, so a reply that never arrives does not leave the screen blocked. While that
    // dialog is visible the overlays are left alone.
    if (m_loadingTime > kLoadingLimit && m_noTouchDlg && !m_noTouchDlg->isVisible()) {
        m_loadingTime = 0;
        m_noTouchDlg->DoEffect(true);
        removeChildByTag(kLoadingTag, true);
        if (m_loadingLayer->getParent())
            m_loadingLayer->removeFromParentAndCleanup(true);
        if (m_specialLoadingLayer->getParent())
            m_specialLoadingLayer->removeFromParentAndCleanup(true);
    }
}

// The message is null when the cast in update fails. One dialog collects the requests: a second
// time-out adds to the dialog already shown.
void CMainMenu::ShowTimeOutDlg(CTimeOutMsg* message)
{
    if (!message || !m_timeOutDlg)
        return;
    if (!m_timeOutDlg->getParent())
        addChild(m_timeOutDlg, kTimeOutZ);
    m_timeOutDlg->AddRequest(message->GetRequest());
}

void CMainMenu::ResetNoTouchTime()
{
    if (m_noTouchDlg)
        m_noTouchDlg->ResetTime();
}

void CMainMenu::UpdateGlobalSecTimer(float delta)
{
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance) {
        player->UpdateEnergyPassTime();
        player->UpdatePkPassTime();
    }
    if (CCountryWarFightDataMgr* war = CCountryWarFightDataMgr::s_instance)
        war->TimerUpdate(delta);
}

void CMainMenu::ShowArenaView(const char* xml)
{
    pugi::xml_document document;
    // The node points into document, which must therefore live as long as root is used. Null text
    // gives an empty node and ends in the same error tip as an unreadable reply.
    pugi::xml_node root = xml ? QXReply::ParseRoot(document, xml) : pugi::xml_node();
    if (!root) {
        gx::GXLog("an arena fight reply that does not read");
        ShowErrorTip(CShowTipView::kUnreadableReplyId, -1);
        return;
    }
    CFightResultData* fight = CFightResultData::s_instance;
    if (!fight) {
        gx::GXLog("no fight record for the arena fight");
        return;
    }
    // The record is shared, so the last fight is cleared before this one is read in.
    fight->Clear();
    fight->InitFromXML(root);
    // Must follow InitFromXML, which fills the reward. It is credited before the fight is played,
    // so it does not depend on the view reaching its end.
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddDataFromReward(*fight->GetRewardData());
    auto* view = new CRoundFightView();
    view->init();
    addChild(view, kTipZ);
    view->Start();
    view->release();
}

void CMainMenu::ShowCommonBox(const FightReward* reward)
{
    if (!reward) {
        gx::GXLog("a reward box without a reward");
        return;
    }
    // The reward goes in before init. The closing autorelease gives up the reference from new
    // later, while the hub keeps the box as its child.
    auto* box = new CDialogShowBox();
    box->SetRewardData(*reward);
    box->CheckFirstShow();
    box->init();
    addChild(box, kLevelUpZ);
    box->setPosition(gx::GXPoint(0, 0));
    box->setAnchorPoint(gx::GXPoint(0, 0));
    box->autorelease();
}

void CMainMenu::ShowActivityNews()
{
    gx::GXLuaEngine* engine = gx::GXLuaEngine::defaultEngine();
    // The file runs first so that the function called next can be defined by it. The flag is set
    // whatever the script calls return.
    engine->executeScriptFile("script/InGameNoticeListView.lua");
    engine->executeGlobalFunction("showInGameNoticeView");
    m_hasShownActivityNews = true;
}

void CMainMenu::ShowPurchasList()
{
    gx::GXLuaEngine::defaultEngine()->executeScriptFile("script/business_proxy/purchase_business.lua");
}

// The player data is replaced before the login scene is built, so that scene starts with a fresh
// object. Pointers to the old player or its profile are invalid from here on. If no scene comes
// back, the current one stays, with the new player data.
void CMainMenu::LogOut()
{
    delete CPlayerDataMgr::s_instance;
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    if (gx::GXScene* login = CLoginScene::scene())
        gx::GXDirector::sharedDirector()->replaceScene(login);
}
