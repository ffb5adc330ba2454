#include "Classes/script/EngineTypesLua.h"

int tolua_EngineTypes_open(lua_State* L)
{
    using namespace gx;
    script::Module module(L);
    module.cls<GXObject>();
    module.cls<GXNode>("GXObject");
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
