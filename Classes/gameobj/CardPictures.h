#ifndef CLASSES_GAMEOBJ_CARDPICTURES_H
#define CLASSES_GAMEOBJ_CARDPICTURES_H

#include <string>

namespace gx {
class GXSpriteFrame;
}

// Sprite sheets and frame names of the card pictures. Frame names are at
// most 63 bytes (they were formed in 64-byte buffers).
namespace cardpictures {

constexpr size_t kMaxFrameName = 63;

// The frame name of a picture: `prefix` + `icon`. False when the icon is no
// bare name (it is empty or holds '/', ".." or a NUL: table data cannot lead a sheet
// path out of its folder) or the name would pass 63 bytes.
bool IconFrameName(const char* prefix, const std::string& icon, std::string* frame);

// Has the sprite-frame cache load the sheet (once), notes it in
// UserPlistCache when `record` is set, and returns the frame of that name.
gx::GXSpriteFrame* LoadFrame(const std::string& sheet, const std::string& frame, bool record);

// The picture `prefix` + `icon` from the sheet `folder` + that name + ".plist";
// null, loading nothing, for a refused name.
gx::GXSpriteFrame* LoadIcon(const char* folder, const char* prefix, const std::string& icon, bool record);

// The border names of equipment, ninjutsu and marks: size 0
// "small_box_skill_0<q>", size 1 the same of 5 - q, other sizes "frame_big_0<q>".
std::string ItemFrameName(int size, int quality);

// The sheet of an item border for GetCardFrame: size 1 the middle card-frame
// folder, 2 the big one, other sizes "com_res/small_icon_frame.plist".
std::string CardFrameSheet(int size, const std::string& frame);

}  // namespace cardpictures

#endif
