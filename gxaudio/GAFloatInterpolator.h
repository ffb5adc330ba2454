#ifndef GXAUDIO_GAFLOATINTERPOLATOR_H
#define GXAUDIO_GAFLOATINTERPOLATOR_H

namespace gx {

enum GAInterpolationType { kIT_Linear = 0, kIT_SCurve = 1, kIT_Exponential = 2 };

// A value between start and end for a time t from 0 to 1.
class GAFloatInterpolator {
public:
    GAFloatInterpolator(int type, float startValue, float endValue);

    float interpolate(float t);

    float start = 0;
    float end = 0;
    float lastValue = 0;
    int interpolationType = kIT_Linear;
};

}  // namespace gx

#endif
