/*
 * Small readers for card-related rows: they count or index a recipe's fragments, turn float
 * columns into whole numbers and join the texts of a locked slot.
 */
#include "libs/gamedata/src/rules/CardRows.h"

#include "libs/gamedata/src/TruncateToInt.h"
#include "libs/gamedata/src/records/Struct_Consumeinfo.h"
#include "libs/gamedata/src/records/Struct_Markmerge.h"
#include "libs/gamedata/src/records/Struct_Newcardinfo.h"

namespace {

using M = Struct_Markmerge;
// The order gives the slot number, so entry 0 is m_fragment1.
uint32_t M::* const kFragments[kMarkFragmentSlots] = {&M::m_fragment1, &M::m_fragment2, &M::m_fragment3,
                                                      &M::m_fragment4, &M::m_fragment5, &M::m_fragment6,
                                                      &M::m_fragment7, &M::m_fragment8};

}  // namespace

int MarkFragmentCount(const Struct_Markmerge& recipe)
{
    int count = 0;
    // Checks every slot, since an empty one may stand before a filled one.
    for (uint32_t M::* fragment : kFragments) {
        count += recipe.*fragment != 0 ? 1 : 0;
    }
    return count;
}

uint32_t MarkFragmentAt(const Struct_Markmerge& recipe, int slot)
{
    return slot >= 0 && slot < kMarkFragmentSlots ? recipe.*kFragments[slot] : 0;
}

int ConsumeNeedCount(const Struct_Consumeinfo& item)
{
    return TruncateToInt(item.m_needcount);
}

int ConsumeNinjaId(const Struct_Consumeinfo& item)
{
    return TruncateToInt(item.m_ninjaid);
}

std::string LockedSlotText(const Struct_Newcardinfo& slot)
{
    // An empty text still keeps its line, because the four line feeds are added regardless.
    return slot.m_text1 + "\n" + slot.m_text2 + "\n" + slot.m_text3 + "\n" + slot.m_text4 + "\n" + slot.m_text5;
}
