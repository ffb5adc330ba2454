#ifndef CLASSES_SCRIPT_GXBPROXY_H
#define CLASSES_SCRIPT_GXBPROXY_H

#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

#include <set>
#include <string>

// The scripts' UI-file reader: a layer that reads UI files with itself as
// owner and records the sheets they load. When its release flag is set, it
// gives those sheets back as it is destroyed (the resident ones excepted),
// with the icon sheets noted since and the textures no one holds any more.
class GXBProxy : public gx::GXLayer {
public:
    // Constructed, initialised and autoreleased; null when it fails.
    static GXBProxy* create();
    ~GXBProxy() override;

    // The file's root laid out in the window's size, not added anywhere;
    // null when the file does not read.
    gx::GXNode* readNodeGraphFromFile(const char* path);

    void setReleaseFlag(bool release) { m_releaseFlag = release; }
    bool getReleaseFlag() const { return m_releaseFlag; }
    const std::set<std::string>& getLoadedSheets() const { return m_sheets; }

private:
    GXBProxy() = default;

    std::set<std::string> m_sheets;
    bool m_releaseFlag = false;
};

#endif
