#ifndef CLASSES_GAMEOBJ_CPLAYERDATAMGR_H
#define CLASSES_GAMEOBJ_CPLAYERDATAMGR_H

#include "gx/support/Singleton.h"

// The player's profile; so far only the two currencies.
class CProfileData {
public:
    int m_gold = 100;     // "cash"
    int m_silver = 1000;  // "coin"
};

// The client-side model of the player.
class CPlayerDataMgr : public Singleton<CPlayerDataMgr> {
public:
    CPlayerDataMgr() = default;

    CProfileData& GetPlayerInfoData() { return m_profile; }

private:
    CProfileData m_profile;
};

#endif
