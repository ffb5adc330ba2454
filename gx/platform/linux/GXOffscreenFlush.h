#ifndef GX_PLATFORM_LINUX_GXOFFSCREENFLUSH_H
#define GX_PLATFORM_LINUX_GXOFFSCREENFLUSH_H

namespace gx {

// How an off-screen frame ends. No buffer swap ever flushes one: without a
// flush the software renderer keeps every frame's commands for as long as
// the run (916 MB after 5,000 frames). Each flush wakes all its raster
// threads, which costs a small frame more than its drawing, so a few frames
// go to the GL together: what is kept stays bounded by those few frames.
class GXOffscreenFlush {
public:
    static constexpr int kFramesPerFlush = 4;

    void frameEnded();

private:
    int m_framesSinceFlush = 0;
};

}  // namespace gx

#endif
