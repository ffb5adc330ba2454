#ifndef CLASSES_GAMEOBJ_CPROFILEDATA_H
#define CLASSES_GAMEOBJ_CPROFILEDATA_H

#include <cstdint>
#include <string>

// The signed-in player's profile as the server last reported it. Screens
// and scripts read and write the fields directly; the names are the ones
// scripts see.
class CProfileData {
public:
    std::string m_name = "noname";  // nick
    int m_countrytype = 0;          // country id, 0 to 4
    int m_avatar = 0;               // data id of the ninja chosen at creation
    int m_level = 1;                // Struct_Playerlevel row id
    int m_exp = 0;                  // exp inside the current level
    int m_bodyvalue = 8;            // energy
    int m_fightcount = 3;           // PK points
    int m_gold = 100;               // "cash"
    int m_silver = 1000;            // "coin"
    int m_maxmembersize = 0;        // battle-team slots the player may fill
    std::string m_uid;
    int m_maxTowerFloor = 0;  // scripts only
    int m_meritlevel = 1;     // Struct_Playemedal row id
    int m_meritexp = 0;       // merit inside the current rank
    int m_runtowercount = 1;  // scripts only
    int m_attactlow = 0;
    int m_attacthigh = 0;
    int m_defenselow = 0;
    int m_defensehigh = 0;
    int m_chakralow = 0;
    int m_chakrahigh = 0;
    int m_caneat = 0;  // stored as the server sends it
    // Normal adventure position.
    int m_normalchapterid = 1;
    int m_normalroundid = 1;
    int m_normalsubroundid = 1;
    int m_normalrestback = 0;  // roll-backs left
    int m_normalmaxround = 1;
    int m_viplevel = 0;
    int m_warpower = 0;  // country-war power
    int m_totallog = 0;     // total login days
    int m_continuelog = 0;  // consecutive login days

    // What a country id (0 to 4) stands for in names and pictures. Any other
    // id, negative ones included, is the Fire country's, except that it has
    // no upper-case name and no banner.
    // The country key that resource names are built from ("Wind" for 0).
    static std::string GetCountryLayoutName(int country);
    // The key in capitals; empty for an id outside 0 to 4.
    static std::string GetCountryName(int country);
    // The sprite frames of the country's name plate and emblem.
    static std::string GetCountryLabel(int country);
    static std::string GetCountryIcon(int country);
    // The display name and the boss name, from the menu strings.
    static std::string GetRealCountryName(int country);
    static std::string GetBossName(int country);
    // The battle replay's banner frame; null for an id outside 0 to 4.
    static const char* GetCountryBannerFrame(int country);
};

// Whether a balance of gold or silver pays a price, compared as signed
// numbers: a negative balance, which a reply may report, never pays a
// price above 0.
inline bool BalanceCovers(int balance, uint32_t price)
{
    return static_cast<int64_t>(balance) >= static_cast<int64_t>(price);
}

#endif
