#ifndef GXAUDIO_GAAUDIOPROTOCOLS_H
#define GXAUDIO_GAAUDIOPROTOCOLS_H

namespace gx {

// Something that can be muted and switched off as a whole.
class GAAudioInterruptProtocol {
public:
    virtual ~GAAudioInterruptProtocol() = default;
    virtual bool mute() const = 0;
    virtual void setMute(bool muteValue) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabledValue) = 0;
};

// Play controls; each answers success.
class GAAudioTransportProtocol {
public:
    virtual ~GAAudioTransportProtocol() = default;
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual bool rewind() = 0;
    virtual bool stop() = 0;
};

class GALongAudioSource;

// Told about a long audio source's events, on the main thread; both optional.
class GALongAudioSourceDelegate {
public:
    virtual ~GALongAudioSourceDelegate() = default;
    virtual void gaAudioSourceDidFinishPlaying(GALongAudioSource*) {}
    virtual void gaAudioSourceFileDidChange(GALongAudioSource*) {}
};

}  // namespace gx

#endif
