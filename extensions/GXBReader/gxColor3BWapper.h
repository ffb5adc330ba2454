#ifndef EXTENSIONS_GXBREADER_GXCOLOR3BWAPPER_H
#define EXTENSIONS_GXBREADER_GXCOLOR3BWAPPER_H

#include "gx/cocoa/GXObject.h"
#include "gx/gxTypes.h"

namespace gx {
namespace extension {

// A 3-byte colour as an object, for timelines and base values.
class gxColor3BWapper : public GXObject {
public:
    // Autoreleased.
    static gxColor3BWapper* create(const gxColor3B& color);

    const gxColor3B& getColor() const { return m_color; }

private:
    explicit gxColor3BWapper(const gxColor3B& color) : m_color(color) {}

    gxColor3B m_color;
};

}  // namespace extension
}  // namespace gx

#endif
