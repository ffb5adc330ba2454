// The chapter-complete sheet: its titles, its award and its button.
#include "Classes/scene/dlg/CChapterCompleteView.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Dropinfo.h"
#include "libs/gamedata/src/records/Struct_Storyinfo.h"
#include "tests/Classes/scene/adventure/AdventureFixture.h"

#include <gtest/gtest.h>

namespace adventuretest {
namespace {

// Counts the claims of the award.
class Claims : public gx::GXObject {
public:
    void onClaim() { ++count; }
    int count = 0;
};

// Opens sheets directly on the hub, without playing a chapter to its end.
class ChapterCompleteViewTest : public AdventureTest {
protected:
    Claims claims;
    CChapterCompleteView* open(int chapter, int type)
    {
        auto* sheet = new CChapterCompleteView();
        // The round, the level and the callback are set before init, which builds the sheet from
        // them.
        sheet->SetRoundInfo(chapter, 1000, 1000, type);
        sheet->SetCallBackFunc(&claims, static_cast<CChapterCompleteView::Callback>(&Claims::onClaim));
        sheet->init();
        hub->addChild(sheet, 2);
        // Drops the reference from new, which leaves the hub as owner. The returned pointer is
        // good until the sheet closes.
        sheet->release();
        return sheet;
    }
};

TEST_F(ChapterCompleteViewTest, ChapterThreeAtHardLevelTwo)
{
    // Setting 59 is the last level of the normal range. With 5, level 2 still has harder ones
    // above it, so the sheet suggests trying one.
    setSetting(59, 5);
    CChapterCompleteView* sheet = open(3, 2);
    Struct_Storyinfo story;
    ASSERT_EQ(DatabaseMgr::s_instance->GetTable<Struct_Storyinfo>()->GetEntry(3, &story), 1);
    EXPECT_EQ(textOf(sheet->GetNode("label_complete")), "Chapter 3 Valley of Mist complete!") << "strings 213 and 197";
    EXPECT_EQ(textOf(sheet->GetNode("label_hardlevel")),
              "Valley of Mist cleared at Level 2. Try a harder level next time!") << "strings 228 and 215";
    // The expected numbers come from the story row's level 2 fields, so a change to the sample
    // table doesn't break the test.
    EXPECT_EQ(textOf(sheet->GetNode("label_exp")), std::to_string(story.m_exp2)) << "column 34";
    EXPECT_EQ(textOf(sheet->GetNode("label_silver")), std::to_string(story.m_silver2)) << "column 19";
    Struct_Dropinfo drop;
    DatabaseMgr::s_instance->GetTable<Struct_Dropinfo>()->GetEntry(static_cast<int>(story.m_drop2), &drop);
    EXPECT_EQ(textOf(sheet->GetNode("label_card")), drop.m_desc) << "the drop of column 49";
}

TEST_F(ChapterCompleteViewTest, TheTopOfTheNormalRangeAndOtherChapters)
{
    setSetting(59, 5);
    // Level 5 equals the setting, so no harder level is left to suggest.
    EXPECT_EQ(textOf(open(3, 5)->GetNode("label_hardlevel")), "Valley of Mist: you have mastered this chapter.")
        << "string 229";
    // Chapter 19 gets a row but has no title string, so the label starts with the space that joins
    // title and name.
    Struct_Storyinfo far;
    far.m_id = 19;
    far.m_name = "Far Shore";
    DatabaseMgr::s_instance->GetTable<Struct_Storyinfo>()->AddEntry(&far);
    EXPECT_EQ(textOf(open(19, 1)->GetNode("label_complete")), " Far Shore complete!")
        << "string 19, which the pack lacks, is empty";
    CChapterCompleteView* none = open(42, 1);
    EXPECT_EQ(textOf(none->GetNode("label_complete")), "complete") << "no story row: the file's text";
}

TEST_F(ChapterCompleteViewTest, TheButtonClaimsTheAwardOnceAndCloses)
{
    CChapterCompleteView* sheet = open(3, 1);
    frame();
    // Misses the button but hits the sheet, which must neither close nor let the touch count as a
    // claim.
    tap(100, 900);
    EXPECT_EQ(claims.count, 0) << "taps elsewhere are swallowed";
    EXPECT_EQ(onHub<CChapterCompleteView>().size(), 1u);
    tapNode(sheet->GetNode("ctrl_getaward"));
    // The sheet may be destroyed here, so its pointer isn't used again.
    drainPool();
    EXPECT_TRUE(onHub<CChapterCompleteView>().empty());
    EXPECT_EQ(claims.count, 1);
}

}  // namespace
}  // namespace adventuretest
