#ifndef TESTS_GX_DIRECTOR_COLOURQUADNODE_H
#define TESTS_GX_DIRECTOR_COLOURQUADNODE_H

#include "gx/base_nodes/GXNode.h"

namespace velmora {

// A rectangle of one opaque colour over the node's content size, drawn
// through a GL program of its own and the GL state cache.
class ColourQuadNode : public gx::GXNode {
public:
    static ColourQuadNode* create(float red, float green, float blue);
    bool initWithColour(float red, float green, float blue);
    void draw() override;

private:
    float m_colour[4] = {0, 0, 0, 1};
    int m_colourLocation = -1;
};

}  // namespace velmora

#endif
