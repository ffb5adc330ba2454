#ifndef CLASSES_FIGHT_FIGHTVIEWNODES_H
#define CLASSES_FIGHT_FIGHTVIEWNODES_H

#include "Classes/scene/sublayer/UIFileSupport.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <map>
#include <string>

class CModalLayer;

namespace gx {
class GXNode;
class GXSpriteFrame;
}  // namespace gx

// Node work the fight screens share. Every call takes null nodes and
// frames and then does nothing.
namespace fightview {

using NodeMap = std::map<std::string, gx::GXNode*>;

void SetShown(gx::GXNode* node, bool shown);
void SetShown(const NodeMap& nodes, const std::string& name, bool shown);
// The sprite shows the frame of that name from the sprite-frame cache;
// false (nothing changed) for a node that is no sprite or a missing frame.
bool ShowFrame(gx::GXNode* sprite, const char* frameName);
bool ShowFrame(gx::GXNode* sprite, gx::GXSpriteFrame* frame);
// A sprite of the frame added to the holder at its centre, anchored there.
void AddCentredSprite(gx::GXNode* holder, gx::GXSpriteFrame* frame);
// A system-font label wraps at the width of `area`, with free height.
void WrapAt(gx::GXNode* label, gx::GXNode* area);
// "%d" of the value.
std::string Number(int value);
// Reads the screen-sized UI file with the dialog as its owner, keeps its
// sheets with the dialog and adds its root at the window's centre at `z`.
uifile::Read ReadCentred(CModalLayer* dialog, gx::extension::GXBMemberVariableAssigner* assigner,
                         gx::extension::GXBSelectorResolver* resolver, const char* path, int z = 0);

// The design row of that id; false, `row` unchanged, without tables or row.
template <typename T>
bool TableRow(int id, T& row)
{
    DatabaseMgr* tables = DatabaseMgr::s_instance;
    CTableCache<T>* table = tables ? tables->GetTable<T>() : nullptr;
    return table && table->GetEntry(id, &row);
}

}  // namespace fightview

#endif
