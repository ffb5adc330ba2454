/*
 * Forwards both accelerometer calls to the one shared dispatcher; this object keeps neither the
 * delegate nor the interval itself.
 */
#include "gx/platform/GXAccelerometer.h"

#include "gx/platform/linux/AccelerometerDispatcher.h"

namespace gx {

void GXAccelerometer::setDelegate(GXAccelerometerDelegate* pDelegate)
{
    AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(pDelegate);
}

void GXAccelerometer::setAccelerometerInterval(double interval)
{
    AccelerometerDispatcher::sharedAccelerometerDispather()->setAccelerometerInterval(interval);
}

}  // namespace gx
