#ifndef CLASSES_PLATFORM_SVBUYAYSNDELEGATE_H
#define CLASSES_PLATFORM_SVBUYAYSNDELEGATE_H

// Told one outcome of a platform payment.
class SVBuyAysnDelegate {
public:
    virtual void didBuyFaile(int code) = 0;
    virtual void didBuySuccess() = 0;
    virtual void didLeavePlatform() = 0;

protected:
    SVBuyAysnDelegate() = default;
    SVBuyAysnDelegate(const SVBuyAysnDelegate&) = default;
    SVBuyAysnDelegate& operator=(const SVBuyAysnDelegate&) = default;
    // A delegate that goes before the platform answers is never called.
    virtual ~SVBuyAysnDelegate();
};

#endif
