/*
 * Builds the table manager and player that card tests run against, and converts cards to and from
 * their save bytes. SetUp loads a pack before it creates the player, and both are published
 * through singleton pointers that TearDown clears again. A test may switch packs midway; the
 * player and its cards stay while the tables under them change. The byte helpers share one record
 * layout, chosen by object kind, so a record can be built, read into a card and compared with what
 * the card writes.
 */
#include "tests/Classes/gameobj/CardFixture.h"

#include "Classes/gameobj/CActiveTeamMgr.h"
#include "gx/platform/GXFileUtils.h"
#include "libs/io/src/ByteBuffer.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <vector>

namespace cardtest {

void CardTest::SetUp()
{
    useTables("standard");
    m_player = std::make_unique<CPlayerDataMgr>();
    CPlayerDataMgr::s_instance = m_player.get();
}

// Each singleton pointer is cleared before its object is destroyed, so nothing can reach a dying
// object through it. The player goes first, while the tables still exist.
void CardTest::TearDown()
{
    CPlayerDataMgr::s_instance = nullptr;
    m_player.reset();
    DatabaseMgr::s_instance = nullptr;
    m_tables.reset();
}

void CardTest::useTables(const std::string& shape)
{
    // The pointer stays null until the new tables have passed the checks at the end. A failed
    // assertion leaves this function early, with no manager installed.
    DatabaseMgr::s_instance = nullptr;
    m_tables.reset();
    const gxtest::TempDir pack;
    std::filesystem::copy_file(std::string(VELMORA_CARD_TABLES) + shape + ".bin", pack.file("tables.bin"));
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    const std::vector<std::string> previous = files->getSearchPaths();
    files->setSearchPaths({pack.path()});
    // Lookups are cached by name, so without this purge "tables.bin" could resolve to an earlier
    // pack. The second purge keeps the temporary path from outliving its directory.
    files->purgeCachedEntries();
    m_tables = std::make_unique<DatabaseMgr>();
    files->setSearchPaths(previous);
    files->purgeCachedEntries();
    // Only the tables the cards read are in the packs.
    m_tables->LoadClientTables(0);
    ASSERT_EQ(m_tables->LoadClientStringTables(MULTILANG_ZH, 0), 1) << shape;
    ASSERT_GT(m_tables->GetTable<Struct_Equipupgrade>()->GetNumRows(), 0) << shape;
    DatabaseMgr::s_instance = m_tables.get();
}

CardNetData netCard(int dataId, int exp, int guid, bool used, int level)
{
    CardNetData data;
    data.m_dataid = dataId;
    data.m_exp = exp;
    data.m_guid = guid;
    data.m_isused = used;
    data.m_level = level;
    return data;
}

namespace {

// Appends the value with its lowest byte first: 300 becomes 2C 01 00 00. Converting to unsigned
// before the shift gives negative values a defined bit pattern.
void put(Bytes& bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

}  // namespace

// The layouts differ in length: 20 bytes for a ninja, 21 for a mark and 17 for the others. A
// ninja's record ignores the flag, and the others ignore the in-use word.
Bytes cardRecord(int objType, uint8_t flag, int exp, int guid, int dataId, int level, uint32_t inUse)
{
    Bytes bytes;
    if (objType == e_obj_ninja) {
        put(bytes, static_cast<int32_t>(inUse));
        put(bytes, exp);
        put(bytes, guid);
        put(bytes, dataId);
        put(bytes, level);
    } else if (objType == e_obj_marks) {
        bytes.push_back(flag);
        put(bytes, exp);
        // A mark's record carries the level twice, before and after the ids; both get the same
        // value here.
        put(bytes, level);
        put(bytes, guid);
        put(bytes, dataId);
        put(bytes, level);
    } else {
        bytes.push_back(flag);
        put(bytes, exp);
        put(bytes, guid);
        put(bytes, dataId);
        put(bytes, level);
    }
    return bytes;
}

Bytes written(IGameCardBase& card)
{
    ByteBuffer buffer;
    card.OutPutBuffer(buffer);
    return Bytes(buffer.contents(), buffer.contents() + buffer.size());
}

size_t readInto(IGameCardBase& card, const Bytes& bytes)
{
    ByteBuffer buffer;
    buffer.append(bytes.data(), bytes.size());
    static_cast<ISerializable&>(card).InitFromBuffer(buffer);
    // The read position tells a test whether the card consumed the whole record or stopped short.
    return buffer.rpos();
}

void loadRecord(IGameCardBase& card, int exp, int guid, int dataId, int level)
{
    readInto(card, cardRecord(card.GetObjType(), 0, exp, guid, dataId, level));
}

bool CardTest::teamReload() const
{
    return m_player->GetActiveTeam()->GetNeedReload();
}

}  // namespace cardtest
