/*
 * Brings the game up: it ties the rendering view to the director, registers the Lua bindings in
 * one shared Lua state, sets where scripts and resources are looked up, and runs the splash scene.
 * The launch order matters, because the window size is asked for once the view is set, and the
 * scene starts after the script engine is ready. A file-wide flag records whether the last launch
 * got as far as running that scene. Going to the background and coming back stop and restart the
 * director's animation.
 */
#include "Classes/AppDelegate.h"

#include "Classes/launch/CLoadInitInfoSceneLua.h"
#include "Classes/launch/SplashScene.h"
#include "Classes/network/CQXTrack.h"
#include "Classes/script/GameLua.h"
#include "Classes/script/PackScriptLoader.h"
#include "Classes/utils/CSumTestLua.h"
#include "extensions/network/GXTransportPolicy.h"
#include "gx/GXDirector.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXBundle.h"
#include "gx/script_support/GXScriptSupport.h"
#include "gx/support/zip_support/TextureKey.h"
#include "gxaudio/SimpleAudioEngine.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "libs/lua/gx_support/LuaHelper.h"
#include "libs/lua/gx_support/LuaProxy.h"
#include "libs/lua/gx_support/LuaXML_lib.h"

using namespace gx;
using gx::extension::GXTransportPolicy;

namespace {
// Cleared when a launch begins and set once the director has the scene, so a failed launch reads
// as false.
bool s_firstSceneRunning = false;
}  // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate()
{
    // The pointer is cleared after the delete because applicationWillEnterForeground tests it for
    // null.
    delete Singleton<CQXTrack>::s_instance;
    Singleton<CQXTrack>::s_instance = nullptr;
    gxaudio::SimpleAudioEngine::end();
}

GXSize AppDelegate::designSizeForScreen(const GXSize& screen)
{
    // The width test keeps a zero-sized screen away from the division. A 640 × 1136 screen has a
    // ratio of 1.775 and gets 686 × 1217.65; one of 640 × 960 is exactly 1.5 and takes the fixed
    // size.
    if (screen.width > 0 && screen.height / screen.width > 1.5f)
        return GXSize(686, 686 * screen.height / screen.width);
    return GXSize(768, 1024);
}

void AppDelegate::configureSearchPaths(GXLuaEngine* engine)
{
    const std::string download = LuaHelper::getDownloadPath();
    const std::string resources = LuaHelper::getResDownloadPath();
    GXFileUtils* files = GXFileUtils::sharedFileUtils();
    const std::vector<std::string> current = files->getSearchPaths();

    engine->addSearchPath((download + "script/").c_str());
    std::vector<std::string> paths = current;
    // front() on an empty vector is undefined, so the step is skipped when no path is set yet.
    if (!current.empty()) {
        engine->addSearchPath((current.front() + "script/").c_str());
        paths.push_back(current.front() + "script/");
    }
    engine->addSearchPath((resources + "script/").c_str());
    paths.push_back(resources + "script/");
    paths.push_back(resources);
    // Both inserts go to the front, so the later one wins. The final order is download script
    // folder, download folder, the earlier paths, the first earlier path's script folder, resource
    // script folder, resource folder.
    paths.insert(paths.begin(), download);
    paths.insert(paths.begin(), download + "script/");
    files->setSearchPaths(paths);
}

bool AppDelegate::isFirstSceneRunning()
{
    return s_firstSceneRunning;
}

bool AppDelegate::applicationDidFinishLaunching()
{
    s_firstSceneRunning = false;
    installConfiguredTextureKey();
    // Read now, so that a development set-up says so in the first lines.
    GXTransportPolicy::plainHttpAllowed();

    GXDirector* director = GXDirector::sharedDirector();
    GXEGLView* view = GXEGLView::sharedOpenGLView();
    director->setOpenGLView(view);
    const GXSize design = designSizeForScreen(director->getWinSize());
    view->setDesignResolutionSize(design.width, design.height, kResolutionNoBorder);

    GXLuaEngine* engine = GXLuaEngine::defaultEngine();
    // The binding calls share the default engine's Lua state, so they must register there before a
    // script uses them.
    luaopen_LuaProxy(engine->getLuaStack()->getLuaState());
    tolua_Game_open(engine->getLuaStack()->getLuaState());
    tolua_CSumTest_open(engine->getLuaStack()->getLuaState());
    tolua_CLoadInitInfoScene_open(engine->getLuaStack()->getLuaState());
    GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
    configureSearchPaths(engine);
    engine->addLuaLoader(&PackScriptLoader::searcher);

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    luaopen_LuaXML_lib(engine->getLuaStack()->getLuaState());

    SplashScene* scene = new SplashScene();
    if (!scene->init()) {
        // Running a destroyed scene would crash the first frame.
        delete scene;
        GXLog("the splash scene did not initialise");
        return false;
    }
    // Handed to the autorelease pool only after init succeeds; a scene deleted above while in the
    // pool would be released a second time.
    scene->autorelease();
    director->runWithScene(scene);
    s_firstSceneRunning = true;
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    GXDirector::sharedDirector()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground()
{
    // Reads the instance pointer directly, so coming back without a tracker creates none and just
    // skips the report.
    if (CQXTrack* track = Singleton<CQXTrack>::s_instance)
        track->ActiveReport();
    GXDirector::sharedDirector()->startAnimation();
}

void LocalizedString(const std::string& key, std::string& out)
{
    out = GXBundle::localizedString(key);
}
