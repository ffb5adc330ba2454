#include "tests/Classes/scene/adventure/AdventureFixture.h"

#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/gameobj/CPlayingRoundMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CRunLevelView.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Normalconfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace adventuretest {

void AdventureTest::SetUp()
{
    hubtest::HubTest::SetUp();
    ASSERT_TRUE(server.start());
    CNetWork::s_instance = new CNetWork();
    QXRequestFiller::s_instance = new QXRequestFiller();
    CNetUser::s_instance = new CNetUser();
    CNetUser::s_instance->SetDomain(server.baseURL().c_str());
    CNetUser::s_instance->SetSessionID("s-1");
    CNetUser::s_instance->SetUserID("10042");
    CChapterMgr::s_instance = new CChapterMgr();
    CChapterMgr::s_instance->InitRoundInfo();
    CPlayingRoundMgr::s_instance = new CPlayingRoundMgr();
    CTradeMgr::s_instance = new CTradeMgr();
    answer("/qx_r_adventure", 1400, "progress.xml");
    answer("/qx_r_mainpage", 1301, "mainpage.xml");
}

void AdventureTest::TearDown()
{
    // Every transfer ends and is delivered before the screens go.
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    EXPECT_TRUE(until([&] { return scheduler->isTargetPaused(client); }));
    gx::extension::GXHttpClient::destroyInstance();
    hubtest::HubTest::TearDown();
    server.stop();
    delete CTradeMgr::s_instance;
    CTradeMgr::s_instance = nullptr;
    delete CPlayingRoundMgr::s_instance;
    CPlayingRoundMgr::s_instance = nullptr;
    delete CChapterMgr::s_instance;
    CChapterMgr::s_instance = nullptr;
    delete CNetUser::s_instance;
    CNetUser::s_instance = nullptr;
    delete QXRequestFiller::s_instance;
    QXRequestFiller::s_instance = nullptr;
    delete CNetWork::s_instance;
    CNetWork::s_instance = nullptr;
}

void AdventureTest::answer(const char* path, int cmd, const std::string& file, int delayMs)
{
    server.addRoute(gxtest::FakeRoute(path, cmd, file, 200, delayMs));
}

bool AdventureTest::until(const std::function<bool()>& done)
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

bool AdventureTest::untilReplied(size_t count)
{
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    return until([&] { return server.requestCount() >= count && scheduler->isTargetPaused(client); });
}

CRunLevelView* AdventureTest::openStepScreen(CRunLevelView* screen)
{
    const size_t before = server.requestCount();
    if (screen)
        hub->ChangeToSub(screen, E_GAMEROUND);
    else
        hub->ChangeToSub(E_GAMEROUND);
    auto shown = [&]() -> CRunLevelView* { return dynamic_cast<CRunLevelView*>(hub->GetCurrentSubMenu()); };
    EXPECT_TRUE(until([&] { return shown() != nullptr && server.requestCount() > before; }));
    EXPECT_TRUE(untilReplied(before + 1));
    seconds(1);
    return shown();
}

void AdventureTest::tapNode(gx::GXNode* node)
{
    ASSERT_NE(node, nullptr);
    const gx::GXPoint at = centreOf(node);
    tap(at.x, at.y);
}

std::vector<gxtest::RecordedRequest> AdventureTest::requestsTo(const std::string& path) const
{
    std::vector<gxtest::RecordedRequest> found;
    for (const gxtest::RecordedRequest& request : server.requests()) {
        if (request.path == path)
            found.push_back(request);
    }
    return found;
}

std::vector<std::string> AdventureTest::fieldNames(const gxtest::RecordedRequest& request)
{
    std::vector<std::string> names;
    for (const auto& field : request.fields)
        names.push_back(field.first);
    return names;
}

void AdventureTest::setSetting(int id, unsigned value)
{
    CTableCache<Struct_Normalconfig>* settings = DatabaseMgr::s_instance->GetTable<Struct_Normalconfig>();
    Struct_Normalconfig row;
    settings->GetEntry(id, &row);
    row.m_id = static_cast<uint32_t>(id);
    row.m_value = value;
    settings->AddEntry(&row);
}

gxtest::RGBA AdventureTest::pixelOf(const std::vector<gxtest::RGBA>& image, gx::GXNode* node, float x, float y)
{
    // Design points (768 x 1024) to the square test window.
    const gx::GXPoint world = node->convertToWorldSpace(gx::GXPoint(x, y));
    const int px = static_cast<int>(world.x * kSize / 768);
    const int py = static_cast<int>(world.y * kSize / 1024);
    return image[static_cast<size_t>(py * kSize + px)];
}

}  // namespace adventuretest
