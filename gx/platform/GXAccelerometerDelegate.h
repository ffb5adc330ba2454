#ifndef GX_PLATFORM_GXACCELEROMETERDELEGATE_H
#define GX_PLATFORM_GXACCELEROMETERDELEGATE_H

namespace gx {

// One acceleration sample, turned to the interface orientation.
class GXAcceleration {
public:
    double x = 0;  // in units of gravity
    double y = 0;
    double z = 0;
    double timestamp = 0;  // seconds, the platform's sample time
};

class GXAccelerometerDelegate {
public:
    virtual ~GXAccelerometerDelegate() = default;
    // The sample is reused for every delivery: copy what you keep.
    virtual void didAccelerate(GXAcceleration* pAccelerationValue) = 0;
};

}  // namespace gx

#endif
