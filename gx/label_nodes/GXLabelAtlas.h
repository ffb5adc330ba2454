#ifndef GX_LABEL_NODES_GXLABELATLAS_H
#define GX_LABEL_NODES_GXLABELATLAS_H

#include "gx/base_nodes/GXAtlasNode.h"
#include "gx/base_nodes/GXLabelProtocol.h"

#include <string>

namespace gx {

// A text of fixed-size cells cut from one image, one cell per byte: the
// byte, counted from the first character modulo 256, picks the cell, row by
// row. Cell sizes are points.
class GXLabelAtlas : public GXAtlasNode, public GXLabelProtocol {
public:
    GXLabelAtlas() = default;

    // Autoreleased; null when the image cannot be loaded or the atlas made.
    static GXLabelAtlas* create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);
    // From a description property list ("textureFilename" beside it,
    // "itemWidth" and "itemHeight" in pixels, "firstChar"); null, with one
    // log line, when it cannot be read, lacks a key or gives an empty cell.
    static GXLabelAtlas* create(const char* string, const char* descriptionFile);

    bool initWithString(const char* string, const char* charMapFile, unsigned int itemWidth, unsigned int itemHeight,
                        unsigned int startCharMap);
    bool initWithString(const char* string, GXTexture2D* texture, unsigned int itemWidth, unsigned int itemHeight,
                        unsigned int startCharMap);
    bool initWithString(const char* string, const char* descriptionFile);

    void updateAtlasValues() override;
    // A null text counts as "".
    void setString(const char* label) override;
    const char* getString() override;

    unsigned int getMapStartChar() const { return m_uMapStartChar; }

protected:
    std::string m_sString;
    unsigned int m_uMapStartChar = 0;
};

}  // namespace gx

#endif
