#ifndef CLASSES_GAMEOBJ_CPLAYERMARK_H
#define CLASSES_GAMEOBJ_CPLAYERMARK_H

#include "Classes/gameobj/IGameCardBase.h"
#include "libs/gamedata/src/records/Struct_Markinfo.h"

// The UI string of each mark effect kind (1 to 8), by kind - 1.
extern const int MARD_EFFECT_TEXT[8];

// A mark card (kind 5): a Struct_Markinfo row grown along Struct_Markupgrade
// by the equipment rules, its level kept apart from the row. Marks give no
// stats; their effect is a percentage.
class CPlayerMark : public IGameCardBase {
public:
    int ExpCost() override;
    int GetQuality() override;
    std::string GetName() override;
    std::string GetDesc() override;
    // Big: the icon name itself, small: "small_" + it, both from "mark/".
    gx::GXSpriteFrame* GetCardIcon(int big) override;
    gx::GXSpriteFrame* GetCardFrame(int size) override;
    float GetNextLevelRatio() override;
    int GetNextLevelExp() override;
    void AddExp(int exp) override;
    int GetCurrExp() override;
    int GetLevel() override;
    float GetNextLevelRatio(int exp) override;
    int GetLevel(int exp) override;
    int GetNeedSilver() override;
    bool IsMaxLevel(int exp) override;
    int GetObjType() override;
    std::string GetFrameIcon(int size) override;
    // A non-zero level goes to the level and to the row's level column.
    void InitFromNetData(const CardNetData& data) override;
    int GetAttackMin() override;
    int GetAttackMax() override;
    int GetDefenseMin() override;
    int GetDefenseMax() override;
    int GetChakraMin() override;
    int GetChakraMax() override;
    int GetDataID() override;
    // The 21-byte record: flag byte, exp, level, unique id, data id, level again.
    void OutPutBuffer(ByteBuffer& buffer) override;
    void InitFromBuffer(ByteBuffer& buffer) override;
    // The effect's text followed by its percentage at the level, e.g. "...13%".
    virtual std::string GetEffectDesc();

    // Copies the row; the level stays.
    void InitWithData(const Struct_Markinfo& row);
    Struct_Markinfo GetData() const;

private:
    int32_t m_exp = 0;
    bool m_recordFlag = false;
    int32_t m_level = 1;
    Struct_Markinfo m_row;
};

#endif
