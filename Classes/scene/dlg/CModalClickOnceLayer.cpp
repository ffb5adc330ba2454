/*
 * Turns the end of a touch anywhere on the sheet into one OnClicked call, which subclasses can
 * replace.
 */
#include "Classes/scene/dlg/CModalClickOnceLayer.h"

void CModalClickOnceLayer::onEnter()
{
    // Skips CModalLayer's onEnter on purpose of priority: that one would also register the sheet
    // at -129.
    GXLayer::onEnter();
    registerAt(kTouchPriority);
}

void CModalClickOnceLayer::gxTouchEnded(gx::GXTouch*, gx::GXEvent*)
{
    OnClicked();
}

void CModalClickOnceLayer::OnClicked()
{
    removeFromParentAndCleanup(true);
}
