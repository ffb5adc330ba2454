// The local save files: the card lists, the profile and the battle team.
#include "Classes/gameobj/CPlayerDataMgr.h"

#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "Classes/utils/SaveFileEncrypt.h"
#include "libs/io/src/ByteBuffer.h"

#include <algorithm>
#include <cstdio>  // Required for: fopen(), fclose()
#include <memory>
#include <vector>

namespace {

// The sections of "mydata.dat" in file order (marks before ninjutsu) and
// the length of each kind's card record.
const struct {
    int objType;
    uint32_t recordLength;
} kSections[] = {
    {e_obj_ninja, 20}, {e_obj_weapon, 17}, {e_obj_armors, 17},
    {e_obj_accessori, 17}, {e_obj_marks, 21}, {e_obj_ninjutsu, 17},
};

constexpr int kProfileValues = 7;
constexpr int kReservedValues = 6;
constexpr uint32_t kTeamSlotLength = 36;

IGameCardBase* newCard(int objType)
{
    switch (objType) {
    case e_obj_ninja: return new CPlayerNinja();
    case e_obj_weapon: return new CPlayerWeapon();
    case e_obj_armors: return new CPlayerArmor();
    case e_obj_accessori: return new CPlayerAccessories();
    case e_obj_ninjutsu: return new CPlayerNinjutsu();
    default: return new CPlayerMark();
    }
}

// Reads a deciphered plain text without ever passing its end: every read
// says whether the bytes were there.
class PlainReader {
public:
    explicit PlainReader(const ByteBuffer& text) : m_data(text.contents()), m_size(text.size()) {}

    size_t remaining() const { return m_size - m_position; }

    bool word(uint32_t& value)
    {
        if (remaining() < 4) {
            return false;
        }
        const uint8_t* bytes = m_data + m_position;
        value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
        m_position += 4;
        return true;
    }

    bool value(int& out)
    {
        uint32_t word32 = 0;
        if (!word(word32)) {
            return false;
        }
        out = static_cast<int32_t>(word32);
        return true;
    }

    // The next `count` bytes; null when fewer remain.
    const uint8_t* bytes(size_t count)
    {
        if (remaining() < count) {
            return nullptr;
        }
        const uint8_t* start = m_data + m_position;
        m_position += count;
        return start;
    }

    // What may follow the last field: the envelope's zero padding.
    bool onlyPaddingLeft() const
    {
        return remaining() < 8 && std::all_of(m_data + m_position, m_data + m_size, [](uint8_t b) { return b == 0; });
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

using StagedCards = std::vector<std::unique_ptr<IGameCardBase>>;

// The cards of a "mydata.dat" plain text, or false when any count, length
// or record does not fit.
bool readCards(PlainReader& reader, StagedCards& cards)
{
    for (const auto& section : kSections) {
        uint32_t count = 0;
        if (!reader.word(count) || count > reader.remaining() / (4 + section.recordLength)) {
            return false;
        }
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t length = 0;
            if (!reader.word(length) || length != section.recordLength) {
                return false;
            }
            const uint8_t* record = reader.bytes(length);
            if (record == nullptr) {
                return false;
            }
            ByteBuffer buffer;
            buffer.append(record, length);
            buffer.write<uint8_t>(0);
            cards.emplace_back(newCard(section.objType));
            cards.back()->InitFromBuffer(buffer);
        }
    }
    return reader.onlyPaddingLeft();
}

bool deciphered(const std::string& path, ByteBuffer& text)
{
    return !path.empty() && SaveFileEncrypt::Uncrypt(path.c_str(), text);
}

bool written(const std::string& path, const ByteBuffer& text)
{
    return !path.empty() && SaveFileEncrypt::EncryptBytes(path.c_str(), text.contents(), text.size());
}

// A length-led record: the length, then the bytes.
void appendRecord(ByteBuffer& text, const ByteBuffer& record)
{
    text.write<uint32_t>(static_cast<uint32_t>(record.size()));
    text.append(record.contents(), record.size());
}

}  // namespace

bool CPlayerDataMgr::IsFirstTimeGameLoad()
{
    std::FILE* file = m_cardsFile.empty() ? nullptr : std::fopen(m_cardsFile.c_str(), "rb");
    if (file == nullptr) {
        return true;
    }
    std::fclose(file);
    return false;
}

bool CPlayerDataMgr::SavePlayerData()
{
    ByteBuffer text;
    for (const auto& section : kSections) {
        const CardList& list = m_objLists[section.objType];
        text.write<uint32_t>(static_cast<uint32_t>(list.size()));
        for (IGameCardBase* card : list) {
            ByteBuffer record;
            card->OutPutBuffer(record);
            appendRecord(text, record);
        }
    }
    const bool cards = written(m_cardsFile, text);
    const bool info = saveInfoData();
    const bool team = saveTeamInfo();
    return cards && info && team;
}

bool CPlayerDataMgr::saveInfoData()
{
    const CProfileData& p = m_profile;
    ByteBuffer text;
    text.write<uint32_t>(static_cast<uint32_t>(p.m_name.size()));
    text.append(p.m_name.data(), p.m_name.size());
    for (int value : {p.m_avatar, p.m_countrytype, p.m_level, p.m_exp, p.m_bodyvalue, p.m_gold, p.m_silver}) {
        text.write<int32_t>(value);
    }
    for (int i = 0; i < kReservedValues; ++i) {
        text.write<int32_t>(1);
    }
    for (int count : m_consumables.m_count) {
        text.write<int32_t>(count);
    }
    return written(m_infoFile, text);
}

bool CPlayerDataMgr::saveTeamInfo()
{
    ByteBuffer record;
    m_activeTeam->OutPutBuffer(record);
    ByteBuffer text;
    appendRecord(text, record);
    return written(m_teamFile, text);
}

bool CPlayerDataMgr::LoadPlayerData()
{
    ByteBuffer text;
    if (!deciphered(m_cardsFile, text)) {
        return false;
    }
    PlainReader reader(text);
    StagedCards cards;
    if (!readCards(reader, cards)) {
        return false;
    }
    for (std::unique_ptr<IGameCardBase>& card : cards) {
        AddObj(card.release());
    }
    loadInfoData();
    loadTeamInfo();
    return true;
}

bool CPlayerDataMgr::loadInfoData()
{
    ByteBuffer text;
    if (!deciphered(m_infoFile, text)) {
        return false;
    }
    PlainReader reader(text);
    uint32_t nickLength = 0;
    const uint8_t* nick = nullptr;
    if (!reader.word(nickLength) || (nick = reader.bytes(nickLength)) == nullptr) {
        return false;
    }
    int values[kProfileValues] = {};
    int reserved = 0;
    int consumables[e_con_typecount] = {};
    for (int& value : values) {
        if (!reader.value(value)) {
            return false;
        }
    }
    for (int i = 0; i < kReservedValues; ++i) {
        if (!reader.value(reserved)) {
            return false;
        }
    }
    for (int& count : consumables) {
        if (!reader.value(count)) {
            return false;
        }
    }
    if (!reader.onlyPaddingLeft()) {
        return false;
    }
    // The nick ends at its first zero byte.
    const uint8_t* const nickEnd = std::find(nick, nick + nickLength, uint8_t(0));
    m_profile.m_name.assign(reinterpret_cast<const char*>(nick), static_cast<size_t>(nickEnd - nick));
    int* const fields[kProfileValues] = {&m_profile.m_avatar, &m_profile.m_countrytype, &m_profile.m_level,
                                         &m_profile.m_exp,    &m_profile.m_bodyvalue,   &m_profile.m_gold,
                                         &m_profile.m_silver};
    for (int i = 0; i < kProfileValues; ++i) {
        *fields[i] = values[i];
    }
    std::copy(std::begin(consumables), std::end(consumables), std::begin(m_consumables.m_count));
    return true;
}

bool CPlayerDataMgr::loadTeamInfo()
{
    ByteBuffer text;
    if (!deciphered(m_teamFile, text)) {
        return false;
    }
    PlainReader reader(text);
    uint32_t length = 0;
    const uint8_t* record = nullptr;
    if (!reader.word(length) || (record = reader.bytes(length)) == nullptr || !reader.onlyPaddingLeft()) {
        return false;
    }
    // The record: a slot count, then nine ids per slot.
    ByteBuffer team;
    team.append(record, length);
    int slots = 0;
    if (length < 4 || !PlainReader(team).value(slots) || slots < 0 ||
        length != 4 + kTeamSlotLength * static_cast<uint64_t>(slots)) {
        return false;
    }
    m_activeTeam->InitFromBuffer(team);
    return true;
}
