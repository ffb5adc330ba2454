#ifndef TESTS_CLASSES_LAUNCH_LOGINFIXTURE_H
#define TESTS_CLASSES_LAUNCH_LOGINFIXTURE_H

#include "Classes/launch/CDialogUpdateProgressView.h"
#include "Classes/launch/CLoadInitInfoScene.h"
#include "Classes/launch/CLoadScene.h"
#include "Classes/launch/CLoginScene.h"
#include "Classes/launch/CSelectAvatorScene.h"
#include "Classes/launch/CServerSelector.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/GameVersion.h"
#include "Classes/platform/SVMgr.h"
#include "Classes/platform/SVMgrWarp.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CModalLoadingLayer.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Commom_ios/platform/linux/GXPlatformAccount.h"
#include "Commom_ios/platform/native/VideoPlayerHelper.h"
#include "extensions/AssetsManager/AssetsManager.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/cocoa/GXArray.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/support/GXUserDefault.h"
#include "tests/Classes/launch/LaunchTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace launchtest {

inline std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string labelText(gx::GXNode* node)
{
    auto* label = dynamic_cast<gx::GXLabelTTF*>(node);
    return label ? label->getString() : "<no label>";
}

inline gx::GXPlatformAccount* platformAccount()
{
    return gx::GXPlatformAccount::sharedAccount();
}

// Where the sample bundle's buttons are, in design points: "Start game" and
// the update dialog's "Update" and "Later".
constexpr float kLoginButton[] = {384, 432};
constexpr float kConfirmButton[] = {254, 382};
constexpr float kCancelButton[] = {514, 382};

class CLoginSceneTest : public LaunchTest {
protected:
    void SetUp() override
    {
        LaunchTest::SetUp();
        useBundleDesign();
        SVMgr::sharedSVMgr()->initObservers();
        m_signIns = platformAccount()->signInCount();
        m_server.addRoute({"/qx_r_serverlist", 2, "serverlist_plain.xml"});
        g_iPlayVideoState = 0;
    }

    // Boots and runs until the login scene is up and its version reply handled.
    CLoginScene* boot(const char* versionReply)
    {
        m_server.addRoute({"/qx_r_version", 2, versionReply});
        runBootScene();
        if (!runUntil([&] { return loginScene() != nullptr; }))
            return nullptr;
        CLoginScene* login = loginScene();
        runUntil([&] { return login->GetLoadingLayer()->getParent() == nullptr; });
        return login;
    }
    CLoginScene* loginScene() const { return runningLayer<CLoginScene>(); }
    bool onLoader() const { return GetLoadScene() != nullptr; }
    bool onNewCharacter() const { return runningLayerIs<CSelectAvatorScene>(); }
    // The running scene holds a layer of that class (the launch screens are layers in a scene).
    template <typename T>
    bool runningLayerIs() const
    {
        gx::GXScene* scene = m_director->getRunningScene();
        gx::GXArray* children = scene ? scene->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (dynamic_cast<T*>(children->objectAtIndex(i)))
                return true;
        }
        return false;
    }
    // A few frames for the platform's answer.
    void frames(int count = 5) { runUntil([] { return false; }, count * 0.002); }

    std::vector<gxtest::RecordedRequest> requestsTo(const std::string& path) const
    {
        std::vector<gxtest::RecordedRequest> found;
        for (const gxtest::RecordedRequest& request : m_server.requests()) {
            if (request.path == path)
                found.push_back(request);
        }
        return found;
    }
    static std::string setting(const char* key) { return gx::GXUserDefault::sharedUserDefault()->getStringForKey(key); }
    static CServerListMgr* servers() { return Singleton<CServerListMgr>::s_instance; }
    static CNetUser* user() { return Singleton<CNetUser>::s_instance; }
    std::string areaLoginBody(int server) const
    {
        return "Uin=" + std::to_string(platformAccount()->memberId()) + "&Session=" + platformAccount()->session() +
               "&Pt=1&ServerID=" + std::to_string(server) + "&GroupID=0&Cmd=2200";
    }
    // Signs in on the platform and taps "BtnLogin": the area login is sent.
    void signInAndLogin(CLoginScene* login)
    {
        SVMgrWarp::sharedSVMgrWarp()->login(login);
        runUntil([] { return !Singleton<CServerLogin>::s_instance->GetSession().empty(); });
        tap(kLoginButton[0], kLoginButton[1]);
    }
    // How often the scene started the platform sign-in.
    int signIns() const { return platformAccount()->signInCount() - m_signIns; }
    // The desktop platform keeps its account for the process: a test that
    // needs it signed out runs in a process of its own (as ctest runs each).
    static bool signedInBefore() { return platformAccount()->isLogined(); }

    int m_signIns = 0;
};

}  // namespace launchtest

#endif
