/*
 * Gives each touch callback an empty default, so a receiver overrides just those it needs;
 * gxTouchBegan answers false, which leaves a touch unclaimed unless a receiver decides otherwise.
 */
#include "gx/touch_dispatcher/GXTouchDelegate.h"

namespace gx {

bool GXTouchDelegate::gxTouchBegan(GXTouch*, GXEvent*)
{
    return false;
}

void GXTouchDelegate::gxTouchMoved(GXTouch*, GXEvent*) {}
void GXTouchDelegate::gxTouchEnded(GXTouch*, GXEvent*) {}
void GXTouchDelegate::gxTouchCancelled(GXTouch*, GXEvent*) {}
void GXTouchDelegate::gxTouchesBegan(GXSet*, GXEvent*) {}
void GXTouchDelegate::gxTouchesMoved(GXSet*, GXEvent*) {}
void GXTouchDelegate::gxTouchesEnded(GXSet*, GXEvent*) {}
void GXTouchDelegate::gxTouchesCancelled(GXSet*, GXEvent*) {}

}  // namespace gx
