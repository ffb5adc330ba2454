#ifndef GX_ACTIONS_GXCALLFUNC_H
#define GX_ACTIONS_GXCALLFUNC_H

#include "gx/actions/GXActionInstant.h"

namespace gx {

typedef void (GXObject::*CallFuncSelector)();

// Calls a member function of an object, a script function, or both (the
// member function first). The script function needs an installed script
// engine; without one it is skipped.
class GXCallFunc : public GXActionInstant {
public:
    GXCallFunc();
    ~GXCallFunc() override;

    // The selector target is retained; null is held as null.
    static GXCallFunc* create(GXObject* selectorTarget, CallFuncSelector selector);
    // A script handler; the action owns it and gives it back when destroyed.
    static GXCallFunc* create(int handler);

    int getScriptHandler() const { return m_nScriptHandler; }

    // Copies the selector; a script handler becomes a new handler of the
    // same script function.
    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;

    // Retains the new selector target and releases the old one.
    virtual bool initWithTarget(GXObject* selectorTarget);
    virtual void execute();

protected:
    void copyCallFuncFields(GXCallFunc* copy);

    GXObject* m_pSelectorTarget;  // retained
    int m_nScriptHandler;         // 0 for none
    CallFuncSelector m_pCallFunc;
};

}  // namespace gx

#endif
