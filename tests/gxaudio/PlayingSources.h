#ifndef TESTS_GXAUDIO_PLAYINGSOURCES_H
#define TESTS_GXAUDIO_PLAYINGSOURCES_H

#include "gxaudio/GAAudioManager.h"
#include "gxaudio/GASoundEngine.h"

namespace gxtest {

// The sound engine's sources playing now (effects; the music streams
// apart). Effects are short and play in real time: count right after the
// call that starts them.
inline int playingSources()
{
    gx::GASoundEngine* engine = gx::GAAudioManager::sharedManager()->soundEngine();
    int playing = 0;
    for (int i = 0; engine && i < engine->sourceTotal(); ++i)
        playing += engine->isSourcePlaying(engine->sourceIdAtIndex(i)) ? 1 : 0;
    return playing;
}

}  // namespace gxtest

#endif
