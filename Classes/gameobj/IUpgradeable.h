#ifndef CLASSES_GAMEOBJ_IUPGRADEABLE_H
#define CLASSES_GAMEOBJ_IUPGRADEABLE_H

#include <cstdint>
#include <string>

namespace gx {
class GXSpriteFrame;
}

// Object kinds as GetObjType() gives them; they index the player's card lists.
enum E_OBJ_TYPE {
    e_obj_ninja = 0,
    e_obj_weapon = 1,
    e_obj_armors = 2,
    e_obj_accessori = 3,
    e_obj_ninjutsu = 4,
    e_obj_marks = 5,
    e_obj_count = 6,
};

// What grows: exp and levels along a growth table, pictures and texts. The
// virtual operations keep this declaration order (scripts and the card
// lists reach every card kind through it).
class IUpgradeable {
public:
    IUpgradeable() = default;
    virtual ~IUpgradeable() = default;

    // Exp this card gives the card that eats it.
    virtual int ExpCost() = 0;
    virtual int GetQuality() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetDesc() = 0;
    // The card's picture: 0 small, any other value big; its sheet is loaded first.
    virtual gx::GXSpriteFrame* GetCardIcon(int big) = 0;
    // The border of size class 0 small, 1 middle, 2 big.
    virtual gx::GXSpriteFrame* GetCardFrame(int size) = 0;
    // Progress towards the next level, 0 to 1.
    virtual float GetNextLevelRatio() = 0;
    // Exp from this level to the next; -1 without a growth row.
    virtual int GetNextLevelExp() = 0;
    // AddExp with the other card's ExpCost(), then the other card leaves the lists.
    virtual void EatObj(IUpgradeable* other);
    virtual void AddExp(int exp) = 0;
    virtual int GetCurrExp() = 0;
    virtual int GetLevel() = 0;
    // What adding `exp` would give; the card is unchanged.
    virtual float GetNextLevelRatio(int exp) = 0;
    virtual int GetLevel(int exp) = 0;
    // Silver that feeding this card to another costs.
    virtual int GetNeedSilver() = 0;
    // Whether GetLevel(exp) reaches the row count of the growth table.
    virtual bool IsMaxLevel(int exp) = 0;
    // Takes the card out of the player's lists; the object stays.
    virtual void EatByOther() = 0;
    // Only ninjas keep these two levels.
    virtual int GetStrengthLevel();
    virtual void SetStrengthLevel(int level);
    virtual int GetReincarnationLevel();
    virtual void SetReincarnationLevel(int level);
    virtual int GetObjType() = 0;
    // The row count of the kind's growth table; 50 for any other kind.
    virtual int GetMaxLevel();
    // The frame name GetCardFrame(size) returns.
    virtual std::string GetFrameIcon(int size) = 0;

    int32_t GetGUID() const { return m_guid; }
    void SetGUID(int32_t guid) { m_guid = guid; }
    // The next value of one process-wide counter, from 1.
    void GenNewGUID();

private:
    int32_t m_guid = 0;
};

#endif
