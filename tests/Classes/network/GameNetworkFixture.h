#ifndef TESTS_CLASSES_NETWORK_GAMENETWORKFIXTURE_H
#define TESTS_CLASSES_NETWORK_GAMENETWORKFIXTURE_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CQXRequestWatcher.h"
#include "Classes/network/CServerListMgr.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/MainThreadFrames.h"
#include "tests/support/NetworkFixtures.h"

#include "gx/cocoa/GXObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gxtest {

// What a receiver was told.
struct Reply {
    int state;
    int cmd;
    int type;
    std::string body;
};

// A screen that receives its own replies and is their owner.
class TestScreen : public gx::GXObject, public CQXNetDelegate {
public:
    // alive follows the screen's life; told counts its replies past its end.
    explicit TestScreen(bool* alive = nullptr, int* told = nullptr) : m_alive(alive), m_told(told)
    {
        if (m_alive)
            *m_alive = true;
    }
    ~TestScreen() override
    {
        if (m_alive)
            *m_alive = false;
    }
    void onHttpRequestCompleted(CQXRequest* request) override
    {
        replies.push_back(Reply{request->GetState(), request->GetCMD(), request->GetRequestType(),
                                request->GetResponseData()});
        if (m_told)
            ++*m_told;
        if (onReply)
            onReply(request);
    }

    std::vector<Reply> replies;
    // Runs inside the callback, after the reply was recorded.
    std::function<void(CQXRequest*)> onReply;

private:
    bool* m_alive;
    int* m_told;
};

// Records which requests were destroyed.
class DestroyedRequests : public CQXRequestWatcher {
public:
    DestroyedRequests() { CQXRequest::AddWatcher(this); }
    ~DestroyedRequests() { CQXRequest::RemoveWatcher(this); }
    void OnRequestDestroyed(CQXRequest* request) override { destroyed.push_back(request); }
    bool contains(const CQXRequest* request) const
    {
        for (const CQXRequest* entry : destroyed) {
            if (entry == request)
                return true;
        }
        return false;
    }

    std::vector<const CQXRequest*> destroyed;
};

// The server list with a configuration set by the test.
class TestServerListMgr : public CServerListMgr {
public:
    void setAccountServer(const std::string& url, const std::string& versionUrl)
    {
        m_serverConfig.m_url = url;
        m_versionUrl = versionUrl;
    }
    void setNoticeListUrl(const std::string& url) { m_noticeListUrl = url; }
};

// The boot scene's singletons, a fake game server as the selected server
// and the HTTP client with short time-outs; at the end everything made
// meanwhile is gone.
class GameNetworkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs into the area with a session, so requests carry the common fields.
    void logIn();
    // Runs frames until the predicate holds (10 s of wall time at most).
    bool waitFor(const std::function<bool()>& done, double seconds = 10) { return m_frames.runUntil(done, seconds); }
    // Runs frames until the HTTP client has delivered everything it was given.
    bool settle();
    // The body the server received, with the time field's value replaced by
    // "T" once it has been checked to be a time.
    static std::string normalisedBody(const std::string& body);
    // A reply file as the server serves it, its markers filled.
    std::string served(const std::string& name) const;
    // An auto-released request of `cmd` to `url`, told to and owned by
    // `receiver`, started.
    static CQXRequest* startAutoReleased(int cmd, CQXNetDelegate* receiver, gx::GXObject* owner, const std::string& url)
    {
        CQXRequest* request = new CQXRequest();
        request->AutoRelease();
        request->AddCMD(cmd);
        request->SetDelegate(receiver, owner);
        request->SetURL(url);
        request->Start();
        return request;
    }

    FakeGameServer m_server{networkFixtures()};
    MainThreadFrames m_frames;
    TestServerListMgr* m_servers = nullptr;
    long m_liveObjects = 0;
};

}  // namespace gxtest

#endif
