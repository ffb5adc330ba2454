#ifndef GXAUDIO_GASOUNDSOURCE_H
#define GXAUDIO_GASOUNDSOURCE_H

#include "gxaudio/GAAudioProtocols.h"

namespace gx {

class GASoundEngine;

// One engine source kept by a caller: the round-robin leaves it alone until
// this object is destroyed. Every OpenAL call records its error in lastError().
class GASoundSource : public GAAudioInterruptProtocol, public GAAudioTransportProtocol {
public:
    GASoundSource(GASoundEngine* engine, unsigned int sourceId, int sourceIndex);
    ~GASoundSource() override;
    GASoundSource(const GASoundSource&) = delete;
    GASoundSource& operator=(const GASoundSource&) = delete;

    float pitch();
    void setPitch(float pitch);
    // While muted these write and read the gain to restore.
    float gain();
    void setGain(float gain);
    float pan();
    void setPan(float pan);
    bool looping();
    void setLooping(bool looping);
    bool isPlaying();

    bool play() override;
    bool pause() override;
    bool rewind() override;
    bool stop() override;

    // Attaches another buffer through the engine.
    void setSoundId(int soundId);
    int soundId() const { return m_soundId; }
    float durationInSeconds() const;

    bool mute() const override { return m_mute; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabledValue) override;

    int lastError() const { return m_lastError; }
    unsigned int sourceId() const { return m_sourceId; }
    int sourceIndex() const { return m_sourceIndex; }
    void setAttachedSoundId(int soundId) { m_soundId = soundId; }

private:
    bool recordError();

    int m_lastError = 0;
    unsigned int m_sourceId;
    int m_sourceIndex;
    GASoundEngine* m_engine;  // not owned
    int m_soundId = -1;
    float m_preMuteGain = 1.0f;
    bool m_enabled = true;
    bool m_mute = false;
};

}  // namespace gx

#endif
