/*
 * Takes one run of the application from its command line to its exit code. Everything that can
 * refuse the run, such as a bad touch script, a missing resource folder, a claimed writable folder
 * or a view that will not open, is checked before application.run(), so those failures return
 * early with nothing to tear down. After that the run loop calls back once per frame, and both a
 * failed launch and a finished run leave through the same flush and teardown at the end of run().
 */
#include "gx/platform/linux/GXLinuxShell.h"

#include "gx/GXDirector.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXApplication.h"
#include "gx/platform/linux/GXDirectorCaller.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXLifeCycle.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "gx/platform/linux/GXTouchScript.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/platform/linux/GXWritableFolderLock.h"
#include "gx/support/GXUserDefault.h"

#include <sys/stat.h>

#include <cstdio>

namespace gx {

namespace {

// stat() follows symbolic links, so a link to a folder counts as one; a path that cannot be read
// answers false.
bool isDirectory(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One mouse press is one touch; the GL view turns pixels into design points.
void deliverTouch(GXNativeView::TouchPhase phase, long id, float x, float y)
{
    // The GL view takes parallel arrays with a count, so the single touch becomes arrays of one
    // element.
    int ids[] = {static_cast<int>(id)};
    float xs[] = {x};
    float ys[] = {y};
    GXEGLView* view = GXEGLView::sharedOpenGLView();
    switch (phase) {
    case GXNativeView::TouchPhase::Began:
        view->handleTouchesBegin(1, ids, xs, ys);
        break;
    case GXNativeView::TouchPhase::Moved:
        view->handleTouchesMove(1, ids, xs, ys);
        break;
    case GXNativeView::TouchPhase::Ended:
        view->handleTouchesEnd(1, ids, xs, ys);
        break;
    case GXNativeView::TouchPhase::Cancelled:
        view->handleTouchesCancel(1, ids, xs, ys);
        break;
    }
}

}  // namespace

bool GXLinuxShell::claimWritableFolder(const GXCommandLine& options)
{
    // The root has to be set before the path is asked for below, because that path is the one that
    // gets locked.
    if (!options.writable.empty())
        GXFileUtilsIOS::setWritableRoot(options.writable);
    const std::string writable = GXFileUtils::sharedFileUtils()->getWritablePath();
    // With no writable path there is nothing to lock, and the run may go on.
    if (writable.empty())
        return true;
    std::string error;
    if (!GXWritableFolderLock::acquire(writable, &error)) {
        GXLog("%s", error.c_str());
        return false;
    }
    // A folder of its own keeps its legacy settings too: the user's caches stay untouched.
    if (!options.writable.empty())
        GXUserDefault::setLegacyFolder(writable);
    return true;
}

int GXLinuxShell::run(GXApplication& application, const GXCommandLine& options, const LaunchedHook& launched,
                      const IdleProbe& idle, const LaunchedHook& ended)
{
    GXTouchScript script;
    if (!options.touchScript.empty()) {
        std::string error;
        if (!script.load(options.touchScript, &error)) {
            std::fprintf(stderr, "velmora: %s\n", error.c_str());
            return 2;
        }
    }
    if (!options.resources.empty()) {
        if (!isDirectory(options.resources)) {
            GXLog("not a folder: %s", options.resources.c_str());
            return 1;
        }
        GXFileUtilsIOS::setBundleRoot(options.resources);
    }
    if (!claimWritableFolder(options))
        return 1;

    std::string error;
    std::unique_ptr<GXNativeView> view =
        options.headless ? GXNativeView::createHeadless(options.width, options.height, &error)
                         : GXNativeView::createWindow(options.width, options.height, "Velmora", &error);
    if (!view) {
        GXLog("cannot open the %s view: %s", options.headless ? "headless" : "window", error.c_str());
        return 1;
    }
    view->setTouchHandler(deliverTouch);
    view->setLifeCycleHandler(GXLifeCycle::deliver);

    GXRunLoop* loop = GXRunLoop::mainRunLoop();
    loop->setClock(options.usesVirtualTime() ? GXRunLoop::Clock::Virtual : GXRunLoop::Clock::Wall);
    // The lambda holds the local view and loop by reference. It must be cleared before run()
    // returns, as is done at the end, or the loop would be left with a reference to a destroyed
    // view.
    loop->setEventSource([&] {
        if (!view->pollEvents())
            loop->stop();
    });

    application.run();
    int status = 0;
    // A launch that answers false skips the frames, the capture and the ended hook, but still
    // passes through the flush and teardown below.
    if (launched && !launched()) {
        status = 1;
    } else {
        const bool scripted = !options.touchScript.empty();
        GXTouchScriptPlayer player(script, view.get(), idle);
        loop->run([&] {
            if (scripted) {
                player.afterFrame();
                // Without a frame count the script's end is the run's.
                if (player.finished() && options.frames == 0)
                    return false;
            }
            GXDirector* director = GXDirector::currentDirector();
            // True keeps the loop going. With a frame count of 3 the answer is true at totals of 1
            // and 2 and false at 3; a count of 0 sets no limit, and without a director there is no
            // total to compare.
            return options.frames == 0 || !director || director->getTotalFrames() < options.frames;
        });
        for (const std::string& failure : player.failures()) {
            GXLog("touch script: %s", failure.c_str());
            status = 1;
        }
        // The capture comes before the director is ended, while the view still holds what the last
        // frame drew. A failure here changes only the status, so the ended hook still runs.
        if (!options.capture.empty() && !view->capture(options.capture))
            status = 1;
        if (ended && !ended())
            status = 1;
    }
    // Settings the run has touched are written before the process ends.
    if (GXUserDefaultStore::hasStandardStore())
        GXUserDefaultStore::standardStore()->synchronize();

    // Let the director purge itself the way its own end() would.
    if (GXDirector* director = GXDirector::currentDirector()) {
        director->end();
        // The run loop has stopped by now, so the main loop is turned once by hand to let end()
        // take effect.
        director->mainLoop();
    }
    GXDirectorCaller::destroy();
    loop->setEventSource(nullptr);
    // The main run loop is shared and outlives this call, so a virtual clock must not stay on it.
    loop->setClock(GXRunLoop::Clock::Wall);
    return status;
}

}  // namespace gx
