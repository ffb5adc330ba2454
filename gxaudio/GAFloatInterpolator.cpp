/*
 * Blends from start to end along a chosen curve for t from 0 to 1.
 */
#include "gxaudio/GAFloatInterpolator.h"

#include <cmath>

namespace gx {

GAFloatInterpolator::GAFloatInterpolator(int type, float startValue, float endValue)
    : start(startValue), end(endValue), interpolationType(type)
{
}

float GAFloatInterpolator::interpolate(float t)
{
    // Lands exactly on end, which the exponential curves only approach.
    if (t >= 1.0f)
        return end;
    switch (interpolationType) {
    case kIT_Linear: return start + (end - start) * t;
    case kIT_SCurve: {
        // At t = 0.25 this gives 0.0625 * 2.5 = 0.15625.
        float s = t * t * (3.0f - 2.0f * t);
        return start + (end - start) * s;
    }
    case kIT_Exponential:
        if (end > start) {
            // The formula below would give slightly less than start here.
            if (t == 0.0f)
                return start;
            return start + (end - start) * (std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f);
        }
        return start + (end - start) * (1.0f - std::pow(2.0f, -10.0f * t));
    default: return 0.0f;
    }
}

}  // namespace gx
