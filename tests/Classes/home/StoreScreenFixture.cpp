/*
 * Puts the store screen in front of the fake game server and hands tests ways to open it, look at
 * its cells, load its catalogue and collect the hub's tips. SetUp starts the hub first, then makes
 * the managers, sets the clock and routes the replies. openStore drives the real screen through
 * the hub until its requests are answered, while loadCatalogue fills the trade manager directly.
 */
#include "tests/Classes/home/StoreScreenFixture.h"

#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/home/CItemView.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/utils/GameClock.h"
#include "tests/support/Singletons.h"

#include <gtest/gtest.h>

namespace storetest {

void StoreScreenTest::SetUp()
{
    OnlineHubTest::SetUp();
    CPlayerNinjaRecruitMgr::s_instance = new CPlayerNinjaRecruitMgr();
    CTradeMgr::s_instance = new CTradeMgr();
    GameClock::SetNow(kNow);
    // The last two: what the home screen reads when a test goes back there.
    answer({{"/qx_r_mainpage", 1301, "mainpage.xml"},
            {"/qx_r_shoplist", 1600, "shoplist.xml"},
            {"/qx_r_shoplist", 1601, "shoplist.xml"},
            {"/qx_r_wheel", 1400, "../home/wheel.xml"},
            {"/qx_r_war", 7200, "../home/war_off.xml"}});
}

void StoreScreenTest::TearDown()
{
    OnlineHubTest::TearDown();
    GameClock::Reset();
    // Dropped after the hub's own teardown, in the reverse order of their making.
    gxtest::dropInstance(CTradeMgr::s_instance);
    gxtest::dropInstance(CPlayerNinjaRecruitMgr::s_instance);
}

CStoreItemsView* StoreScreenTest::openStore(int tab, int focus)
{
    auto* store = new CStoreItemsView();
    store->SetTabView(tab);
    store->FocusItemID(focus);
    hub->ChangeToSub(store, E_STOREITEMSVIEW);
    EXPECT_TRUE(until([&] { return hub->GetCurrentSubMenu() == store && store->IsBuilt(); }));
    // The request count is taken once the table is built, so the wait covers the requests sent up
    // to then.
    EXPECT_TRUE(untilReplied(server.requestCount()));
    seconds(1);
    // The expectations above do not stop the helper, so a store that is not the current sub screen
    // comes back as null.
    return hub->GetCurrentSubMenu() == store ? store : nullptr;
}

CItemView* StoreScreenTest::cellAt(int row)
{
    auto* store = dynamic_cast<CStoreItemsView*>(hub->GetCurrentSubMenu());
    if (!store || !store->GetTable())
        return nullptr;
    return CStoreItemsView::CellOf(store->GetTable()->cellAtIndex(static_cast<unsigned int>(row)));
}

void StoreScreenTest::loadCatalogue(const std::string& file)
{
    CTradeMgr::s_instance->LoadShopInfo(1600, reply(file));
}

std::vector<std::string> StoreScreenTest::tipTexts() const
{
    std::vector<std::string> texts;
    for (const CMainMenu::Tip& tip : hub->GetShownTips())
        texts.push_back(tip.code != 0 ? "error " + std::to_string(tip.code) : tip.text);
    return texts;
}

}  // namespace storetest
