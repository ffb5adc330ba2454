// velmora: the game's executable.
#include "Classes/AppDelegate.h"
#include "Classes/launch/CLoadScene.h"
#include "Classes/platform/AppController.h"
#include "gx/GXDirector.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXCommandLine.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/lua/gx_support/GXLuaEngine.h"

#include <lua.hpp>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

// The one application; made before main runs, as the platform does.
AppDelegate s_sharedApplication;

// The bundle the build writes, relative to this executable's folder.
std::string defaultBundleRoot()
{
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the text below is built from the returned length. An
    // unreadable link gives an empty root.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "";
    std::string folder(path, static_cast<size_t>(length));
    // The slash is kept: "/opt/game/velmora" gives "/opt/game/" before the relative part is added.
    return folder.substr(0, folder.rfind('/') + 1) + VELMORA_BUNDLE_RELATIVE;
}

// A variable that is set but empty counts as unset.
bool hasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

// Needs the view, the search paths and the script engine in place, so main hands it over as a
// callback instead of calling it itself. It answers true in every case.
bool dumpState()
{
    gx::GXDirector* director = gx::GXDirector::sharedDirector();
    const gx::GXSize design = gx::GXEGLView::sharedOpenGLView()->getDesignResolutionSize();
    const gx::GXSize visible = director->getVisibleSize();
    const gx::GXPoint origin = director->getVisibleOrigin();
    std::printf("design size: %g x %g\n", design.width, design.height);
    std::printf("visible size: %g x %g\n", visible.width, visible.height);
    std::printf("visible origin: %g, %g\n", origin.x, origin.y);
    for (const std::string& path : gx::GXFileUtils::sharedFileUtils()->getSearchPaths())
        std::printf("search path: %s\n", path.c_str());
    lua_State* L = gx::GXLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "path");
    std::printf("lua path: %s\n", lua_tostring(L, -1) ? lua_tostring(L, -1) : "");
    // Takes off both the package table and its path, leaving the engine's stack as it was found.
    lua_pop(L, 2);
    // The boot scene's loads, made now; it finds the tables loaded and keeps them.
    CLoadScene::loadTables();
    const DatabaseMgr* tables = Singleton<DatabaseMgr>::s_instance;
// GX_TABLE_LIST applies the macro to its table types, so a table added to that list is printed
// without a change here. The rows are counted after loadTables, which fills them.
#define GX_PRINT_ROWS(T) std::printf("table %s: %d rows\n", T::kTableName, tables->GetTable<T>()->GetNumRows());
    GX_TABLE_LIST(GX_PRINT_ROWS)
#undef GX_PRINT_ROWS
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    gx::GXCommandLine options;
    std::string error;
    // The exit status tells the cases apart: 2 for a bad command line, 0 after the help and 1
    // without a display. Help comes before the display check, so it also works on a machine that
    // has none.
    if (!options.parse(argc, argv, &error)) {
        std::fprintf(stderr, "velmora: %s\n%s\n", error.c_str(), gx::GXCommandLine::usage());
        return 2;
    }
    if (options.showHelp) {
        std::printf("%s\n", gx::GXCommandLine::help());
        return 0;
    }
    // Without a display SDL would fall back to an invisible window and run forever.
    if (!options.headless && !hasDisplay()) {
        std::fprintf(stderr, "velmora: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                             "use --headless to run without one\n");
        return 1;
    }
    // A folder given on the command line wins over the one derived from the executable.
    if (options.resources.empty())
        options.resources = defaultBundleRoot();
    // Copied so that the second callback holds its own flag and no reference to options.
    const bool wantsState = options.dumpState;
    return AppController::didFinishLaunching(
        options, [] { return AppDelegate::isFirstSceneRunning(); },
        [wantsState] { return !wantsState || dumpState(); });
}
