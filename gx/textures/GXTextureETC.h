#ifndef GX_TEXTURES_GXTEXTUREETC_H
#define GX_TEXTURES_GXTEXTUREETC_H

#include "gx/cocoa/GXObject.h"

#include <GLES2/gl2.h>

namespace gx {

// The ETC (".pkm") reader. ETC textures are not supported on this platform,
// so every file is refused and nothing is ever filled.
class GXTextureETC : public GXObject {
public:
    GXTextureETC() = default;

    // Always false.
    bool initWithFile(const char* file);

    GLuint getName() const { return m_uName; }
    unsigned int getWidth() const { return m_uWidth; }
    unsigned int getHeight() const { return m_uHeight; }

private:
    GLuint m_uName = 0;
    unsigned int m_uWidth = 0;
    unsigned int m_uHeight = 0;
};

}  // namespace gx

#endif
