#ifndef CLASSES_PLATFORM_SVLOGOUTDELEGATE_H
#define CLASSES_PLATFORM_SVLOGOUTDELEGATE_H

// Told when the account signs out in the member centre.
class SVLogoutDelegate {
public:
    virtual void didLogout() = 0;

protected:
    SVLogoutDelegate() = default;
    virtual ~SVLogoutDelegate() = default;
};

#endif
