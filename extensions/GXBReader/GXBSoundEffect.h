#ifndef EXTENSIONS_GXBREADER_GXBSOUNDEFFECT_H
#define EXTENSIONS_GXBREADER_GXBSOUNDEFFECT_H

#include "gx/actions/GXActionInstant.h"

#include <string>

namespace gx {
namespace extension {

// Plays a sound file once through the audio engine. Pitch, pan and gain
// come with the keyframe and are kept, but the sound plays as recorded.
class GXBSoundEffect : public GXActionInstant {
public:
    // Autoreleased.
    static GXBSoundEffect* create(const std::string& soundFile, float pitch, float pan, float gain);
    bool initWithSoundFile(const std::string& soundFile, float pitch, float pan, float gain);

    const std::string& getSoundFile() const { return m_sSoundFile; }
    float getPitch() const { return m_fPitch; }
    float getPan() const { return m_fPan; }
    float getGain() const { return m_fGain; }

    GXObject* copyWithZone(GXZone* zone) override;
    void update(float t) override;

private:
    std::string m_sSoundFile;
    float m_fPitch = 0;
    float m_fPan = 0;
    float m_fGain = 0;
};

}  // namespace extension
}  // namespace gx

#endif
