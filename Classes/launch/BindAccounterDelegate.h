#ifndef CLASSES_LAUNCH_BINDACCOUNTERDELEGATE_H
#define CLASSES_LAUNCH_BINDACCOUNTERDELEGATE_H

namespace gx {
class GXLayer;
}

// The receiver of the account-login dialog's success (the login scene).
class BindAccounterDelegate {
public:
    virtual void OnBind(const char* name, gx::GXLayer* layer) = 0;

protected:
    ~BindAccounterDelegate() = default;
};

#endif
