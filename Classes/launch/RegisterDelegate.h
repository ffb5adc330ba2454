#ifndef CLASSES_LAUNCH_REGISTERDELEGATE_H
#define CLASSES_LAUNCH_REGISTERDELEGATE_H

namespace gx {
class GXLayer;
}

// The receiver of the registration dialog (the login scene).
class RegisterDelegate {
public:
    virtual void OnReg(const char* name, gx::GXLayer* layer) = 0;

protected:
    ~RegisterDelegate() = default;
};

#endif
