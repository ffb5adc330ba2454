/*
 * Applies a time value to a target through virtual setters. modify() asks the interpolator for a
 * value and hands it to setCurrentValue(), which each subclass routes to its channel, sound source
 * or engine. The base class keeps start and end both in its own fields and in the interpolator,
 * and the setters write both.
 */
#include "gxaudio/GAPropertyModifier.h"

#include "gxaudio/GALongAudioSource.h"
#include "gxaudio/GASoundEngine.h"
#include "gxaudio/GASoundSource.h"

namespace gx {

GAPropertyModifier::GAPropertyModifier(int interpolationType, float startValue, float endValue)
    : m_interpolator(interpolationType, startValue, endValue), m_startValue(startValue), m_endValue(endValue)
{
}

void GAPropertyModifier::modify(float t)
{
    // From t = 1 on, the stored end value is set directly, so the target lands on it without
    // rounding error. The optional stop comes after that and repeats if modify() is called again
    // with t at 1 or above.
    if (t < 1.0f) {
        setCurrentValue(m_interpolator.interpolate(t));
        return;
    }
    setCurrentValue(m_endValue);
    if (m_stopTargetWhenComplete)
        stopTarget();
}

void GAPropertyModifier::setStartValue(float startValue)
{
    m_startValue = startValue;
    m_interpolator.start = startValue;
}

void GAPropertyModifier::setEndValue(float endValue)
{
    m_endValue = endValue;
    m_interpolator.end = endValue;
}

GALongAudioSourceFader::GALongAudioSourceFader(GALongAudioSource* target, int type, float startValue, float endValue)
    : GAPropertyModifier(type, startValue, endValue), m_target(target)
{
}

float GALongAudioSourceFader::getCurrentValue() { return m_target->volume(); }

// On a muted channel this stores the volume without making it audible.
void GALongAudioSourceFader::setCurrentValue(float value) { m_target->setVolume(value); }

// pause() leaves the channel's paused() flag set, whereas stop() would clear it.
void GALongAudioSourceFader::stopTarget() { m_target->pause(); }

GASoundSourceModifier::GASoundSourceModifier(GASoundSourceProperty property, GASoundSource* target, int type,
                                             float startValue, float endValue)
    : GAPropertyModifier(type, startValue, endValue), m_property(property), m_target(target)
{
}

float GASoundSourceModifier::getCurrentValue()
{
    switch (m_property) {
    case GASoundSourceProperty::kGain: return m_target->gain();
    case GASoundSourceProperty::kPan: return m_target->pan();
    default: return m_target->pitch();
    }
}

void GASoundSourceModifier::setCurrentValue(float value)
{
    switch (m_property) {
    case GASoundSourceProperty::kGain: m_target->setGain(value); break;
    case GASoundSourceProperty::kPan: m_target->setPan(value); break;
    default: m_target->setPitch(value); break;
    }
}

void GASoundSourceModifier::stopTarget() { m_target->stop(); }

GASoundEngineFader::GASoundEngineFader(GASoundEngine* target, int type, float startValue, float endValue)
    : GAPropertyModifier(type, startValue, endValue), m_target(target)
{
}

float GASoundEngineFader::getCurrentValue() { return m_target->masterGain(); }

// While the engine is muted the fade moves the remembered gain, which is heard after unmuting.
void GASoundEngineFader::setCurrentValue(float value) { m_target->setMasterGain(value); }

void GASoundEngineFader::stopTarget() { m_target->stopAllSounds(); }

}  // namespace gx
