// The launch screens when their UI files do not read: each builds empty,
// its handlers touch no missing node, and the checks still hold. The byte
// cache holds the names as empty before any test reads them, so this
// binary never sees the real files.
#include "Classes/launch/CBindAccountScene.h"
#include "Classes/launch/CLoadInitInfoScene.h"
#include "Classes/launch/CRegistScene.h"
#include "Classes/launch/CSelectAvatorScene.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GXBReader/GXBICache.h"
#include "extensions/GXBReader/GXData.h"
#include "gx/cocoa/GXArray.h"
#include "tests/Classes/launch/LaunchServices.h"
#include "tests/Classes/launch/LaunchTest.h"

#include <gtest/gtest.h>

namespace {

class LaunchMissingFilesTest : public launchtest::LaunchTest {
protected:
    void SetUp() override
    {
        // These entries go in before the base SetUp, which caches the UI files of the whole
        // bundle; in the other order the real bytes would be there first.
        for (const char* name : {"SelectorAvatar.ccbi", "RegisterView.ccbi", "BindAccountView.ccbi",
                                 "animations/LoadInitInfo.ccbi"}) {
            auto* none = new gx::extension::GXData(nullptr, 0);
            GXBICache::Instance()->AddData(name, none);
            // Gives up the reference that new returned; the pointer is not used after this.
            none->release();
        }
        LaunchTest::SetUp();
        // The base URL is taken only after the base SetUp has started the fake server.
        launchtest::MakeServices(m_server.baseURL());
    }
};

TEST_F(LaunchMissingFilesTest, TheNewCharacterScreenBuildsEmptyAndRefusesToRegister)
{
    gx::GXScene* scene = CSelectAvatorScene::scene();
    m_director->runWithScene(scene);
    m_director->startAnimation();
    // The screen is a layer inside the scene, so it is fetched as the first child. The cast gives
    // null for another class, and the assertion then stops the test before the pointer is used.
    auto* screen = dynamic_cast<CSelectAvatorScene*>(scene->getChildren()->objectAtIndex(0));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetCountryMark(), nullptr);
    EXPECT_EQ(screen->GetNickEditBox(), nullptr);
    // The handlers are called directly, with a null sender, because the empty screen offers no
    // buttons to tap.
    screen->onBtnSelectCountry(nullptr, 0);
    screen->onBtnSelectNinja(nullptr, 0);
    screen->onBtnInputName(nullptr, 0);
    screen->onBtnEnterGame(nullptr, 0);
    // With no nick box to read, entering the game ends in menu string 144. The text is looked up,
    // not written out, so a change of wording does not break the test.
    EXPECT_EQ(screen->GetTipView()->GetText(), uifile::MenuString(144, 256));
    // Transfers have to finish first: without this, an empty list could just mean that a request
    // was still on its way.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(launchtest::RequestsTo(m_server, "/qx_w_reg2").empty());
}

TEST_F(LaunchMissingFilesTest, TheAccountDialogsBuildEmptyAndCheckEmptyFields)
{
    // Neither dialog is put into a scene or autoreleased, so the test holds the references and
    // releases them at the end, after cleanup().
    auto* registration = new CRegistScene();
    ASSERT_TRUE(registration->init());
    EXPECT_EQ(registration->GetNameBox(), nullptr);
    registration->onBtnRegist(nullptr, 0);
    EXPECT_EQ(registration->GetTipView()->GetText(), uifile::MenuString(142, 256));
    registration->onBtnBack(nullptr, 0);

    auto* binding = new CBindAccountScene();
    std::string name = "ninja@example.com";
    std::string password = "TestMarker7Pass";
    // The account is set before init(), yet binding still ends in string 142 below: the values
    // given here do not make up for the missing password box.
    binding->SetUserInfo(name, password);
    ASSERT_TRUE(binding->init());
    EXPECT_EQ(binding->GetPasswordBox(), nullptr);
    binding->onBtnBindAccount(nullptr, 0);
    EXPECT_EQ(binding->GetTipView()->GetText(), uifile::MenuString(142, 256));
    binding->onBtnBack(nullptr, 0);  // no receiver, no parent: nothing to open it on
    binding->onBtnClose(nullptr, 0);
    // The tips' timelines stop with the cleanup.
    registration->cleanup();
    binding->cleanup();
    registration->release();
    binding->release();
    // The count covers the whole test, SetUp included, so making the services must not send a
    // request either.
    EXPECT_EQ(m_server.requestCount(), 0u);
}

TEST_F(LaunchMissingFilesTest, TheLoaderWithoutItsAnimationStillLoadsThePlayer)
{
    // The session is filled in before the scene runs, because the loader is started here without a
    // login screen ahead of it.
    launchtest::SignIn("10042", "s-3f9a");
    m_director->runWithScene(CLoadInitInfoScene::scene());
    m_director->startAnimation();
    // The wait gives up after 10 seconds and returns false, so a loader that hung on its missing
    // animation would fail the test and not block it.
    ASSERT_TRUE(runUntil([&] { return GetMainMenu() != nullptr; }));
}

}  // namespace
