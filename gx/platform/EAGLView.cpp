/*
 * Holds the one shared view pointer; a destroyed view clears it only while it is the registered
 * one.
 */
#include "gx/platform/EAGLView.h"

namespace gx {

namespace {

EAGLView* s_sharedView = nullptr;

}  // namespace

EAGLView::~EAGLView()
{
    if (s_sharedView == this) {
        s_sharedView = nullptr;
    }
}

EAGLView* EAGLView::sharedEGLView()
{
    return s_sharedView;
}

void EAGLView::setSharedEGLView(EAGLView* view)
{
    s_sharedView = view;
}

}  // namespace gx
