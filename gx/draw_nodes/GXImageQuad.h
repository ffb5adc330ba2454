#ifndef GX_DRAW_NODES_GXIMAGEQUAD_H
#define GX_DRAW_NODES_GXIMAGEQUAD_H

#include <GLES2/gl2.h>

namespace gx {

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

    // Loads the image file (as the search paths find it) into a texture;
    // false, with no texture, when it cannot be read.
    bool loadImage(const char* file);
    bool hasImage() const { return m_texture != 0; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    // The image stretched over (x, y, w, h), the image's top row at y + h.
    void draw(const float matrix[16], float x, float y, float w, float h, float alpha) const;
    static void fill(const float matrix[16], float x, float y, float w, float h, const float rgba[4]);
    // A matrix that maps pixels from the bottom-left of a width × height target.
    static void pixelMatrix(int width, int height, float out[16]);

    static void releaseProgram();

private:
    static void drawQuad(const float matrix[16], float x, float y, float w, float h, const float rgba[4],
                         GLuint texture);

    GLuint m_texture = 0;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace gx

#endif
