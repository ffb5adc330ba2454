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
#include "Classes/utils/SaveFileSet.h"
#include "gx/platform/GXCommon.h"
#include "libs/io/src/ByteBuffer.h"

#include <algorithm>
#include <cstdio>  // Required for: fopen(), fclose()
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The sections of "mydata.dat" in file order (marks before ninjutsu) and
// the length of each kind's card record.
const struct {
    // Picks the list in m_objLists when saving and the class in newCard when loading.
    int objType;
    // Bytes that the card's OutPutBuffer writes, without the length field in front. A class whose
    // record grows or shrinks needs its number changed here too, or readCards refuses each file
    // that holds such a card.
    uint32_t recordLength;
} kSections[] = {
    {e_obj_ninja, 20}, {e_obj_weapon, 17}, {e_obj_armors, 17},
    {e_obj_accessori, 17}, {e_obj_marks, 21}, {e_obj_ninjutsu, 17},
};

// The values carry no tags in the file, so infoText and applyInfo must list them in the same
// order: avatar, country type, level, exp, body value, gold, silver.
constexpr int kProfileValues = 7;
// infoText writes these as ones and readInfo reads past them; both must use the same number, or
// the consumable counts behind them shift.
constexpr int kReservedValues = 6;
// Nine 32-bit ids: 9 * 4 = 36 bytes.
constexpr uint32_t kTeamSlotLength = 36;

// The caller owns the card. A kind without a case of its own becomes a mark, which among kSections
// is e_obj_marks alone.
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
    // Keeps a pointer into the text, not a copy, so the buffer must outlive the reader and stay
    // unchanged meanwhile.
    explicit PlainReader(const ByteBuffer& text) : m_data(text.contents()), m_size(text.size()) {}

    // Cannot wrap below zero, because word() and bytes() check the rest before they move the
    // position.
    size_t remaining() const { return m_size - m_position; }

    // Builds the value from the lowest byte up, whatever the machine's own byte order: 2C 01 00 00
    // gives 300. On failure neither the value nor the position changes.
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

    // The same four bytes taken as signed, so FF FF FF FF gives -1.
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
        // Compares with the rest instead of adding count to the position, a sum that a huge count
        // from the file could overflow. A count of zero succeeds, so an empty nick is not mistaken
        // for a failure.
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
        // Up to seven zero bytes pass. Eight or more, or one that is not zero, mean that the
        // fields read so far do not account for the whole text.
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
        // Each card needs its length field and its record, so the count is checked against the
        // bytes left before any card is made: with 100 bytes left, a ninja section can hold 100 /
        // (4 + 20) = 4 cards. Dividing avoids the overflow that multiplying by the count could
        // bring.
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
            // The list owns the card before it is filled, so when a later record is refused, the
            // cards staged so far are deleted along with the list.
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

// A deciphered text whose fields do not fit is refused with one line too.
bool refusedLayout(const std::string& path)
{
    // The constant false lets a caller log and fail in a single return statement.
    gx::GXLog("save file %s refused: its contents do not fit its layout", path.c_str());
    return false;
}

bool exists(const std::string& path)
{
    // Tells by opening, so an empty path and a file that cannot be opened for reading both count
    // as missing.
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

// The envelope of a plain text for the file, added to what a set write replaces.
bool sealed(const std::string& path, const ByteBuffer& text, SaveFileSet::Contents& contents)
{
    std::vector<unsigned char> envelope;
    // Contents gains an entry only when sealing worked, so a failed call leaves it as it was.
    if (path.empty() || !SaveFileEncrypt::Seal(path.c_str(), text.contents(), text.size(), envelope)) {
        return false;
    }
    contents.emplace_back(path, std::move(envelope));
    return true;
}

// The profile values and consumable counts of a "mydata1.dat" plain text.
struct StagedInfo {
    std::string name;
    int values[kProfileValues] = {};
    int consumables[e_con_typecount] = {};
};

// Follows the order of infoText. The staged info may be half filled when this returns false, so
// callers apply it only after true.
bool readInfo(const std::string& path, StagedInfo& info)
{
    ByteBuffer text;
    if (!deciphered(path, text)) {
        return false;
    }
    PlainReader reader(text);
    uint32_t nickLength = 0;
    const uint8_t* nick = nullptr;
    // The nick points into text, which ends with this function; the name is therefore copied out
    // at the end.
    if (!reader.word(nickLength) || (nick = reader.bytes(nickLength)) == nullptr) {
        return refusedLayout(path);
    }
    int reserved = 0;
    for (int& value : info.values) {
        if (!reader.value(value)) {
            return refusedLayout(path);
        }
    }
    for (int i = 0; i < kReservedValues; ++i) {
        if (!reader.value(reserved)) {
            return refusedLayout(path);
        }
    }
    for (int& count : info.consumables) {
        if (!reader.value(count)) {
            return refusedLayout(path);
        }
    }
    if (!reader.onlyPaddingLeft()) {
        return refusedLayout(path);
    }
    // The nick ends at its first zero byte.
    const uint8_t* const nickEnd = std::find(nick, nick + nickLength, uint8_t(0));
    // Without a zero byte std::find returns the end, and the whole field becomes the name.
    info.name.assign(reinterpret_cast<const char*>(nick), static_cast<size_t>(nickEnd - nick));
    return true;
}

// The team record of a "mydata2.dat" plain text: a slot count, then nine ids per slot.
bool readTeam(const std::string& path, ByteBuffer& team)
{
    ByteBuffer text;
    if (!deciphered(path, text)) {
        return false;
    }
    PlainReader reader(text);
    uint32_t length = 0;
    const uint8_t* record = nullptr;
    if (!reader.word(length) || (record = reader.bytes(length)) == nullptr || !reader.onlyPaddingLeft()) {
        return refusedLayout(path);
    }
    // Appended before the slot check, so after a false result team may hold refused bytes; the
    // callers then leave it unused.
    team.append(record, length);
    int slots = 0;
    // The slots must account for the whole record: two slots need 4 + 36 * 2 = 76 bytes. The
    // 64-bit product keeps a large count from wrapping to a matching length. The temporary reader
    // leaves team's own read position alone, so InitFromBuffer still starts at the slot count.
    if (length < 4 || !PlainReader(team).value(slots) || slots < 0 ||
        length != 4 + kTeamSlotLength * static_cast<uint64_t>(slots)) {
        return refusedLayout(path);
    }
    return true;
}

bool readCardsFile(const std::string& path, StagedCards& cards)
{
    ByteBuffer text;
    if (!deciphered(path, text)) {
        return false;
    }
    PlainReader reader(text);
    return readCards(reader, cards) || refusedLayout(path);
}

// A length-led record: the length, then the bytes.
void appendRecord(ByteBuffer& text, const ByteBuffer& record)
{
    // A 20-byte ninja record thus takes 24 bytes, the size readCards reckons with.
    text.write<uint32_t>(static_cast<uint32_t>(record.size()));
    text.append(record.contents(), record.size());
}

}  // namespace

bool CPlayerDataMgr::IsFirstTimeGameLoad()
{
    // The cards file alone decides; a profile or team file without it still counts as a first
    // start.
    return !exists(m_cardsFile);
}

SaveFileSet CPlayerDataMgr::saveSet() const
{
    // Also used when a single file is written, so that such a write goes through the same set that
    // LoadPlayerData checks with Matches.
    return SaveFileSet(m_setFile, {m_cardsFile, m_infoFile, m_teamFile});
}

bool CPlayerDataMgr::SavePlayerData()
{
    ByteBuffer text;
    for (const auto& section : kSections) {
        // An empty list still writes its zero count. Leaving a section out would make the reader
        // take the next kind's count for this one.
        const CardList& list = m_objLists[section.objType];
        text.write<uint32_t>(static_cast<uint32_t>(list.size()));
        for (IGameCardBase* card : list) {
            ByteBuffer record;
            card->OutPutBuffer(record);
            appendRecord(text, record);
        }
    }
    SaveFileSet::Contents contents;
    // The chain stops at the first failure, so Write is reached only when all three envelopes were
    // made.
    return sealed(m_cardsFile, text, contents) && sealed(m_infoFile, infoText(), contents) &&
           sealed(m_teamFile, teamText(), contents) && saveSet().Write(contents);
}

ByteBuffer CPlayerDataMgr::infoText() const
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
    // readInfo expects exactly e_con_typecount of these, followed by nothing but padding.
    for (int count : m_consumables.m_count) {
        text.write<int32_t>(count);
    }
    return text;
}

ByteBuffer CPlayerDataMgr::teamText() const
{
    // Built in a buffer of its own because its length goes in front and is known only afterwards.
    ByteBuffer record;
    m_activeTeam->OutPutBuffer(record);
    ByteBuffer text;
    appendRecord(text, record);
    return text;
}

bool CPlayerDataMgr::saveInfoData()
{
    // Holds the profile alone; the cards and the team are not gathered from the model here.
    SaveFileSet::Contents contents;
    return sealed(m_infoFile, infoText(), contents) && saveSet().Write(contents);
}

bool CPlayerDataMgr::saveTeamInfo()
{
    SaveFileSet::Contents contents;
    return sealed(m_teamFile, teamText(), contents) && saveSet().Write(contents);
}

bool CPlayerDataMgr::LoadPlayerData()
{
    // All three files or none: every one is read and checked before any
    // reaches the model. A profile or team file that was never written
    // leaves that part as it is.
    if (m_cardsFile.empty() || !saveSet().Matches()) {
        return false;
    }
    StagedCards cards;
    if (!readCardsFile(m_cardsFile, cards)) {
        return false;
    }
    StagedInfo info;
    // A missing file is passed over, but one that is present and refused fails the whole load.
    const bool hasInfo = exists(m_infoFile);
    if (hasInfo && !readInfo(m_infoFile, info)) {
        return false;
    }
    ByteBuffer team;
    const bool hasTeam = exists(m_teamFile);
    if (hasTeam && !readTeam(m_teamFile, team)) {
        return false;
    }
    // Nothing below returns false any more. release() gives up ownership, so each card is AddObj's
    // from here on; no list is cleared first.
    for (std::unique_ptr<IGameCardBase>& card : cards) {
        AddObj(card.release());
    }
    if (hasInfo) {
        applyInfo(info.name, info.values, info.consumables);
    }
    if (hasTeam) {
        m_activeTeam->InitFromBuffer(team);
    }
    return true;
}

bool CPlayerDataMgr::loadInfoData()
{
    // Staged first, so the profile stays as it is when the file is refused.
    StagedInfo info;
    if (!readInfo(m_infoFile, info)) {
        return false;
    }
    applyInfo(info.name, info.values, info.consumables);
    return true;
}

// Both arrays must have their full length, kProfileValues and e_con_typecount, as nothing here
// checks it.
void CPlayerDataMgr::applyInfo(const std::string& name, const int* values, const int* consumables)
{
    m_profile.m_name = name;
    // Position is all that links a value to its field: values[3] goes to the experience.
    int* const fields[kProfileValues] = {&m_profile.m_avatar, &m_profile.m_countrytype, &m_profile.m_level,
                                         &m_profile.m_exp,    &m_profile.m_bodyvalue,   &m_profile.m_gold,
                                         &m_profile.m_silver};
    for (int i = 0; i < kProfileValues; ++i) {
        *fields[i] = values[i];
    }
    std::copy(consumables, consumables + e_con_typecount, std::begin(m_consumables.m_count));
}

bool CPlayerDataMgr::loadTeamInfo()
{
    ByteBuffer team;
    if (!readTeam(m_teamFile, team)) {
        return false;
    }
    // Reached only with a record whose length matched its slot count.
    m_activeTeam->InitFromBuffer(team);
    return true;
}
