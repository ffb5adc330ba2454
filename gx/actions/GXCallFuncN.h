#ifndef GX_ACTIONS_GXCALLFUNCN_H
#define GX_ACTIONS_GXCALLFUNCN_H

#include "gx/actions/GXCallFunc.h"
#include "gx/support/TypeInfo.h"

namespace gx {

typedef void (GXObject::*CallFuncNSelector)(GXNode*);

// A call-function action whose member function and script function receive
// the node the action runs on.
class GXCallFuncN : public GXCallFunc, public TypeInfo {
public:
    GXCallFuncN();

    static GXCallFuncN* create(GXObject* selectorTarget, CallFuncNSelector selector);
    static GXCallFuncN* create(int handler);

    GXObject* copyWithZone(GXZone* zone) override;
    void execute() override;

    // The id of the call-function family: hashed from GXCallFunc's type name.
    long getClassTypeInfo() override;
    virtual bool initWithTarget(GXObject* selectorTarget, CallFuncNSelector selector);
    using GXCallFunc::initWithTarget;

private:
    CallFuncNSelector m_pCallFuncN;
};

}  // namespace gx

#endif
