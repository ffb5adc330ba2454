#ifndef CLASSES_GAMEOBJ_CPLAYERNINJUTSU_H
#define CLASSES_GAMEOBJ_CPLAYERNINJUTSU_H

#include "Classes/gameobj/CItemCard.h"
#include "libs/gamedata/src/records/Struct_Ninjutsuinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjutsuupgrade.h"

extern template class CItemCard<Struct_Ninjutsuinfo, Struct_Ninjutsuupgrade>;

// A ninjutsu card (kind 4): a Struct_Ninjutsuinfo row grown along
// Struct_Ninjutsuupgrade by the equipment rules, pictures from "skill/".
class CPlayerNinjutsu : public CItemCard<Struct_Ninjutsuinfo, Struct_Ninjutsuupgrade> {
public:
    CPlayerNinjutsu();

    int GetObjType() override;
    // Attack and defence alike: column 9 plus column 17 per level after the
    // first; no chakra.
    int GetAttackMin() override;
    int GetAttackMax() override;
    int GetDefenseMin() override;
    int GetDefenseMax() override;
    int GetChakraMin() override;
    int GetChakraMax() override;

    // A copy of the card's row.
    Struct_Ninjutsuinfo GetData() const;

private:
    int power();
};

#endif
