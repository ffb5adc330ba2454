#ifndef CLASSES_GAMEOBJ_CLESS_H
#define CLASSES_GAMEOBJ_CLESS_H

class IGameCardBase;

// The display order of the card lists: true when a goes before b. Cards in
// use first, then higher quality, higher reincarnation level, lower book id
// and lower data id; cards equal in all of these keep their insertion order.
struct CLess {
    bool operator()(IGameCardBase* a, IGameCardBase* b) const;
};

#endif
