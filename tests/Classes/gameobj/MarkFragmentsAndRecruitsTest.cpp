// Mark fragments and merges, and the store's recruit offers.
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/network/QXReply.h"
#include "tests/Classes/gameobj/ModelFixture.h"

#include <climits>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class MarkFragmentsTest : public modeltest::ModelTest {
protected:
    CPlayerMarkFragmentsMgr* fragments() const { return CPlayerMarkFragmentsMgr::s_instance; }
    // The number of fragments held of a mark, or -1 without an entry. This keeps a missing entry
    // apart from one that exists with a count of 0, as mark 42 has after the later reply.
    int count(int markId) const
    {
        const CPlayerMarkFragment* fragment = fragments()->GetFragment(markId);
        return fragment != nullptr ? fragment->GetCount() : -1;
    }
};

// One reply fills two separate collections, both looked up by mark id. Mark 3 has fragments but no
// merge, mark 7 has a merge under way, and mark 4 is in neither answer, so its lookup gives null.
TEST_F(MarkFragmentsTest, TheMarkReplyGivesChipsAndMerges)
{
    fragments()->InitPlayerMarksFromXMl(reply("marks.xml"));
    EXPECT_EQ(count(3), 2);
    EXPECT_EQ(count(5), 1);
    EXPECT_EQ(fragments()->GetFragment(4), nullptr);
    ASSERT_NE(fragments()->GetMergeMark(7), nullptr);
    EXPECT_EQ(fragments()->GetMergeMark(7)->GetRestTime(), 60);
    EXPECT_EQ(fragments()->GetMergeMark(3), nullptr);
    // Each entry carries a mark card of its row, outside the player's lists.
    ASSERT_NE(fragments()->GetFragment(3)->GetMark(), nullptr);
    EXPECT_EQ(fragments()->GetFragment(3)->GetMark()->GetDataID(), 3);
    EXPECT_EQ(fragments()->GetFragment(3)->GetMark()->GetName(), "Mark 3");
    EXPECT_EQ(fragments()->GetMergeMark(7)->GetMark()->GetDataID(), 7);
    EXPECT_EQ(player()->GetObjCount(e_obj_marks), 0);
}

// AddFragment raises a count by one: mark 5 goes from 1 to 2, while 9 and 404, absent from the
// reply, get new entries that start at 1.
TEST_F(MarkFragmentsTest, SingleFragmentsAddToTheirEntryOrMakeOne)
{
    fragments()->InitPlayerMarksFromXMl(reply("marks.xml"));
    fragments()->AddFragment(5);
    fragments()->AddFragment(9);
    fragments()->AddFragment(404);
    EXPECT_EQ(count(5), 2);
    EXPECT_EQ(count(9), 1);
    EXPECT_EQ(fragments()->GetFragment(9)->GetMark()->GetName(), "Mark 9");
    // A mark without a row gives an empty mark.
    EXPECT_EQ(count(404), 1);
    EXPECT_EQ(fragments()->GetFragment(404)->GetMark()->GetDataID(), 0);
}

// A real reply rebuilds both collections, even when it lacks the merge section, while a null node
// leaves them as they are. The count of 6 after the three null calls shows the difference.
TEST_F(MarkFragmentsTest, ALaterReplyReplacesEverything)
{
    fragments()->InitPlayerMarksFromXMl(reply("marks.xml"));
    fragments()->InitPlayerMarksFromXMl(reply("marks_later.xml"));
    EXPECT_EQ(fragments()->GetFragment(3), nullptr) << "dropped";
    EXPECT_EQ(count(5), 6) << "the later entry of an id wins";
    EXPECT_EQ(count(42), 0) << "a missing count reads 0";
    EXPECT_EQ(fragments()->GetMergeMark(7), nullptr) << "no \"markmerge\": no merges";
    fragments()->InitPlayerMarksFromXMl(pugi::xml_node());
    fragments()->AddFragmentFromXML(pugi::xml_node());
    fragments()->AddMergeMarkFromXML(pugi::xml_node());
    EXPECT_EQ(count(5), 6);
    // This brings the count to the largest int, so the single fragment added next must stop there
    // instead of wrapping to a negative number.
    fragments()->AddFragmentFromXML(parse("<chip><id>5</id><count>2147483647</count></chip>"));
    fragments()->AddFragment(5);
    EXPECT_EQ(count(5), INT_MAX);
    // The second entry for mark 8 replaces the first, so the rest time reads 1, neither 2 nor the
    // sum 3.
    fragments()->AddMergeMarkFromXML(parse("<mark><id>8</id><resttime>2</resttime></mark>"));
    fragments()->AddMergeMarkFromXML(parse("<mark><id>8</id><resttime>1</resttime></mark>"));
    EXPECT_EQ(fragments()->GetMergeMark(8)->GetRestTime(), 1);
}

// DecRestTime lowers the stored time by one and returns the result, so 2 gives 1, 0 and then 0
// again. Only a time above 0 is lowered, which is why -4 is returned unchanged.
TEST_F(MarkFragmentsTest, MergeCountdownsStopAtZero)
{
    fragments()->AddMergeMarkFromXML(parse("<mark><id>8</id><resttime>2</resttime></mark>"));
    fragments()->AddMergeMarkFromXML(parse("<mark><id>9</id><resttime>-4</resttime></mark>"));
    CPlayerMergeMark* merge = fragments()->GetMergeMark(8);
    EXPECT_EQ(merge->DecRestTime(), 1);
    EXPECT_EQ(merge->DecRestTime(), 0);
    EXPECT_EQ(merge->DecRestTime(), 0);
    EXPECT_EQ(merge->GetRestTime(), 0);
    EXPECT_EQ(fragments()->GetMergeMark(9)->DecRestTime(), -4) << "below 0 stays";
}

TEST(NinjaRecruitTest, TheCatalogueGivesTheOffersTheLaterOfAnIdKept)
{
    std::ifstream in(std::string(VELMORA_MODEL_REPLIES) + "/recruits.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The nodes are handles into this document, so it has to live as long as root is used.
    pugi::xml_document document;
    const pugi::xml_node root = QXReply::ParseRoot(document, text.str());
    ASSERT_TRUE(root);
    CPlayerNinjaRecruitMgr recruits;
    recruits.InitPlayerNinjaRecruitFromXML(root);
    Struct_NinjaRecruit offer;
    ASSERT_NE(recruits.GetNinjaRecruitByID(1), nullptr);
    recruits.GetNinjaRecruitByID(1)->GetNinjaRecruit(offer);
    EXPECT_EQ(offer.recruit_time, 3600);
    EXPECT_EQ(offer.last_recruit_time, 1200);
    EXPECT_EQ(offer.recruit_yuanbao, 100);
    EXPECT_EQ(offer.recruit_limit, 5);
    EXPECT_EQ(offer.cur_recruit_count, 2);
    // The rest time belongs to the offer object and is not filled from last_recruit_time, which
    // reads 1200 in the same offer.
    EXPECT_EQ(recruits.GetNinjaRecruitByID(1)->GetRestTime(), 0);
    // The same struct is filled again on purpose: recruit_time still holds 3600 from offer 1, so
    // the 0 expected below proves that GetNinjaRecruit overwrites fields the entry left out.
    recruits.GetNinjaRecruitByID(2)->GetNinjaRecruit(offer);
    EXPECT_EQ(offer.recruit_yuanbao, 280);
    EXPECT_EQ(offer.recruit_limit, 1);
    EXPECT_EQ(offer.recruit_time, 0) << "a missing value reads 0";
    EXPECT_EQ(recruits.GetNinjaRecruitByID(9), nullptr) << "only \"recruit\" entries count";

    // A catalogue without "shoplist" empties the offers; null changes nothing.
    recruits.InitPlayerNinjaRecruitFromXML(pugi::xml_node());
    recruits.AddNinjaInfoFromXML(pugi::xml_node());
    EXPECT_NE(recruits.GetNinjaRecruitByID(1), nullptr);
    pugi::xml_document empty;
    recruits.InitPlayerNinjaRecruitFromXML(QXReply::ParseRoot(empty, "<VELMORA/>"));
    EXPECT_EQ(recruits.GetNinjaRecruitByID(1), nullptr);
}

// The manager owns the offers handed to it: storing another one under an id deletes the one
// before. The countdown follows the same rule as for merges, stopping at 0 and leaving a negative
// time alone.
TEST(NinjaRecruitTest, OffersAreStoredReplacedAndCountedDown)
{
    CPlayerNinjaRecruitMgr recruits;
    Struct_NinjaRecruit offer;
    offer.recruit_yuanbao = 50;
    CPlayerNinjaRecruit* first = new CPlayerNinjaRecruit();
    first->SetNinjaRecruit(offer);
    first->SetRestTime(2);
    recruits.SetPlayerNinjaRecruitByID(3, first);
    // Storing the pointer that is already there must not delete it, or the lines below would use a
    // dead object.
    recruits.SetPlayerNinjaRecruitByID(3, first);
    ASSERT_EQ(recruits.GetNinjaRecruitByID(3), first);
    EXPECT_EQ(first->DecRestTime(), 1);
    EXPECT_EQ(first->DecRestTime(), 0);
    EXPECT_EQ(first->DecRestTime(), 0);
    first->SetRestTime(-3);
    EXPECT_EQ(first->DecRestTime(), -3);
    // The replaced offer is destroyed (the sanitizer build checks it).
    recruits.SetPlayerNinjaRecruitByID(3, new CPlayerNinjaRecruit());
    // From here first points to a deleted object, so the offer is read through the manager. The
    // struct still holds 50 from the start of the test, and the 0 comes from the new, empty offer.
    recruits.GetNinjaRecruitByID(3)->GetNinjaRecruit(offer);
    EXPECT_EQ(offer.recruit_yuanbao, 0);
    // A null offer clears the id, and a lookup then gives null as for an id never stored.
    recruits.SetPlayerNinjaRecruitByID(3, nullptr);
    EXPECT_EQ(recruits.GetNinjaRecruitByID(3), nullptr);
}

}  // namespace
