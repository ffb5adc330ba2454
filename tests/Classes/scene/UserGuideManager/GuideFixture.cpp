/*
 * Sets up tutorial tests: a scratch folder for the configuration, a hub, and screens that take
 * part in the tutorial on it. A test writes its configuration, opens the hub, which loads it, and
 * then shows a GuideScreen. On entering, the screen registers with the shared CUserGuideManager
 * and asks it for the due step, and it asks again on each onStepNext. The configuration therefore
 * has to be in place before the hub is made.
 */
#include "tests/Classes/scene/UserGuideManager/GuideFixture.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace guidetest {

namespace {

// A button of the size it is given: no title or background to size it by.
class FixedButton : public gx::extension::GXControlButton {
public:
    void needsLayout() override {}
};

}  // namespace

GuideScreen* GuideScreen::create(int* destroyed)
{
    GuideScreen* screen = new GuideScreen(destroyed);
    screen->init();
    // The caller gets no reference of its own, so the screen must be shown or retained before the
    // pool drains.
    screen->autorelease();
    return screen;
}

void GuideScreen::onEnter()
{
    ISubMenu::onEnter();
    // Registered before the check, so that a tap on the tip this check may show already has a
    // screen to tell.
    CUserGuideManager::s_instance->SetDelegate(this);
    last = CUserGuideManager::s_instance->ShowDueStep(this);
}

void GuideScreen::onStepNext()
{
    ++told;
    last = CUserGuideManager::s_instance->ShowDueStep(this);
}

void GuideTest::SetUp()
{
    screentest::ScreenTest::SetUp();
    useWindow();
    guide = new CUserGuideManager();
    CUserGuideManager::s_instance = guide;
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    std::vector<std::string> paths = files->getSearchPaths();
    // Put first, so that the test's file is found before one of the same name elsewhere.
    paths.insert(paths.begin(), configDir.path());
    files->setSearchPaths(paths);
    std::filesystem::create_directories(configDir.file("home"));
}

void GuideTest::TearDown()
{
    gx::GXSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(CUserGuideManager::kSheet);
    screentest::ScreenTest::TearDown();
    // Deleted after the base teardown, because a screen that is destroyed clears itself as the
    // delegate and needs the singleton for that.
    delete guide;
    CUserGuideManager::s_instance = nullptr;
}

void GuideTest::useWindow()
{
    gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(320, 320, gx::kResolutionExactFit);
    m_director->setProjection(gx::kGXDirectorProjection2D);
}

void GuideTest::writeConfig(const std::string& xml)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // cached lookups are dropped.
    std::ofstream(configDir.file("home/userguideConfig.xml"), std::ios::binary) << xml;
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
}

void GuideTest::useConfig(const char* name)
{
    std::ifstream in(std::string(VELMORA_GUIDE_CONFIGS) + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    writeConfig(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

CMainMenu* GuideTest::openHub()
{
    return makeHub();
}

CMainMenu* GuideTest::openHubQuietly()
{
    testing::internal::CaptureStdout();
    CMainMenu* opened = openHub();
    testing::internal::GetCapturedStdout();
    return opened;
}

void GuideTest::startFlow()
{
    useConfig("flow.xml");
    setLevel(1);
    openHubQuietly();
}

GuideScreen* GuideTest::show(GuideScreen* screen, int type)
{
    // The type is set before addChild, since entering runs the check, which offers a step only on
    // its own screen type.
    hub->SetCurrentSubMenuType(type);
    hub->SetCurrentSubMenu(screen);
    hub->addChild(screen, 0);
    return screen;
}

gx::extension::GXControlButton* GuideTest::button(float x, float y, screentest::ControlLog* log)
{
    using gx::extension::SEL_GXControlHandler;
    gx::GXNode* parent = gx::GXNode::create();
    // The parent belongs to the scene, so the button outlives the screen that names it.
    scene->addChild(parent, 1);
    gx::extension::GXControlButton* b = new FixedButton();
    b->init();
    b->autorelease();
    b->setContentSize(gx::GXSize(100, 40));
    b->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    b->setPosition(gx::GXPoint(x, y));
    b->addTargetWithActionForControlEvents(
        log, static_cast<SEL_GXControlHandler>(&screentest::ControlLog::onEvent),
        gx::extension::GXControlEventTouchDown | gx::extension::GXControlEventTouchUpInside |
            gx::extension::GXControlEventTouchUpOutside | gx::extension::GXControlEventTouchCancel);
    parent->addChild(b);
    return b;
}

void GuideTest::setLevel(int level)
{
    CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_level = level;
}

template <typename T>
T* GuideTest::onHub() const
{
    // Without a hub the loop is skipped and the result is null; otherwise the first match wins.
    gx::GXArray* children = hub ? hub->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* node = dynamic_cast<T*>(children->objectAtIndex(i));
        if (node && node->getZOrder() == CUserGuideManager::kHubZ)
            return node;
    }
    return nullptr;
}

// The template's body is in this source file, so a further class needs its own line here to link.
template CMaskModalLayer* GuideTest::onHub<CMaskModalLayer>() const;
template CDialogShowGuideTips* GuideTest::onHub<CDialogShowGuideTips>() const;

}  // namespace guidetest
