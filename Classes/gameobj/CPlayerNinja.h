#ifndef CLASSES_GAMEOBJ_CPLAYERNINJA_H
#define CLASSES_GAMEOBJ_CPLAYERNINJA_H

#include "Classes/gameobj/IGameCardBase.h"
#include "libs/gamedata/src/records/Struct_Newlifeprop.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"

#include <vector>

struct Struct_Ninjamatch;

// A ninja card (kind 0): a Struct_Ninjainfo row (its column 6 holding the
// level) grown along Struct_Ninjaupgrade, with a strength level and a
// reincarnation level. From reincarnation level 1 on (and for a quality
// other than 0) the factors of its Struct_Newlifeprop row scale its stats,
// the exp its levels need, the exp it gives and the silver its feeding costs.
class CPlayerNinja : public IGameCardBase {
public:
    int ExpCost() override;
    int GetQuality() override;
    std::string GetName() override;
    std::string GetDesc() override;
    gx::GXSpriteFrame* GetCardIcon(int big) override;
    gx::GXSpriteFrame* GetCardFrame(int size) override;
    float GetNextLevelRatio() override;
    int GetNextLevelExp() override;
    // Walks every row from the level on: a row the exp cannot pay does not
    // end the walk.
    void AddExp(int exp) override;
    int GetCurrExp() override;
    int GetLevel() override;
    float GetNextLevelRatio(int exp) override;
    int GetLevel(int exp) override;
    int GetNeedSilver() override;
    bool IsMaxLevel(int exp) override;
    // A different level on a card in use asks the battle team to reload.
    int GetStrengthLevel() override;
    void SetStrengthLevel(int level) override;
    int GetReincarnationLevel() override;
    // Fetches no factors: InitFromID does.
    void SetReincarnationLevel(int level) override;
    int GetObjType() override;
    std::string GetFrameIcon(int size) override;
    // Marked in use before its exp is added.
    void InitFromNetData(const CardNetData& data) override;
    // Column 3 of 0 shows the fixed stats whatever the level.
    int GetAttackMin() override;
    int GetAttackMax() override;
    int GetDefenseMin() override;
    int GetDefenseMax() override;
    int GetChakraMin() override;
    int GetChakraMax() override;
    int GetDataID() override;
    int GetBookID() override;
    // The 20-byte record: in-use word, exp, unique id, data id, level.
    void OutPutBuffer(ByteBuffer& buffer) override;
    void InitFromBuffer(ByteBuffer& buffer) override;
    // Plain setters; no table is read.
    virtual void SetExp(int exp);
    virtual void SetLevel(int level);

    // The border names: size 0 "small_icon_frame_0<q>", 1 "middle_frame_0<q>",
    // others "frame_big_0<q>".
    static std::string GetFrameIcon(int size, int quality);

    // The definition row `id` (kept when missing), then the factors of the
    // card's quality and current reincarnation level (kept when missing).
    void InitFromID(int id);
    void InitWithData(const Struct_Ninjainfo& row);
    const Struct_Ninjainfo& GetData() const { return m_row; }
    // Appends the combinations of this ninja until `out` holds five.
    void GetAllCombin(std::vector<Struct_Ninjamatch>& out);

private:
    bool hasBonus();
    // The factor on the exp a level needs: 1 without the bonus.
    double expFactor();
    double need(int level);
    int stat(uint32_t base, uint32_t gain, uint32_t fixed, float baseFactor, float gainFactor);

    int32_t m_exp = 0;
    Struct_Ninjainfo m_row;
    Struct_Newlifeprop m_factors;
    int32_t m_strengthLevel = 0;
    int32_t m_reincarnationLevel = 0;
};

#endif
