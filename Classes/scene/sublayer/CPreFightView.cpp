/*
 * Runs a fight dialog from the button to the server's reply, leaving the values, the request and
 * the outcome to the derived class. The fight button checks the PK points and calls SendFight. The
 * reply goes to OnFightDone if the fight was done, to the buy dialog if the points are used up,
 * and otherwise to a tip. StartReplay and ShowResult help the derived class present the fight.
 */
#include "Classes/scene/sublayer/CPreFightView.h"

#include "Classes/fight/CRoundFightView.h"
#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/PvpSupport.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/support/GXXmlReader.h"

#include <cstring>

bool CPreFightView::init()
{
    if (!CModalLayer::init())
        return false;
    fightview::ReadCentred(this, this, this, UIFile(), RootZ());
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("ctrl_close")));
    // Node names have to match the UI file letter for letter, this spelling included.
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("ctrl_qiut")));
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("ctrl_fight")));
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    SetLabelText(GetNode("label_myname"), player ? player->GetPlayerInfoData()->m_name.c_str() : "");
    SetLabelText(GetNode("label_enemyname"), EnemyNick().c_str());
    // This runs the derived class's code on its own data, which must therefore be set before init
    // is called.
    DrawValues();
    return true;
}

bool CPreFightView::HasPkPoints()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // Missing player data counts as no points.
    return player && player->GetPlayerInfoData()->m_fightcount >= 1;
}

void CPreFightView::ShowPkDialog()
{
    if (CTradeMgr* trade = CTradeMgr::s_instance)
        trade->ShowBuyDialog(kPkItem, nullptr, nullptr, nullptr, nullptr);
}

void CPreFightView::onBtnClose(gx::GXObject*, unsigned int)
{
    pvpview::PlayClick();
    Close();
}

void CPreFightView::onBtnFight(gx::GXObject*, unsigned int)
{
    // With ClicksFirst true the sound comes even if the buy dialog follows; with false it is
    // played only when a fight is sent.
    if (ClicksFirst())
        pvpview::PlayClick();
    if (!HasPkPoints()) {
        ShowPkDialog();
        return;
    }
    if (!ClicksFirst())
        pvpview::PlayClick();
    SendFight();
}

void CPreFightView::Close()
{
    // Without a parent there is nothing to remove, so a second call does nothing. Removal may drop
    // the last reference, so touch no members after Close unless a reference is held.
    if (getParent())
        removeFromParentAndCleanup(true);
}

void CPreFightView::StartReplay()
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* fight = new CRoundFightView();
    fight->init();
    hub->addChild(fight, kFightZ);
    fight->Start();
    fight->release();
}

void CPreFightView::ShowResult(bool won, const std::string& description, gx::GXObject* target,
                               CDialogFightResultView::Callback callback)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* result = new CDialogFightResultView();
    // Outcome, text and callback are set before init runs.
    result->ShowRewardData(true);
    result->IsFightResultWin(won);
    result->SetDescription(description);
    if (target)
        result->SetCallBackFunc_FightAgain(target, callback);
    result->init();
    hub->AddDialog(result, CMainMenu::kDialogLayerZ);
    result->release();
}

void CPreFightView::onHttpRequestCompleted(CQXRequest* request)
{
    if (!pvpview::ReceivedReply(request, FightCmd()))
        return;
    // root points into document, so document has to live until the handling is over.
    pugi::xml_document document;
    pugi::xml_node root = pvpview::ReadRoot(document, request, nullptr);
    if (!root)
        return;
    if (pvpview::IsDone(root)) {
        // The dialog goes at the end of the handling; it must live until then.
        retain();
        OnFightDone(root);
        release();
        return;
    }
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    // The server can report the points used up even though the local check passed.
    if (code && std::strcmp(code, kPkUsedUp) == 0)
        ShowPkDialog();
    else
        pvpview::ShowCodeTip(root);
}

gx::extension::SEL_GXControlHandler CPreFightView::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    if (!name)
        return nullptr;
    if (std::strcmp(name, "BtnClose") == 0 || std::strcmp(name, "BtnQiut") == 0)
        return static_cast<SEL_GXControlHandler>(&CPreFightView::onBtnClose);
    if (std::strcmp(name, "BtnFight") == 0)
        return static_cast<SEL_GXControlHandler>(&CPreFightView::onBtnFight);
    return nullptr;
}

