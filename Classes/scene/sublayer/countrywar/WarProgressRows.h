#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_WARPROGRESSROWS_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_WARPROGRESSROWS_H

#include "Classes/scene/sublayer/countrywar/UserRankData.h"

#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

class CModalLayer;
class CQXNetDelegate;
namespace gx {
class GXNode;
class GXObject;
}  // namespace gx

// What the two war progress dialogs share: their ranking requests, the
// first steps of reading the replies and the six rows of each side.
namespace warprogress {

using NodeMap = std::map<std::string, gx::GXNode*>;

constexpr int kRows = 6;
// Names are written into buffers of this size.
constexpr size_t kNameBuffer = 64;

// Sends "/qx_r_countryrank" for page 1 of a country's list and shows the
// busy overlay.
void SendRankRequest(int cmd, int country, CQXNetDelegate* delegate, gx::GXObject* owner);
// The reply's root: the element named `name`, or the first element for
// null. A body that does not parse shows the unreadable-reply tip; a
// missing root gives an empty node without one.
pugi::xml_node ReadRoot(pugi::xml_document& document, const std::string& body, const char* name);
// True for a "code" of "0"; otherwise the hub shows the code's tip.
bool Accepted(pugi::xml_node root);
// Shows the six row containers and fills one side's icon, name and kills
// ("my" or "enemy"); rows past the list hide those three nodes.
void FillSide(CModalLayer& dialog, const NodeMap& nodes, const char* side, const std::vector<UserRankData>& list,
              int country);

}  // namespace warprogress

#endif
