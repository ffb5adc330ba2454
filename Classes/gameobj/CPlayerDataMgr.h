#ifndef CLASSES_GAMEOBJ_CPLAYERDATAMGR_H
#define CLASSES_GAMEOBJ_CPLAYERDATAMGR_H

#include "Classes/gameobj/CChapterList.h"
#include "Classes/gameobj/CConsumableData.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/gameobj/IUpgradeable.h"
#include "gx/support/Singleton.h"
#include "libs/gamedata/src/records/Struct_Playerlevel.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class ByteBuffer;
class CActiveTeamMgr;
class IGameCardBase;
class SaveFileSet;
#include <pugixml.hpp>
struct CardNetData;
struct FightReward;

// The client-side model of the signed-in player: the profile with its
// currencies and recovery timers, the owned cards in six lists (one per
// object kind, each in display order), the battle team and the adventure
// and tower progress. The server decides every value; the model mirrors the
// replies and levels up from the design tables as exp arrives. The model
// owns the listed cards and the team; RemoveObj and RemoveObjByID only
// unlist, and the remover decides whether the card is destroyed. Cards are
// found by unique id through an index, so a listed card keeps its unique id.
// Log-out replaces it with a fresh one. Main thread only.
class CPlayerDataMgr : public Singleton<CPlayerDataMgr> {
public:
    using CardList = std::vector<IGameCardBase*>;

    CPlayerDataMgr();
    ~CPlayerDataMgr() override;

    // The profile, owned by the model; screens read and write its fields.
    CProfileData* GetPlayerInfoData() { return &m_profile; }
    CActiveTeamMgr* GetActiveTeam() { return m_activeTeam; }

    int GetCountryType() const { return m_profile.m_countrytype; }
    void SetCountryType(int country) { m_profile.m_countrytype = country; }
    int GetVipLevel() const { return m_profile.m_viplevel; }
    void SetVipLevel(int level) { m_profile.m_viplevel = level; }
    int GetMeritLevel() const { return m_profile.m_meritlevel; }
    int GetMaxTeamMembers() const { return m_profile.m_maxmembersize; }
    void SetTotalLoginDay(int days) { m_profile.m_totallog = days; }
    int GetTotalLoginDay() const { return m_profile.m_totallog; }
    void SetContinueLoginDays(int days) { m_profile.m_continuelog = days; }
    int GetContinueLoginDays() const { return m_profile.m_continuelog; }
    void SetActivityNewsNum(int count) { m_activityNewsNum = count; }
    int GetActivityNewsNum() const { return m_activityNewsNum; }
    void SetMoraOpen(int open) { m_moraOpen = open; }
    int GetMoraOpen() const { return m_moraOpen; }

    // Currencies. Sums stop at the 32-bit limits.
    void AddSilver(int n);
    // Negative gold is refused.
    void SetGold(int gold);
    // Ignored when the gold would end below 0.
    void AddGold(int n);
    // Energy and PK points are capped at the level's maxima; a level
    // without a Struct_Playerlevel row has no maxima and caps nothing.
    void AddBodyValue(int n);
    // Stored only when not above the maximum.
    void SetBodyValue(int value);
    void AddAttackVal(int n);
    void SetAttackVal(int value);
    // Both values to the level's maxima.
    void FullRecover();
    bool CanFight() const { return m_profile.m_fightcount > 0; }
    // 0 for, and nothing added to, a type outside ECONSUMABLETYPE.
    int GetConsumableCount(ECONSUMABLETYPE type) const;
    void AddConsumableCount(ECONSUMABLETYPE type, int n);

    // Gathers exp and rises along Struct_Playerlevel: each level gained
    // posts one CLevelUpMsg (old, new level) and refills energy and PK
    // points to the new level's maxima. Exp at the last level only gathers.
    void AddExp(int n);
    // Gathers merit and rises along Struct_Playemedal; no event.
    void AddMerit(int n);
    // The current level's row: maximum energy, maximum PK points, the exp
    // that leaves the level; -1 without a row.
    int GetMaxBodyValue() const;
    int GetMaxAttackCount() const;
    int GetNextLevelExp() const;
    // Exp against the level's need; 0 without a row or a need.
    float GetLevelRatio() const;
    // A copy of the level's row; zero fields without one.
    Struct_Playerlevel GetPlayerLevelInfo(int level) const;
    // The level's base stat plus the merit rank's bonus.
    int GetPlayerAttack() const;
    int GetPlayerDefense() const;
    // The merit that leaves the rank, plus `add`; -1 without a row.
    int GetCurrentMerit(int rank, int add) const;
    // The current rank's icon name; empty outside the table.
    std::string GetMeritIcon() const;

    // Reads a reply's "user" element; children missing or without text
    // leave their fields. Values are stored as sent, uncapped. Null reads
    // nothing.
    void UpdatePlayerDataFromXML(pugi::xml_node user);
    // The same, then the battle team becomes exactly "maxteammember" empty
    // slots: once per sign-in.
    void InitPlayerDataFromXML(pugi::xml_node user);

    // Seconds passed since the last energy or PK point.
    void SetEnergyPassTime(int seconds) { m_energyTimer.passed = seconds; }
    void SetPkPassTime(int seconds) { m_pkTimer.passed = seconds; }
    // The one-second tick, energy first: a completed interval gives one
    // point, capped; nothing while the interval is 0 or less.
    void UpdateEnergyPassTime();
    void UpdatePkPassTime();
    // Seconds until full; 0 when full.
    int GetTotalEnergyRestTime() const;
    int GetTotalPkRestTime() const;
    // Time to the next point as "HH:MM:SS"; "00:00:00" when full.
    std::string GetEnergyRestTimeText() const;
    std::string GetPkRestTimeText() const;
    static std::string GetTimeText(int seconds);

    // Settings the scripts keep.
    int GetLotteryProgress() const { return m_lotteryProgress; }
    void SetLotteryProgress(int progress) { m_lotteryProgress = progress; }
    void SetTokaraOpened(bool opened) { m_tokaraOpened = opened; }
    bool GetTokaraOpened() const { return m_tokaraOpened; }
    void SetNanOpened(bool opened) { m_nanOpened = opened; }
    bool GetNanOpened() const { return m_nanOpened; }
    void InitPlayerInfoData() {}

    // Adventure progress: the normal position from "normal" and the
    // hard-level progress by chapter from "chaplist".
    void InitRoundInfoFromXML(pugi::xml_node root);
    // The chapter's entry; {-1, 1, -1, -1, 0} without one.
    CChapterList GetChapterInfo(int chapter) const;
    // True when the chapter has no hard-level entry.
    bool IsNormalHardLevel(int chapter) const;
    // Sets the entry's id, round and sub-round, creating it when missing.
    void SetHardCompleteprocess(int chapter, int round, int subround);
    void SetNormalCompleteProcess(int chapter, int round, int subround);
    // Writes through each pointer that is not null.
    void GetNormalCompleteProcess(int* chapter, int* round, int* subround) const;
    // Write nothing.
    void GetHardCompleteProcess(int*, int*, int*) const {}
    void GetHeroCompleteProcess(int*, int*, int*) const {}

    // Tower progress from "duplist": towers in order from 1, at most
    // "maxchap" of them; 1 to 7 the floor fought, 8 cleared.
    void ReadChapterProcessFromXML(pugi::xml_node root);
    // One floor forward after a won boss fight; a cleared tower opens the
    // next one, unless it is the last of Struct_Rushtower.
    void ChapterProcessForward(int tower, int);
    int GetMaxChapter() const { return static_cast<int>(m_towerProgress.size()); }
    // The tower's progress (from 1); 0 outside the towers held.
    int GetChapterProcess(int tower) const;

    // Card creation: one card of a card reply's "card" element, of a
    // reward's, purchase's or script's record, and one card per design row
    // for an offline player.
    void AddObjFromXML(pugi::xml_node card);
    void AddObjFromNetCardData(const CardNetData& data);
    void InitDefaultData();

    // Applies a fight's or gift's reward: silver, gold, energy and PK points
    // added uncapped (saturating), then exp (a level-up refills energy and
    // PK points to the new maxima) and merit, a mark fragment, the cards,
    // and the consumables to the store's list (an id outside it skipped).
    void AddDataFromReward(const FightReward& reward);

    // The local save files in the writable folder: "mydata.dat" the card
    // lists, "mydata1.dat" the profile and consumable counts, "mydata2.dat"
    // the battle team, each enciphered (SaveFileEncrypt) and written as one
    // set with "mydata.set", their digests (SaveFileSet). Saves and loads
    // are true when the files were written or accepted; each refused file
    // logs one line naming it and why.
    // True while "mydata.dat" cannot be opened.
    bool IsFirstTimeGameLoad();
    // The three files as one set; true when all three were written.
    bool SavePlayerData();
    bool saveInfoData();
    bool saveTeamInfo();
    // The three files or none: a set that disagrees with "mydata.set", or
    // any refused file, changes nothing. Without "mydata.set" (older saves)
    // the files load as they are; a profile or team file never written
    // leaves that part unchanged. Loaded cards are added to those listed.
    bool LoadPlayerData();
    bool loadInfoData();
    bool loadTeamInfo();

    // Inserts the card into the list of its kind after every card that does
    // not go after it (CLess): among equals the newest is last.
    void AddObj(IGameCardBase* card);
    void RemoveObj(IGameCardBase* card);
    // The first card of that kind with that unique id; in every list, at most
    // one per list, without a kind.
    void RemoveObjByID(int id, int type);
    void RemoveObjByID(int id);
    IGameCardBase* GetObjectByID(int id, int type);
    IGameCardBase* GetObjectByID(int id);
    // The list itself; null for a kind outside 0 to 5.
    CardList* GetObjectList(int type);
    int GetObjCount(int type);
    // The n-th card (from 0) of that kind among those not in use.
    IGameCardBase* GetObjectNotUesedByIndex(int n, int type);
    // The n-th card of the target's kind, the target skipped.
    IGameCardBase* GetObjWithoutTarget(int n, IGameCardBase* target);
    // The same among the cards not in use.
    IGameCardBase* GetObjWithoutTargetNotInUse(int n, IGameCardBase* target);
    int GetWithoutTargetNotInUseCount(IGameCardBase* target);
    IGameCardBase* GetEquipWithoutTargetNotInUse(int n, IGameCardBase* target);
    // Cards of that kind with that data id; for ninjas both ninjas of a
    // collection-book pair count.
    int GetTargetCountByDataID(int dataId, int type);
    int GetTargetNotInUseCountByDataID(int dataId, int type);

    // The lists of one card class (defined for the classes that use them).
    template <typename T>
    T* GetObjByID(int id);
    template <typename T>
    T* GetObjByDataID(int dataId);
    // Null when n is negative or not below the count.
    template <typename T>
    T* GetObjByIndex(int n);
    template <typename T>
    int GetObjCount();
    template <typename T>
    int GetObjNotUesedCount();
    template <typename T>
    T* GetNotUsedObjByIndex(int n);

private:
    // The unique ids of one list: each id to its cards in that list, in no
    // particular order (a list rarely holds one id twice).
    using CardIndex = std::unordered_map<int, std::vector<IGameCardBase*>>;

    int countByDataID(int dataId, int type, bool notInUseOnly);
    // The first card of the list with that unique id, by the index.
    IGameCardBase* firstWithID(int type, int id) const;
    // Takes the card at `at` out of the list of that kind and its index.
    void unlist(int type, CardList::iterator at);
    // Appends empty team slots up to the profile's slot count.
    void growTeam();
    // The Struct_Playerlevel row of the current level, when there is one.
    bool levelRow(Struct_Playerlevel& row) const;

    // One recovery timer: seconds passed and the interval.
    struct RecoveryTimer {
        int passed = 0;
        int interval = 0;
    };
    static void tick(RecoveryTimer& timer, int& value, int maximum);
    static int totalRestTime(const RecoveryTimer& timer, int value, int maximum);
    static std::string restTimeText(const RecoveryTimer& timer, int value, int maximum);

    SaveFileSet saveSet() const;
    ByteBuffer infoText() const;
    ByteBuffer teamText() const;
    void applyInfo(const std::string& name, const int* values, const int* consumables);

    // The save files' paths, empty without a writable folder.
    std::string m_cardsFile;
    std::string m_infoFile;
    std::string m_teamFile;
    std::string m_setFile;
    std::map<int, CChapterList> m_chapterProgress;
    CardList m_objLists[e_obj_count];
    // Kept in step with m_objLists by every change of a list.
    CardIndex m_indexes[e_obj_count];
    CActiveTeamMgr* m_activeTeam;
    CProfileData m_profile;
    CConsumableData m_consumables;
    std::vector<int> m_towerProgress;
    int m_lotteryProgress = 0;
    RecoveryTimer m_energyTimer;
    RecoveryTimer m_pkTimer;
    int m_activityNewsNum = 0;
    int m_moraOpen = 0;
    bool m_tokaraOpened = true;
    bool m_nanOpened = true;
};

#endif
