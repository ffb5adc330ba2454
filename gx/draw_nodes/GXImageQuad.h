#ifndef GX_DRAW_NODES_GXIMAGEQUAD_H
#define GX_DRAW_NODES_GXIMAGEQUAD_H

#include "gx/cocoa/GXGeometry.h"

#include <GLES2/gl2.h>

namespace gx {

class GXTexture2D;

// Flat rectangles and whole images drawn through one small GL program of
// its own, for the screens that stand outside the node tree's sprites (the
// splash picture, the platform views over the GL frame). Coordinates go
// through the 4x4 column-major matrix the caller gives. Needs a current
// GL context; the program is made on first use and kept until
// releaseProgram.
class GXImageQuad {
public:
    GXImageQuad() = default;
    ~GXImageQuad();
    GXImageQuad(const GXImageQuad&) = delete;
    GXImageQuad& operator=(const GXImageQuad&) = delete;

    // Takes the image file's texture from the texture cache (loading it
    // there on first use); false, with no texture, when it cannot be read.
    bool loadImage(const char* file);
    bool hasImage() const { return m_texture != nullptr; }
    // The image's size in pixels; 0 x 0 without one.
    GXSize getImageSize() const;

    // The image stretched over (x, y, w, h), the image's top row at y + h.
    void draw(const float matrix[16], float x, float y, float w, float h, float alpha) const;
    static void fill(const float matrix[16], float x, float y, float w, float h, const float rgba[4]);
    // A matrix that maps pixels from the bottom-left of a width × height target.
    static void pixelMatrix(int width, int height, float out[16]);

    static void releaseProgram();

private:
    static void drawQuad(const float matrix[16], float x, float y, float w, float h, const float rgba[4],
                         GXTexture2D* texture);

    GXTexture2D* m_texture = nullptr;
};

}  // namespace gx

#endif
