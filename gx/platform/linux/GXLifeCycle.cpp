/*
 * Hands life-cycle events of the native view to the current director or the shared application.
 * Both are looked up again for each event and checked for null, so an event whose receiver is null
 * does nothing.
 */
#include "gx/platform/linux/GXLifeCycle.h"

#include "gx/GXDirector.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXApplication.h"

namespace gx {

void GXLifeCycle::deliver(GXNativeView::LifeCycleEvent event)
{
    GXDirector* director = GXDirector::currentDirector();
    GXApplication* application = GXApplication::sharedApplication();
    switch (event) {
    case GXNativeView::LifeCycleEvent::ResignActive:
        if (director) {
            // Touches are cancelled before the pause, so their handlers hear of it while the
            // director still runs. Without a view the director is paused all the same.
            if (GXEGLViewProtocol* view = director->getOpenGLView())
                view->cancelAllTouches();
            director->pause();
        }
        break;
    case GXNativeView::LifeCycleEvent::BecomeActive:
        if (director)
            director->resume();
        break;
    case GXNativeView::LifeCycleEvent::EnterBackground:
        if (application)
            application->applicationDidEnterBackground();
        break;
    case GXNativeView::LifeCycleEvent::EnterForeground:
        if (application)
            application->applicationWillEnterForeground();
        break;
    case GXNativeView::LifeCycleEvent::MemoryWarning:
        if (director)
            director->purgeCachedData();
        break;
    }
}

}  // namespace gx
