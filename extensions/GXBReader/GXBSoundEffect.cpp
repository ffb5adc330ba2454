/*
 * An instant action that starts a sound effect by file name when update runs. The engine is looked
 * up at that moment, so creating or copying the action touches no audio.
 */
#include "extensions/GXBReader/GXBSoundEffect.h"

#include "gx/actions/GXCopyTarget.h"
#include "gxaudio/SimpleAudioEngine.h"

namespace gx {
namespace extension {

GXBSoundEffect* GXBSoundEffect::create(const std::string& soundFile, float pitch, float pan, float gain)
{
    GXBSoundEffect* action = new GXBSoundEffect();
    action->initWithSoundFile(soundFile, pitch, pan, gain);
    action->autorelease();
    return action;
}

bool GXBSoundEffect::initWithSoundFile(const std::string& soundFile, float pitch, float pan, float gain)
{
    m_sSoundFile = soundFile;
    m_fPitch = pitch;
    m_fPan = pan;
    m_fGain = gain;
    return true;
}

GXObject* GXBSoundEffect::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXBSoundEffect> copy(zone);
    GXActionInstant::copyWithZone(copy.zone());
    // Pitch, pan and gain are copied too, so the getters of a copy report the same values as those
    // of the original.
    copy.get()->initWithSoundFile(m_sSoundFile, m_fPitch, m_fPan, m_fGain);
    return copy.get();
}

void GXBSoundEffect::update(float)
{
    gxaudio::SimpleAudioEngine::sharedEngine()->playEffect(m_sSoundFile.c_str(), false);
}

}  // namespace extension
}  // namespace gx
