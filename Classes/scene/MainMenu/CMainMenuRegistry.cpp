// The screen registry: one factory per screen type the hub builds itself.
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/MainMenu/MenuCreator.h"
#include "Classes/scene/sublayer/CFightListView.h"
#include "Classes/scene/sublayer/CFriendMainView.h"
#include "Classes/scene/sublayer/CGameBookListView.h"
#include "Classes/scene/sublayer/CListLevelView.h"
#include "Classes/scene/sublayer/CMarksListView.h"
#include "Classes/scene/sublayer/CMessageListView.h"
#include "Classes/scene/sublayer/CMyBackpackView.h"
#include "Classes/scene/sublayer/CMyGroupView.h"
#include "Classes/scene/sublayer/CNoticeView.h"
#include "Classes/scene/sublayer/CPlunderListView.h"
#include "Classes/scene/sublayer/CReincarnationView.h"
#include "Classes/scene/sublayer/CRunLevelView.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "Classes/scene/sublayer/CTowerFloorView.h"
#include "Classes/scene/sublayer/CTowerView.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "Classes/scene/sublayer/activity/CActivityDefaultView.h"
#include "Classes/scene/sublayer/activity/CMoneyTreeView.h"
#include "Classes/scene/sublayer/activity/CRamenView.h"
#include "Classes/scene/sublayer/activity/CRouletteView.h"
#include "Classes/scene/sublayer/arena/CArenaListView.h"
#include "Classes/scene/sublayer/countrywar/CCountryTreasure.h"
#include "Classes/scene/sublayer/countrywar/CWarDefaultView.h"

namespace {

// The slot is the enum value itself, so creators needs room for every type passed and must start
// out as null pointers. T needs a default constructor and must convert to ISubMenu, as MenuCreator
// returns it as one. Only the small factory is allocated here; a screen is built when create() is
// called.
template <typename T>
void Register(MenuCreatorBase** creators, SUBMENUTYPE type)
{
    // Filled once and never emptied: a second fill keeps the first factories.
    if (!creators[type])
        creators[type] = new MenuCreator<T>();
}

}  // namespace

// Must run before a screen is looked up in m_creators. The order of the lines has no effect, since
// each type has its own slot: CTowerView goes to 15 and CTowerFloorView to 16. Types 12, 14, 17,
// 18, 19, 21, 23, 25 and 33 get no factory here, so a lookup has to allow for an empty slot.
void CMainMenu::RegistCreator()
{
    Register<CDefaultMainMenu>(m_creators, E_DEFAULTMENU);
    Register<CListLevelView>(m_creators, E_GAMELEVELLIST);
    Register<CRunLevelView>(m_creators, E_GAMEROUND);
    Register<CMyGroupView>(m_creators, E_GAMEGROUPVIEW);
    Register<CMyBackpackView>(m_creators, E_BACKPACKVIEW);
    Register<CUpgradeView>(m_creators, E_UPGRADEVIEW);
    Register<CFightListView>(m_creators, E_FIGHTLISTEVIEW);
    Register<CPlunderListView>(m_creators, E_PLUNDERLISTVIEW);
    Register<CStoreItemsView>(m_creators, E_STOREITEMSVIEW);
    // This is type 9. E_FRIENDSLISTVIEW, spelled with one more S, is type 23 and is not registered
    // here.
    Register<CFriendMainView>(m_creators, E_FRIENDLISTVIEW);
    Register<CMessageListView>(m_creators, E_MSGLLSTVIEW);
    Register<CMarksListView>(m_creators, E_MARKLSTVIEW);
    Register<CGameBookListView>(m_creators, E_GAMEBOOKLISTVIEW);
    Register<CTowerView>(m_creators, E_TOWERVIEW);
    Register<CTowerFloorView>(m_creators, E_TOWERFLOORVIEW);
    Register<CActivityDefaultView>(m_creators, E_ACTIVITYVIEW);
    Register<CNoticeView>(m_creators, E_INFORMATIONVIEW);
    Register<CWarDefaultView>(m_creators, E_COUNTRYWARDEFAULT);
    // Type 26; its neighbour E_COUNTRYINFO, 25, serves only as a previous type and has no screen
    // to build.
    Register<CCountryTreasure>(m_creators, E_COUNTRYTREASURE);
    Register<CArenaListView>(m_creators, E_ARENAVIEW);
    Register<CRamenView>(m_creators, E_RAMENVIEW);
    Register<CMoneyTreeView>(m_creators, E_MONEYTREEVIEW);
    Register<CStrengthView>(m_creators, E_STRENGTHVIEW);
    Register<CReincarnationView>(m_creators, E_REINCARNATIONVIEW);
    Register<CRouletteView>(m_creators, E_ROULETTEVIEW);
}
