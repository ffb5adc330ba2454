/*
 * Passes accelerometer samples to a single delegate after turning their x and y to the interface
 * orientation. The shared instance is created on first use.
 */
#include "gx/platform/linux/AccelerometerDispatcher.h"

namespace gx {

namespace {
AccelerometerDispatcher* s_pAccelerometerDispatcher = nullptr;
}  // namespace

AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather()
{
    if (!s_pAccelerometerDispatcher) {
        s_pAccelerometerDispatcher = new AccelerometerDispatcher();
    }
    return s_pAccelerometerDispatcher;
}

AccelerometerDispatcher::AccelerometerDispatcher()
    : delegate_(nullptr), acceleration_(new GXAcceleration()), interval_(0), orientation_(kInterfaceOrientationPortrait)
{
}

AccelerometerDispatcher::~AccelerometerDispatcher()
{
    delete acceleration_;
    // Clears the shared pointer, so the next request creates a new dispatcher instead of returning
    // a deleted one.
    if (s_pAccelerometerDispatcher == this) {
        s_pAccelerometerDispatcher = nullptr;
    }
}

void AccelerometerDispatcher::addDelegate(GXAccelerometerDelegate* delegate)
{
    delegate_ = delegate;
}

void AccelerometerDispatcher::accelerometerDidAccelerate(double x, double y, double z, double timestamp)
{
    // Without a delegate the sample is dropped and the stored record keeps its earlier values.
    if (!delegate_) {
        return;
    }
    acceleration_->x = x;
    acceleration_->y = y;
    acceleration_->z = z;
    acceleration_->timestamp = timestamp;

    // The cases read the parameters, not the record, whose x is overwritten first. In landscape
    // right, (0.2, 0.5) becomes (-0.5, 0.2); z never changes.
    switch (orientation_) {
    case kInterfaceOrientationPortraitUpsideDown:
        acceleration_->x = -y;
        acceleration_->y = -x;
        break;
    case kInterfaceOrientationLandscapeRight:
        acceleration_->x = -y;
        acceleration_->y = x;
        break;
    case kInterfaceOrientationLandscapeLeft:
        acceleration_->x = y;
        acceleration_->y = -x;
        break;
    default:
        break;
    }
    // The same record is refilled for the next sample, so a delegate that needs old values must
    // copy them.
    delegate_->didAccelerate(acceleration_);
}

}  // namespace gx
