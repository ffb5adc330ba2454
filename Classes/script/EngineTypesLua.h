#ifndef CLASSES_SCRIPT_ENGINETYPESLUA_H
#define CLASSES_SCRIPT_ENGINETYPESLUA_H

#include "Classes/script/LuaBinding.h"
#include "gx/cocoa/GXGeometry.h"
#include "gx/gxTypes.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"

// The engine types the game's operations take and answer.
VELMORA_SCRIPT_OBJECT(gx::GXObject, "GXObject")
VELMORA_SCRIPT_OBJECT(gx::GXNode, "GXNode")
VELMORA_SCRIPT_OBJECT(gx::GXLayer, "GXLayer")
VELMORA_SCRIPT_OBJECT(gx::GXSpriteFrame, "GXSpriteFrame")
VELMORA_SCRIPT_VALUE(gx::GXPoint, "GXPoint")
VELMORA_SCRIPT_VALUE(gx::GXSize, "GXSize")
VELMORA_SCRIPT_VALUE(gx::gxColor3B, "gxColor3B")

// Registers the classes "GXObject", "GXNode" (a GXObject; addChild(child,
// z, tag), true when added: a child with a parent, the node itself or an
// ancestor is refused; getChildByTag(tag), nil for none), "GXLayer" (a
// GXNode) and "GXSpriteFrame" (a GXObject) for the handles of the game's
// bindings, and the records "GXSize" (width, height; GXSize(w, h)) and
// "gxColor3B" (r, g, b) and "GXPoint" (x, y; GXPoint(x, y)).
int tolua_EngineTypes_open(lua_State* L);

#endif
