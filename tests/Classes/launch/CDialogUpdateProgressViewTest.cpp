/*
 * Runs the update dialog on a live scene and reads back its labels, bar scale, visible container
 * and pixels. The fixture builds an updater from a list of package sizes, and show() puts a dialog
 * using it on a running scene. Most progress tests then pass through toProgressView(), set the
 * file numbers by hand and call InitContent(), which turns the stored numbers into label texts and
 * the bar's scale. The updater and its config belong to the fixture, so they outlive the dialog in
 * a test body.
 */
#include "Classes/launch/CDialogUpdateProgressView.h"
#include "extensions/AssetsManager/AssetsManager.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"
#include "tests/Classes/launch/LoginFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace launchtest;
using gx::extension::AssetsManager;
using gx::extension::VersionConfig;
using gx::extension::VersionFile;

// Swallows touches at a priority and counts them.
class TouchCounter : public gx::GXLayer {
public:
    explicit TouchCounter(int priority) : m_priority(priority) {}
    void onEnter() override
    {
        GXLayer::onEnter();
        // Registered after the base onEnter() and removed before the base onExit(), so the
        // dispatcher holds the layer just while it is on stage.
        gx::GXDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
    }
    void onExit() override
    {
        gx::GXDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        GXLayer::onExit();
    }
    bool gxTouchBegan(gx::GXTouch*, gx::GXEvent*) override
    {
        ++began;
        return true;
    }
    int began = 0;

private:
    int m_priority;
};

class CDialogUpdateProgressViewTest : public LaunchTest {
protected:
    void SetUp() override
    {
        LaunchTest::SetUp();
        useBundleDesign();
    }
    void TearDown() override
    {
        // The manager was given the address of m_config and built on the writable folder, so it
        // goes before the base fixture takes its own state down.
        m_manager.reset();
        LaunchTest::TearDown();
    }

    // An updater due to fetch packages of these sizes (KB), forced or not.
    AssetsManager* updater(const std::vector<int>& sizes, int force = 0)
    {
        // Packages are appended to m_config. A second call in one test adds to the earlier sizes
        // unless the config is reset first. The returned pointer stays owned by m_manager.
        m_config.m_version = "9.9.9";
        m_config.m_baseUrl = m_server.baseURL() + "/cdn/";
        for (size_t i = 0; i < sizes.size(); ++i) {
            VersionFile file;
            file.m_name = "9.9." + std::to_string(i) + "_p.zip";
            file.m_size = sizes[i];
            file.m_order = static_cast<int>(i);
            file.m_force = force;
            m_config.m_files.push_back(file);
        }
        m_manager = std::make_unique<AssetsManager>("", "", m_writable.path().c_str());
        m_manager->setVersionConfig(&m_config);
        EXPECT_TRUE(m_manager->checkUpdate());
        return m_manager.get();
    }
    // The dialog on a running scene.
    CDialogUpdateProgressView* show(AssetsManager* manager)
    {
        CDialogUpdateProgressView* dialog = new CDialogUpdateProgressView();
        // The manager is set before init(), because the total size is expected to be there as soon
        // as init() returns.
        dialog->SetAssetsManager(manager);
        EXPECT_TRUE(dialog->init());
        m_scene = gx::GXScene::create();
        m_scene->addChild(dialog, CLoginScene::kUpdateDialogZ);
        // Gives back the reference from new. From here the scene keeps the dialog alive, and
        // callers must not release it.
        dialog->release();
        m_director->runWithScene(m_scene);
        refresh(1);
        return dialog;
    }
    // The progress view without starting a download.
    static void toProgressView(CDialogUpdateProgressView* dialog)
    {
        dialog->SetAssetsManager(nullptr);
        dialog->onBtnConfirm(nullptr, 0);
    }

    VersionConfig m_config;
    std::unique_ptr<AssetsManager> m_manager;
    gx::GXScene* m_scene = nullptr;
};

TEST_F(CDialogUpdateProgressViewTest, TheTotalShowsInKBUpTo1024AndInWholeMBAbove)
{
    struct Case {
        int size;
        const char* text;
    };
    // The unit changes above 1024, and the division drops the remainder: 1024 stays "1024KB", 1025
    // / 1024 gives "1MB", and 5000 / 1024 = 4.88 gives "4MB".
    for (const Case& c : {Case{1024, "1024KB"}, Case{1025, "1MB"}, Case{5000, "4MB"}, Case{1, "1KB"}}) {
        CDialogUpdateProgressView* dialog = new CDialogUpdateProgressView();
        dialog->SetAssetsManager(updater({c.size}));
        ASSERT_TRUE(dialog->init());
        EXPECT_EQ(dialog->GetTotalSize(), c.size);
        EXPECT_EQ(labelText(dialog->GetNode("label_pkg_size")), c.text) << c.size;
        EXPECT_TRUE(dialog->GetNode("node_confirm_container")->isVisible());
        EXPECT_FALSE(dialog->GetNode("node_update_container")->isVisible());
        dialog->release();
        // Drains the autoreleased objects of this round. The dialog is let go before the manager
        // it points to, and the config is emptied so that the next case starts with a single
        // package.
        gx::GXPoolManager::sharedPoolManager()->pop();
        m_manager.reset();
        m_config = VersionConfig();
    }
}

TEST_F(CDialogUpdateProgressViewTest, TheProgressViewCountsTheFinishedPackagesAndScalesTheBar)
{
    CDialogUpdateProgressView* dialog = show(updater({1024, 1024}, 1));
    EXPECT_EQ(dialog->GetTotalSize(), 2048);
    EXPECT_EQ(dialog->GetForce(), 1);
    toProgressView(dialog);
    // One package of 1024 is done and half of the second: 1024 + 512 = 1536 of 2048, which is 75
    // percent and a bar scale of 0.75. In whole MB that reads 1 of 2.
    dialog->SetFileComplete(1024);
    dialog->SetFileSize(1024);
    dialog->SetProgress(50);
    dialog->InitContent();
    EXPECT_EQ(labelText(dialog->GetNode("label_progress_text")), "75%");
    EXPECT_EQ(labelText(dialog->GetNode("label_file_size")), "1/2MB");
    EXPECT_FLOAT_EQ(dialog->GetNode("sprite_bar")->getScaleX(), 0.75f);
    EXPECT_FALSE(dialog->GetNode("node_confirm_container")->isVisible());
    EXPECT_TRUE(dialog->GetNode("node_update_container")->isVisible());
    for (const char* name : {"btn_confirm", "btn_cancel"})
        EXPECT_FALSE(dynamic_cast<gx::extension::GXControl*>(dialog->GetNode(name))->isEnabled()) << name;
    refresh(1);
    // The 520-point bar starts 260 points left of the centre: 390 points
    // drawn, the rest of its dark track after them.
    const std::vector<unsigned char> image = pixels();
    // The first two samples lie near both ends of the filled part, the third just past it, so a
    // bar that is too short or too long fails.
    expectColour(image, 140, 512, 60, 200, 90);
    expectColour(image, 500, 512, 60, 200, 90);
    expectColour(image, 540, 512, 24, 28, 44);
}

TEST_F(CDialogUpdateProgressViewTest, ReportsAreKeptWithinOneToAHundredPercent)
{
    CDialogUpdateProgressView* dialog = show(updater({100}));
    toProgressView(dialog);
    dialog->SetFileSize(100);
    // A report of 0 is raised to 1, so the label reads 1 percent and 1 of 100KB; 150 is lowered to
    // 100.
    dialog->SetProgress(0);
    EXPECT_EQ(dialog->GetProgress(), 1);
    dialog->InitContent();
    EXPECT_EQ(labelText(dialog->GetNode("label_progress_text")), "1%");
    EXPECT_EQ(labelText(dialog->GetNode("label_file_size")), "1/100KB");
    dialog->SetProgress(150);
    EXPECT_EQ(dialog->GetProgress(), 100);
    dialog->InitContent();
    EXPECT_EQ(labelText(dialog->GetNode("label_progress_text")), "100%");
    // Sizes that do not add up never show more than all of it.
    dialog->SetFileComplete(500);
    dialog->InitContent();
    EXPECT_EQ(labelText(dialog->GetNode("label_progress_text")), "100%");
    EXPECT_FLOAT_EQ(dialog->GetNode("sprite_bar")->getScaleX(), 1.0f);
}

TEST_F(CDialogUpdateProgressViewTest, WithNothingToFetchTheProgressIsZeroAndTheBarEmpty)
{
    CDialogUpdateProgressView* dialog = show(nullptr);
    EXPECT_EQ(dialog->GetTotalSize(), 0);
    EXPECT_EQ(labelText(dialog->GetNode("label_pkg_size")), "0KB");
    toProgressView(dialog);
    // Half of a 10KB file against a total of 0 would be a division by zero. The view has to answer
    // with 0 percent and an empty bar.
    dialog->SetFileSize(10);
    dialog->SetProgress(50);
    dialog->InitContent();
    EXPECT_EQ(labelText(dialog->GetNode("label_progress_text")), "0%");
    EXPECT_FLOAT_EQ(dialog->GetNode("sprite_bar")->getScaleX(), 0.0f);
}

TEST_F(CDialogUpdateProgressViewTest, TheDialogSwallowsEveryTouchBeforeEveryOtherModalLayer)
{
    CDialogUpdateProgressView* dialog = show(nullptr);
    std::vector<TouchCounter*> counters;
    // Each counter swallows what it gets, so one touch can raise one counter at most. That is why
    // all of them are checked while the dialog is up, and just the -137 one after it has gone.
    for (int priority : {-137, -134, -132, -129, -128, 0}) {
        TouchCounter* counter = new TouchCounter(priority);
        counter->init();
        m_scene->addChild(counter);
        counter->release();
        counters.push_back(counter);
    }
    tap(2, 2);
    tap(32, 32);
    for (TouchCounter* counter : counters)
        EXPECT_EQ(counter->began, 0);
    // show() has already given up the test's reference, so the dialog pointer must not be used
    // after this.
    dialog->removeFromParentAndCleanup(true);
    tap(2, 2);
    EXPECT_EQ(counters[0]->began, 1) << "gone, it swallows nothing";
}

TEST_F(CDialogUpdateProgressViewTest, HandlersResolveOnlyForTheDialogItself)
{
    CDialogUpdateProgressView* dialog = new CDialogUpdateProgressView();
    // No init() is needed here: the lookup depends on the target and the name. An unknown name,
    // another target or the menu item variant gives null.
    EXPECT_NE(dialog->onResolveGXBGXControlSelector(dialog, "BtnConfirm"), nullptr);
    EXPECT_NE(dialog->onResolveGXBGXControlSelector(dialog, "ClickCancel"), nullptr);
    EXPECT_EQ(dialog->onResolveGXBGXControlSelector(dialog, "BtnClose"), nullptr);
    EXPECT_EQ(dialog->onResolveGXBGXControlSelector(nullptr, "BtnConfirm"), nullptr);
    EXPECT_EQ(dialog->onResolveGXBGXMenuItemSelector(dialog, "BtnConfirm"), nullptr);
    dialog->release();
}

}  // namespace
