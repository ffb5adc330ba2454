// Adventure and tower progress, the chapter index and the round being played.
#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/gameobj/CPlayingRoundMgr.h"
#include "tests/Classes/gameobj/ModelFixture.h"

#include <climits>
#include <string>
#include <vector>

namespace {

// Adds towers() to the shared model fixture, so one vector comparison checks the number of towers
// and the floor of each.
class ProgressTest : public modeltest::ModelTest {
protected:
    // Walks from tower 1 to GetMaxChapter(), so the vector's length is the highest tower: {8, 5}
    // means two towers, at floors 8 and 5.
    std::vector<int> towers() const
    {
        std::vector<int> progress;
        for (int tower = 1; tower <= player()->GetMaxChapter(); ++tower) {
            progress.push_back(player()->GetChapterProcess(tower));
        }
        return progress;
    }
};

// Compares field by field, so a failure shows which field differs, and what tells which chapter it
// belongs to.
void expectChapter(const CChapterList& entry, const CChapterList& expected, const char* what)
{
    EXPECT_EQ(entry.m_id, expected.m_id) << what;
    EXPECT_EQ(entry.m_hardLevel, expected.m_hardLevel) << what;
    EXPECT_EQ(entry.m_roundid, expected.m_roundid) << what;
    EXPECT_EQ(entry.m_subroundid, expected.m_subroundid) << what;
    EXPECT_EQ(entry.m_maxround, expected.m_maxround) << what;
}

TEST_F(ProgressTest, TheAdventureReplyGivesTheNormalPositionAndTheHardLevels)
{
    player()->InitRoundInfoFromXML(reply("adventure.xml"));
    int chapter = 0;
    int round = 0;
    int subround = 0;
    player()->GetNormalCompleteProcess(&chapter, &round, &subround);
    EXPECT_EQ(chapter, 2);
    EXPECT_EQ(round, 3);
    EXPECT_EQ(subround, 4);
    EXPECT_EQ(profile()->m_normalrestback, 1);
    EXPECT_EQ(profile()->m_normalmaxround, 5);
    expectChapter(player()->GetChapterInfo(1), {1, 3, 2, 6, 2}, "chapter 1, its first entry kept");
    expectChapter(player()->GetChapterInfo(2), {2, 2, 1, 1, 1}, "chapter 2");
    // A lookup that finds nothing gives these defaults. Hard level 1 among them does not mean that
    // an entry exists.
    expectChapter(player()->GetChapterInfo(3), {-1, 1, -1, -1, 0}, "a chapter without an entry");
    EXPECT_FALSE(player()->IsNormalHardLevel(1));
    // True stands for "no entry", not for a certain level: chapter 4 further down turns false with
    // hard level 1, the same level that a missing entry reads.
    EXPECT_TRUE(player()->IsNormalHardLevel(3));

    // Each pointer may be null.
    player()->SetNormalCompleteProcess(7, 8, 9);
    // A value that no setter stored, so the 8 below proves that the one pointer given was written.
    round = -5;
    player()->GetNormalCompleteProcess(nullptr, &round, nullptr);
    EXPECT_EQ(round, 8);
    player()->GetNormalCompleteProcess(nullptr, nullptr, nullptr);
    EXPECT_EQ(profile()->m_normalchapterid, 7);
    EXPECT_EQ(profile()->m_normalsubroundid, 9);
}

TEST_F(ProgressTest, MissingElementsAndValuesReadZero)
{
    player()->InitRoundInfoFromXML(reply("adventure.xml"));
    // The full reply comes first, so the zeros below show that old values are reset and not just
    // left at their start.
    player()->InitRoundInfoFromXML(reply("adventure_sparse.xml"));
    int values[3] = {-1, -1, -1};
    player()->GetNormalCompleteProcess(&values[0], &values[1], &values[2]);
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 0);
    EXPECT_EQ(profile()->m_normalmaxround, 0);
    EXPECT_TRUE(player()->IsNormalHardLevel(1)) << "the map is replaced";
    expectChapter(player()->GetChapterInfo(3), {3, 0, 0, 0, 0}, "chapter 3");
    // A null node leaves the map alone: chapter 3 still has its entry from the sparse reply, so
    // the answer stays false. A reply without chapters would have to be told apart from this.
    player()->InitRoundInfoFromXML(pugi::xml_node());
    EXPECT_FALSE(player()->IsNormalHardLevel(3));
}

TEST_F(ProgressTest, HardProgressIsSetPerChapterAndTheOtherGettersWriteNothing)
{
    player()->InitRoundInfoFromXML(reply("adventure.xml"));
    // Arguments are chapter, round and sub-round. A chapter without an entry gets one with hard
    // level 1 and highest round 0; an existing entry has only its two positions replaced.
    player()->SetHardCompleteprocess(4, 2, 5);
    expectChapter(player()->GetChapterInfo(4), {4, 1, 2, 5, 0}, "a new entry");
    EXPECT_FALSE(player()->IsNormalHardLevel(4));
    player()->SetHardCompleteprocess(1, 7, 8);
    expectChapter(player()->GetChapterInfo(1), {1, 3, 7, 8, 2}, "hard level and highest round stay");

    // Three different values, so a getter that wrote or swapped any of them would be noticed.
    int chapter = 11;
    int round = 12;
    int subround = 13;
    player()->GetHardCompleteProcess(&chapter, &round, &subround);
    player()->GetHeroCompleteProcess(&chapter, &round, &subround);
    EXPECT_EQ(chapter, 11);
    EXPECT_EQ(round, 12);
    EXPECT_EQ(subround, 13);
}

TEST_F(ProgressTest, TowersAreReadInOrderUpToTheirNumber)
{
    const struct {
        const char* file;
        std::vector<int> expected;
    } cases[] = {
        {"towers_gap.xml", {8, 5}},     // tower 3 missing: reading stops at 4
        {"towers_nomax.xml", {8}},      // without "maxchap" one tower
        {"towers_forward.xml", {8, 7}},
        {"adventure.xml", {}},          // no "duplist"
    };
    // One player reads all the replies in turn, so each must replace the towers of the one before:
    // the last, with no "duplist", has to empty {8, 7}.
    for (const auto& c : cases) {
        player()->ReadChapterProcessFromXML(reply(c.file));
        EXPECT_EQ(towers(), c.expected) << c.file;
    }
    // Unlike a reply without "duplist", a null node changes nothing, so the two towers read here
    // survive the next call.
    player()->ReadChapterProcessFromXML(reply("towers_gap.xml"));
    player()->ReadChapterProcessFromXML(pugi::xml_node());
    EXPECT_EQ(towers(), (std::vector<int>{8, 5}));
    EXPECT_EQ(player()->GetChapterProcess(0), 0);
    // Tower 3 lies past the highest tower, 2, and reads 0 just as 0 and -1 do.
    EXPECT_EQ(player()->GetChapterProcess(3), 0);
    EXPECT_EQ(player()->GetChapterProcess(-1), 0);
    // The list's number wins over its contents: with "maxchap" 0 even the tower that is present is
    // not counted.
    player()->ReadChapterProcessFromXML(parse("<r><duplist maxchap=\"0\"><dup><chapid>1</chapid></dup></duplist></r>"));
    EXPECT_EQ(player()->GetMaxChapter(), 0);
}

TEST_F(ProgressTest, AWonBossFightMovesOneFloorAndAClearedTowerOpensTheNext)
{
    player()->ReadChapterProcessFromXML(reply("towers_forward.xml"));
    // Tower 2 stands at floor 7 of 8. The win brings it to 8, which clears it, and tower 3 opens
    // at floor 1.
    player()->ChapterProcessForward(2, 0);
    EXPECT_EQ(towers(), (std::vector<int>{8, 8, 1})) << "five towers";
    // The second argument has no say in the step: with 99 tower 3 still moves by one, from 1 to 2.
    player()->ChapterProcessForward(3, 99);
    EXPECT_EQ(towers(), (std::vector<int>{8, 8, 2}));
    // Only towers 1 to 3 are open now. Numbers on either side, the next tower included, must
    // neither move a floor nor open a tower.
    for (int tower : {0, -1, 4, INT_MAX}) {
        player()->ChapterProcessForward(tower, 0);
        EXPECT_EQ(towers(), (std::vector<int>{8, 8, 2})) << "tower " << tower;
    }

    usePack("twotowers");
    // Read again under the other pack, because the calls above changed the floors. With two towers
    // there is none to open after tower 2, so {8, 7} stays as it was.
    player()->ReadChapterProcessFromXML(reply("towers_forward.xml"));
    player()->ChapterProcessForward(2, 0);
    EXPECT_EQ(towers(), (std::vector<int>{8, 7})) << "the last tower stays at its last floor";

    player()->ReadChapterProcessFromXML(
        parse("<r><duplist><dup><chapid>1</chapid><process>3</process></dup></duplist></r>"));
    // In the middle of a tower only the floor moves, 3 to 4, and no second tower appears.
    player()->ChapterProcessForward(1, 0);
    EXPECT_EQ(towers(), (std::vector<int>{4}));
    player()->ReadChapterProcessFromXML(
        parse("<r><duplist><dup><chapid>1</chapid><process>2147483647</process></dup></duplist></r>"));
    // One more floor would overflow the int, so the floor stays at INT_MAX and the list keeps its
    // single tower.
    player()->ChapterProcessForward(1, 0);
    EXPECT_EQ(towers(), (std::vector<int>{INT_MAX}));
}

TEST_F(ProgressTest, TheChapterIndexFindsEachRoundsRows)
{
    CChapterMgr chapters;
    EXPECT_EQ(chapters.GetChapterCount(2), 0) << "before the index is built";
    chapters.InitRoundInfo();
    // A row id is the chapter's offset plus 6 * (round - 1) plus the sub-round. Chapter 1 fills
    // rows 1 to 12, so chapter 2 has offset 12, and round 2, sub-round 3 gives 12 + 6 + 3 = 21. A
    // round or sub-round of 1000 gives the same row as 1, while 999 is counted as it stands and
    // falls beyond row 30. The INT_MIN row checks that the sum copes with values that would
    // overflow an int.
    const struct {
        int chapter;
        int round;
        int subround;
        unsigned expected;
    } rows[] = {
        {1, 1, 1, 1},  {1, 2, 6, 12}, {2, 1, 1, 13}, {2, 2, 3, 21}, {2, 3, 6, 30},
        {2, 1000, 1, 13}, {2, 1, 1000, 13}, {1, 1000, 1000, 1},
        {9, 1, 1, 1},    // a chapter outside the index counts offset 0
        {2, 4, 1, 0},    // beyond the table
        {1, 1, 0, 0},    // row id 0
        {1, 0, 0, 0},    // a row id below 1
        {2, INT_MIN, INT_MIN, 0}, {2, 999, 999, 0},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(chapters.GetRoundInfo(r.chapter, r.round, r.subround).m_id, r.expected)
            << "chapter " << r.chapter << " round " << r.round << " sub-round " << r.subround;
    }
    EXPECT_EQ(chapters.GetRoundInfo(2, 2, 3).m_roundname, "C2R2S3");
    // A miss gives an empty row, with id 0 and no name, so callers can tell it by its id.
    EXPECT_EQ(chapters.GetRoundInfo(1, 0, 0).m_roundname, "");
    // Rounds per chapter. Chapters 0 and 3 lie outside the table and count 0.
    const int counts[] = {0, 2, 3, 0};
    for (int chapter = 0; chapter < 4; ++chapter) {
        EXPECT_EQ(chapters.GetChapterCount(chapter), counts[chapter]) << "chapter " << chapter;
    }
    // Building again gives the same index.
    chapters.InitRoundInfo();
    EXPECT_EQ(chapters.GetRoundInfo(2, 2, 3).m_id, 21u);
    EXPECT_EQ(chapters.GetRoundInfo(2, 1000, 1).m_id, 13u);
    EXPECT_EQ(chapters.GetChapterCount(2), 3);
    EXPECT_EQ(chapters.GetChapterCount(1), 2);
}

TEST_F(ProgressTest, ThePlayedRoundKnowsItsNameAndWhetherItEndsTheChapter)
{
    CChapterMgr chapters;
    chapters.InitRoundInfo();
    CPlayingRoundMgr playing;
    // A round takes its name and text from the row of its first sub-round: chapter 1, round 2
    // starts at row 7, so rows 7 to 12 share "C1R2S1". It ends the chapter when no later row
    // belongs to that chapter, as with row 12, followed by chapter 2, and row 30, followed by
    // nothing.
    const struct {
        int chapter;
        int round;
        int subround;
        const char* name;
        bool ends;
    } cases[] = {
        {1, 2, 3, "C1R2S1", false},  // row 9 is named from row 7
        {1, 2, 1, "C1R2S1", false},  // row 7 names itself
        {1, 2, 6, "C1R2S1", true},   // row 12, the last of chapter 1
        {2, 3, 5, "C2R3S1", false},  // row 29
        {2, 3, 6, "C2R3S1", true},   // row 30, the table's last
    };
    for (const auto& c : cases) {
        playing.InitWithData(chapters.GetRoundInfo(c.chapter, c.round, c.subround));
        // Filled beforehand, so the checks show that both strings are replaced and not appended
        // to.
        std::string name = "kept";
        std::string text = "kept";
        playing.GetCurrentRoundName(name, text);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(text, std::string("story of ") + c.name);
        EXPECT_EQ(playing.IsStoryEnd(), c.ends) << c.name;
        Struct_Roundinfo copy;
        playing.GetCurrentRoundInfo(copy);
        EXPECT_EQ(copy.m_id, chapters.GetRoundInfo(c.chapter, c.round, c.subround).m_id);
    }
    // An empty row lies before the table: its texts stay.
    playing.InitWithData(Struct_Roundinfo());
    // With no row to take a name from, the strings keep what the caller put in, yet the round
    // still counts as the chapter's end.
    std::string name = "kept";
    std::string text = "kept";
    playing.GetCurrentRoundName(name, text);
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(playing.IsStoryEnd());
}

}  // namespace
