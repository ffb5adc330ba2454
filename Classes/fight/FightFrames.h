#ifndef CLASSES_FIGHT_FIGHTFRAMES_H
#define CLASSES_FIGHT_FIGHTFRAMES_H

namespace gx {
class GXNode;
}

// What the fight screens share in showing sprite frames by name.
namespace fightframes {

// The entry of a frame table, or null for an index outside it.
template <int N>
const char* Entry(const char* const (&table)[N], int index)
{
    return index >= 0 && index < N ? table[index] : nullptr;
}

// A sprite or nine-part sprite shows the cached frame of that name; a
// missing frame or name, or any other node, leaves the node as it was.
// True when the frame was set.
bool Show(gx::GXNode* node, const char* frameName);

// The shader cache's program of that key on the node; a program the cache
// lacks, or a null node, changes nothing.
void SetProgram(gx::GXNode* node, const char* programKey);

void SetVisible(gx::GXNode* node, bool visible);

}  // namespace fightframes

#endif
