/*
 * Drives the registration and account-binding dialogs on a real login scene against the fake
 * server, from filled boxes to the stored account and the next screen. A registration goes to
 * /vq_w_reg first and, once accepted, to the area login /qx_w_login2, whose reply decides which
 * screen opens. A binding goes to /vq_w_login, and the login scene then removes the dialog and
 * takes over the name and server list. The fixture brings the login scene to rest and clears the
 * recorded requests before a test begins, so request counts belong to the test alone. One further
 * test covers the rule for which URLs may receive a password.
 */
#include "Classes/launch/CBindAccountScene.h"
#include "Classes/launch/CLoadInitInfoScene.h"
#include "Classes/launch/CLoginScene.h"
#include "Classes/launch/CRegistScene.h"
#include "Classes/launch/CSelectAvatorScene.h"
#include "Classes/launch/OwnAccountRequest.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Commom_ios/platform/linux/GXAppSettings.h"
#include "Commom_ios/platform/native/QXPlatForm.h"
#include "extensions/GUI/GXEditBox/GXEditBox.h"
#include "gx/cocoa/GXArray.h"
#include "gx/support/GXUserDefault.h"
#include "tests/Classes/launch/LaunchServices.h"
#include "tests/Classes/launch/LaunchTest.h"

#include "gx/label_nodes/GXLabelTTF.h"
#include "tests/support/Singletons.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using launchtest::FieldNames;
using launchtest::RequestsTo;
using launchtest::Tap;

// An obvious test marker, never a real password.
const char kMarkerPassword[] = "TestMarker7Pass";
// 17 bytes long and a well-formed address, so it passes the name checks and leaves a row's result
// to its password.
const char kName[] = "ninja@example.com";

class AccountDialogsTest : public launchtest::LaunchTest {
protected:
    // Until the scene has come to rest the area login is answered with code101.xml; the good reply
    // is routed only afterwards. A failed ASSERT here skips the test body, but TearDown still
    // runs, which is why it tests its pointers.
    void SetUp() override
    {
        LaunchTest::SetUp();
        launchtest::MakeServices(m_server.baseURL());
        m_server.addRoute({"/qx_r_version", 2, "version_current.xml"});
        m_server.addRoute({"/qx_w_login2", 2200, "code101.xml"});
        m_scene = CLoginScene::scene();
        ASSERT_NE(m_scene, nullptr);
        // Kept past its replacement: the checks read the login scene after a
        // dialog has opened the next screen.
        m_scene->retain();
        ASSERT_NE(m_scene->getChildren(), nullptr);
        m_login = dynamic_cast<CLoginScene*>(m_scene->getChildren()->objectAtIndex(0));
        ASSERT_NE(m_login, nullptr);
        m_director->runWithScene(m_scene);
        m_director->startAnimation();
        // The version is checked and nothing more happens: a bare login scene.
        ASSERT_TRUE(runUntil([&] { return RequestsTo(m_server, "/qx_r_version").size() == 1; }));
        ASSERT_TRUE(settle());
        // Drops the version request, so that a test may expect a count of 0 or take the first
        // recorded request as its own.
        m_server.clearRequests();
        m_server.addRoute({"/qx_w_login2", 2200, "login2.xml"});
        m_idNameBefore = idName();
    }

    std::string idName() const
    {
        auto* label = dynamic_cast<gx::GXLabelTTF*>(m_login->getNode("label_idname"));
        return label ? label->getString() : "<no label>";
    }

    // A dialog left open closes before the director ends, and so does one
    // the session's kept area login still holds.
    void TearDown() override
    {
        if (m_director) {
            EXPECT_TRUE(settle());
            // Once a test has moved on to another screen the login scene no longer runs, and its
            // children are left to its release.
            if (m_director->getRunningScene() == m_scene)
                m_login->removeAllChildrenWithCleanup(true);
            gxtest::dropInstance(CNetUser::s_instance);
            refresh(1);
        }
        // Gives back the reference SetUp took. The login layer belongs to this scene, so nothing
        // may use m_login after this.
        if (m_scene)
            m_scene->release();
        LaunchTest::TearDown();
    }

    // Opens the dialog with the login scene as its receiver. After the release the login scene
    // alone holds it, so the returned pointer is good only until the dialog is removed.
    CRegistScene* openRegistration()
    {
        auto* dialog = new CRegistScene();
        dialog->init();
        dialog->SetCallBack(m_login);
        m_login->addChild(dialog, 5);
        dialog->release();
        return dialog;
    }

    // The name and password are handed over before init, and the boxes show them once the dialog
    // is open. Ownership is as in openRegistration: the pointer dies with the dialog's removal
    // from the login scene.
    CBindAccountScene* openBinding(std::string name = "", std::string password = "")
    {
        auto* dialog = new CBindAccountScene();
        dialog->SetUserInfo(name, password);
        dialog->init();
        dialog->SetCallBack(m_login);
        m_login->addChild(dialog, 5);
        dialog->release();
        return dialog;
    }

    // Serves both dialogs through the box getters they share. The confirmation box exists only in
    // the registration, so its tests fill that one themselves.
    template <typename Dialog>
    static void fill(Dialog* dialog, const std::string& name, const std::string& password)
    {
        dialog->GetNameBox()->setText(name.c_str());
        dialog->GetPasswordBox()->setText(password.c_str());
    }

    // A child tagged 1001 sits on the dialog while its request is under way: it is there right
    // after a tap and gone once a refusal has been handled or when nothing was sent.
    template <typename Dialog>
    static bool busy(Dialog* dialog)
    {
        return dialog->getChildByTag(1001) != nullptr;
    }

    // Every file of the writable folder holds the text nowhere.
    bool writtenAnywhere(const std::string& text) const
    {
        // Returns true at the first regular file, in subfolders too, whose raw bytes contain the
        // text. The tests therefore expect false.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_writable.path())) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            if (bytes.str().find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    // Looks at the direct children only; a dialog inside another node does not count. The child
    // array may be null when nothing was ever added, which the loop condition covers.
    bool dialogsOnLogin() const
    {
        gx::GXArray* children = m_login->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            gx::GXObject* child = children->objectAtIndex(i);
            if (dynamic_cast<CRegistScene*>(child) || dynamic_cast<CBindAccountScene*>(child))
                return true;
        }
        return false;
    }

    static std::string menuString(int id) { return uifile::MenuString(id, 256); }
    static std::string setting(const char* key) { return gx::GXUserDefault::sharedUserDefault()->getStringForKey(key); }

    gx::GXScene* m_scene = nullptr;
    // The label's text at rest, against which the registration test shows that the label did not
    // change.
    std::string m_idNameBefore;
    // Borrowed from m_scene, whose extra reference keeps it alive after the director has switched
    // screens.
    CLoginScene* m_login = nullptr;
};

// One set of field contents with the menu string id each dialog must show for it. The two ids
// differ where the registration measures the name in bytes and the binding in characters. A
// binding tip of 0 means the row does not apply there, since that dialog has no confirmation.
struct CheckCase {
    const char* name;
    const char* password;
    const char* confirmation;
    int registrationTip;  // bytes
    int bindingTip;       // UTF-8 characters
};

const CheckCase kChecks[] = {
    {"a@b.c", "abcdef", "abcdef", 142, 142},                                     // 5 bytes
    {"abcdefghijklmnopqrstu@exam.co", "", "", 141, 141},                          // 29 bytes
    {"abcdefghijklmnopqrstuv@exam.co", "abcdef", "abcdef", 142, 142},             // 30 bytes
    {"a@b.co", "", "", 141, 141},                                                 // 6 bytes
    {"abcdefgh", "abcdef", "abcdef", 171, 171},                                   // no address
    {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9" "a", "x", "x", 171, 171},        // 11 bytes, 6 characters
    {"\xC3\xA9\xC3\xA9@b", "abcdef", "abcdef", 171, 142},                        // 6 bytes, 4 characters
    {kName, "abc def", "abc def", 141, 141},
    {kName, "abc!def", "abc!def", 141, 141},
    {kName, "abcd\xC3\xA9" "f", "abcd\xC3\xA9" "f", 141, 141},
    {kName, "", "", 141, 141},
    {kName, "abcde", "abcde", 143, 143},
    {kName, "abcdefghijklmnopqrstuvwxyz1234", "abcdefghijklmnopqrstuvwxyz1234", 143, 143},
    {kName, "Abcdef", "abcdef", 172, 0},
};

// One dialog instance goes through the whole table, so a refused attempt must leave it usable for
// the next.
TEST_F(AccountDialogsTest, BothDialogsCheckTheirFieldsInOrderAndSendNothingOnFailure)
{
    CRegistScene* registration = openRegistration();
    for (const CheckCase& c : kChecks) {
        fill(registration, c.name, c.password);
        registration->GetConfirmBox()->setText(c.confirmation);
        registration->onBtnRegist(nullptr, 0);
        EXPECT_EQ(registration->GetTipView()->GetText(), menuString(c.registrationTip)) << c.name << " " << c.password;
        EXPECT_EQ(registration->GetTipView()->getParent(), registration);
        // Cleared after each row; otherwise a row expecting the same tip as the one before would
        // pass even if nothing was shown.
        registration->GetTipView()->SetText("");
    }
    registration->removeFromParentAndCleanup(true);

    CBindAccountScene* binding = openBinding();
    for (const CheckCase& c : kChecks) {
        // The skipped row differs only in the confirmation's capital letter. The binding would
        // find nothing to refuse in it and could send a request, which would upset the count at
        // the end.
        if (c.bindingTip == 0)
            continue;
        fill(binding, c.name, c.password);
        binding->onBtnBindAccount(nullptr, 0);
        EXPECT_EQ(binding->GetTipView()->GetText(), menuString(c.bindingTip)) << c.name << " " << c.password;
        binding->GetTipView()->SetText("");
    }
    // Lets a request that was started by mistake reach the server before the count is read.
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_server.requestCount(), 0u) << "nothing is sent";
}

TEST_F(AccountDialogsTest, RegistrationStoresTheAccountSignsIntoTheServerAndOpensTheLoader)
{
    // Capturing starts before the dialog exists and ends once the loader is open, so the output
    // searched for the password spans both requests and their replies.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CRegistScene* dialog = openRegistration();
    EXPECT_EQ(dialog->GetNameBox()->getParent(), dialog->GetNode("fix_node"));
    fill(dialog, kName, kMarkerPassword);
    dialog->GetConfirmBox()->setText(kMarkerPassword);
    // Goes through the control itself, so the button's link to its handler is tested along with
    // the handler.
    Tap(dialog->GetNode("ctrl_reg"));
    EXPECT_TRUE(busy(dialog));
    // The loader opens after the area login's reply, the last step of the chain, so both requests
    // are on record by then.
    ASSERT_TRUE(runUntil([&] { return GetLoadScene() != nullptr; }));
    const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();

    const std::vector<gxtest::RecordedRequest> sent = RequestsTo(m_server, "/vq_w_reg");
    ASSERT_EQ(sent.size(), 1u);
    // Compares the names as a list, so their order and the absence of further fields count too.
    EXPECT_EQ(FieldNames(sent[0]), (std::vector<std::string>{"Cmd", "Machine", "MachineCheck", "UserName", "Password"}));
    EXPECT_EQ(sent[0].field("Cmd"), "1");
    EXPECT_EQ(sent[0].field("Machine"), QXPlatForm::GetMacAddress());
    EXPECT_EQ(sent[0].field("MachineCheck"), QXPlatForm::GetPlatformKey());
    // The comparison with the platform's value would also hold if both were empty.
    EXPECT_FALSE(sent[0].field("Machine").empty());
    EXPECT_EQ(sent[0].field("UserName"), kName);
    EXPECT_EQ(sent[0].field("Password"), kMarkerPassword);

    const std::vector<gxtest::RecordedRequest> area = RequestsTo(m_server, "/qx_w_login2");
    ASSERT_EQ(area.size(), 1u);
    // Uin and Session carry the values that the account ends up with below, so the registration's
    // reply feeds the area login. The whole body is compared, field order included.
    EXPECT_EQ(area[0].body, "Uin=20077&Session=acc-5e21&Pt=1&ServerID=7&GroupID=0&Cmd=2200");
    const CServerLogin* account = CServerLogin::s_instance;
    EXPECT_EQ(account->GetUserID(), "20077");
    EXPECT_EQ(account->GetSession(), "acc-5e21");
    EXPECT_EQ(account->GetLastName(), kName);
    EXPECT_EQ(account->GetLastPwd(), kMarkerPassword) << "read back from the secure store";
    // The game session is separate from the account's: acc-5e21 stays with CServerLogin, while
    // s-3f9a is kept in CNetUser.
    EXPECT_EQ(CNetUser::s_instance->GetSessionID(), "s-3f9a");
    EXPECT_EQ(output.find(kMarkerPassword), std::string::npos) << "never logged";
    EXPECT_FALSE(writtenAnywhere(kMarkerPassword)) << "neither in the settings nor in any other file";
    EXPECT_EQ(idName(), m_idNameBefore) << "the registration does not update the name label";
}

// Same path as a full registration, but login2_noreg.xml answers the area login: the character
// screen opens in place of the loader and no game session is set.
TEST_F(AccountDialogsTest, RegistrationWithoutACharacterOpensTheNewCharacterScreen)
{
    m_server.addRoute({"/qx_w_login2", 2200, "login2_noreg.xml"});
    CRegistScene* dialog = openRegistration();
    fill(dialog, kName, kMarkerPassword);
    dialog->GetConfirmBox()->setText(kMarkerPassword);
    dialog->onBtnRegist(nullptr, 0);
    // The scene is recognised by its first child. In between screens there may be no running scene
    // or one without children, so both are ruled out before the child is read.
    ASSERT_TRUE(runUntil([&] {
        gx::GXScene* running = m_director->getRunningScene();
        return running && running->getChildrenCount() > 0 &&
               dynamic_cast<CSelectAvatorScene*>(running->getChildren()->objectAtIndex(0));
    }));
    EXPECT_EQ(CNetUser::s_instance->GetSessionID(), "");
}

// Covers a refusal at either step of the chain. In the first case the account request fails; in
// the other two the account is accepted and the area login fails, the last with a reply that
// leaves the tip empty.
TEST_F(AccountDialogsTest, RegistrationRefusalsShowTheServersTextAndKeepTheDialog)
{
    const struct {
        const char* path;
        int cmd;
        const char* file;
        const char* tip;
    } cases[] = {
        {"/vq_w_reg", 1, "vq_reg_refused.xml", "this account name is taken"},
        {"/qx_w_login2", 2200, "code101.xml", "not enough energy"},
        {"/qx_w_login2", 2200, "login2_nouser.xml", ""},
    };
    for (const auto& c : cases) {
        // Both good replies are routed anew before the case's own, because a later route for the
        // same path and Cmd replaces the earlier one. Without this the first case's refused
        // registration would still be in force in the second, and the area login would never be
        // asked.
        m_server.addRoute({"/vq_w_reg", 1, "vq_reg.xml"});
        m_server.addRoute({"/qx_w_login2", 2200, "login2.xml"});
        m_server.addRoute({c.path, c.cmd, c.file});
        m_server.clearRequests();
        CRegistScene* dialog = openRegistration();
        fill(dialog, kName, kMarkerPassword);
        dialog->GetConfirmBox()->setText(kMarkerPassword);
        dialog->onBtnRegist(nullptr, 0);
        // Waits for the request that is to be refused, then settles so that its reply has been
        // handled before the dialog is looked at.
        ASSERT_TRUE(runUntil([&] { return RequestsTo(m_server, c.path).size() == 1; })) << c.file;
        ASSERT_TRUE(settle());
        EXPECT_EQ(dialog->GetTipView()->GetText(), c.tip) << c.file;
        EXPECT_EQ(dialog->getParent(), m_login) << c.file;
        EXPECT_FALSE(busy(dialog));
        EXPECT_EQ(GetLoadScene(), nullptr);
        EXPECT_EQ(CNetUser::s_instance->GetSessionID(), "") << c.file;
        // Closes the dialog, so the next case starts from a bare login scene and not with two
        // dialogs on it.
        dialog->onBtnBack(nullptr, 0);
        EXPECT_FALSE(dialogsOnLogin());
    }
    EXPECT_EQ(CServerLogin::s_instance->GetUserID(), "20077") << "after an area-login error the account is stored";
}

// With the account server at a plain http address of another host, both dialogs must stop at a
// tip. Names under .invalid are reserved and never resolve, so the address cannot lead to a real
// host.
TEST_F(AccountDialogsTest, APasswordGoesToNoInsecureServer)
{
    setenv(CServerListMgr::kBaseURLVariable, "http://accounts.example.invalid", 1);
    CRegistScene* registration = openRegistration();
    fill(registration, kName, kMarkerPassword);
    registration->GetConfirmBox()->setText(kMarkerPassword);
    registration->onBtnRegist(nullptr, 0);
    EXPECT_EQ(registration->GetTipView()->GetText(), menuString(ownaccount::kInsecureServerTip));
    EXPECT_FALSE(busy(registration));
    CBindAccountScene* binding = openBinding(kName, kMarkerPassword);
    binding->onBtnBindAccount(nullptr, 0);
    EXPECT_EQ(binding->GetTipView()->GetText(), menuString(ownaccount::kInsecureServerTip));
    // The environment belongs to the whole process, so the fake server's address is put back. Just
    // EXPECTs stand before this line, so a failed comparison cannot skip it.
    setenv(CServerListMgr::kBaseURLVariable, m_server.baseURL().c_str(), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_server.requestCount(), 0u);
}

// A salt that cannot be used leaves the platform without a device key. Both dialogs must then show
// the no-device tip although their fields are valid.
TEST_F(AccountDialogsTest, WithoutADeviceKeyNothingIsSent)
{
    setenv(gx::kDeviceKeySaltVariable, "not a salt", 1);
    CRegistScene* registration = openRegistration();
    fill(registration, kName, kMarkerPassword);
    registration->GetConfirmBox()->setText(kMarkerPassword);
    registration->onBtnRegist(nullptr, 0);
    EXPECT_EQ(registration->GetTipView()->GetText(), menuString(ownaccount::kNoDeviceTip));
    CBindAccountScene* binding = openBinding(kName, kMarkerPassword);
    binding->onBtnBindAccount(nullptr, 0);
    EXPECT_EQ(binding->GetTipView()->GetText(), menuString(ownaccount::kNoDeviceTip));
    // Removed before the first ASSERT, so that an early return cannot leave the bad salt to the
    // tests that follow.
    unsetenv(gx::kDeviceKeySaltVariable);
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_server.requestCount(), 0u);
}

TEST(OwnAccountRequestTest, PasswordsGoOnlyToHttpsOrThisMachine)
{
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://accounts.example.com/vq_w_reg", true},
        {"HTTPS://accounts.example.com:8443/vq_w_reg", true},
        {"http://127.0.0.1:8470/vq_w_reg", true},
        {"http://127.8.9.10/vq_w_reg", true},
        {"http://localhost:9000/vq_w_login", true},
        {"http://[::1]:9000/vq_w_login", true},
        {"http://accounts.example.com/vq_w_reg", false},
        {"http://127.0.0.1.example.com/vq_w_reg", false},
        {"http://127.0.0.256/vq_w_reg", false},
        {"http://user@example.com@127.0.0.1/x", true},
        {"http://127.0.0.1@example.com/x", false},
        {"ftp://127.0.0.1/x", false},
        {"/vq_w_reg", false},
        {"", false},
        {"https:///vq_w_reg", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ownaccount::MaySendPassword(c.url), c.allowed) << c.url;
}

// Follows a binding from its prefilled boxes to the login scene's state: the account is stored,
// the name label changes and the recent servers are rebuilt. Unlike a registration, success here
// leaves the login scene in place without the dialog.
TEST_F(AccountDialogsTest, BindingFillsTheSavedAccountAndHandsTheListedServersOver)
{
    CServerListMgr* servers = CServerListMgr::s_instance;
    // Servers 3 and 12 get names here that the recent list is later compared with, which tells
    // entries rebuilt from this list from ones taken from the reply alone.
    for (int id : {3, 12}) {
        ServerInfoData server;
        server.m_id = id;
        server.m_name = "server " + std::to_string(id);
        server.m_domain = m_server.baseURL();
        servers->AddData(server);
    }
    m_server.addRoute({"/vq_w_login", 4, "vq_login_svrlist.xml"});
    CBindAccountScene* empty = openBinding();
    EXPECT_STREQ(empty->GetNameBox()->getText(), "") << "no saved name";
    empty->onBtnClose(nullptr, 0);
    EXPECT_FALSE(dialogsOnLogin());

    CBindAccountScene* dialog = openBinding(kName, kMarkerPassword);
    EXPECT_STREQ(dialog->GetNameBox()->getText(), kName);
    EXPECT_STREQ(dialog->GetPasswordBox()->getText(), kMarkerPassword) << "shown masked";
    Tap(dialog->GetNode("ctrl_login"));
    EXPECT_TRUE(busy(dialog));
    // The login scene held the last reference, so from here on the dialog pointer must not be
    // used; the checks below read the managers and the server's records.
    ASSERT_TRUE(runUntil([&] { return !dialogsOnLogin(); })) << "OnBind removes the dialog";

    const std::vector<gxtest::RecordedRequest> sent = RequestsTo(m_server, "/vq_w_login");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(FieldNames(sent[0]), (std::vector<std::string>{"Cmd", "Machine", "MachineCheck", "UserName", "Password"}));
    EXPECT_EQ(sent[0].field("Cmd"), "4");
    EXPECT_EQ(sent[0].field("Machine"), QXPlatForm::GetMacAddress());
    EXPECT_EQ(sent[0].field("MachineCheck"), QXPlatForm::GetPlatformKey());
    const CServerLogin* account = CServerLogin::s_instance;
    // 20078 is not the id a registration yields, 20077, so it can only have come from this login's
    // reply.
    EXPECT_EQ(account->GetUserID(), "20078");
    EXPECT_EQ(account->GetSession(), "acc-9b04");
    EXPECT_EQ(account->GetLoginType(), CBindAccountScene::kOwnAccountLogin);
    EXPECT_EQ(account->GetLastPwd(), kMarkerPassword);
    EXPECT_EQ(idName(), kName) << "the name label after OnBind";
    // 7, 3 and 12 in document order, each at the head; the two newest survive the rebuild.
    const std::vector<ServerInfoData> recent = servers->GetChacheList();
    // An ASSERT, because the two entries are read by index right after.
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].m_id, 12);
    EXPECT_EQ(recent[1].m_id, 3);
    EXPECT_EQ(recent[0].m_name, "server 12") << "rebuilt from the server list";
    EXPECT_FALSE(writtenAnywhere(kMarkerPassword));
}

// A refused binding shows the client's own menu string for the reply's code, here 1003, whereas a
// refused registration shows the server's text. The login type stays 0 until a binding succeeds.
TEST_F(AccountDialogsTest, BindingRefusalsShowTheCodesTextAndABareListStillRebuilds)
{
    m_server.addRoute({"/vq_w_login", 4, "vq_login_refused.xml"});
    CBindAccountScene* dialog = openBinding(kName, kMarkerPassword);
    dialog->onBtnBindAccount(nullptr, 0);
    ASSERT_TRUE(runUntil([&] { return RequestsTo(m_server, "/vq_w_login").size() == 1; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialog->GetTipView()->GetText(), menuString(1003));
    EXPECT_FALSE(busy(dialog));
    EXPECT_EQ(dialog->getParent(), m_login);
    EXPECT_EQ(CServerLogin::s_instance->GetLoginType(), 0);

    m_server.addRoute({"/vq_w_login", 4, "vq_login.xml"});
    // Pressed again on the same dialog with its fields untouched: the refusal must have ended the
    // busy state and kept the name and password.
    dialog->onBtnBindAccount(nullptr, 0);
    ASSERT_TRUE(runUntil([&] { return !dialogsOnLogin(); })) << "used again";
    EXPECT_EQ(CServerLogin::s_instance->GetLoginType(), 1);
}

// The two dialogs replace each other on the same parent. The switch happens within the tap, so the
// children are read at once, without running the director.
TEST_F(AccountDialogsTest, CreateAccountOpensTheRegistrationInPlaceAndBackReturnsToTheBareLoginScene)
{
    CBindAccountScene* dialog = openBinding();
    Tap(dialog->GetNode("ctrl_create"));
    CRegistScene* registration = nullptr;
    gx::GXArray* children = m_login->getChildren();
    // Goes through the whole list without stopping at the registration, so that a binding left
    // behind it would be noticed too.
    for (unsigned int i = 0; i < children->count(); ++i) {
        EXPECT_EQ(dynamic_cast<CBindAccountScene*>(children->objectAtIndex(i)), nullptr) << "the binding closed";
        if (auto* found = dynamic_cast<CRegistScene*>(children->objectAtIndex(i)))
            registration = found;
    }
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->getZOrder(), 5);
    EXPECT_EQ(registration->GetCallBack(), static_cast<RegisterDelegate*>(m_login));
    Tap(registration->GetNode("ctrl_back"));
    EXPECT_FALSE(dialogsOnLogin()) << "the bare login scene";

    // With no login scene as receiver the registration opens where the dialog is.
    gx::GXNode* holder = gx::GXNode::create();
    m_login->addChild(holder);
    // Built by hand because openBinding would set the login scene as receiver and parent, and this
    // case needs neither.
    auto* orphan = new CBindAccountScene();
    std::string none;
    orphan->SetUserInfo(none, none);
    orphan->init();
    holder->addChild(orphan, 5);
    orphan->release();
    orphan->onBtnBack(nullptr, 0);
    // A count of one shows that the binding left the holder when the registration took its place;
    // with both present it would be two.
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    auto* opened = dynamic_cast<CRegistScene*>(holder->getChildren()->objectAtIndex(0));
    ASSERT_NE(opened, nullptr);
    // The missing receiver is passed on as null; the login scene is not put in its stead, although
    // it is the holder's parent.
    EXPECT_EQ(opened->GetCallBack(), nullptr);
}

}  // namespace
