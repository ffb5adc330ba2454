#ifndef CLASSES_SCENE_SUBLAYER_CARDNODES_H
#define CLASSES_SCENE_SUBLAYER_CARDNODES_H

#include <cstdint>
#include <map>
#include <string>

namespace gx {
class GXNode;
class GXSpriteFrame;
}  // namespace gx

// Node work the card screens share. Null nodes and frames do nothing.
namespace cardnodes {

using NodeMap = std::map<std::string, gx::GXNode*>;

// The five star nodes named by `format` (one "%d", 1 to 5): those up to
// `quality` shown, the rest hidden; a quality above 5 shows five, below 1 none.
void ShowStars(const NodeMap& nodes, const char* format, int quality);
// The holder loses its children and, with a frame, gets a sprite of it at
// the centre of its content size, anchored there, at that scale.
void PutCentred(gx::GXNode* holder, gx::GXSpriteFrame* frame, float scale = 1.0f);
// A wide number held within the int range, as the labels show it.
int ClampToInt(int64_t value);

}  // namespace cardnodes

#endif
