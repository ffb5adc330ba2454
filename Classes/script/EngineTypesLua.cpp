#include "Classes/script/EngineTypesLua.h"

#include "gx/platform/GXCommon.h"

namespace {

// A child joins a node only when it has no parent and is not the node or
// one of its ancestors: a second parent or a loop would corrupt the tree.
bool addChild(gx::GXNode* node, gx::GXNode* child, int zOrder, int tag)
{
    if (child->getParent()) {
        gx::GXLog("a script's node already has a parent: not added");
        return false;
    }
    for (gx::GXNode* up = node; up; up = up->getParent()) {
        if (up == child) {
            gx::GXLog("a script's node cannot hold itself or its ancestor: not added");
            return false;
        }
    }
    node->addChild(child, zOrder, tag);
    return true;
}

}  // namespace

int tolua_EngineTypes_open(lua_State* L)
{
    using namespace gx;
    script::Module module(L);
    module.cls<GXObject>();
    module.cls<GXNode>("GXObject")
        .method<&addChild>("addChild")
        .method<&GXNode::getChildByTag>("getChildByTag")
        .method<&GXNode::setVisible>("setVisible");
    module.cls<GXLayer>("GXNode");
    module.cls<GXSpriteFrame>("GXObject");
    module.cls<GXPoint>()
        .constructors<GXPoint, float, float>()
        .field<&GXPoint::x>("x")
        .field<&GXPoint::y>("y");
    module.cls<GXSize>()
        .constructors<GXSize, float, float>()
        .field<&GXSize::width>("width")
        .field<&GXSize::height>("height");
    module.cls<gxColor3B>()
        .constructors<gxColor3B>()
        .field<&gxColor3B::r>("r")
        .field<&gxColor3B::g>("g")
        .field<&gxColor3B::b>("b");
    return 0;
}
