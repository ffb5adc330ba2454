#ifndef CLASSES_LAUNCH_BINDACCOUNTERDELEGATE_H
#define CLASSES_LAUNCH_BINDACCOUNTERDELEGATE_H

namespace gx {
class GXLayer;
}

// Told that an own account signed in, and the dialog that did it.
class BindAccounterDelegate {
public:
    virtual void OnBind(const char* name, gx::GXLayer* dialog) = 0;

protected:
    BindAccounterDelegate() = default;
    BindAccounterDelegate(const BindAccounterDelegate&) = default;
    BindAccounterDelegate& operator=(const BindAccounterDelegate&) = default;
    ~BindAccounterDelegate() = default;
};

#endif
