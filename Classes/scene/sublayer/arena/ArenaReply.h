#ifndef CLASSES_SCENE_SUBLAYER_ARENA_ARENAREPLY_H
#define CLASSES_SCENE_SUBLAYER_ARENA_ARENAREPLY_H

#include <pugixml.hpp>

#include <string>

// What the arena's screens share in reading their replies and showing
// their numbers.
namespace arenareply {

// True for a root whose "code" is "0". Otherwise the hub shows the tip of
// the code, or the unreadable-reply tip for a reply without a root or code.
bool Accepted(pugi::xml_node root);
// Seconds as "HH:MM:SS", hours not wrapped.
std::string Clock(int seconds);
// Rebuilds the header of the hub's current screen, when there is one.
void RefreshHeader();
// The click of every button.
void PlayClick();

}  // namespace arenareply

#endif
