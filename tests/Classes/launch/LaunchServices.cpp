/*
 * Puts the game's network and player services in place for launch tests that skip the boot scene,
 * and offers helpers to touch the screen and to read what the fake server received. MakeServices()
 * has to run before SignIn(), which writes to the session object made there. The services are
 * process-wide singletons that outlive the call; LaunchTest::destroyServices() drops them after
 * each test.
 */
#include "tests/Classes/launch/LaunchServices.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/launch/CLoadScene.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CNetWork.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXRequestFiller.h"
#include "gx/GXDirector.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/platform/GXEGLView.h"

namespace launchtest {

namespace {

// An instance that already exists is kept with its state, so a second call neither leaks nor
// replaces a service that other code may point to.
template <typename T>
void createOnce()
{
    if (!Singleton<T>::s_instance)
        Singleton<T>::s_instance = new T();
}

}  // namespace

void MakeServices(const std::string& baseURL)
{
    CLoadScene::loadTables();
    createOnce<CServerLogin>();
    createOnce<CServerListMgr>();
    createOnce<CRoundEventMgr>();
    createOnce<QXRequestFiller>();
    createOnce<CNetUser>();
    createOnce<CNetWork>();
    createOnce<CPlayerDataMgr>();
    createOnce<CPlayerMarkFragmentsMgr>();
    createOnce<CChapterMgr>();
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    // Read through the server list, so that service must exist by now; the platform and group ids
    // reach the session at the end.
    const ServerConfig config = servers->LoadServerConfig();
    ServerInfoData server;
    server.m_id = 7;
    server.m_name = "Orvale";
    server.m_domain = baseURL;
    server.m_payid = 3;
    servers->AddData(server);
    servers->SetSelectConfig(server);
    CNetUser* user = Singleton<CNetUser>::s_instance;
    // The session is filled from the same entry that was selected in the list, so both agree on
    // area 7 and pay id 3.
    user->SetDomain(baseURL.c_str());
    user->SetAreaID(server.m_id);
    user->SetPayID(server.m_payid);
    user->SetPlatformID(config.m_platform);
    user->SetGroupID(config.m_groupid);
}

void SignIn(const char* userId, const char* session)
{
    Singleton<CNetUser>::s_instance->SetUserID(userId);
    Singleton<CNetUser>::s_instance->SetSessionID(session);
}

void Tap(gx::GXNode* node)
{
    // The centre is taken in the node's own space and then converted, so the parents' positions
    // count: a 200 x 80 node is touched at its local (100, 40). Unlike LaunchTest::tap(), no view
    // scale is applied. With a window height of 1024, a world y of 432 becomes 592 from the top.
    const gx::GXSize size = node->getContentSize();
    const gx::GXPoint at = node->convertToWorldSpace(gx::GXPoint(size.width / 2, size.height / 2));
    int id = 1;
    float x = at.x;
    // The view counts from the top-left.
    float y = gx::GXDirector::sharedDirector()->getWinSize().height - at.y;
    // Both calls carry the same id, so they form one touch, and no frame is run between them.
    gx::GXEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &x, &y);
    gx::GXEGLView::sharedOpenGLView()->handleTouchesEnd(1, &id, &x, &y);
}

// The path must match in full, and the matches are copied, so the result stays usable while the
// server records more.
std::vector<gxtest::RecordedRequest> RequestsTo(const gxtest::FakeGameServer& server, const std::string& path)
{
    std::vector<gxtest::RecordedRequest> found;
    for (const gxtest::RecordedRequest& request : server.requests()) {
        if (request.path == path)
            found.push_back(request);
    }
    return found;
}

// Repeated requests stay in the list, so a test can check both the sequence and how often a path
// was asked for.
std::vector<std::string> Paths(const gxtest::FakeGameServer& server)
{
    std::vector<std::string> paths;
    for (const gxtest::RecordedRequest& request : server.requests())
        paths.push_back(request.path);
    return paths;
}

// Leaves the values out, so a test can pin the field order without knowing them.
std::vector<std::string> FieldNames(const gxtest::RecordedRequest& request)
{
    std::vector<std::string> names;
    for (const auto& field : request.fields)
        names.push_back(field.first);
    return names;
}

}  // namespace launchtest
