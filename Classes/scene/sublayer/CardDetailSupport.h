#ifndef CLASSES_SCENE_SUBLAYER_CARDDETAILSUPPORT_H
#define CLASSES_SCENE_SUBLAYER_CARDDETAILSUPPORT_H

#include <map>
#include <string>

namespace gx {
class GXNode;
class GXObject;
class GXSpriteFrame;
}  // namespace gx

class IUpgradeable;

// What the two card detail dialogs share in filling their nodes.
namespace carddetail {

using Nodes = std::map<std::string, gx::GXNode*>;

// The tag of the "Max" label on a full experience bar.
constexpr int kMaxLabelTag = 199;

// "sprite_star1" to "sprite_star<quality>" shown, the rest of the five
// hidden; a quality above 5 shows five, below 1 none.
void ShowStars(const Nodes& nodes, int quality);
// The label wraps at the holder's width and grows downwards, then shows the text.
void SetWrappedText(gx::GXNode* label, gx::GXNode* holder, const char* text);
// A full bar with "Max" at its centre at the highest level (the label added
// once), else a bar growing from its left edge to the ratio.
void ShowExpBar(gx::GXNode* bar, IUpgradeable& card);
// The holder's children replaced by a sprite of the picture, at the
// holder's centre or from its origin; a null picture leaves it empty.
void ShowPicture(gx::GXNode* holder, gx::GXSpriteFrame* picture, bool centred);
// The sprite shows the frame; a null frame or a node that is no sprite changes nothing.
void ShowFrame(gx::GXNode* sprite, gx::GXSpriteFrame* frame);
// The cached frame of that name; null for a missing name or frame.
gx::GXSpriteFrame* CachedFrame(const char* name);
void SetVisible(gx::GXNode* node, bool visible);
// The node as a control, made to take no touch when it is one.
void Disable(gx::GXNode* node);

}  // namespace carddetail

#endif
