#include "Classes/scene/MainMenu/CMainMenu.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/launch/CLoginScene.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/dlg/CPlayerLevelUp.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "gx/GXDirector.h"
#include "gx/textures/GXTextureCache.h"

namespace {
CMainMenu* s_pMainMenu = nullptr;

// Z orders of the hub's children.
constexpr int kLoadingZ = 7;
constexpr int kTimeOutZ = 8;
constexpr int kDialogLayerZ = 3;
}  // namespace

CMainMenu::CMainMenu()
{
    s_pMainMenu = this;
    StartBulletins();  // the bulletins (CMainMenuNotice.cpp)
}

CMainMenu::~CMainMenu()
{
    // The bulletin timer is set at construction: a hub that goes without a
    // cleanup leaves no timer aimed at it.
    unscheduleAllSelectors();
    if (m_pDoor && CAnimationView::s_instance == m_pDoor)
        CAnimationView::Purge();
    if (m_pTimeOutDlg)
        m_pTimeOutDlg->release();
    if (m_pLoadingLayer)
        m_pLoadingLayer->release();
    if (s_pMainMenu == this)
        s_pMainMenu = nullptr;
}

bool CMainMenu::init()
{
    if (!GXLayer::init())
        return false;
    CAnimationView::Install();
    m_pDoor = CAnimationView::s_instance;
    m_pTimeOutDlg = new CTimeOutDlg();
    m_pTimeOutDlg->init();
    m_pLoadingLayer = new gx::GXNode();
    m_pLoadingLayer->init();
    scheduleUpdate();
    // The tutorial starts afresh with every hub.
    if (CUserGuideManager* guide = CUserGuideManager::s_instance) {
        guide->InitConfig();
        guide->LoadNeededResource();
    }
    return true;
}

void CMainMenu::InitUI()
{
    InitTopBar();  // the reload, the ticker and the bar (CMainMenuNotice.cpp)
    if (CRoundEventMgr* events = Singleton<CRoundEventMgr>::s_instance)
        events->SetIsInRound(false);
}

void CMainMenu::UpdateGlobalSecTimer(float)
{
    if (CPlayerDataMgr* player = Singleton<CPlayerDataMgr>::s_instance) {
        player->UpdateEnergyPassTime();
        player->UpdatePkPassTime();
    }
}

void CMainMenu::update(float)
{
    CRoundEventMgr* events = Singleton<CRoundEventMgr>::s_instance;
    if (!events)
        return;
    CRoundMsg* message = events->TopMsg();
    if (!message || events->GetIsIndRound() || m_inFight)
        return;
    if (message->GetType() == E_ROUNDMSG_TIMEOUT) {
        ShowTimeOutDlg(dynamic_cast<CTimeOutMsg*>(message));
    } else if (message->GetType() == E_ROUNDMSG_LEVELUP) {
        if (auto* levelUp = dynamic_cast<CLevelUpMsg*>(message)) {
            int from = 0;
            int to = 0;
            levelUp->GetData(from, to);
            addChild(CPlayerLevelUp::create(from, to), kLevelUpZ);
        }
    }
    events->Pop();
}

void CMainMenu::ShowTimeOutDlg(CTimeOutMsg* message)
{
    if (!message || !m_pTimeOutDlg)
        return;
    if (!m_pTimeOutDlg->getParent())
        addChild(m_pTimeOutDlg, kTimeOutZ);
    m_pTimeOutDlg->AddRequest(message->GetRequest());
}

void CMainMenu::ShowLoadingDlg()
{
    if (m_pLoadingLayer && !m_pLoadingLayer->getParent())
        addChild(m_pLoadingLayer, kLoadingZ);
}

void CMainMenu::CloseLoadding()
{
    removeChildByTag(kLoadingTag, true);
    if (m_pLoadingLayer && m_pLoadingLayer->getParent())
        m_pLoadingLayer->removeFromParentAndCleanup(true);
}

bool CMainMenu::IsLoadingShown() const
{
    return m_pLoadingLayer && m_pLoadingLayer->getParent();
}

void CMainMenu::ShowErrorTip(int code, float y)
{
    m_tips.push_back(Tip{code, std::string(), y});
}

void CMainMenu::ShowTextTip(const char* text, float y)
{
    m_tips.push_back(Tip{0, text ? text : "", y});
}

void CMainMenu::AddDialog(gx::GXNode* dialog, int z)
{
    if (!dialog)
        return;
    // Made with the first dialog.
    if (!m_pDialogLayer) {
        m_pDialogLayer = new gx::GXNode();
        m_pDialogLayer->init();
        addChild(m_pDialogLayer, kDialogLayerZ);
        m_pDialogLayer->release();
    }
    m_pDialogLayer->addChild(dialog, z);
}

gx::GXPoint CMainMenu::ConvertToMainMenuSpace(const gx::GXPoint& point)
{
    gx::GXNode* content = getNode("node_content");
    return content ? content->convertToWorldSpace(point) : convertToWorldSpace(point);
}

void CMainMenu::ChangeToSub(SUBMENUTYPE type)
{
    m_switchedTypes.push_back(type);
    m_curType = type;
}

void CMainMenu::ChangeToSub(ISubMenu* screen, SUBMENUTYPE type)
{
    ChangeToSub(type);
    if (m_pCurrentSubMenu && m_pCurrentSubMenu != screen && m_pCurrentSubMenu->getParent() == this) {
        // The old screen may be the caller: it lives to the end of the frame.
        m_pCurrentSubMenu->retain();
        m_pCurrentSubMenu->autorelease();
        m_pCurrentSubMenu->removeFromParentAndCleanup(true);
    }
    m_pCurrentSubMenu = screen;
    if (screen) {
        screen->SetMainMenu(this);
        if (!screen->getParent())
            addChild(screen);
    }
}

void CMainMenu::LogOut()
{
    delete Singleton<CPlayerDataMgr>::s_instance;
    Singleton<CPlayerDataMgr>::s_instance = new CPlayerDataMgr();
    auto* login = new CLoginScene();
    if (login->init())
        gx::GXDirector::sharedDirector()->replaceScene(login);
    login->release();
}

CMainMenu* GetMainMenu()
{
    return s_pMainMenu;
}
