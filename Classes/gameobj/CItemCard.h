#ifndef CLASSES_GAMEOBJ_CITEMCARD_H
#define CLASSES_GAMEOBJ_CITEMCARD_H

#include "Classes/gameobj/IGameCardBase.h"

// What equipment and ninjutsu cards share: a copy of their definition row
// `Row` (whose m_level column holds the card's level) grown along the
// growth table `Growth`, pictures from one icon folder, and the 17-byte save
// record (flag byte, exp, unique id, data id, level). It adds no virtual
// operation; the kinds give their stats and kind number.
template <typename Row, typename Growth>
class CItemCard : public IGameCardBase {
public:
    int ExpCost() override;
    int GetQuality() override;
    std::string GetName() override;
    std::string GetDesc() override;
    // "big_" or "small_" + the icon name, from the kind's icon folder.
    gx::GXSpriteFrame* GetCardIcon(int big) override;
    gx::GXSpriteFrame* GetCardFrame(int size) override;
    // 1.0 at the maximum level, then exp against the level's need.
    float GetNextLevelRatio() override;
    int GetNextLevelExp() override;
    void AddExp(int exp) override;
    int GetCurrExp() override;
    int GetLevel() override;
    float GetNextLevelRatio(int exp) override;
    int GetLevel(int exp) override;
    int GetNeedSilver() override;
    bool IsMaxLevel(int exp) override;
    std::string GetFrameIcon(int size) override;
    void InitFromNetData(const CardNetData& data) override;
    int GetDataID() override;
    void OutPutBuffer(ByteBuffer& buffer) override;
    void InitFromBuffer(ByteBuffer& buffer) override;

    // Copies the row, its level column included.
    void InitWithData(const Row& row);

protected:
    explicit CItemCard(const char* iconFolder);

    // Progress within the level, without the shortcut at the maximum.
    float levelRatio();
    const Row& row() const { return m_row; }

private:
    void setLevel(int level) { m_row.m_level = static_cast<uint32_t>(level); }

    const char* const m_iconFolder;
    int32_t m_exp = 0;
    bool m_recordFlag = false;
    Row m_row;
};

#endif
