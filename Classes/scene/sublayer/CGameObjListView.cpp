#include "Classes/scene/sublayer/CGameObjListView.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"

#include <cstring>

bool CGameObjListView::init()
{
    if (m_initMessager) {
        m_viewAll = m_initMessager->GetData("viewall") == 1;
        m_viewType = m_initMessager->GetData("viewtype");
        m_maxSelected = m_initMessager->GetData("maxselected");
    }
    if (!CPlaceholderView::init())
        return false;
    if (gx::GXNode* pick = getNode("ctrl_pick"))
        pick->setVisible(true);
    return true;
}

void CGameObjListView::onBtnPick(gx::GXObject*, unsigned int)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    IGameCardBase* card = player ? player->GetObjectNotUesedByIndex(0, m_viewType) : nullptr;
    Answer(card ? card->GetGUID() : -1);
}

void CGameObjListView::onBtnCancel(gx::GXObject*, unsigned int)
{
    Answer(-1);
}

void CGameObjListView::Answer(int select)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    const auto from = static_cast<SUBMENUTYPE>(m_initMessager ? m_initMessager->GetData("from") : E_DEFAULTMENU);
    ISubMenu* screen = CMainMenu::CreateSubMenu(from);
    if (!screen) {
        hub->ChangeToSub(E_DEFAULTMENU);
        return;
    }
    auto* bag = new CUIMessger();
    if (m_initMessager)
        m_initMessager->CopyTo(bag);
    bag->AddData("select", select);
    bag->AddData("from", E_GAMEOBJLISTVIEW);
    screen->SetInitMessager(bag);
    bag->release();
    hub->ChangeToSub(screen, from);
}

gx::extension::SEL_GXControlHandler CGameObjListView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                    const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    if (!name)
        return nullptr;
    if (std::strcmp(name, "BtnBack") == 0)
        return static_cast<SEL_GXControlHandler>(&CGameObjListView::onBtnCancel);
    if (std::strcmp(name, "BtnPick") == 0)
        return static_cast<SEL_GXControlHandler>(&CGameObjListView::onBtnPick);
    return nullptr;
}
