/*
 * Works through the load requests in order on the calling thread and publishes progress on the
 * engine as it goes.
 */
#include "gxaudio/GAAsynchBufferLoader.h"

#include "gxaudio/GASoundEngine.h"

namespace gx {

GAAsynchBufferLoader::GAAsynchBufferLoader(std::vector<GABufferLoadRequest> loadRequests, GASoundEngine* theSoundEngine)
    : m_loadRequests(std::move(loadRequests)), m_soundEngine(theSoundEngine)
{
}

void GAAsynchBufferLoader::main()
{
    m_soundEngine->setAsynchLoadProgress(0.0f);
    if (!m_loadRequests.empty()) {
        // With four requests each adds 0.25. The closing 1.0 covers an empty list and any rounding
        // left by the additions.
        const float step = 1.0f / static_cast<float>(m_loadRequests.size());
        for (const GABufferLoadRequest& request : m_loadRequests) {
            m_soundEngine->loadBuffer(request.soundId, request.filePath);
            m_soundEngine->setAsynchLoadProgress(m_soundEngine->asynchLoadProgress() + step);
        }
    }
    m_soundEngine->setAsynchLoadProgress(1.0f);
}

}  // namespace gx
