#ifndef CLASSES_SCENE_ANIM_CANIMLAYER_H
#define CLASSES_SCENE_ANIM_CANIMLAYER_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

#include <string>

// A layer that plays one animated UI file. Until the UI-file reader exists
// it reads no file: it keeps the size, the file, the mirroring and the
// timelines it is given.
class CAnimLayer : public gx::GXLayer {
public:
    // The size at which the file is read.
    void SetParentSize(const gx::GXSize& size) { m_parentSize = size; }
    void SetCCBIFile(const char* path) { m_file = path ? path : ""; }
    using gx::GXLayer::init;
    // Reads the file at the parent size; `mirror` turns it upside down.
    virtual bool init(bool mirror);
    // Starts the timeline of that name.
    void RunAnim(const char* timeline) { m_timeline = timeline ? timeline : ""; }

    const gx::GXSize& GetParentSize() const { return m_parentSize; }
    const std::string& GetCCBIFile() const { return m_file; }
    bool IsMirrored() const { return m_mirror; }
    // The timeline started last; empty before any.
    const std::string& GetRunningTimeline() const { return m_timeline; }

private:
    gx::GXSize m_parentSize;
    std::string m_file;
    bool m_mirror = false;
    std::string m_timeline;
};

#endif
