// The HTTP client, the session and the server list as scripts reach them.
#include "Classes/network/CNetUser.h"
#include "Classes/network/CServerListMgr.h"
#include "extensions/network/GXHttpClient.h"
#include "extensions/network/GXHttpRequest.h"
#include "extensions/network/GXHttpResponse.h"
#include "extensions/network/GXHttpTransport.h"
#include "extensions/network/GXTransportPolicy.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "tests/Classes/script/ScriptHost.h"
#include "tests/gx/director/DirectorFixture.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/Singletons.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using gx::extension::GXHttpClient;
using gx::extension::GXHttpRequest;
using gx::extension::GXHttpResponse;

// Puts a script host on top of the director and removes the singletons that tests make, so that no
// test meets a session, a server list or client time-outs left by the one before it.
class NetworkLuaTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        // The director comes up first, then a pool of the test's own, then the host; TearDown
        // undoes them in the opposite order.
        gxtest::DirectorTest::SetUp();
        gx::GXPoolManager::sharedPoolManager()->push();
        host = new scripttest::ScriptHost();
    }
    void TearDown() override
    {
        // The host goes first, while the client, session and list that its scripts may hold
        // handles to are still there. The pool is popped after them but before the director goes,
        // so what was autoreleased during the test does not outlive it.
        delete host;
        GXHttpClient::destroyInstance();
        // Also runs after tests that made no session, so the pointer may be null here.
        gxtest::dropInstance(CNetUser::s_instance);
        gxtest::dropInstance(CServerListMgr::s_instance);
        gx::GXPoolManager::sharedPoolManager()->pop();
        gxtest::DirectorTest::TearDown();
    }

    scripttest::ScriptHost* host = nullptr;
};

TEST_F(NetworkLuaTest, EveryOperationIsBound)
{
    // The host answers with the names it could not find. An empty vector therefore means that all
    // of them are bound, and a failing test prints the absent names.
    EXPECT_EQ(host->missing("GXHttpClient", {"getInstance", "getTimeoutForConnect", "setTimeoutForConnect",
                                             "getTimeoutForRead", "setTimeoutForRead", "send"}),
              std::vector<std::string>{});
    EXPECT_EQ(host->missing("GXHttpRequest",
                            {"new", "getRequestType", "setRequestType", "getUrl", "setUrl", "getRequestData",
                             "setRequestData", "getRequestDataSize", "getTag", "setTag", "getHeaders", "setHeaders"}),
              std::vector<std::string>{});
    EXPECT_EQ(host->missing("GXHttpResponse", {"getHttpRequest", "isSucceed", "getResponseData", "getResponseHeader",
                                               "getResponseCode", "getErrorBuffer"}),
              std::vector<std::string>{});
    EXPECT_EQ(host->missing("CNetUser", {"instance", "IsLogin", "GetServerDomain", "GetSessionID", "GetUserID",
                                         "GetPlatformID", "GetAreaID", "GetPayID", "GetGroupID"}),
              std::vector<std::string>{});
    EXPECT_EQ(host->missing("CServerListMgr",
                            {"instance", "LoadServerConfig", "GetServerConfig", "GetAreaUrl", "GetVersionUrl",
                             "GetGroupID", "AddData", "GetServerList", "GetChacheList", "GetRecommendServer",
                             "AddCacheData", "ClearCacheData", "PrecessCacheServer", "SaveCacheServer",
                             "SetSelectConfig", "GetSelectConfig", "SetNoticeURL", "GetNoticeURL"}),
              std::vector<std::string>{});
    // The first argument is a Lua expression, so a record can be made on the spot to look its
    // fields up on an instance.
    EXPECT_EQ(host->missing("ServerInfoData:new_local()", {"m_id", "m_name", "m_domain", "m_areaid", "m_state",
                                                           "m_para1", "m_para2", "m_payid"}),
              std::vector<std::string>{});
    EXPECT_EQ(host->missing("ServerConfig:new_local()", {"m_url", "m_cgi", "m_cmd", "m_platform", "m_groupid"}),
              std::vector<std::string>{});
    // Lua's .. turns the numbers into text, so one string checks all five values at once: kHttpGet
    // is 0 and kHttpUnknow is 4. Other tests here rely on that 4.
    EXPECT_EQ(host->run("return GXHttpRequest.kHttpGet .. GXHttpRequest.kHttpPost .. GXHttpRequest.kHttpPut .. "
                        "GXHttpRequest.kHttpDelete .. GXHttpRequest.kHttpUnknow"),
              "01234");
}

TEST_F(NetworkLuaTest, TheClientsTimeOutsAreTheNativeOnes)
{
    // The same native object is read again after the script has written to it, which shows that
    // the script changed this client and not one of its own.
    GXHttpClient* client = GXHttpClient::getInstance();
    // Compared with the native getter, not with a literal, so a new default needs no change here.
    // The host gives results as text, hence to_string.
    EXPECT_EQ(host->run("return GXHttpClient:getInstance():getTimeoutForConnect()"),
              std::to_string(client->getTimeoutForConnect()));
    // The two values differ, so setters bound the wrong way round would be noticed. The script
    // reads back only the 9; the 7 is checked natively below.
    EXPECT_EQ(host->run("local c = GXHttpClient:getInstance() c:setTimeoutForConnect(7) c:setTimeoutForRead(9) "
                        "return c:getTimeoutForRead()"),
              "9");
    EXPECT_EQ(client->getTimeoutForConnect(), 7);
    EXPECT_EQ(client->getTimeoutForRead(), 9);
    // Two calls give handles to one native object, which must compare equal in Lua as the pointers
    // do in C++.
    EXPECT_EQ(host->run("return GXHttpClient:getInstance() == GXHttpClient:getInstance()"), "true");
}

TEST_F(NetworkLuaTest, AScriptsRequestIsSentAsItBuiltIt)
{
    // Declared before the server and so destroyed after it: the folder outlives the server that
    // was given its path.
    gxtest::TempDir fixtures;
    gxtest::FakeGameServer server(fixtures.path());
    server.addRoute(gxtest::FakeRoute("/script", gxtest::FakeRoute::kAnyCmd, ""));
    ASSERT_TRUE(server.start());
    const std::string chunk = "local r = GXHttpRequest:new() r:setRequestType(GXHttpRequest.kHttpPost) "
                              "r:setUrl('" + server.baseURL() + "/script') r:setRequestData('Cmd=5&a=b') "
                              "r:setHeaders({'X-Script: yes'}) r:setTag('t') GXHttpClient:getInstance():send(r) "
                              "return r:getRequestDataSize()";
    // Cmd=5 is five bytes, the ampersand one and a=b three, which makes nine. The size is asked
    // after send, so sending must leave the request's data in place.
    EXPECT_EQ(host->run(chunk), "9");
    // The request arrives some time after the chunk has returned. This has to be an ASSERT,
    // because front() on an empty list is undefined.
    ASSERT_TRUE(server.waitForRequests(1, 10));
    // Held by value, so it does not depend on the list it was taken from.
    const gxtest::RecordedRequest seen = server.requests().front();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/script");
    EXPECT_EQ(seen.body, "Cmd=5&a=b");
    server.stop();
}

// In one case the script names the other host itself; in the other a local address answers with a
// redirect to it. Both must end before that host is asked for anything, which the server's request
// count shows.
TEST_F(NetworkLuaTest, AScriptsRequestWithTheSessionGoesNowhereButHttpsOrThisMachine)
{
    gxtest::TempDir fixtures;
    gxtest::FakeGameServer server(fixtures.path());
    ASSERT_TRUE(server.start());
    // The resolve entry and the URL must name the same port. As the other name leads back to the
    // fake server, a request that did go out would be counted instead of failing at the name
    // lookup.
    const std::string port = std::to_string(server.port());
    // A name that is not this machine's, resolved to the fake server.
    setenv(gx::extension::kResolveVariable, ("drop.velmora.test:" + port + ":127.0.0.1").c_str(), 1);
    // Cleared so that a value in the environment the tests are started from cannot decide the
    // result.
    unsetenv(gx::extension::kAllowPlainHttpVariable);
    GXHttpClient::destroyInstance();  // the client reads the setting when it is made
    const std::string elsewhere = "http://drop.velmora.test:" + port + "/take?s=";
    // The 307 sends the client on to the other host, with the session id already in the address.
    server.addRoute(gxtest::FakeRoute("/away", gxtest::FakeRoute::kAnyCmd, "", 307, 0, gxtest::FakeRoute::Fault::None,
                                      elsewhere + "s-3f9a"));
    // Gives the forbidden address a working route, so nothing but the client's own refusal stands
    // between it and an answer.
    server.addRoute(gxtest::FakeRoute("/take", gxtest::FakeRoute::kAnyCmd, ""));
    // Owned by the singleton pointer; TearDown drops it.
    CNetUser::s_instance = new CNetUser();
    CNetUser::s_instance->SetSessionID("s-3f9a");
    // The last member is the number of requests the server sees. A direct request is refused
    // before anything is sent, so 0; the redirected one still asks for /away, so 1, and following
    // the redirect would make it 2.
    const struct {
        std::string url;
        const char* said;
        size_t asked;
    } cases[] = {
        {elsewhere, "the request", 0},
        {server.baseURL() + "/away?s=", "the redirected request", 1},
    };
    for (const auto& c : cases) {
        // Starts the count at zero for this case, so it does not include requests of the case
        // before.
        server.clearRequests();
        // The id is joined on in Lua, as a script would do it; the second case asks for
        // /away?s=s-3f9a.
        const std::string chunk = "local r = GXHttpRequest:new() r:setRequestType(GXHttpRequest.kHttpGet) "
                                  "r:setUrl('" + c.url + "' .. CNetUser:instance():GetSessionID()) "
                                  "GXHttpClient:getInstance():send(r)";
        // Capturing starts before the chunk and ends after the wait, since the message may come at
        // send or only once the redirect has been answered.
        testing::internal::CaptureStdout();
        const std::string ran = host->run(chunk);
        // At most 10 s of wall time, until the client has delivered it.
        for (int i = 0; i < 10000 && !GXHttpClient::isIdle(); ++i) {
            // No main loop runs in a test, so the frames have to be turned here while the client
            // works.
            refresh(1);
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::string log = testing::internal::GetCapturedStdout();
        // A chunk that returns nothing gives "nil", so the refusal did not reach the script as a
        // Lua error.
        EXPECT_EQ(ran, "nil") << c.url;
        // Tells a finished request from a loop that merely ran out of turns.
        EXPECT_TRUE(GXHttpClient::isIdle()) << c.url;
        // The whole output is compared, so the line must appear once and nothing may be printed
        // beside it. It names the host but neither the path nor the session id.
        EXPECT_EQ(log, std::string("GX: not sending ") + c.said +
                           " to drop.velmora.test: only https or this machine may receive it\n")
            << c.url;
        EXPECT_EQ(server.requestCount(), c.asked) << c.url;
    }
    // The environment belongs to the whole process, so the entry would otherwise reach later
    // tests.
    unsetenv(gx::extension::kResolveVariable);
    server.stop();
}

TEST_F(NetworkLuaTest, RequestAccessorsReadAndWriteTheNativeRequest)
{
    // The test owns this reference until the release below; the Lua global is only a handle.
    auto* request = new GXHttpRequest();
    host->setGlobal("request", request, "GXHttpRequest");
    // The doubled backslash leaves the escape for Lua to read, so the data is three bytes with a
    // zero in the middle. The expected string is given its length for the same reason, as it would
    // otherwise end after the a.
    EXPECT_EQ(host->run("request:setUrl('http://127.0.0.1/x') request:setTag('tag') "
                        "request:setRequestData('a\\0b') request:setHeaders({'A: 1', 'B: 2'}) "
                        "request:setRequestType(2) return request:getRequestData()"),
              std::string("a\0b", 3));
    EXPECT_STREQ(request->getUrl(), "http://127.0.0.1/x");
    EXPECT_STREQ(request->getTag(), "tag");
    EXPECT_EQ(request->getRequestDataSize(), 3);
    EXPECT_EQ(request->getHeaders(), (std::vector<std::string>{"A: 1", "B: 2"}));
    EXPECT_EQ(request->getRequestType(), GXHttpRequest::kHttpPut);
    // The headers come back as a Lua table; # binds tighter than .., so its length 2 is put before
    // the tag and the address.
    EXPECT_EQ(host->run("return #request:getHeaders() .. request:getTag() .. request:getUrl()"),
              "2taghttp://127.0.0.1/x");
    // A type outside the enumeration is unknown: nothing is sent for it.
    EXPECT_EQ(host->run("request:setRequestType(99) return request:getRequestType()"), "4");
    EXPECT_EQ(host->run("request:setRequestType(-1) return request:getRequestType()"), "4");

    // Drops the last reference while the script's global still exists. The call after it must be
    // refused as having no valid self, not read freed memory.
    request->release();
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "return request:getUrl()", "getUrl"));
    // A new request has the unknown type, so a script must choose one before anything is sent.
    EXPECT_EQ(host->run("return GXHttpRequest:new():getRequestType()"), "4");
}

TEST_F(NetworkLuaTest, ResponseGettersReadTheNativeResponse)
{
    auto* request = new GXHttpRequest();
    auto* response = new GXHttpResponse(request);
    // From here the response alone keeps the request alive, and the script reaches it through
    // getHttpRequest below.
    request->release();
    response->setResponseCode(404);
    // Four bytes with a zero as the third: the getter must pass the length on, or Lua would see
    // just "no".
    response->setResponseData(std::vector<char>{'n', 'o', '\0', 'x'});
    response->setResponseHeader(std::vector<char>{'H', ':', ' ', '1'});
    response->setErrorBuffer("not found");
    host->setGlobal("response", response, "GXHttpResponse");
    EXPECT_EQ(host->run("return response:getResponseCode()"), "404");
    EXPECT_EQ(host->run("return response:getResponseData()"), std::string("no\0x", 4));
    EXPECT_EQ(host->run("return response:getResponseHeader() .. response:getErrorBuffer()"), "H: 1not found");
    EXPECT_EQ(host->run("return response:isSucceed()"), "false");
    EXPECT_EQ(host->run("return response:getHttpRequest():getRequestType()"), "4");
    response->release();
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "return response:getResponseCode()", "getResponseCode"));
}

TEST_F(NetworkLuaTest, TheSessionsGettersAnswerWhatItHolds)
{
    // Asking for the session does not create one, so scripts get nil until native code has made
    // it.
    EXPECT_EQ(host->run("return CNetUser:instance()"), "nil");
    CNetUser::s_instance = new CNetUser();
    CNetUser* session = CNetUser::s_instance;
    // The ids 3, 4 and 5 differ, so getters bound to the wrong member would show in the joined
    // answer.
    session->SetDomain("http://127.0.0.1:1");
    session->SetUserID("10042");
    session->SetAreaID(3);
    session->SetPlatformID(4);
    session->SetGroupID(5);
    EXPECT_EQ(host->run("return CNetUser:instance():IsLogin()"), "false");
    // A domain and a user id were not enough for IsLogin; setting the session id is the one change
    // between false and true.
    session->SetSessionID("s");
    // table.concat takes strings and numbers but no booleans, hence the tostring around IsLogin.
    const std::string chunk = "local u = CNetUser:instance() return table.concat({tostring(u:IsLogin()), "
                              "u:GetServerDomain(), u:GetSessionID(), u:GetUserID(), u:GetPlatformID(), "
                              "u:GetAreaID(), u:GetPayID(), u:GetGroupID()}, ' ')";
    // The platform (4) comes before the area (3). The 1 is the pay id, which was not set and is
    // what a new session holds.
    EXPECT_EQ(host->run(chunk), "true http://127.0.0.1:1 s 10042 4 3 1 5");
}

TEST_F(NetworkLuaTest, TheServerListTakesAndAnswersCopies)
{
    CServerListMgr::s_instance = new CServerListMgr();
    CServerListMgr* list = CServerListMgr::s_instance;
    // Adds the ids 10, 20 and 30. Writing 99 to the first entry of the returned table changes that
    // copy alone, so a second GetServerList still gives 10.
    EXPECT_EQ(host->run("local m = CServerListMgr:instance() "
                        "for i = 1, 3 do local s = ServerInfoData:new_local() s.m_id = i * 10 s.m_name = 'S' .. i "
                        "s.m_para1 = i m:AddData(s) end "
                        "local servers = m:GetServerList() servers[1].m_id = 99 "
                        "return #servers .. ' ' .. servers[2].m_name .. ' ' .. m:GetServerList()[1].m_id"),
              "3 S2 10");
    ASSERT_EQ(list->GetServerList().size(), 3u);
    // Index 2 in C++ is the third server, which Lua counts as 3.
    EXPECT_EQ(list->GetServerList()[2].m_id, 30);
    EXPECT_EQ(host->run("return CServerListMgr:instance():GetRecommendServer().m_id"),
              std::to_string(list->GetRecommendServer().m_id));
    // Lua's second entry is the server with id 20. It becomes the selected one and is then put in
    // the cached list, whose length gives the leading 1.
    EXPECT_EQ(host->run("local m = CServerListMgr:instance() m:SetSelectConfig(m:GetServerList()[2]) "
                        "m:AddCacheData(m:GetSelectConfig()) m:SetNoticeURL('http://127.0.0.1/n') "
                        "return #m:GetChacheList() .. m:GetNoticeURL()"),
              "1http://127.0.0.1/n");
    EXPECT_EQ(list->GetSelectConfig().m_id, 20);
    // Two fields joined as text, m_cmd 1 and m_platform 1, not the number eleven.
    EXPECT_EQ(host->run("local c = CServerListMgr:instance():GetServerConfig() return c.m_cmd .. c.m_platform"),
              "11");
}

TEST_F(NetworkLuaTest, WrongArgumentsAndSelvesAreRefused)
{
    GXHttpClient::getInstance();
    // Gives the chunks a list to call on, so that they fail at the argument under test and not for
    // want of an object.
    CServerListMgr::s_instance = new CServerListMgr();
    // The chunks cover a wrong type, an absent argument, nil, an object of another class, a dot in
    // place of the colon, a surplus argument and a foreign self. In {1, {}} it is the inner table
    // that cannot be a header.
    const struct {
        const char* chunk;
        const char* function;
    } cases[] = {
        {"GXHttpClient:getInstance():setTimeoutForConnect('x')", "setTimeoutForConnect"},
        {"GXHttpClient:getInstance():setTimeoutForRead()", "setTimeoutForRead"},
        {"GXHttpClient:getInstance():send(nil)", "send"},
        {"GXHttpClient:getInstance():send(ServerInfoData:new_local())", "send"},
        {"GXHttpClient.getInstance()", "getInstance"},
        {"GXHttpRequest:new():setUrl({})", "setUrl"},
        {"GXHttpRequest:new():setHeaders({1, {}})", "setHeaders"},
        {"GXHttpRequest:new():getUrl(1)", "getUrl"},
        {"CServerListMgr:instance():AddData(5)", "AddData"},
        {"CServerListMgr.GetServerList(GXHttpClient:getInstance())", "GetServerList"},
        {"ServerInfoData:new_local().m_id = 'x'", "m_id"},
    };
    for (const auto& c : cases) {
        // Assigning to a field goes through tolua's variable setter, whose message differs from
        // that of a refused function call.
        if (std::string(c.function) == "m_id")
            EXPECT_NE(host->run(c.chunk).find("invalid type in variable assignment of 'm_id'"), std::string::npos);
        else
            EXPECT_TRUE(scripttest::FailsNaming(*host, c.chunk, c.function));
    }
    // With a dot the self is passed by hand, here as nil, which must be reported as a bad self.
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "GXHttpClient.getTimeoutForRead(nil)", "getTimeoutForRead"));
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "CServerListMgr.GetAreaUrl(nil)", "GetAreaUrl"));
}

}  // namespace
