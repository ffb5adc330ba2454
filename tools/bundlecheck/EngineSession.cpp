/*
 * Starts the engine on a headless view, points its file lookup at one bundle folder and shuts the
 * director down again at the end.
 */
#include "tools/bundlecheck/EngineSession.h"

#include "gx/GXDirector.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/shaders/GXShaderCache.h"

namespace bundlecheck {

// Defined here, as the destructor is, because the header only declares the view type that the
// unique_ptr deletes.
EngineSession::EngineSession() = default;

EngineSession::~EngineSession()
{
    // Members are destroyed after this body, so the view still exists while the director ends.
    if (gx::GXDirector* director = gx::GXDirector::currentDirector()) {
        director->end();
        director->mainLoop();
    }
}

bool EngineSession::open(const std::string& bundle, std::string* error)
{
    m_view = gx::GXNativeView::createHeadless(static_cast<int>(kWidth), static_cast<int>(kHeight), error);
    if (!m_view || !m_view->makeCurrent()) {
        // A reason already written by createHeadless is kept.
        if (error->empty())
            *error = "the headless GL context cannot be made current";
        return false;
    }
    m_view->bindFramebuffer();
    gx::GXDirector* director = gx::GXDirector::sharedDirector();
    gx::GXEGLView* view = gx::GXEGLView::sharedOpenGLView();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(kWidth, kHeight, gx::kResolutionNoBorder);
    gx::GXShaderCache::sharedShaderCache();
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    files->setSearchPaths({bundle + "/"});
    files->purgeCachedEntries();
    return true;
}

void EngineSession::drain()
{
    // The push leaves a fresh pool for the next reads. Anything needed past this point must have
    // been retained.
    gx::GXPoolManager::sharedPoolManager()->pop();
    gx::GXPoolManager::sharedPoolManager()->push();
}

}  // namespace bundlecheck
