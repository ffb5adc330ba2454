#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXSCENE_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXSCENE_H

#include "gx/base_nodes/GXNode.h"

namespace gx {

// The root node the director runs, the size of the window, anchored at its
// centre but positioned by its bottom-left corner.
class GXScene : public GXNode {
public:
    GXScene();
    static GXScene* create();
    bool init() override;
};

}  // namespace gx

#endif
