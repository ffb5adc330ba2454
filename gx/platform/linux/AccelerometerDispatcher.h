#ifndef GX_PLATFORM_LINUX_ACCELEROMETERDISPATCHER_H
#define GX_PLATFORM_LINUX_ACCELEROMETERDISPATCHER_H

#include "gx/platform/GXAccelerometerDelegate.h"

namespace gx {

// Status-bar orientations, as the platform numbers them.
enum InterfaceOrientation {
    kInterfaceOrientationPortrait = 1,
    kInterfaceOrientationPortraitUpsideDown = 2,
    kInterfaceOrientationLandscapeRight = 3,
    kInterfaceOrientationLandscapeLeft = 4,
};

// Receives the platform's samples and hands them, turned to the interface
// orientation, to the one delegate. A desktop has no accelerometer: samples
// arrive only through accelerometerDidAccelerate. Main thread only.
class AccelerometerDispatcher {
public:
    static AccelerometerDispatcher* sharedAccelerometerDispather();

    ~AccelerometerDispatcher();
    AccelerometerDispatcher(const AccelerometerDispatcher&) = delete;
    AccelerometerDispatcher& operator=(const AccelerometerDispatcher&) = delete;

    // Replaces the delegate; null detaches the dispatcher from the device.
    void addDelegate(GXAccelerometerDelegate* delegate);
    GXAccelerometerDelegate* delegate() const { return delegate_; }
    // The record every sample is delivered in; zero until the first one.
    GXAcceleration* acceleration() const { return acceleration_; }

    void setAccelerometerInterval(double interval) { interval_ = interval; }
    double accelerometerInterval() const { return interval_; }

    // The window's status-bar orientation; portrait on a desktop.
    void setStatusBarOrientation(int orientation) { orientation_ = orientation; }
    int statusBarOrientation() const { return orientation_; }

    // One sample as the device reports it.
    void accelerometerDidAccelerate(double x, double y, double z, double timestamp);

private:
    AccelerometerDispatcher();

    GXAccelerometerDelegate* delegate_;  // not owned
    GXAcceleration* acceleration_;       // owned, reused for every sample
    double interval_;
    int orientation_;
};

}  // namespace gx

#endif
