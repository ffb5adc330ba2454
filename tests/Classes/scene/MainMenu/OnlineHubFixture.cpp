/*
 * Runs hub screen tests against a local fake HTTP server and lets a test wait for the game's
 * asynchronous requests by stepping frames. SetUp starts the server before it fills the user
 * singleton, because the user's domain is the server's base URL. Tests then add routes with
 * answer() and wait through until(), whose two variants treat a paused scheduler target as a
 * client with no work left. The remaining helpers read back what the server recorded or change a
 * settings row.
 */
#include "tests/Classes/scene/MainMenu/OnlineHubFixture.h"

#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/QXRequestFiller.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/GXDirector.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Normalconfig.h"
#include "tests/support/Singletons.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace hubtest {

void OnlineHubTest::SetUp()
{
    HubTest::SetUp();
    // A server that fails to start ends SetUp here, so no user is given the address of a dead
    // server.
    ASSERT_TRUE(server.start());
    CNetWork::s_instance = new CNetWork();
    QXRequestFiller::s_instance = new QXRequestFiller();
    CNetUser::s_instance = new CNetUser();
    CNetUser::s_instance->SetDomain(server.baseURL().c_str());
    CNetUser::s_instance->SetSessionID("s-1");
    CNetUser::s_instance->SetUserID("10042");
}

void OnlineHubTest::TearDown()
{
    // EXPECT rather than ASSERT: a timeout marks the test failed but the rest of the teardown
    // still runs. The client goes only after this wait, and the singletons below are dropped after
    // the screens, in the reverse of their creation order.
    EXPECT_TRUE(untilIdle());
    gx::extension::GXHttpClient::destroyInstance();
    HubTest::TearDown();
    server.stop();
    gxtest::dropInstance(CNetUser::s_instance);
    gxtest::dropInstance(QXRequestFiller::s_instance);
    gxtest::dropInstance(CNetWork::s_instance);
}

void OnlineHubTest::answer(const char* path, int cmd, const std::string& file, int delayMs, int failOn)
{
    server.addRoute(gxtest::FakeRoute(path, cmd, file, 200, delayMs, gxtest::FakeRoute::Fault::None, "", failOn));
}

void OnlineHubTest::answer(std::initializer_list<Reply> replies)
{
    for (const Reply& reply : replies)
        answer(reply.path, reply.cmd, reply.file);
}

bool OnlineHubTest::until(const std::function<bool()>& done, float delta)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the deadline and before the first frame, so one that already
    // holds costs no frame. Game time is separate from the wall-clock limit: with a delta of 0.5,
    // 20 frames pass 10 s of game time in a fraction of a second.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        m_frames.frame(delta);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool OnlineHubTest::untilIdle()
{
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    return until([&] { return scheduler->isTargetPaused(client); });
}

bool OnlineHubTest::untilReplied(size_t count, float delta)
{
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    // The count is needed as well as the pause, since a client that has not been handed its
    // request yet is idle too. More requests than `count` also satisfy it.
    return until([&] { return server.requestCount() >= count && scheduler->isTargetPaused(client); }, delta);
}

std::vector<gxtest::RecordedRequest> OnlineHubTest::requestsTo(const std::string& path) const
{
    std::vector<gxtest::RecordedRequest> found;
    for (const gxtest::RecordedRequest& request : server.requests()) {
        if (request.path == path)
            found.push_back(request);
    }
    return found;
}

std::vector<std::string> OnlineHubTest::serverLog() const
{
    std::vector<std::string> log;
    for (const gxtest::RecordedRequest& request : server.requests())
        log.push_back(request.path + " " + request.field("Cmd"));
    return log;
}

std::string OnlineHubTest::reply(const std::string& file) const
{
    std::ifstream in(m_replies + "/" + file);
    // A file that cannot be opened gives an empty string, not an error.
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> OnlineHubTest::fieldNames(const gxtest::RecordedRequest& request)
{
    std::vector<std::string> names;
    for (const auto& field : request.fields)
        names.push_back(field.first);
    return names;
}

void OnlineHubTest::setSetting(int id, unsigned value)
{
    CTableCache<Struct_Normalconfig>* settings = DatabaseMgr::s_instance->GetTable<Struct_Normalconfig>();
    Struct_Normalconfig row;
    // Starts from the stored row so that its other fields carry over; the id is then set
    // explicitly, so the key does not depend on what the lookup filled in.
    settings->GetEntry(id, &row);
    row.m_id = static_cast<uint32_t>(id);
    row.m_value = value;
    settings->AddEntry(&row);
}

}  // namespace hubtest
