#ifndef CLASSES_APPDELEGATE_H
#define CLASSES_APPDELEGATE_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/platform/linux/GXApplication.h"

#include <string>

namespace gx {
class GXLuaEngine;
}

// The game's application: prepares the engine and runs the first scene.
class AppDelegate : private gx::GXApplication {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Tall screens (height / width above 1.5) get a design width of 686,
    // the others 768 × 1024.
    static gx::GXSize designSizeForScreen(const gx::GXSize& screen);
    // Sets the script module path and the file search paths around the
    // download folders of the writable folder.
    static void configureSearchPaths(gx::GXLuaEngine* engine);
    // Whether the last launch ran a first scene.
    static bool isFirstSceneRunning();
};

// The bundle's localised text for key (empty when it has none).
void LocalizedString(const std::string& key, std::string& out);

#endif
