/*
 * Shows the state of a war between two countries, with a ranked list for each side and a chest
 * that pays a reward. init reads the war's state and both countries, so they must be set before it
 * runs. It asks for the player's own side first; that reply sends the request for the enemy side,
 * and both lists are drawn once the second is in. Both rank replies carry the same command and
 * only m_loadingMySide tells them apart, so the two requests must not overlap.
 */
#include "Classes/scene/sublayer/countrywar/CCountryWarProgressDialog.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/scene/sublayer/countrywar/WarProgressRows.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/MenuFormat.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

#include <cstring>

bool CCountryWarProgressDialog::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read =
        uifile::ReadFile("countrywar/CountryWarProgressDialog.ccbi", this, this, this, uifile::ScreenSize());
    if (read.root)
        read.root->ignoreAnchorPointForPosition(false);
    uifile::AddCentred(read, this);
    m_loadingMySide = true;
    LoadRank(true);
    InitUI();
    return true;
}

void CCountryWarProgressDialog::InitUI()
{
    for (const char* button : {"btn_close", "button_chest"})
        addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode(button)));
    char row[32];
    // The rows have no data until both rank replies are in, so they start hidden. Their node names
    // count from 1, from node_container1 up to kRows.
    for (int i = 1; i <= warprogress::kRows; ++i) {
        std::snprintf(row, sizeof row, "node_container%d", i);
        fightview::SetShown(GetNode(row), false);
    }
    fightview::SetShown(GetNode("sprite_lose_result"), false);
    fightview::SetShown(GetNode("sprite_win_result"), false);

    // Any state other than won or lost takes the in-progress text, and then both result pictures
    // stay hidden.
    const int text = m_state == E_COUNTRY_WAR_WON    ? kWonText
                     : m_state == E_COUNTRY_WAR_LOST ? kLostText
                                                     : kInProgressText;
    const std::string headline =
        MenuFormat::WithText(uifile::MenuString(text, kHeadlineBuffer),
                             CProfileData::GetRealCountryName(m_enemyCountry), kHeadlineBuffer - 1);
    SetLabelText(GetNode("label_progress_info"), headline.c_str());
    if (m_state == E_COUNTRY_WAR_WON)
        fightview::SetShown(GetNode("sprite_win_result"), true);
    else if (m_state == E_COUNTRY_WAR_LOST)
        fightview::SetShown(GetNode("sprite_lose_result"), true);

    gx::GXNode* holder = GetNode("layer_anim");
    // Without the holder no animation is made; HandleChestReply checks for that before it plays
    // one.
    if (!holder)
        return;
    auto* anim = new CAnimLayer();
    anim->SetCCBIFile("animations/ShowRewardAnim.ccbi");
    anim->SetParentSize(holder->getContentSize());
    anim->init(false);
    holder->addChild(anim);
    anim->setVisible(false);
    // addChild holds its own reference, so giving up the one from new leaves the holder to keep
    // the animation alive. m_rewardAnim is good only as long as the holder keeps its child.
    anim->release();
    m_rewardAnim = anim;
}

void CCountryWarProgressDialog::LoadRank(bool mySide)
{
    warprogress::SendRankRequest(kRankList, mySide ? m_myCountry : m_enemyCountry, this, this);
}

void CCountryWarProgressDialog::UpdateUI()
{
    warprogress::FillSide(*this, m_nodes, "my", m_myList, m_myCountry);
    warprogress::FillSide(*this, m_nodes, "enemy", m_enemyList, m_enemyCountry);
}

void CCountryWarProgressDialog::onBtnClose(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // A second press can arrive when the dialog has already been taken out of its parent.
    if (getParent())
        removeFromParentAndCleanup(true);
}

void CCountryWarProgressDialog::onChestClick(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(kChest);
    request->FillNormalData();
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_w_warresult");
    request->Start();
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void CCountryWarProgressDialog::onHttpRequestCompleted(CQXRequest* request)
{
    // The loading dialog is closed before any check, so a failed request does not leave it on the
    // screen.
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    // A dialog closed while its request ran is kept alive by it only: its
    // reply would ask for the other side again.
    if (!request || request->GetState() != CQXRequest::kStateReceived || !getParent())
        return;
    HandleReply(request->GetCMD(), request->GetResponseData());
}

void CCountryWarProgressDialog::HandleReply(int cmd, const std::string& body)
{
    if (cmd != kRankList && cmd != kChest)
        return;
    pugi::xml_document document;
    pugi::xml_node root = warprogress::ReadRoot(document, body, nullptr);
    if (!root || !warprogress::Accepted(root))
        return;
    if (cmd == kRankList)
        HandleRankReply(root);
    else
        HandleChestReply(root);
}

void CCountryWarProgressDialog::HandleRankReply(pugi::xml_node root)
{
    // A reply without a list changes neither the flag nor the lists, and sends no further request.
    pugi::xml_node list = root.child("userrank").child("userlist");
    if (!list)
        return;
    (m_loadingMySide ? m_myList : m_enemyList) = UserRankData::ListFromXML(list, "realval");
    // The flag is cleared before the next request so that its reply lands in the enemy list. The
    // first reply thus fills m_myList and asks again; the second fills m_enemyList and draws both.
    if (m_loadingMySide) {
        m_loadingMySide = false;
        LoadRank(false);
    } else {
        UpdateUI();
    }
}

void CCountryWarProgressDialog::HandleChestReply(pugi::xml_node root)
{
    m_fightData = CFightResultData::s_instance;
    if (!m_fightData)
        return;
    // The result object is shared with other users, so it is cleared first to keep an earlier
    // fight's reward out of the chest's.
    m_fightData->Clear();
    m_fightData->AddRewardData(root.child("award"));
    const FightReward& reward = *m_fightData->GetRewardData();
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddDataFromReward(reward);
    gx::GXSpriteFrame* picture = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("experience_16");
    // The reward has already been added to the player here, so a missing picture or animation
    // costs only the display. The label shows the silver alone.
    if (picture && m_rewardAnim) {
        fightview::ShowFrame(m_rewardAnim->GetNode("sprite_rewardtype"), picture);
        SetLabelText(m_rewardAnim->GetNode("label_rewardvalue"), reward.m_silver);
        m_rewardAnim->setVisible(true);
        m_rewardAnim->RunAnim("showreward");
    }
    CMainMenu* hub = GetMainMenu();
    // This comes after the reward is added, so that the header can show the new amounts. Screens
    // may override it to do nothing, as CCountryTreasure does.
    if (ISubMenu* screen = hub ? hub->GetCurrentSubMenu() : nullptr)
        screen->InitNormalHeader();
}

gx::extension::SEL_GXControlHandler CCountryWarProgressDialog::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                             const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    // Only names the layout file aims at this dialog itself are resolved; null is the answer for
    // all others.
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "dialogClose") == 0)
        return static_cast<SEL_GXControlHandler>(&CCountryWarProgressDialog::onBtnClose);
    if (std::strcmp(name, "clickTreasureChest") == 0)
        return static_cast<SEL_GXControlHandler>(&CCountryWarProgressDialog::onChestClick);
    return nullptr;
}

