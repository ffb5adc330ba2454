/*
 * Shows what a level-up changed and holds the sheet open until the player's data has been
 * reloaded. create sets the two levels before init, which reads the layout, fills the labels and
 * sends the reload. onHttpRequestCompleted takes the busy overlay down, applies the reply and sets
 * m_replied, which Closable reads when a tap reaches OnClicked. Alongside this the timeline runs
 * two sequences, the second started when the first reports its end.
 */
#include "Classes/scene/dlg/CPlayerLevelUp.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/platform/GXCommon.h"
#include "gx/support/GXXmlReader.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kLevelUpSound = 12;
constexpr int kMainPage = 1301;
constexpr float kFileWidth = 768;

}  // namespace

CPlayerLevelUp* CPlayerLevelUp::create(int from, int to)
{
    auto* sheet = new CPlayerLevelUp();
    sheet->SetData(from, to);
    sheet->init();
    sheet->autorelease();
    return sheet;
}

void CPlayerLevelUp::SetData(int from, int to)
{
    m_fromLevel = from;
    m_toLevel = to;
}

bool CPlayerLevelUp::init()
{
    if (!CModalLayer::init())
        return false;
    const gx::GXSize window = uifile::WindowSize();
    // The layout is read at a fixed width and the window's own height: a window of 640 by 1136
    // gives 768 by 1136.
    uifile::Read read = uifile::ReadFile("dlg_ui/PlayerLevelUpDlg.ccbi", this, this, this,
                                         gx::GXSize(kFileWidth, window.height));
    AddPlist(read.sheets);
    uifile::AddCentred(read, this);
    m_animationManager = read.animationManager;
    if (CSoundMgr* sound = CSoundMgr::s_instance) {
        sound->StopBackgroundSound();
        sound->PlayEffect(kLevelUpSound);
    }
    InitUI();
    CNetUser* session = CNetUser::s_instance;
    if (!session || !session->IsLogin()) {
        // Nothing to reload from: the sheet closes at the first tap.
        gx::GXLog("no session to reload the player's information with");
        m_replied = true;
        return true;
    }
    // The overlay goes up before the request is sent, because the reply's handler is what closes
    // it. Without a hub m_raisedOverlay stays false, and only a reply makes the sheet closable.
    if (CMainMenu* hub = GetMainMenu()) {
        hub->ShowLoadingDlg();
        m_raisedOverlay = true;
    }
    session->LoadUserInfoData(this, this);
    session->LoadActivityInfo();
    return true;
}

void CPlayerLevelUp::InitUI()
{
    SetLabelText(GetNode("label_levelfrom"), m_fromLevel);
    SetLabelText(GetNode("label_levelto"), m_toLevel);
    // Without player data both records stay as constructed, and the labels show those default
    // values.
    Struct_Playerlevel from;
    Struct_Playerlevel to;
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance) {
        from = player->GetPlayerLevelInfo(m_fromLevel);
        to = player->GetPlayerLevelInfo(m_toLevel);
    }
    SetLabelText(GetNode("label_attackfrom"), static_cast<int>(from.m_attack));
    SetLabelText(GetNode("label_attackto"), static_cast<int>(to.m_attack));
    SetLabelText(GetNode("label_defensefrom"), static_cast<int>(from.m_defence));
    SetLabelText(GetNode("label_defenseto"), static_cast<int>(to.m_defence));
    SetLabelText(GetNode("label_teamfrom"), static_cast<int>(from.m_teamsize));
    SetLabelText(GetNode("label_teamto"), static_cast<int>(to.m_teamsize));
    if (gx::GXNode* holder = GetNode("layer_light")) {
        auto* light = new CAnimLayer();
        light->SetCCBIFile("animations/UpgradeUpLight.ccbi");
        light->SetParentSize(holder->getContentSize());
        light->init(false);
        holder->addChild(light);
        // addChild has given the holder its own reference, so this gives up the one from new and
        // the light lives as long as the holder keeps it.
        light->autorelease();
        light->RunAnim("ShowLight");
    }
}

void CPlayerLevelUp::onEnter()
{
    CModalClickOnceLayer::onEnter();
    if (m_animationManager)
        m_animationManager->setDelegate(this);
}

void CPlayerLevelUp::onExit()
{
    if (m_animationManager)
        m_animationManager->setDelegate(nullptr);
    CModalClickOnceLayer::onExit();
}

void CPlayerLevelUp::onEnterTransitionDidFinish()
{
    CModalClickOnceLayer::onEnterTransitionDidFinish();
    if (m_animationManager)
        m_animationManager->runAnimationsForSequenceNamed("showlevelupinfo");
}

void CPlayerLevelUp::completedAnimationSequenceNamed(const char* name)
{
    // Only the end of the first sequence starts another, so the end of showlevelup does not loop.
    if (name && std::strcmp(name, "showlevelupinfo") == 0 && m_animationManager)
        m_animationManager->runAnimationsForSequenceNamed("showlevelup");
}

bool CPlayerLevelUp::Closable() const
{
    if (m_replied)
        return true;
    // A failed reload reaches no receiver: once the time-out dialog or the
    // watchdog has taken the overlay down, the sheet closes too.
    CMainMenu* hub = GetMainMenu();
    // m_raisedOverlay matters here: without it, a sheet that never raised an overlay would find
    // none shown and close before its reply.
    return m_raisedOverlay && hub && !hub->IsLoadingShown();
}

void CPlayerLevelUp::OnClicked()
{
    if (m_closed || !Closable())
        return;
    // Set before the base call, so that a tap handled during the closing is turned away. The hub
    // is fetched before it too, and nothing of the sheet is used afterwards, as closing may drop
    // its last reference.
    m_closed = true;
    CMainMenu* hub = GetMainMenu();
    CModalClickOnceLayer::OnClicked();
    if (hub) {
        if (ISubMenu* screen = hub->GetCurrentSubMenu())
            screen->onMenuCallBack(nullptr);
    }
}

void CPlayerLevelUp::onHttpRequestCompleted(CQXRequest* request)
{
    CMainMenu* hub = GetMainMenu();
    if (hub)
        hub->CloseLoadding();
    // Only a received reply to command 1301 is read. Code "0" updates the player from the user
    // element, a code such as "57" becomes ShowErrorTip(57, -1), and a reply without a code
    // changes nothing.
    if (request && request->GetState() == CQXRequest::kStateReceived && request->GetCMD() == kMainPage) {
        pugi::xml_document document;
        pugi::xml_node root = QXReply::ParseRoot(document, request->GetResponseData());
        const char* code = gx::GXXmlReader::Attribute(root, "code");
        if (code && std::strcmp(code, "0") == 0) {
            if (pugi::xml_node user = root.child("user")) {
                if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
                    player->UpdatePlayerDataFromXML(user);
            }
        } else if (hub && code) {
            hub->ShowErrorTip(std::atoi(code), -1);
        }
    }
    // Set for error codes and unreadable replies too, so that no outcome reaching this handler
    // leaves the sheet stuck.
    m_replied = true;
}

gx::GXNode* CPlayerLevelUp::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}

gx::extension::SEL_GXControlHandler CPlayerLevelUp::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

bool CPlayerLevelUp::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
