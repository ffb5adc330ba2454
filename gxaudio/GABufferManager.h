#ifndef GXAUDIO_GABUFFERMANAGER_H
#define GXAUDIO_GABUFFERMANAGER_H

#include <map>
#include <string>
#include <vector>

namespace gx {

class GASoundEngine;

// Gives every loaded sound file a sound id of the engine; freed ids are
// reused, the last freed first.
class GABufferManager {
public:
    explicit GABufferManager(GASoundEngine* theSoundEngine);

    // The file's sound id; an unloaded file is loaded first when create is
    // true. -1 when the file is not loaded and could not be.
    int bufferForFile(const std::string& filePath, bool create);
    void releaseBufferForFile(const std::string& filePath);

private:
    std::map<std::string, int> m_loadedBuffers;
    std::vector<int> m_freedBuffers;
    GASoundEngine* m_soundEngine;  // not owned
    int m_nextBufferId = 0;
};

}  // namespace gx

#endif
