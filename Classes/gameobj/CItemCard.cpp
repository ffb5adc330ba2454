/*
 * Implements equipment and ninjutsu cards once, as a template over the definition row and the
 * growth table. Name, picture, quality and data id come from the card's own copy of the row, and
 * setLevel writes the current level back into that copy. Growth questions go to cardgrowth with
 * that level, most of them with m_exp too. Cards are filled from a server reply, a save record or
 * a ready row; OutPutBuffer and InitFromBuffer must agree on the record's field order.
 */
#include "Classes/gameobj/CItemCard.h"

#include "Classes/gameobj/CardGrowth.h"
#include "Classes/gameobj/CardNetData.h"
#include "Classes/gameobj/CardPictures.h"
#include "libs/gamedata/src/records/Struct_Equipmentinfo.h"
#include "libs/gamedata/src/records/Struct_Equipupgrade.h"
#include "libs/gamedata/src/records/Struct_Ninjutsuinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjutsuupgrade.h"
#include "libs/io/src/ByteBuffer.h"

// Keeps the pointer and not a copy, so the folder name must outlive the card, as a string literal
// does.
template <typename Row, typename Growth>
CItemCard<Row, Growth>::CItemCard(const char* iconFolder)
    : m_iconFolder(iconFolder)
{
}

template <typename Row, typename Growth>
int CItemCard<Row, Growth>::ExpCost()
{
    return cardgrowth::ExpCost<Growth>(GetLevel());
}

template <typename Row, typename Growth>
int CItemCard<Row, Growth>::GetQuality()
{
    return cardtables::ClampToInt(m_row.m_quality);
}

template <typename Row, typename Growth>
std::string CItemCard<Row, Growth>::GetName()
{
    return m_row.m_name;
}

template <typename Row, typename Growth>
std::string CItemCard<Row, Growth>::GetDesc()
{
    return m_row.m_desc;
}

template <typename Row, typename Growth>
gx::GXSpriteFrame* CItemCard<Row, Growth>::GetCardIcon(int big)
{
    return cardpictures::LoadIcon(m_iconFolder, big ? "big_" : "small_", m_row.m_icon, false);
}

template <typename Row, typename Growth>
gx::GXSpriteFrame* CItemCard<Row, Growth>::GetCardFrame(int size)
{
    const std::string frame = GetFrameIcon(size);
    return cardpictures::LoadFrame(cardpictures::CardFrameSheet(size, frame), frame, false);
}

template <typename Row, typename Growth>
float CItemCard<Row, Growth>::GetNextLevelRatio()
{
    if (GetLevel() == GetMaxLevel())
        return 1.0f;
    return levelRatio();
}

template <typename Row, typename Growth>
float CItemCard<Row, Growth>::levelRatio()
{
    return cardgrowth::LevelRatio<Growth>(GetLevel(), m_exp);
}

template <typename Row, typename Growth>
int CItemCard<Row, Growth>::GetNextLevelExp()
{
    return cardgrowth::NextLevelExp<Growth>(GetLevel());
}

// The level goes through a local int because the row stores it unsigned; setLevel then writes the
// result back. A team reload is requested only if cardgrowth::AddExp reports a gain and the card
// is in use.
template <typename Row, typename Growth>
void CItemCard<Row, Growth>::AddExp(int exp)
{
    int level = GetLevel();
    const bool gained = cardgrowth::AddExp<Growth>(level, m_exp, exp);
    setLevel(level);
    if (gained && IsInUse())
        RequestTeamReload();
}

template <typename Row, typename Growth>
int CItemCard<Row, Growth>::GetCurrExp()
{
    return m_exp;
}

template <typename Row, typename Growth>
int CItemCard<Row, Growth>::GetLevel()
{
    return static_cast<int32_t>(m_row.m_level);
}

// A forecast for a gain of `exp`: unlike AddExp, it stores no new level and requests no reload.
template <typename Row, typename Growth>
float CItemCard<Row, Growth>::GetNextLevelRatio(int exp)
{
    return cardgrowth::PredictRatio<Growth>(GetLevel(), m_exp, exp, 0.05f);
}

template <typename Row, typename Growth>
int CItemCard<Row, Growth>::GetLevel(int exp)
{
    return cardgrowth::PredictLevel<Growth>(GetLevel(), m_exp, exp);
}

template <typename Row, typename Growth>
int CItemCard<Row, Growth>::GetNeedSilver()
{
    return cardgrowth::NeedSilver<Growth>(GetLevel());
}

// Tells whether a gain of `exp` would bring the card to its maximum, since GetLevel(exp) is the
// forecast level and not the present one.
template <typename Row, typename Growth>
bool CItemCard<Row, Growth>::IsMaxLevel(int exp)
{
    return GetLevel(exp) == GetMaxLevel();
}

template <typename Row, typename Growth>
std::string CItemCard<Row, Growth>::GetFrameIcon(int size)
{
    return cardpictures::ItemFrameName(size, GetQuality());
}

// The order matters. ReadRow comes first because it fills the whole row, level included; a level
// of 0 in the data then keeps the row's own. AddExp counts from that level, so it must follow
// setLevel. It also runs before SetInUse, so a team reload depends on the in-use flag the card had
// before this call.
template <typename Row, typename Growth>
void CItemCard<Row, Growth>::InitFromNetData(const CardNetData& data)
{
    cardtables::ReadRow(data.m_dataid, &m_row);
    if (data.m_level != 0)
        setLevel(data.m_level);
    m_camp = data.m_camp;
    AddExp(data.m_exp);
    SetInUse(data.m_isused);
    SetGUID(data.m_guid);
}

template <typename Row, typename Growth>
int CItemCard<Row, Growth>::GetDataID()
{
    return static_cast<int32_t>(m_row.m_id);
}

// One flag byte and four 32-bit values make 1 + 4 * 4 = 17 bytes. The camp and the in-use flag are
// not part of the record.
template <typename Row, typename Growth>
void CItemCard<Row, Growth>::OutPutBuffer(ByteBuffer& buffer)
{
    buffer.write<uint8_t>(m_recordFlag ? 1 : 0);
    buffer.write<int32_t>(m_exp);
    buffer.write<int32_t>(GetGUID());
    buffer.write<int32_t>(GetDataID());
    buffer.write<int32_t>(GetLevel());
}

// Exp is stored directly and not through AddExp, so loading neither raises the level nor requests
// a team reload. The saved level is applied after ReadRow, which would otherwise overwrite it.
template <typename Row, typename Growth>
void CItemCard<Row, Growth>::InitFromBuffer(ByteBuffer& buffer)
{
    m_recordFlag = buffer.readFlag();
    m_exp = buffer.read<int32_t>();
    SetGUID(buffer.read<int32_t>());
    const int32_t dataId = buffer.read<int32_t>();
    // Without the definition row the level field is left unread.
    if (cardtables::ReadRow(dataId, &m_row))
        setLevel(buffer.read<int32_t>());
}

// Replaces the row alone; exp, unique id and record flag stay as they are.
template <typename Row, typename Growth>
void CItemCard<Row, Growth>::InitWithData(const Row& row)
{
    m_row = row;
}

// The template bodies live in this source file, so other sources can link only against the pairs
// instantiated here. A new kind of card needs its own line.
template class CItemCard<Struct_Equipmentinfo, Struct_Equipupgrade>;
template class CItemCard<Struct_Ninjutsuinfo, Struct_Ninjutsuupgrade>;
