#include "tests/Classes/scene/arena/ArenaFixture.h"

#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/sublayer/arena/CArenaListView.h"
#include "Classes/scene/sublayer/arena/COpponentCardView.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/GXDirector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace arenatest {

void ArenaTest::SetUp()
{
    hubtest::HubTest::SetUp();
    ASSERT_TRUE(server.start());
    sound = new gxtest::SoundRecorder();
    CSoundMgr::s_instance = sound;
    CNetWork::s_instance = new CNetWork();
    QXRequestFiller::s_instance = new QXRequestFiller();
    CNetUser::s_instance = new CNetUser();
    CNetUser::s_instance->SetDomain(server.baseURL().c_str());
    CNetUser::s_instance->SetSessionID("s-1");
    CNetUser::s_instance->SetUserID("10042");
    server.addRoute(gxtest::FakeRoute("/qx_r_mainpage", 1301, "arena/mainpage.xml"));
    // The country-war frame opens on the my-country tab (offices, then the
    // war state); its war tab polls the messages and asks the last result.
    server.addRoute(gxtest::FakeRoute("/qx_r_country", 7100, "countrywar/mycountry_list.xml"));
    server.addRoute(gxtest::FakeRoute("/qx_r_war", 7200, "countrywar/mycountry_war_none.xml"));
    server.addRoute(gxtest::FakeRoute("/qx_r_warmsg", 7700, "countrywar/tab_warmsg.xml"));
    server.addRoute(gxtest::FakeRoute("/qx_r_warresult", 8100, "countrywar/result_none.xml"));
}

void ArenaTest::TearDown()
{
    // Every transfer ends and is delivered before the screens go.
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    EXPECT_TRUE(until([&] { return scheduler->isTargetPaused(client); }));
    gx::extension::GXHttpClient::destroyInstance();
    hubtest::HubTest::TearDown();
    server.stop();
    delete CNetUser::s_instance;
    CNetUser::s_instance = nullptr;
    delete QXRequestFiller::s_instance;
    QXRequestFiller::s_instance = nullptr;
    delete CNetWork::s_instance;
    CNetWork::s_instance = nullptr;
    CSoundMgr::s_instance = nullptr;
    delete sound;
}

void ArenaTest::answer(const char* path, int cmd, const std::string& file, int failOn)
{
    server.addRoute(gxtest::FakeRoute(path, cmd, folder + file, 200, 0, gxtest::FakeRoute::Fault::None, "", failOn));
}

bool ArenaTest::until(const std::function<bool()>& done, float delta)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        m_frames.frame(delta);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool ArenaTest::untilReplied(size_t count)
{
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    return until([&] { return server.requestCount() >= count && scheduler->isTargetPaused(client); }, 0);
}

CArenaListView* ArenaTest::openArena(const std::string& list)
{
    answer("/qx_r_sport", 8100, list);
    hub->ChangeToSub(E_ARENAVIEW);
    EXPECT_TRUE(until([&] {
        auto* arena = dynamic_cast<CArenaListView*>(hub->GetCurrentSubMenu());
        return arena && arena->IsOpened();
    }));
    EXPECT_TRUE(untilReplied(server.requestCount()));
    seconds(1);
    return dynamic_cast<CArenaListView*>(hub->GetCurrentSubMenu());
}

COpponentCardView* ArenaTest::cardAt(int row)
{
    auto* arena = dynamic_cast<CArenaListView*>(hub->GetCurrentSubMenu());
    if (!arena || !arena->GetTable())
        return nullptr;
    gx::extension::GXTableViewCell* cell = arena->GetTable()->cellAtIndex(static_cast<unsigned int>(row));
    return cell ? dynamic_cast<COpponentCardView*>(cell->getChildByTag(CArenaListView::kCardTag)) : nullptr;
}

std::string ArenaTest::reply(const std::string& file) const
{
    std::ifstream in(std::string(VELMORA_NETWORK_REPLIES) + "/" + folder + file);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void ArenaTest::tapNode(gx::GXNode* node)
{
    ASSERT_NE(node, nullptr);
    const gx::GXPoint at = centreOf(node);
    tap(at.x, at.y);
}

std::vector<gxtest::RecordedRequest> ArenaTest::requestsTo(const std::string& path) const
{
    std::vector<gxtest::RecordedRequest> found;
    for (const gxtest::RecordedRequest& request : server.requests()) {
        if (request.path == path)
            found.push_back(request);
    }
    return found;
}

std::vector<std::string> ArenaTest::serverLog() const
{
    std::vector<std::string> log;
    for (const gxtest::RecordedRequest& request : server.requests())
        log.push_back(request.path + " " + request.field("Cmd"));
    return log;
}

std::vector<std::string> ArenaTest::tips() const
{
    std::vector<std::string> texts;
    for (const CMainMenu::Tip& tip : hub->GetShownTips())
        texts.push_back(tip.code != 0 ? std::to_string(tip.code) : tip.text);
    return texts;
}

std::string ArenaTest::text(const std::map<std::string, gx::GXNode*>& nodes, const char* name)
{
    const auto found = nodes.find(name);
    return found == nodes.end() ? "(no node)" : textOf(found->second);
}

}  // namespace arenatest
