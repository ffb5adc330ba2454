/*
 * Joins a surfaceless context with the framebuffer handling of GXNativeView. The context is made
 * first and is current by the time createFramebuffer() issues its GL calls; each frame then ends
 * in swapBuffers(), which composes it and tells m_flush.
 */
#include "gx/platform/linux/GXHeadlessNativeView.h"

#include <utility>

namespace gx {

std::unique_ptr<GXNativeView> GXNativeView::createHeadless(int width, int height, std::string* error)
{
    return GXHeadlessNativeView::create(width, height, error);
}

std::unique_ptr<GXHeadlessNativeView> GXHeadlessNativeView::create(int width, int height, std::string* error)
{
    std::unique_ptr<GXHeadlessContext> context = GXHeadlessContext::create(error);
    if (!context)
        return nullptr;
    std::unique_ptr<GXHeadlessNativeView> view(new GXHeadlessNativeView(width, height, std::move(context)));
    if (!view->createFramebuffer(error))
        return nullptr;
    return view;
}

GXHeadlessNativeView::GXHeadlessNativeView(int width, int height, std::unique_ptr<GXHeadlessContext> context)
    : GXNativeView(width, height, true), m_context(std::move(context))
{
}

GXHeadlessNativeView::~GXHeadlessNativeView()
{
    // GL deletes objects in the current context, so this one is made current first. m_context is a
    // member and outlives this body.
    m_context->makeCurrent();
    destroyFramebuffer();
}

bool GXHeadlessNativeView::makeCurrent()
{
    return m_context->makeCurrent();
}

void GXHeadlessNativeView::swapBuffers()
{
    // Nothing to show: the frame as composed stays in the engine framebuffer.
    composeFrame();
    m_flush.frameEnded();
}

}  // namespace gx
