#ifndef GXAUDIO_GAAUDIOINTERRUPTTARGETGROUP_H
#define GXAUDIO_GAAUDIOINTERRUPTTARGETGROUP_H

#include "gxaudio/GAAudioProtocols.h"

#include <vector>

namespace gx {

// Passes mute and enable on to every target added (targets are not owned).
class GAAudioInterruptTargetGroup : public GAAudioInterruptProtocol {
public:
    GAAudioInterruptTargetGroup();

    // The target takes the group's current mute and enabled values.
    void addAudioInterruptTarget(GAAudioInterruptProtocol* target);
    void removeAudioInterruptTarget(GAAudioInterruptProtocol* target);

    bool mute() const override { return m_mute; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabledValue) override;

private:
    bool m_mute = false;
    bool m_enabled = true;
    std::vector<GAAudioInterruptProtocol*> m_children;
};

}  // namespace gx

#endif
