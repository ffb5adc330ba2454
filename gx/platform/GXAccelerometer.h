#ifndef GX_PLATFORM_GXACCELEROMETER_H
#define GX_PLATFORM_GXACCELEROMETER_H

#include "gx/platform/GXAccelerometerDelegate.h"

namespace gx {

// The director's handle on the device accelerometer: one delegate at a time
// receives the samples.
class GXAccelerometer {
public:
    GXAccelerometer() = default;
    ~GXAccelerometer() = default;

    // Replaces the delegate; null stops the samples.
    void setDelegate(GXAccelerometerDelegate* pDelegate);
    void setAccelerometerInterval(double interval);
};

}  // namespace gx

#endif
