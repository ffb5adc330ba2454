/*
 * Counts finished frames and calls glFlush on the fourth, then starts again.
 */
#include "gx/platform/linux/GXOffscreenFlush.h"

#include <GLES2/gl2.h>

namespace gx {

void GXOffscreenFlush::frameEnded()
{
    if (++m_framesSinceFlush < kFramesPerFlush)
        return;
    m_framesSinceFlush = 0;
    glFlush();
}

}  // namespace gx
