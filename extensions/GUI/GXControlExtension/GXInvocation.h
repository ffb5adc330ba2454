#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXINVOCATION_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXINVOCATION_H

#include "extensions/GUI/GXControlExtension/GXControlHandler.h"
#include "gx/cocoa/GXObject.h"

namespace gx {
namespace extension {

// One listener of a control: a target (not retained), its handler and the
// single event bit it was registered under.
class GXInvocation : public GXObject {
public:
    GXInvocation(GXObject* target, SEL_GXControlHandler action, unsigned int controlEvent);

    // Autoreleased.
    static GXInvocation* create(GXObject* target, SEL_GXControlHandler action, unsigned int controlEvent);

    virtual SEL_GXControlHandler getAction() { return m_action; }
    virtual GXObject* getTarget() { return m_target; }
    virtual unsigned int getControlEvent() { return m_controlEvent; }

    // Calls the target's handler with the sender and this invocation's
    // event; nothing without a target or a handler.
    void invoke(GXObject* sender);

private:
    SEL_GXControlHandler m_action;
    GXObject* m_target;  // not retained
    unsigned int m_controlEvent;
};

}  // namespace extension
}  // namespace gx

#endif
