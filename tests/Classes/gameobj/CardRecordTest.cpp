// Save records of the six card kinds both ways, short and altered records,
// filling cards from replies, and the unique-id counter.
#include "Classes/equipment/CPlayerAccessories.h"
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "tests/Classes/gameobj/CardFixture.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using cardtest::netCard;
using cardtest::Bytes;
using cardtest::readInto;
using cardtest::written;

// The record of a card of the kind named.
Bytes record(const char* kind, uint8_t flag, int exp, int guid, int dataId, int level, uint32_t inUse = 0);

// One entry per kind: a name that selects the record layout, a maker whose raw pointer the caller
// must own, and a data id that the tables hold for that kind.
struct Kind {
    const char* name;
    std::function<IGameCardBase*()> make;
    int dataId;
};

const Kind kKinds[] = {
    {"weapon", [] { return new CPlayerWeapon(); }, 1001},
    {"armour", [] { return new CPlayerArmor(); }, 1002},
    {"accessory", [] { return new CPlayerAccessories(); }, 1003},
    {"ninjutsu", [] { return new CPlayerNinjutsu(); }, 3001},
    {"mark", [] { return new CPlayerMark(); }, 5001},
    {"ninja", [] { return new CPlayerNinja(); }, 101},
};

Bytes record(const char* kind, uint8_t flag, int exp, int guid, int dataId, int level, uint32_t inUse)
{
    const std::string name = kind;
    // Weapons, armour, accessories and ninjutsu share one layout, so any name other than "ninja"
    // or "mark" means the equipment record. The name is made a std::string first because comparing
    // char pointers would compare addresses.
    const int type = name == "ninja" ? e_obj_ninja : name == "mark" ? e_obj_marks : e_obj_weapon;
    return cardtest::cardRecord(type, flag, exp, guid, dataId, level, inUse);
}

class CardRecordTest : public cardtest::CardTest {};

TEST_F(CardRecordTest, TheEquipmentRecordOfTheExampleIsSeventeenBytes)
{
    CPlayerWeapon weapon;
    weapon.InitFromNetData(netCard(1001, 5, 7, false, 3));
    // One flag byte, then four little-endian 4-byte fields: experience 5, unique id 7, data id
    // 0xE9 0x03, which is 0x03E9 or 1001, and level 3. That makes 1 + 4 * 4 = 17 bytes.
    const Bytes expected = {0x00, 0x05, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,
                            0xE9, 0x03, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00};
    EXPECT_EQ(written(weapon), expected);

    CPlayerWeapon read;
    EXPECT_EQ(readInto(read, expected), 17u);
    EXPECT_EQ(read.GetCurrExp(), 5);
    EXPECT_EQ(read.GetGUID(), 7);
    EXPECT_EQ(read.GetDataID(), 1001);
    EXPECT_EQ(read.GetLevel(), 3);
    EXPECT_FALSE(read.IsInUse());
    // The name is not in the record. Reading looks the row up by the data id and takes the name
    // from there.
    EXPECT_EQ(read.GetName(), "Sword");
    EXPECT_EQ(written(read), expected);  // the flag false again
}

TEST_F(CardRecordTest, EveryKindWritesAndReadsItsRecord)
{
    for (const Kind& kind : kKinds) {
        for (const bool used : {false, true}) {
            SCOPED_TRACE(testing::Message() << kind.name << (used ? " in use" : ""));
            std::unique_ptr<IGameCardBase> card(kind.make());
            card->InitFromNetData(netCard(kind.dataId, 5, 7, used, 3));
            const bool ninja = card->GetObjType() == e_obj_ninja;
            // The in-use state is passed for each kind, but only the ninja layout has room for it,
            // so an equipment record of a used card equals that of a free one.
            const Bytes expected = record(kind.name, 0, 5, 7, kind.dataId, 3, used ? 1 : 0);
            EXPECT_EQ(written(*card), expected);
            // A ninja's 20 bytes are five 4-byte fields with no flag byte. A mark's 21 are the
            // flag and five fields, one more than equipment because the level appears twice.
            EXPECT_EQ(expected.size(), ninja ? 20u : card->GetObjType() == e_obj_marks ? 21u : 17u);

            std::unique_ptr<IGameCardBase> read(kind.make());
            EXPECT_EQ(readInto(*read, expected), expected.size());
            EXPECT_EQ(read->GetCurrExp(), 5);
            EXPECT_EQ(read->GetGUID(), 7);
            EXPECT_EQ(read->GetDataID(), kind.dataId);
            EXPECT_EQ(read->GetLevel(), 3);
            // Only the ninja's record holds the in-use state.
            EXPECT_EQ(read->IsInUse(), ninja && used);
            EXPECT_EQ(read->GetCamp(), 0);
            EXPECT_EQ(read->GetTeamPosition(), -1);
            EXPECT_EQ(written(*read), expected);
        }
    }
}

TEST_F(CardRecordTest, AMarkRecordCarriesItsLevelTwiceAndTheSecondWins)
{
    Bytes bytes = record("mark", 0, 9, 4, 5001, 4);
    // Offset 17 is the low byte of the last field, so the record now holds level 4 first and level
    // 2 second. Writing the card again puts 2 in both places.
    bytes[17] = 2;  // the second level
    CPlayerMark mark;
    EXPECT_EQ(readInto(mark, bytes), 21u);
    EXPECT_EQ(mark.GetLevel(), 2);
    EXPECT_EQ(mark.GetCurrExp(), 9);
    EXPECT_EQ(mark.GetName(), "Mark of Fire");
    EXPECT_EQ(written(mark), record("mark", 0, 9, 4, 5001, 2));

    // Whether the row is found does not matter.
    CPlayerMark unknown;
    // An unknown data id does not stop a mark from being read: the whole record is used and level
    // 6 is set. The equipment and ninja readers stop before the level in that case.
    EXPECT_EQ(readInto(unknown, record("mark", 0, 0, 4, 9999, 6)), 21u);
    EXPECT_EQ(unknown.GetLevel(), 6);
    EXPECT_EQ(unknown.GetDataID(), 0);
}

TEST_F(CardRecordTest, ShortRecordsReadTheirMissingFieldsAsZero)
{
    // A field cut short counts as missing and is not pieced together from what is there. A weapon
    // cut to 16 bytes still has the low byte 3 of its level, yet the level reads 0. Cut to 3
    // bytes, it has the flag and half of the experience, which also reads 0.
    const struct Case {
        const char* kind;
        size_t length;
        int exp, guid, dataId, level;
    } cases[] = {
        {"weapon", 16, 5, 7, 1001, 0},    // 3 bytes of the level: 0
        {"weapon", 13, 5, 7, 1001, 0},
        {"weapon", 9, 5, 7, 0, 0},        // no data id: row 0 is missing, the level stays unread
        {"weapon", 3, 0, 0, 0, 0},
        {"weapon", 0, 0, 0, 0, 0},
        {"ninjutsu", 12, 5, 7, 0, 0},    // 3 bytes of the data id
        {"mark", 17, 5, 7, 5001, 0},      // the second level is missing
        {"mark", 8, 5, 0, 0, 0},          // 3 bytes of the first level: both levels 0
        {"ninja", 16, 5, 7, 101, 0},
        {"ninja", 12, 5, 7, 0, 0},
        {"ninja", 2, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " cut to " << c.length);
        // The full record has a nonzero value in each field, so a zero read after the cut can only
        // come from the missing bytes.
        Bytes bytes = record(c.kind, 1, 5, 7, std::string(c.kind) == "ninja" ? 101 :
                                                  std::string(c.kind) == "mark" ? 5001 :
                                                  std::string(c.kind) == "ninjutsu" ? 3001 : 1001, 3, 1);
        bytes.resize(c.length);
        std::unique_ptr<IGameCardBase> card;
        for (const Kind& kind : kKinds) {
            if (std::string(kind.name) == c.kind)
                card.reset(kind.make());
        }
        readInto(*card, bytes);
        EXPECT_EQ(card->GetCurrExp(), c.exp);
        EXPECT_EQ(card->GetGUID(), c.guid);
        EXPECT_EQ(card->GetDataID(), c.dataId);
        EXPECT_EQ(card->GetLevel(), c.level);
    }
}

TEST_F(CardRecordTest, FlagBytesAboveZeroAsSignedNumbersReadTrue)
{
    // The byte is judged as a signed number: 0x7F is 127 and reads true, while 0x80 is -128 and
    // reads false. Writing gives a plain 0 or 1, so 0x02 does not come back as 0x02.
    const struct { uint8_t flag, written; } cases[] = {
        {0x00, 0}, {0x01, 1}, {0x02, 1}, {0x7F, 1}, {0x80, 0}, {0xC0, 0}, {0xFF, 0},
    };
    for (const auto& c : cases) {
        for (const char* kind : {"weapon", "mark"}) {
            SCOPED_TRACE(testing::Message() << kind << " flag " << int(c.flag));
            // One arm is cast to the base pointer because pointers to two sibling classes have no
            // common type for the conditional.
            std::unique_ptr<IGameCardBase> card(std::string(kind) == "mark"
                                                    ? static_cast<IGameCardBase*>(new CPlayerMark())
                                                    : new CPlayerWeapon());
            readInto(*card, record(kind, c.flag, 1, 2, std::string(kind) == "mark" ? 5001 : 1001, 2));
            EXPECT_EQ(written(*card).at(0), c.written);
            // The flag byte is not the in-use state, whatever its value.
            EXPECT_FALSE(card->IsInUse());
        }
    }
}

TEST_F(CardRecordTest, ARecordWhoseDataIdTheTableLacksKeepsTheRowAndTheLevel)
{
    CPlayerArmor armour;
    armour.InitFromNetData(netCard(1002, 0, 1, false, 4));
    // Reading ends after the flag, experience, unique id and data id, 1 + 4 + 4 + 4 = 13 bytes.
    // The two numbers read before the lookup are already replaced by then, while the old row and
    // level 4 stay.
    EXPECT_EQ(readInto(armour, record("armour", 1, 8, 9, 9999, 2)), 13u);  // the level field is not read
    EXPECT_EQ(armour.GetLevel(), 4);
    EXPECT_EQ(armour.GetDataID(), 1002);
    EXPECT_EQ(armour.GetName(), "Vest");
    EXPECT_EQ(armour.GetCurrExp(), 8);
    EXPECT_EQ(armour.GetGUID(), 9);

    CPlayerWeapon fresh;
    readInto(fresh, record("weapon", 0, 0, 3, 9999, 2));
    // The same failed lookup on a new card has no earlier row or level to keep, so both stay 0.
    EXPECT_EQ(fresh.GetLevel(), 0);
    EXPECT_EQ(fresh.GetDataID(), 0);

    CPlayerNinja ninja;
    ninja.InitFromNetData(netCard(101, 0, 1, false, 5));
    // The ninja's level is its last field, so four of the five fields are read, 16 bytes. The
    // in-use word comes before the level and therefore still takes effect.
    EXPECT_EQ(readInto(ninja, record("ninja", 0, 3, 2, 9999, 1, 1)), 16u);
    EXPECT_EQ(ninja.GetLevel(), 5);
    EXPECT_EQ(ninja.GetDataID(), 101);
    EXPECT_TRUE(ninja.IsInUse());
}

TEST_F(CardRecordTest, ANinjaKeepsItsInUseWordAsReadAndNoOtherLevels)
{
    CPlayerNinja ninja;
    CardNetData data = netCard(101, 0, 1, false, 2);
    data.m_strengthLevel = 4;
    data.m_reincarnationLevel = 1;
    ninja.InitFromNetData(data);
    // Strength level 4 and reincarnation level 1 have no place in the record, so it equals that of
    // a ninja without them, and reading it back gives 0 for both.
    EXPECT_EQ(written(ninja), record("ninja", 0, 0, 1, 101, 2, 0));

    CPlayerNinja read;
    readInto(read, record("ninja", 0, 0, 1, 101, 2, 5));
    EXPECT_TRUE(read.IsInUse());
    // The in-use word is kept as the number read, so 5 counts as in use and is written as 5 again.
    // The flag byte of the other kinds is reduced to 0 or 1 instead.
    EXPECT_EQ(written(read), record("ninja", 0, 0, 1, 101, 2, 5));
    EXPECT_EQ(read.GetStrengthLevel(), 0);
    EXPECT_EQ(read.GetReincarnationLevel(), 0);
}

TEST_F(CardRecordTest, ADefaultReplyGivesLevelOneCampMinusOneAndARowOfZeros)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<IGameCardBase> card(kind.make());
        // The level 1 and camp -1 expected below come from the reply's own defaults: a new card
        // has camp 0, and level 0 unless it is a mark.
        card->InitFromNetData(CardNetData());
        EXPECT_EQ(card->GetDataID(), 0);
        EXPECT_EQ(card->GetName(), "");
        EXPECT_EQ(card->GetQuality(), 0);
        EXPECT_EQ(card->GetLevel(), 1);
        EXPECT_EQ(card->GetCamp(), -1);
        EXPECT_FALSE(card->IsInUse());
        EXPECT_EQ(card->GetGUID(), 0);
        EXPECT_EQ(card->GetAttackMin(), 0);
    }
}

TEST_F(CardRecordTest, AReplyLevelOfZeroKeepsTheRowsLevel)
{
    // Level 0 in a reply means that none was given. The weapon and the ninja then take the level
    // from their rows, 3 and 4, while the mark keeps the 1 it was made with.
    const struct { std::function<IGameCardBase*()> make; int dataId, level; } cases[] = {
        {[] { return new CPlayerWeapon(); }, 1004, 3},
        {[] { return new CPlayerNinja(); }, 500, 4},
        {[] { return new CPlayerMark(); }, 5001, 1},  // a new mark's own level
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataId);
        std::unique_ptr<IGameCardBase> card(c.make());
        card->InitFromNetData(netCard(c.dataId, 0, 0, false, 0));
        EXPECT_EQ(card->GetLevel(), c.level);
    }
    CPlayerMark mark;
    mark.InitFromNetData(netCard(5001, 0, 0, false, 7));
    EXPECT_EQ(mark.GetLevel(), 7);
    EXPECT_EQ(mark.GetData().m_level, 7u);
    mark.InitFromNetData(netCard(5002, 0, 0, false, 0));
    // A mark holds its level apart from its row. The first reply set both to 7; the second brings
    // a new row, whose column is 1, but no level, so the two now differ.
    EXPECT_EQ(mark.GetLevel(), 7);
    EXPECT_EQ(mark.GetData().m_level, 1u);  // the new row's column
}

TEST_F(CardRecordTest, NewCardsStartEmpty)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<IGameCardBase> card(kind.make());
        EXPECT_EQ(card->GetGUID(), 0);
        EXPECT_EQ(card->GetTeamPosition(), -1);
        EXPECT_FALSE(card->IsInUse());
        EXPECT_EQ(card->GetCamp(), 0);
        EXPECT_EQ(card->GetCurrExp(), 0);
        EXPECT_EQ(card->GetLevel(), card->GetObjType() == e_obj_marks ? 1 : 0);
        EXPECT_EQ(card->GetStrengthLevel(), 0);
        EXPECT_EQ(card->GetReincarnationLevel(), 0);
    }
}

TEST(CardGUID, TheCounterCountsFromOneInAFreshProcess)
{
    // The "threadsafe" style runs the binary again for the child process, so ids drawn by tests
    // that ran earlier here do not shift the count. A plain fork would inherit the counter as it
    // stands.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CPlayerWeapon a;
            CPlayerNinja b;
            CPlayerMark c;
            a.GenNewGUID();
            b.GenNewGUID();
            c.GenNewGUID();
            std::exit(a.GetGUID() == 1 && b.GetGUID() == 2 && c.GetGUID() == 3 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // This part runs in the parent process and sets an id directly.
    CPlayerArmor d;
    d.SetGUID(40);
    EXPECT_EQ(d.GetGUID(), 40);
}

}  // namespace
