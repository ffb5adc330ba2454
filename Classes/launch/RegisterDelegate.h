#ifndef CLASSES_LAUNCH_REGISTERDELEGATE_H
#define CLASSES_LAUNCH_REGISTERDELEGATE_H

namespace gx {
class GXLayer;
}

// Told that an own account was registered, and the dialog that did it.
class RegisterDelegate {
public:
    virtual void OnReg(const char* name, gx::GXLayer* dialog) = 0;

protected:
    RegisterDelegate() = default;
    RegisterDelegate(const RegisterDelegate&) = default;
    RegisterDelegate& operator=(const RegisterDelegate&) = default;
    ~RegisterDelegate() = default;
};

#endif
