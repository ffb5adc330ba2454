#ifndef CLASSES_SCENE_SUBLAYER_TOWERBACKGROUND_H
#define CLASSES_SCENE_SUBLAYER_TOWERBACKGROUND_H

#include <set>
#include <string>

namespace gx {
class GXNode;
}

namespace towerview {

// Shows the tower's background ("level_bg/NAME.plist", frame NAME) in
// `sprite`; a tower without a row, or a name that is empty or holds "/" or
// "..", loads no sheet. The sheet loaded is added to `sheets`.
void ShowBackground(int tower, gx::GXNode* sprite, std::set<std::string>& sheets);

}  // namespace towerview

#endif
