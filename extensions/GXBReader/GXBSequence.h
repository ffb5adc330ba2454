#ifndef EXTENSIONS_GXBREADER_GXBSEQUENCE_H
#define EXTENSIONS_GXBREADER_GXBSEQUENCE_H

#include "gx/cocoa/GXObject.h"

#include <string>

namespace gx {
namespace extension {

class GXBSequenceProperty;

// One timeline of a UI file: its length, name, id, the timeline chained
// after it (-1 for none) and its callback and sound channels (retained;
// null when the file gives them no keyframes).
class GXBSequence : public GXObject {
public:
    GXBSequence() = default;
    ~GXBSequence() override;

    // Autoreleased.
    static GXBSequence* create();

    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }
    const char* getName() const { return m_sName.c_str(); }
    void setName(const char* name) { m_sName = name ? name : ""; }
    int getSequenceId() const { return m_nSequenceId; }
    void setSequenceId(int sequenceId) { m_nSequenceId = sequenceId; }
    int getChainedSequenceId() const { return m_nChainedSequenceId; }
    void setChainedSequenceId(int chainedSequenceId) { m_nChainedSequenceId = chainedSequenceId; }
    GXBSequenceProperty* getCallbackChannel() const { return m_pCallbackChannel; }
    void setCallbackChannel(GXBSequenceProperty* callbackChannel);
    GXBSequenceProperty* getSoundChannel() const { return m_pSoundChannel; }
    void setSoundChannel(GXBSequenceProperty* soundChannel);

private:
    float m_fDuration = 0;
    std::string m_sName;
    int m_nSequenceId = 0;
    int m_nChainedSequenceId = 0;
    GXBSequenceProperty* m_pCallbackChannel = nullptr;
    GXBSequenceProperty* m_pSoundChannel = nullptr;
};

}  // namespace extension
}  // namespace gx

#endif
