#ifndef TESTS_CLASSES_SOUND_SOUNDRECORDER_H
#define TESTS_CLASSES_SOUND_SOUNDRECORDER_H

#include "Classes/sound/CSoundMgr.h"

#include <string>
#include <vector>

namespace gxtest {

// Stands in for the game's sound and writes down what was asked of it:
// "effect N", "music N" (looping or not), "stop effects", "stop music".
class SoundRecorder : public CSoundMgr {
public:
    void PlayBackgroundSound(int id, bool loop) override
    {
        calls.push_back("music " + std::to_string(id) + (loop ? " looping" : ""));
    }
    void PlayEffect(int id) override { calls.push_back("effect " + std::to_string(id)); }
    void StopAllEffect() override { calls.push_back("stop effects"); }
    void StopBackgroundSound() override { calls.push_back("stop music"); }

    // The calls since the last take, emptied.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
};

}  // namespace gxtest

#endif
