/*
 * Maps file paths to engine sound ids, loading on demand and recycling ids. Requests are not
 * counted: one release unloads the file however many callers asked for it.
 */
#include "gxaudio/GABufferManager.h"

#include "gxaudio/GASoundEngine.h"

namespace gx {

GABufferManager::GABufferManager(GASoundEngine* theSoundEngine) : m_soundEngine(theSoundEngine) {}

int GABufferManager::bufferForFile(const std::string& filePath, bool create)
{
    auto found = m_loadedBuffers.find(filePath);
    if (found != m_loadedBuffers.end())
        return found->second;
    if (!create)
        return -1;
    int soundId;
    // If files take ids 0 and 1 and the first is released, the next new file gets 0 rather than 2.
    if (!m_freedBuffers.empty()) {
        soundId = m_freedBuffers.back();
        m_freedBuffers.pop_back();
    } else {
        soundId = m_nextBufferId++;
    }
    if (!m_soundEngine->loadBuffer(soundId, filePath)) {
        // A failed load returns its id to the pool, so no number is lost.
        m_freedBuffers.push_back(soundId);
        return -1;
    }
    m_loadedBuffers[filePath] = soundId;
    return soundId;
}

void GABufferManager::releaseBufferForFile(const std::string& filePath)
{
    auto found = m_loadedBuffers.find(filePath);
    if (found == m_loadedBuffers.end())
        return;
    m_soundEngine->unloadBuffer(found->second);
    m_freedBuffers.push_back(found->second);
    m_loadedBuffers.erase(found);
}

}  // namespace gx
