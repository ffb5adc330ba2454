#ifndef CLASSES_SCENE_SUBLAYER_PVPSUPPORT_H
#define CLASSES_SCENE_SUBLAYER_PVPSUPPORT_H

#include <string>

#include <pugixml.hpp>

namespace gx {
class GXNode;
class GXPoint;
}  // namespace gx

class CQXNetDelegate;
class CQXRequest;
namespace gx {
class GXObject;
}

// What the mark, plunder, duel and tower screens share: clicks, shaders,
// pressed looks, times and the replies' common first steps.
namespace pvpview {

constexpr const char* kGreyProgram = "greysprite";
constexpr const char* kPlainProgram = "ShaderPositionTextureColor";

// Sound effect 1, the click.
void PlayClick();
// Background track `id`, looping, after every effect and the music stop.
void RestartMusic(int id);
// Draws a sprite (and nothing else) with the registered program of that key;
// an unregistered key leaves it as it is.
void UseProgram(gx::GXNode* sprite, const char* key);
// Adds the pressed look (a frame at the node's content size, anchored at
// its origin) under `tag`, replacing one already there. Nine-slice when asked.
void AddPressedLook(gx::GXNode* button, const char* frame, bool nineSlice, int tag);
void RemoveChild(gx::GXNode* parent, int tag);
// Whether a world point lies in the node's bounding box, both seen from
// the node's parent.
bool HitsBox(gx::GXNode* node, gx::GXPoint world);
// "%02d:%02d:%02d", hours not wrapped; a negative time shows as 0.
std::string TimeText(int seconds);
// Closes the busy overlay; true when the request is a received reply of `cmd`.
bool ReceivedReply(CQXRequest* request, int cmd);
// The same test, the overlay left alone.
bool IsReply(CQXRequest* request, int cmd);
// The reply's root: the element named `name`, or the first element when
// `name` is null. A body that does not parse shows the unreadable-reply tip
// and gives an empty node, as does (without the tip) a missing root.
pugi::xml_node ReadRoot(pugi::xml_document& document, CQXRequest* request, const char* name);
// Whether the root's "code" is "0".
bool IsDone(pugi::xml_node root);
// The error tip of the root's code.
void ShowCodeTip(pugi::xml_node root);
// A new auto-release request of `cmd`: its feature fields come next, then
// Send adds the common fields, sends it to the area server's `path` and
// shows the busy overlay.
CQXRequest* NewRequest(int cmd);
void Send(CQXRequest* request, const char* path, CQXNetDelegate* delegate, gx::GXObject* owner);
// The hub's current screen rebuilds its header.
void RefreshHeader();

}  // namespace pvpview

#endif
