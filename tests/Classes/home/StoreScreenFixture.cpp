#include "tests/Classes/home/StoreScreenFixture.h"

#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/home/CItemView.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/utils/GameClock.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace storetest {

void StoreScreenTest::SetUp()
{
    hubtest::HubTest::SetUp();
    ASSERT_TRUE(server.start());
    CNetWork::s_instance = new CNetWork();
    QXRequestFiller::s_instance = new QXRequestFiller();
    CNetUser::s_instance = new CNetUser();
    CNetUser::s_instance->SetDomain(server.baseURL().c_str());
    CNetUser::s_instance->SetSessionID("s-1");
    CNetUser::s_instance->SetUserID("10042");
    CPlayerNinjaRecruitMgr::s_instance = new CPlayerNinjaRecruitMgr();
    CTradeMgr::s_instance = new CTradeMgr();
    GameClock::SetNow(kNow);
    answer("/qx_r_mainpage", 1301, "mainpage.xml");
    answer("/qx_r_shoplist", 1600, "shoplist.xml");
    answer("/qx_r_shoplist", 1601, "shoplist.xml");
    // What the home screen reads when a test goes back there.
    answer("/qx_r_wheel", 1400, "../home/wheel.xml");
    answer("/qx_r_war", 7200, "../home/war_off.xml");
}

void StoreScreenTest::TearDown()
{
    // Every transfer ends and is delivered before the screens go.
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    EXPECT_TRUE(until([&] { return scheduler->isTargetPaused(client); }));
    gx::extension::GXHttpClient::destroyInstance();
    hubtest::HubTest::TearDown();
    server.stop();
    GameClock::Reset();
    delete CTradeMgr::s_instance;
    CTradeMgr::s_instance = nullptr;
    delete CPlayerNinjaRecruitMgr::s_instance;
    CPlayerNinjaRecruitMgr::s_instance = nullptr;
    delete CNetUser::s_instance;
    CNetUser::s_instance = nullptr;
    delete QXRequestFiller::s_instance;
    QXRequestFiller::s_instance = nullptr;
    delete CNetWork::s_instance;
    CNetWork::s_instance = nullptr;
}

void StoreScreenTest::answer(const char* path, int cmd, const std::string& file, int delayMs, int failOn)
{
    server.addRoute(gxtest::FakeRoute(path, cmd, file, 200, delayMs, gxtest::FakeRoute::Fault::None, "", failOn));
}

bool StoreScreenTest::until(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        m_frames.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool StoreScreenTest::untilReplied(size_t count)
{
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    return until([&] { return server.requestCount() >= count && scheduler->isTargetPaused(client); });
}

CStoreItemsView* StoreScreenTest::openStore(int tab, int focus)
{
    auto* store = new CStoreItemsView();
    store->SetTabView(tab);
    store->FocusItemID(focus);
    hub->ChangeToSub(store, E_STOREITEMSVIEW);
    EXPECT_TRUE(until([&] { return hub->GetCurrentSubMenu() == store && store->IsBuilt(); }));
    EXPECT_TRUE(untilReplied(server.requestCount()));
    seconds(1);
    return hub->GetCurrentSubMenu() == store ? store : nullptr;
}

CItemView* StoreScreenTest::cellAt(int row)
{
    auto* store = dynamic_cast<CStoreItemsView*>(hub->GetCurrentSubMenu());
    if (!store || !store->GetTable())
        return nullptr;
    return CStoreItemsView::CellOf(store->GetTable()->cellAtIndex(static_cast<unsigned int>(row)));
}

std::string StoreScreenTest::reply(const std::string& file) const
{
    std::ifstream in(std::string(VELMORA_STORE_REPLIES) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void StoreScreenTest::loadCatalogue(const std::string& file)
{
    CTradeMgr::s_instance->LoadShopInfo(1600, reply(file));
}

void StoreScreenTest::tapNode(gx::GXNode* node)
{
    ASSERT_NE(node, nullptr);
    const gx::GXPoint at = centreOf(node);
    tap(at.x, at.y);
}

std::vector<gxtest::RecordedRequest> StoreScreenTest::requestsTo(const std::string& path) const
{
    std::vector<gxtest::RecordedRequest> found;
    for (const gxtest::RecordedRequest& request : server.requests()) {
        if (request.path == path)
            found.push_back(request);
    }
    return found;
}

std::vector<std::string> StoreScreenTest::serverLog() const
{
    std::vector<std::string> log;
    for (const gxtest::RecordedRequest& request : server.requests())
        log.push_back(request.path + " " + request.field("Cmd"));
    return log;
}

std::vector<std::string> StoreScreenTest::tipTexts() const
{
    std::vector<std::string> texts;
    for (const CMainMenu::Tip& tip : hub->GetShownTips())
        texts.push_back(tip.code != 0 ? "error " + std::to_string(tip.code) : tip.text);
    return texts;
}

}  // namespace storetest
