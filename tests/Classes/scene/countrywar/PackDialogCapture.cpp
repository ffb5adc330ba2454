// The screen tour's capture of the pack dialog, which no built screen opens
// yet: the hub of the sample bundle at 768 x 1024 without a server, the
// dialog of a leader's pack over it, drawn and written as a PNG.
//
//     pack_dialog_capture BUNDLE_DIR OUT.png
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/scene/sublayer/countrywar/COfficialPackDialogView.h"
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <memory>
#include <string>

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr int kFrames = 3;
// 3661 seconds are 1 hour, 1 minute and 1 second, so no unit of the remaining time is zero.
constexpr int kRestSeconds = 3661;

// Returns whether the picture was written. The early return comes before any singleton is created,
// so it leaves none to undo.
bool Capture(const std::string& bundle, const std::string& out)
{
    std::string error;
    std::unique_ptr<gx::GXNativeView> view = gx::GXNativeView::createHeadless(kWidth, kHeight, &error);
    // The GL calls below need a current context, so a view that cannot be made current ends the
    // capture as well.
    if (!view || !view->makeCurrent()) {
        gx::GXLog("no headless view: %s", error.c_str());
        return false;
    }
    view->bindFramebuffer();
    // Forgets the cached GL state, so that later binds are not skipped because of values that do
    // not belong to this context.
    gx::gxGLInvalidateStateCache();
    gx::GXDirector* director = gx::GXDirector::sharedDirector();
    director->setOpenGLView(gx::GXEGLView::sharedOpenGLView());
    // The design size equals the view's size, so the exact fit has nothing to stretch.
    gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(kWidth, kHeight, gx::kResolutionExactFit);
    director->setProjection(gx::kGXDirectorProjection2D);
    gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    gx::GXShaderCache::sharedShaderCache();
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths({bundle});
    // These managers are created by hand before the hub and deleted by hand at the end, in reverse
    // order.
    DatabaseMgr::s_instance = new DatabaseMgr();
    DatabaseMgr::s_instance->LoadClientTables(0);
    DatabaseMgr::s_instance->LoadClientStringTables(MULTILANG_EN, 0);
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    UserPlistCache::s_instance = new UserPlistCache();
    CMainMenu::RegistCreator();

    gx::GXScene* scene = gx::GXScene::create();
    auto* hub = new CMainMenu();
    hub->init();
    scene->addChild(hub);
    // The scene holds its own reference to its child, so this gives up only the one from new. The
    // hub pointer stays usable until the scene's children are removed.
    hub->release();
    director->runWithScene(scene);

    auto* dialog = new COfficialPackDialogView();
    // Title, content, remaining time and the can-get flag are all set before init() runs, and the
    // dialog joins the hub only afterwards.
    dialog->SetTitle(CProfileData::GetBossName(CPlayerDataMgr::s_instance->GetCountryType()));
    dialog->SetContent("The leader's pack: 2 Energy Flasks, 5000 silver and a Ninja pack.");
    dialog->SetRestTime(kRestSeconds);
    dialog->SetCanGet(true);
    dialog->init();
    hub->AddDialog(dialog);
    dialog->release();

    for (int frame = 0; frame < kFrames; ++frame)
        director->drawScene();
    // The picture is taken before the teardown, and its result is kept until the teardown is done.
    const bool written = view->capture(out);

    // The screens go while the files they loaded their sheets from can still be read.
    scene->removeAllChildrenWithCleanup(true);
    // Releases the autoreleased objects now, while the director and the managers still exist.
    gx::GXPoolManager::sharedPoolManager()->pop();
    // The director puts its purge off to the next main loop pass, so one pass is run by hand. The
    // pool is then emptied again for what that pass left in it.
    director->end();
    director->mainLoop();
    gx::GXPoolManager::sharedPoolManager()->pop();
    CAnimationView::Purge();
    delete UserPlistCache::s_instance;
    UserPlistCache::s_instance = nullptr;
    delete CPlayerDataMgr::s_instance;
    CPlayerDataMgr::s_instance = nullptr;
    delete DatabaseMgr::s_instance;
    DatabaseMgr::s_instance = nullptr;
    return written;
}

}  // namespace

// Exits with 0 when the picture was written, 1 when the capture failed and 2 on a wrong argument
// count. The slash added to the folder turns "bundle" into "bundle/", as a search path prefix.
int main(int argc, char** argv)
{
    if (argc != 3) {
        gx::GXLog("usage: pack_dialog_capture BUNDLE_DIR OUT.png");
        return 2;
    }
    return Capture(std::string(argv[1]) + "/", argv[2]) ? 0 : 1;
}
