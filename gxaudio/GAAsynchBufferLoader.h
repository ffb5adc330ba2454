#ifndef GXAUDIO_GAASYNCHBUFFERLOADER_H
#define GXAUDIO_GAASYNCHBUFFERLOADER_H

#include <string>
#include <vector>

namespace gx {

class GASoundEngine;

struct GABufferLoadRequest {
    std::string filePath;
    int soundId = -1;
};

// Loads a list of sound buffers one after the other, moving the engine's
// load progress from 0 to 1. Runs on a thread of its own.
class GAAsynchBufferLoader {
public:
    GAAsynchBufferLoader(std::vector<GABufferLoadRequest> loadRequests, GASoundEngine* theSoundEngine);
    void main();

private:
    std::vector<GABufferLoadRequest> m_loadRequests;
    GASoundEngine* m_soundEngine;  // outlives the loader: it joins the thread
};

}  // namespace gx

#endif
