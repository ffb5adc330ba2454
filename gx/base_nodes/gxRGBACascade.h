#ifndef GX_BASE_NODES_GXRGBACASCADE_H
#define GX_BASE_NODES_GXRGBACASCADE_H

#include "gx/gxTypes.h"

namespace gx {

class GXArray;
class GXNode;

// The steps every coloured node shares when its colour or opacity cascades.

// The parent's displayed opacity when it is coloured and cascades opacity, else 255.
unsigned char gxCascadedParentOpacity(GXNode* parent);
// The parent's displayed colour when it is coloured and cascades colour, else white.
gxColor3B gxCascadedParentColor(GXNode* parent);
// own × parent / 255, in double precision, truncated.
unsigned char gxCascadedValue(unsigned char own, unsigned char parent);
gxColor3B gxCascadedColor(const gxColor3B& own, const gxColor3B& parent);
// Hands the displayed value to every coloured child, whatever its own flag.
void gxPushDisplayedOpacity(GXArray* children, unsigned char opacity);
void gxPushDisplayedColor(GXArray* children, const gxColor3B& color);

}  // namespace gx

#endif
