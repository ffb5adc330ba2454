/*
 * Models a card that joins a data row with a level and experience of its own. The row arrives
 * through InitFromNetData, InitFromBuffer or InitWithData and supplies name, icon, quality and
 * effect, while cardgrowth derives costs, progress and levels from m_level, m_exp and the
 * Struct_Markupgrade table. AddExp applies growth; the overloads taking an amount only ask for a
 * prediction. OutPutBuffer and InitFromBuffer must keep the same field order, as the record has no
 * tags.
 */
#include "Classes/gameobj/CPlayerMark.h"

#include "Classes/gameobj/CardGrowth.h"
#include "Classes/gameobj/CardNetData.h"
#include "Classes/gameobj/CardPictures.h"
#include "libs/gamedata/src/CDbStringMgr.h"
#include "libs/gamedata/src/TruncateToInt.h"
#include "libs/gamedata/src/records/Struct_Markupgrade.h"
#include "libs/io/src/ByteBuffer.h"

#include <cstdio>

// Kind 3, for example, takes entry 2 and so string 259.
const int MARD_EFFECT_TEXT[8] = {257, 258, 259, 260, 261, 262, 263, 264};

namespace {

// Bounds the effect text and its percentage together: 511 bytes and the closing zero.
constexpr size_t kTextBuffer = 512;

// The length of the longest start of `text`, at most `limit` bytes, that
// ends on a UTF-8 character boundary.
size_t cutLength(const char* text, size_t length, size_t limit)
{
    if (length <= limit)
        return length;
    size_t cut = limit;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the byte that
    // starts one. With a three-byte character at 9 to 11 and a limit of 10, the cut becomes 9 and
    // the character is dropped whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

}  // namespace

int CPlayerMark::ExpCost()
{
    return cardgrowth::ExpCost<Struct_Markupgrade>(m_level);
}

int CPlayerMark::GetQuality()
{
    return cardtables::ClampToInt(m_row.m_quality);
}

std::string CPlayerMark::GetName()
{
    return m_row.m_name;
}

std::string CPlayerMark::GetDesc()
{
    return m_row.m_desc;
}

gx::GXSpriteFrame* CPlayerMark::GetCardIcon(int big)
{
    return cardpictures::LoadIcon("mark/", big ? "" : "small_", m_row.m_icon, false);
}

gx::GXSpriteFrame* CPlayerMark::GetCardFrame(int size)
{
    const std::string frame = GetFrameIcon(size);
    return cardpictures::LoadFrame(cardpictures::CardFrameSheet(size, frame), frame, false);
}

float CPlayerMark::GetNextLevelRatio()
{
    // The last level has no next one, so its progress counts as full.
    if (m_level == GetMaxLevel())
        return 1.0f;
    return cardgrowth::LevelRatio<Struct_Markupgrade>(m_level, m_exp);
}

int CPlayerMark::GetNextLevelExp()
{
    return cardgrowth::NextLevelExp<Struct_Markupgrade>(m_level);
}

void CPlayerMark::AddExp(int exp)
{
    const bool gained = cardgrowth::AddExp<Struct_Markupgrade>(m_level, m_exp, exp);
    // A card outside the team can grow without the team being reloaded.
    if (gained && IsInUse())
        RequestTeamReload();
}

int CPlayerMark::GetCurrExp()
{
    return m_exp;
}

int CPlayerMark::GetLevel()
{
    return m_level;
}

float CPlayerMark::GetNextLevelRatio(int exp)
{
    return cardgrowth::PredictRatio<Struct_Markupgrade>(m_level, m_exp, exp, 0.05f);
}

int CPlayerMark::GetLevel(int exp)
{
    return cardgrowth::PredictLevel<Struct_Markupgrade>(m_level, m_exp, exp);
}

int CPlayerMark::GetNeedSilver()
{
    return cardgrowth::NeedSilver<Struct_Markupgrade>(m_level);
}

bool CPlayerMark::IsMaxLevel(int exp)
{
    // Compares the predicted level, so this can be true before the experience is really added.
    return GetLevel(exp) == GetMaxLevel();
}

int CPlayerMark::GetObjType()
{
    return e_obj_marks;
}

std::string CPlayerMark::GetFrameIcon(int size)
{
    return cardpictures::ItemFrameName(size, GetQuality());
}

void CPlayerMark::InitFromNetData(const CardNetData& data)
{
    cardtables::ReadRow(data.m_dataid, &m_row);
    // Must come before AddExp, which grows the card from this level. Zero keeps the present level,
    // 1 on a new card.
    if (data.m_level != 0) {
        m_level = data.m_level;
        m_row.m_level = static_cast<uint32_t>(data.m_level);
    }
    m_camp = data.m_camp;
    // Called before SetInUse, so the in-use mark of the reply does not yet count when AddExp
    // decides on a team reload.
    AddExp(data.m_exp);
    SetInUse(data.m_isused);
    SetGUID(data.m_guid);
}

int CPlayerMark::GetAttackMin()
{
    return 0;
}

int CPlayerMark::GetAttackMax()
{
    return 0;
}

int CPlayerMark::GetDefenseMin()
{
    return 0;
}

int CPlayerMark::GetDefenseMax()
{
    return 0;
}

int CPlayerMark::GetChakraMin()
{
    return 0;
}

int CPlayerMark::GetChakraMax()
{
    return 0;
}

int CPlayerMark::GetDataID()
{
    return static_cast<int32_t>(m_row.m_id);
}

void CPlayerMark::OutPutBuffer(ByteBuffer& buffer)
{
    buffer.write<uint8_t>(m_recordFlag ? 1 : 0);
    buffer.write<int32_t>(m_exp);
    buffer.write<int32_t>(m_level);
    buffer.write<int32_t>(GetGUID());
    // Of the row only the id is saved; InitFromBuffer reads the other columns from the table
    // again.
    buffer.write<int32_t>(GetDataID());
    buffer.write<int32_t>(m_level);
}

void CPlayerMark::InitFromBuffer(ByteBuffer& buffer)
{
    // The fields are set directly instead of through AddExp, so loading causes no level-up and no
    // reload request.
    m_recordFlag = buffer.readFlag();
    m_exp = buffer.read<int32_t>();
    m_level = buffer.read<int32_t>();
    SetGUID(buffer.read<int32_t>());
    cardtables::ReadRow(buffer.read<int32_t>(), &m_row);
    // The level is stored twice; the second one counts.
    m_level = buffer.read<int32_t>();
}

std::string CPlayerMark::GetEffectDesc()
{
    // Stays empty for a kind outside 1 to 8, which leaves the percentage alone as the result.
    char text[kTextBuffer] = {};
    const uint32_t kind = m_row.m_effectkind;
    if (kind >= 1 && kind <= 8)
        CDbStringMgr<Struct_String_Menu>::GetUtf8String(MARD_EFFECT_TEXT[kind - 1], text,
                                                        CDbStringMgr<Struct_String_Menu>::m_curLang);
    // Single precision, as the effect columns are.
    const float levelsGained = static_cast<float>(static_cast<int64_t>(m_level) - 1);
    // With a value of 0.125, a growth of 0.0625 and level 3 this is (0.125 + 0.125) * 100 + 1 =
    // 26, shown as "26%". Any fraction is dropped below.
    const float percent = (m_row.m_effectvalue + m_row.m_effectgrow * levelsGained) * 100.0f + 1.0f;
    char value[16];
    // The longest int has 11 characters, so with the percent sign and the closing zero 13 of the
    // 16 bytes suffice.
    const int valueLength = std::snprintf(value, sizeof value, "%d%%", TruncateToInt(percent));
    // The text is cut so that the value always fits the buffer.
    const size_t textLength = cutLength(text, std::char_traits<char>::length(text),
                                        kTextBuffer - 1 - static_cast<size_t>(valueLength));
    return std::string(text, textLength) + value;
}

void CPlayerMark::InitWithData(const Struct_Markinfo& row)
{
    m_row = row;
}

Struct_Markinfo CPlayerMark::GetData() const
{
    return m_row;
}
