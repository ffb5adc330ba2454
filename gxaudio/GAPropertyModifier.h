/*
 * Defines timed changes of one float property, driven from outside: the owner calls modify() with
 * its progress and nothing here keeps a clock. The base class handles interpolation and
 * completion, and subclasses supply the access to their target. For sound sources one class covers
 * three properties, and thin subclasses pick one of them in their constructors.
 */
#ifndef GXAUDIO_GAPROPERTYMODIFIER_H
#define GXAUDIO_GAPROPERTYMODIFIER_H

#include "gxaudio/GAFloatInterpolator.h"

namespace gx {

// Forward declarations are enough here, as the modifiers hold their targets by pointer.
class GALongAudioSource;
class GASoundEngine;
class GASoundSource;

// Moves one property of a target from a start to an end value as modify(t)
// runs t from 0 to 1. The target must outlive the modifier.
class GAPropertyModifier {
public:
    GAPropertyModifier(int interpolationType, float startValue, float endValue);
    virtual ~GAPropertyModifier() = default;

    // Does not read the target's current value, so a fade that should begin at the present level
    // needs that level as its start value.
    void modify(float t);

    float startValue() const { return m_startValue; }
    void setStartValue(float startValue);
    float endValue() const { return m_endValue; }
    void setEndValue(float endValue);
    int interpolationType() const { return m_interpolator.interpolationType; }
    void setInterpolationType(int type) { m_interpolator.interpolationType = type; }
    bool stopTargetWhenComplete() const { return m_stopTargetWhenComplete; }
    void setStopTargetWhenComplete(bool stop) { m_stopTargetWhenComplete = stop; }

protected:
    virtual float getCurrentValue() { return 0; }
    // Does nothing in the base class; a subclass that does not override it leaves its target
    // unchanged.
    virtual void setCurrentValue(float) {}
    virtual void stopTarget() {}

private:
    GAFloatInterpolator m_interpolator;
    // Copies of the interpolator's start and end. Change them through the setters, or modify()
    // would finish on a value other than the one it interpolates towards.
    float m_startValue;
    float m_endValue;
    bool m_stopTargetWhenComplete = false;
};

// Fades a music channel's volume; stopping pauses it.
class GALongAudioSourceFader : public GAPropertyModifier {
public:
    GALongAudioSourceFader(GALongAudioSource* target, int type, float startValue, float endValue);

protected:
    float getCurrentValue() override;
    void setCurrentValue(float value) override;
    void stopTarget() override;

private:
    // Not owned, and used without a null check.
    GALongAudioSource* m_target;
};

// Selects the getter and setter that GASoundSourceModifier calls; its switches treat whatever is
// neither kGain nor kPan as pitch.
enum class GASoundSourceProperty { kGain, kPan, kPitch };

// Moves a sound source's gain, pan or pitch; stopping stops it.
class GASoundSourceModifier : public GAPropertyModifier {
public:
    GASoundSourceModifier(GASoundSourceProperty property, GASoundSource* target, int type, float startValue,
                          float endValue);

protected:
    float getCurrentValue() override;
    void setCurrentValue(float value) override;
    void stopTarget() override;

private:
    GASoundSourceProperty m_property;
    // Not owned and never checked for null, so a valid source must be passed in.
    GASoundSource* m_target;
};

// Fixes the property to gain; with the stop option set, the source is stopped once the end gain is
// reached.
class GASoundSourceFader : public GASoundSourceModifier {
public:
    GASoundSourceFader(GASoundSource* target, int type, float startValue, float endValue)
        : GASoundSourceModifier(GASoundSourceProperty::kGain, target, type, startValue, endValue)
    {
    }
};

class GASoundSourcePanner : public GASoundSourceModifier {
public:
    GASoundSourcePanner(GASoundSource* target, int type, float startValue, float endValue)
        : GASoundSourceModifier(GASoundSourceProperty::kPan, target, type, startValue, endValue)
    {
    }
};

class GASoundSourcePitchBender : public GASoundSourceModifier {
public:
    GASoundSourcePitchBender(GASoundSource* target, int type, float startValue, float endValue)
        : GASoundSourceModifier(GASoundSourceProperty::kPitch, target, type, startValue, endValue)
    {
    }
};

// Fades the sound engine's master gain; stopping stops every sound.
class GASoundEngineFader : public GAPropertyModifier {
public:
    GASoundEngineFader(GASoundEngine* target, int type, float startValue, float endValue);

protected:
    float getCurrentValue() override;
    void setCurrentValue(float value) override;
    void stopTarget() override;

private:
    // Not owned; the engine has to exist for as long as modify() may be called.
    GASoundEngine* m_target;
};

}  // namespace gx

#endif
