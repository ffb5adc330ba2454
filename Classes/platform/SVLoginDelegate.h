#ifndef CLASSES_PLATFORM_SVLOGINDELEGATE_H
#define CLASSES_PLATFORM_SVLOGINDELEGATE_H

// Told once when the platform has signed an account in.
class SVLoginDelegate {
public:
    virtual void didLogined() = 0;
    // Never called: a failed sign-in produces no callback.
    virtual void loginError(int code) = 0;

protected:
    SVLoginDelegate() = default;
    SVLoginDelegate(const SVLoginDelegate&) = default;
    SVLoginDelegate& operator=(const SVLoginDelegate&) = default;
    // A delegate that goes before the platform answers is never called.
    virtual ~SVLoginDelegate();
};

#endif
