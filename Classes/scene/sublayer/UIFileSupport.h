#ifndef CLASSES_SCENE_SUBLAYER_UIFILESUPPORT_H
#define CLASSES_SCENE_SUBLAYER_UIFILESUPPORT_H

#include "extensions/GUI/GXControlExtension/GXControlHandler.h"
#include "gx/cocoa/GXGeometry.h"

#include <initializer_list>

#include <map>
#include <set>
#include <string>

namespace gx {
class GXNode;
class GXObject;
namespace extension {
class GXBAnimationManager;
class GXBMemberVariableAssigner;
class GXBSelectorResolver;
}  // namespace extension
}  // namespace gx

// What the screens, dialogs and holders share in reading their UI files
// and giving their sheets back.
namespace uifile {

// One read file: its root (null when the file does not read), its
// timeline player and the sheets it loaded.
struct Read {
    gx::GXNode* root = nullptr;
    gx::extension::GXBAnimationManager* animationManager = nullptr;
    std::set<std::string> sheets;
};

// Reads `path` on a new default loader library with `owner` as owner.
Read ReadFile(const char* path, gx::GXObject* owner, gx::extension::GXBMemberVariableAssigner* assigner,
              gx::extension::GXBSelectorResolver* resolver, const gx::GXSize& parentSize);

// Adds the read file's root to `parent` at the window's centre; false,
// adding nothing, when the file did not read.
bool AddCentred(const Read& read, gx::GXNode* parent, int z = 0);

// 768 points by the window height: the size screens are laid out in.
gx::GXSize ScreenSize();
gx::GXSize WindowSize();

// The sheets no view gives back, and the two more dialogs keep.
bool IsViewResident(const std::string& sheet);
bool IsDialogResident(const std::string& sheet);

// Removes the frames of each sheet that is not resident.
void RemoveFrames(const std::set<std::string>& sheets, bool (*resident)(const std::string&));
// Frees the textures only the texture cache still holds.
void FreeUnusedTextures();

// Keeps the first node stored under a name.
void KeepFirst(std::map<std::string, gx::GXNode*>& nodes, const char* name, gx::GXNode* node);
// The node kept under the name; null when there is none.
gx::GXNode* Find(const std::map<std::string, gx::GXNode*>& nodes, const std::string& name);

// A handler a UI file names, and the one of that name among a view's own;
// null for no name or a name none has.
struct Handler {
    const char* name;
    gx::extension::SEL_GXControlHandler handler;
};
// A view's member function as the handler of a control.
template <typename View>
gx::extension::SEL_GXControlHandler ControlHandler(void (View::*handler)(gx::GXObject*, unsigned int))
{
    return static_cast<gx::extension::SEL_GXControlHandler>(handler);
}
gx::extension::SEL_GXControlHandler FindHandler(const char* name, const Handler* handlers, size_t count);
inline gx::extension::SEL_GXControlHandler FindHandler(const char* name, std::initializer_list<Handler> handlers)
{
    return FindHandler(name, handlers.begin(), handlers.size());
}

// Sets the text of a bitmap-font label (breaking lines without spaces when
// asked) or a system-font label; any other node, or null, is left alone.
void SetText(gx::GXNode* label, const char* text, bool breakWithoutSpace);
// The menu string of `id` in the current language; "" for an unknown id.
std::string MenuString(int id, size_t bufferSize);

}  // namespace uifile

#endif
