#ifndef CLASSES_GAMEOBJ_CCONSUMABLEDATA_H
#define CLASSES_GAMEOBJ_CCONSUMABLEDATA_H

enum ECONSUMABLETYPE {
    e_con_smallcheck = 0,
    e_con_bigcheck = 1,
    e_con_smallbody = 2,
    e_con_bigbody = 3,
    e_con_smallfight = 4,
    e_con_bigfight = 5,
    e_con_typecount = 6
};

// The consumable counts the save files and the scripts keep; the store keeps
// its own.
struct CConsumableData {
    int m_count[e_con_typecount] = {};
};

#endif
