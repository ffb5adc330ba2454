#ifndef GX_TEXTURES_GXTEXTUREATLAS_H
#define GX_TEXTURES_GXTEXTUREATLAS_H

#include "gx/cocoa/GXObject.h"
#include "gx/gxTypes.h"

#include <GLES2/gl2.h>

namespace gx {

class GXTexture2D;

// 16-bit indices reach 65536 vertices, four per quad.
constexpr unsigned int kGXTextureAtlasMaxCapacity = 16384;

// Quads of one texture drawn with one indexed draw call. Keeps a CPU copy of
// the quads and uploads them at the next draw after they changed. Indices and
// counts past the capacity, or past the quads in use for the operations that
// read them, are refused with a message and change nothing. Main thread only.
class GXTextureAtlas : public GXObject {
public:
    GXTextureAtlas() = default;
    ~GXTextureAtlas() override;

    // Autoreleased; null when the texture cannot be loaded or the atlas
    // cannot be initialised.
    static GXTextureAtlas* create(const char* file, unsigned int capacity);
    static GXTextureAtlas* createWithTexture(GXTexture2D* texture, unsigned int capacity);

    // False when the storage cannot be allocated or the capacity is above
    // kGXTextureAtlasMaxCapacity.
    bool initWithTexture(GXTexture2D* texture, unsigned int capacity);

    virtual unsigned int getTotalQuads() { return m_uTotalQuads; }
    virtual unsigned int getCapacity() { return m_uCapacity; }
    virtual GXTexture2D* getTexture() { return m_pTexture; }
    virtual void setTexture(GXTexture2D* texture);
    // Marks the atlas dirty: whoever takes the array is presumed to change it.
    virtual gxV3F_C4B_T2F_Quad* getQuads();
    // The quads to read, leaving the atlas as clean as it was.
    const gxV3F_C4B_T2F_Quad* peekQuads() const { return m_pQuads; }
    // Replaces the array pointer; nothing is freed or copied.
    virtual void setQuads(gxV3F_C4B_T2F_Quad* quads) { m_pQuads = quads; }

    void updateQuad(const gxV3F_C4B_T2F_Quad* quad, unsigned int index);
    void insertQuad(const gxV3F_C4B_T2F_Quad* quad, unsigned int index);
    void insertQuadFromIndex(unsigned int fromIndex, unsigned int newIndex);
    void removeQuadAtIndex(unsigned int index);
    void removeQuadsAtIndex(unsigned int index, unsigned int amount);
    void removeAllQuads() { m_uTotalQuads = 0; }
    // False, with a message and the atlas unchanged, when the storage cannot
    // be allocated or the capacity is above kGXTextureAtlasMaxCapacity.
    bool resizeCapacity(unsigned int newCapacity);
    void increaseTotalQuadsWith(unsigned int amount);
    void moveQuadsFromIndex(unsigned int oldIndex, unsigned int amount, unsigned int newIndex);
    void moveQuadsFromIndex(unsigned int index, unsigned int newIndex);
    void fillWithEmptyQuadsFromIndex(unsigned int index, unsigned int amount);

    void drawQuads();
    // Draws quads start .. start + n - 1 with the program, uniforms and blend
    // function the caller has set.
    void drawNumberOfQuads(unsigned int n, unsigned int start = 0);

    // Builds fresh GL objects (the old context's are gone) and re-uploads at
    // the next draw.
    void listenBackToForeground(GXObject* object);

    bool isDirty() const { return m_bDirty; }

private:
    void setupVBOandVAO();

    GLushort* m_pIndices = nullptr;
    GLuint m_uVAOname = 0;
    GLuint m_pBuffersVBO[2] = {0, 0};
    bool m_bDirty = false;
    unsigned int m_uTotalQuads = 0;
    unsigned int m_uCapacity = 0;
    GXTexture2D* m_pTexture = nullptr;
    gxV3F_C4B_T2F_Quad* m_pQuads = nullptr;
    // Quads the vertex buffer holds since the last upload.
    unsigned int m_uUploadedQuads = 0;
};

}  // namespace gx

#endif
